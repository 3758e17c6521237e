/*
 * Applies the AdjustLayout rules to the designed twip positions. A title too wide for the window
 * widens it, and the controls on the right follow. The lower block then moves so that a fixed gap
 * separates it from the description. Rounding sends halves to the even neighbour.
 */
#include "about/forms/Layouts.h"

#include <algorithm>
#include <cmath>

double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return floor + 1;
    if (fraction < 0.5) return floor;
    // Worked: 2.5 gives 2 and 3.5 gives 4; for -2.5 the floor is -3, fmod gives -1, so the result
    // is -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

namespace {

void SetLineEnds(TwipLine& line, double x2) {
    line.x2 = x2;
}

void ShiftLine(TwipLine& line, double dy) {
    line.y1 += dy;
    line.y2 += dy;
}

void WidenTo(double& outerWidth, const TwipRect& title) {
    outerWidth = title.Right() + 300;
}

}  // namespace

void AdjustLayout(FreeLayout& f, const WrapHeight& descriptionHeight) {
    if (f.lblTitle.Right() + 300 > f.ClientWidth()) {
        WidenTo(f.outerWidth, f.lblTitle);
        const double lineEnd = f.outerWidth - 2 * f.Line1[0].x1;
        SetLineEnds(f.Line1[0], lineEnd);
        SetLineEnds(f.Line1[1], lineEnd);
        f.cmdOK.left = f.ClientWidth() - f.cmdOK.width - 120;
        f.cmdProp.left = f.cmdOK.left;
        f.lblDescription.width = f.ClientWidth() - f.lblDescription.left - 120;
        f.lblDescription.height = descriptionHeight(f.lblDescription.width);
        f.lblDisclaimer.width = f.cmdOK.left - 2 * f.lblDisclaimer.left;
    }
    // Worked with the designed values: the description ends at 2835 and the URL starts at 3000, a
    // gap of 165. The shift is 75, which moves everything below down to leave a gap of 240.
    const double shift = RoundHalfEven(240 - (f.lblURL.top - f.lblDescription.Bottom()));
    f.outerHeight += shift;
    for (TwipRect* moved :
         {&f.lblURL, &f.lblMail, &f.lblLicenc, &f.lblLA, &f.lblDisclaimer, &f.cmdOK, &f.cmdProp})
        moved->top += shift;
    ShiftLine(f.Line1[0], shift);
    ShiftLine(f.Line1[1], shift);
    // The band and the top lines take the rounded client width every time, also when the window
    // was not widened.
    const double client = RoundHalfEven(f.ClientWidth());
    f.imgBand.width = client;
    SetLineEnds(f.Line1[2], client);
    SetLineEnds(f.Line1[3], client);
}

void AdjustLayout(FullLayout& f, const WrapHeight& disclaimerHeight) {
    if (f.lblTitle.Right() + 300 > f.ClientWidth()) {
        WidenTo(f.outerWidth, f.lblTitle);
        SetLineEnds(f.lineSep, f.outerWidth - 120);
        SetLineEnds(f.lineShadow, f.lineSep.x2);
        f.cmdOK.left = f.ClientWidth() - f.cmdOK.width - 120;
        f.cmdWeb.left = f.cmdOK.left;
        f.lblDisclaimer.width = f.cmdOK.left - 2 * f.lblDisclaimer.left;
        f.lblDisclaimer.height = disclaimerHeight(f.lblDisclaimer.width);
        // The window ends 120 below the disclaimer, or below the contact button when the
        // disclaimer is shorter than the two buttons beside it.
        const double bottom = std::max(f.lblDisclaimer.Bottom(), f.cmdWeb.Bottom());
        f.outerHeight = f.outerHeight - f.ClientHeight() + bottom + 120;
        const double client = RoundHalfEven(f.ClientWidth());
        f.imgBand.width = client;
        SetLineEnds(f.Line1[2], client);
        SetLineEnds(f.Line1[3], client);
    }
    // Worked with the designed values: the description ends at 2715 and the sentence starts at
    // 4200. The shift is 120 - 1485 = -1365, moving the lower block up and shrinking picBG.
    const double shift = RoundHalfEven(120 - (f.lblLicenc.top - f.lblDesc.Bottom()));
    f.outerHeight += shift;
    for (TwipRect* moved : {&f.lblLA, &f.lblLicenc, &f.lblDisclaimer, &f.cmdOK, &f.cmdWeb})
        moved->top += shift;
    f.picBG.height += shift;
    ShiftLine(f.lineSep, shift);
    ShiftLine(f.lineShadow, shift);
}

void FitLicenceSentence(TwipRect& lblLicenc, TwipRect& lblLA, double leadWidth, double spaceWidth) {
    // Rounded up so the lead words are never cut off; the link starts one space width past the
    // label's end.
    lblLicenc.width = std::ceil(leadWidth);
    lblLA.left = lblLicenc.left + lblLicenc.width + spaceWidth;
    lblLA.top = lblLicenc.top;
}
