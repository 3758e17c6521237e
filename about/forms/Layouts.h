#pragma once
// The designed positions of the two about windows, in twips, and the AdjustLayout rules
// that fit them to the texts: plain numbers, so they are checked without any window.
#include <array>
#include <functional>

#include "about/forms/Twips.h"

// Halves go to the even neighbour.
double RoundHalfEven(double value);

// frmFree. The frame is the window manager's: outer sizes are client sizes plus it.
struct FreeLayout {
    double outerWidth = 5985, outerHeight = 5625;
    double frameWidth = 0, frameHeight = 0;  // outer minus client
    TwipRect imgBand{0, 0, 5985, 1020};
    TwipRect imgLogo{240, 1320, 480, 480};
    TwipRect lblShadowTitle{1110, 1350, 2640, 435};
    TwipRect lblTitle{1080, 1320, 2640, 435};
    TwipRect lblVersion{1080, 1875, 3975, 255};
    TwipRect lblAbout{1080, 2250, 645, 195};
    TwipRect lblDescription{1080, 2640, 4455, 195};
    TwipRect lblURL{1080, 3000, 1530, 195};
    TwipRect lblMail{1080, 3300, 1845, 195};
    TwipRect lblLicenc{1080, 3720, 2415, 390};
    TwipRect lblLA{3540, 3720, 1110, 195};
    TwipRect lblDisclaimer{255, 4425, 3870, 195};
    TwipRect cmdOK{4560, 4440, 1260, 345};
    TwipRect cmdProp{4560, 4920, 1260, 345};
    std::array<TwipLine, 4> Line1{{{105, 4260, 5760, 4260},
                                   {90, 4245, 5760, 4245},
                                   {0, 1020, 6000, 1020},
                                   {15, 1035, 6000, 1035}}};

    double ClientWidth() const { return outerWidth - frameWidth; }
    double ClientHeight() const { return outerHeight - frameHeight; }
};

// The description's height when it wraps at a given width (both in twips).
using WrapHeight = std::function<double(double width)>;

void AdjustLayout(FreeLayout& form, const WrapHeight& descriptionHeight);

// frmFull. Of the Line1 array only Line1(2) and Line1(3) exist here.
struct FullLayout {
    double outerWidth = 5985, outerHeight = 5880;
    double frameWidth = 0, frameHeight = 0;
    TwipRect imgBand{0, 0, 5985, 1020};
    TwipRect picBG{240, 1320, 615, 3255};
    TwipRect imgLogo{30, 30, 480, 480};  // inside picBG
    TwipRect lblShadowTitle{960, 1350, 2115, 330};
    TwipRect lblTitle{930, 1320, 2115, 330};
    TwipRect lblVersion{960, 1800, 525, 195};
    TwipRect lblAbout{960, 2160, 645, 195};
    TwipRect lblDesc{960, 2520, 4935, 195};
    TwipRect lblLicenc{960, 4200, 2340, 390};
    TwipRect lblLA{3360, 4200, 1110, 195};
    TwipLine lineSep{240, 4680, 5880, 4680};
    TwipLine lineShadow{240, 4680, 5880, 4680};
    TwipRect lblDisclaimer{240, 4800, 4215, 975};
    TwipRect cmdOK{4680, 4800, 1140, 345};
    TwipRect cmdWeb{4680, 5280, 1140, 345};
    std::array<TwipLine, 4> Line1{{{}, {}, {0, 1020, 6000, 1020}, {15, 1035, 6000, 1035}}};

    double ClientWidth() const { return outerWidth - frameWidth; }
    double ClientHeight() const { return outerHeight - frameHeight; }
};

// `disclaimerHeight` gives the warning's height when it wraps at a given width.
void AdjustLayout(FullLayout& form, const WrapHeight& disclaimerHeight);

// The licence sentence and its link share a line: the sentence's label wraps right after
// the words that stand before the link, and the link follows them on the first line.
// `leadWidth` is the width of those words, `spaceWidth` that of a space (twips).
void FitLicenceSentence(TwipRect& lblLicenc, TwipRect& lblLA, double leadWidth, double spaceWidth);
