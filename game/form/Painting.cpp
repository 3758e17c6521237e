// Every screen of the game, painted from the game's fields at any window size.
// Only the stretched picture scales; boxes, lines and texts keep their pixel size.
#include <cmath>

#include "bank/QuestionArea.h"
#include "game/form/TForm1.h"
#include "game/platform/Canvas.h"

namespace {

// Fixed colours for texts, panel fills and the audience chart. FrameColour, Amber and Green are
// fields of the form, not constants, so they are not listed here.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kPurple(128, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Shown at the top left while the game waits for the space bar. ScreenElements.cpp tells the same
// text through its own kHint.
const QString kHint = QStringLiteral("Szóköz - folytatás");
const QString kCredit =
    QStringLiteral("Vagyonka - a magyar vetélkedőjáték  ·  © 2026 a Vagyonka csapata");

// Rounds half away from zero, so 2.5 becomes 3. It places the chart's grid lines and bars on whole
// pixels.
int Round(double v) {
    return int(std::lround(v));
}

}  // namespace

// Gives ScreenElements the same credit text that screen -1 draws centred at the top.
QString TForm1::CreditLine() {
    return kCredit;
}

// Draws a flat hexagon centred vertically on y, pointed at x1 and x2, with slanted edges k = h/2
// long. For h = 25, k = 12: the box spans y-12..y+12 and its top edge runs from x1+12 to x2-12.
// Like every Draw helper it goes through canvas_, so it works only during PaintScreen.
void TForm1::DrawBox(int x1, int x2, int y, int h, const QColor& fill) {
    const int k = h / 2;
    const QPoint corners[6] = {{x1, y}, {x1 + k, y - k}, {x2 - k, y - k},
                               {x2, y}, {x2 - k, y + k}, {x1 + k, y + k}};
    canvas_->SetPen(FrameColour, 2);
    canvas_->SetBrush(fill);
    canvas_->Polygon(corners, 6);
}

void TForm1::DrawLine(int x1, int y1, int x2, int y2, const QColor& colour) {
    canvas_->SetPen(colour, 2);
    canvas_->Line(x1, y1, x2, y2);
}

void TForm1::DrawRect(int x1, int y1, int x2, int y2, const QColor& outline, const QColor& fill) {
    canvas_->SetPen(outline, 2);
    canvas_->SetBrush(fill);
    canvas_->Rectangle(x1, y1, x2, y2);
}

// y is the vertical middle of the text, not its top. The text's top is y minus half its height, so
// a label given the same y as a DrawBox sits centred in that box.
void TForm1::DrawText(int x, int y, const QString& text, const QColor& colour) {
    canvas_->SetFontColour(colour);
    canvas_->TextOut(x, y - canvas_->TextHeight(text) / 2, text);
}

// The screen is painted through paintedFrame_, which is given the canvas and a callback that runs
// PaintScreen on it.
void TForm1::FormPaint(Canvas& canvas) {
    paintedFrame_.Paint(canvas, [this](Canvas& c) { PaintScreen(c); });
}

void TForm1::PaintScreen(Canvas& canvas) {
    // canvas_ is set only for the length of this call, and every helper below dereferences it. It
    // is reset to null at the end.
    canvas_ = &canvas;
    const int W = canvas.Width();
    const int H = canvas.Height();
    const QRect all(0, 0, W, H);
    canvas.SetFontSize(10);

    const auto hint = [&] {
        canvas.SetBrush(kBlack);
        canvas.SetFontColour(kWhite);
        canvas.TextOut(10, 10, kHint);
    };

    // Screens by ScreenMode: -1 credit, 0 menu, 1 game question, 2 prize, 3 mark confirmation, 4
    // ordering question on the plain background, 5 ordering solution. Any other value shows only
    // the background.
    switch (ScreenMode) {
        case -1:
            canvas.StretchDraw(all, BackgroundBitmap);
            canvas.SetBrush(kBlack);
            canvas.SetFontColour(kWhite);
            canvas.TextOut(W / 2 - canvas.TextWidth(kCredit) / 2, 10, kCredit);
            break;
        case 0:
            canvas.StretchDraw(all, BackgroundBitmap);
            // The menu boxes are 25 high around H-60 and H-20, so they span ±12 pixels.
            // FormMouseDown tests clicks in H-72..H-48 and H-33..H-8, with a narrower x range than
            // the drawn boxes.
            DrawLine(0, H - 60, W, H - 60, FrameColour);
            DrawBox(15, W / 2 - 15, H - 60, 25, kBlack);
            DrawText(40, H - 60, QStringLiteral("Sorkérdés"), kWhite);
            DrawBox(W / 2 + 15, W - 15, H - 60, 25, kBlack);
            DrawText(W / 2 + 40, H - 60, QStringLiteral("Új játék"), kWhite);
            DrawLine(0, H - 20, W, H - 20, FrameColour);
            DrawBox(W / 4, (W / 4) * 3, H - 20, 25, kBlack);
            DrawText(W / 4 + 25, H - 20, QStringLiteral("Kilépés"), kWhite);
            DrawKeyLegend();
            break;
        case 1:
            canvas.StretchDraw(all, GameBitmap);
            DrawSidePanel();
            // An empty first line means no question has been set yet. The game picture then shows
            // only the side panel and the space hint.
            if (!ShownLine1.isEmpty())
                DrawQuestion(Chosen, 0);
            else
                hint();
            break;
        case 2:
            canvas.StretchDraw(all, StudioBitmap);
            DrawLine(0, H - 50, W, H - 50, FrameColour);
            DrawBox(15, W - 15, H - 50, 50, Amber);
            canvas.SetFontSize(30);
            // Level is clamped to 0..MaxLevel so that any Level indexes Prizes in range. The
            // 30-point prize text is centred by its own width, and the size goes back to 10
            // afterwards.
            DrawText(
                W / 2 - canvas.TextWidth(Prizes[size_t(std::clamp(Level, 0, int(MaxLevel)))]) / 2,
                H - 50, Prizes[size_t(std::clamp(Level, 0, int(MaxLevel)))], kBlack);
            canvas.SetFontSize(10);
            break;
        case 3:
            canvas.StretchDraw(all, GameBitmap);
            DrawSidePanel();
            // No answer is highlighted here. The Igen and Nem boxes at H-170 (±12) match the click
            // band H-182..H-158 that FormMouseDown tests on screen 3.
            DrawQuestion(0, 0);
            DrawBox(20, 200, H - 200, 25, kGrey);
            DrawText(70, H - 200, QStringLiteral("Megjelöljük?"), kWhite);
            DrawLine(20, H - 170, 200, H - 170, FrameColour);
            DrawBox(30, 100, H - 170, 25, kGrey);
            DrawBox(120, 190, H - 170, 25, kGrey);
            DrawText(42, H - 170, QStringLiteral("Igen"), kWhite);
            DrawText(132, H - 170, QStringLiteral("Nem"), kWhite);
            break;
        case 4:
            canvas.StretchDraw(all, BackgroundBitmap);
            hint();
            if (!ShownLine1.isEmpty()) DrawQuestion(0, 0);
            break;
        case 5: {
            canvas.StretchDraw(all, GameBitmap);
            hint();
            const std::vector<TKerdes>& ordering = QuestionTables[0];
            // QuestionIndex can be out of range, for example -1 before any pick. The guard then
            // leaves only the hint on the picture.
            if (QuestionIndex < 0 || size_t(QuestionIndex) >= ordering.size()) break;
            const TKerdes& question = ordering[size_t(QuestionIndex)];
            const int x0 = questionarea::OrderingSolutionLeft(W);
            // Revealed limits how many of the four rows appear. Row k sits at y = 50 + 50k, which
            // gives 100, 150, 200 and 250.
            for (int k = 1; k <= 4 && k <= Revealed; ++k) {
                const int y = 50 + 50 * k;
                DrawBox(x0, W, y, 25, kBlack);
                // Letters[k] is the box letter that NextQuestion gave stored answer k. Row k
                // therefore lists the answers in stored order, each under the letter it was shown
                // with.
                DrawText(x0 + 15, y, QString(Letters[size_t(k)]) + QLatin1Char(':'), Amber);
                DrawText(x0 + 40, y, question.Answers[size_t(k)], kWhite);
            }
            break;
        }
        default:
            canvas.StretchDraw(all, BackgroundBitmap);
            break;
    }
    canvas_ = nullptr;
}

// The keys, on one line at the top, far from the menu's boxes at the bottom; smaller on a
// narrow window so that the line stays whole.
void TForm1::DrawKeyLegend() {
    const QString legend = KeyLegend();
    // The legend starts at 10 points and shrinks one point at a time while it is wider than the
    // window minus 20. It stops at 6 even if it still does not fit, and the size is reset to 10
    // afterwards.
    int size = 10;
    canvas_->SetFontSize(size);
    while (canvas_->TextWidth(legend) > canvas_->Width() - 20 && size > 6)
        canvas_->SetFontSize(--size);
    canvas_->SetBrush(kBlack);
    canvas_->SetFontColour(kWhite);
    canvas_->TextOut(10, 10, legend);
    canvas_->SetFontSize(10);
}

void TForm1::DrawSidePanel() {
    const int W = canvas_->Width();
    const int H = canvas_->Height();
    // The panel frame is always drawn. Inside it goes either the prize ladder or, once ChartShown
    // is set, the audience chart.
    DrawRect(W - 300, 110, W - 20, H - 150, FrameColour, kBlack);

    if (!ChartShown) {
        // With no levels the frame stays empty.
        if (LevelCount < 1) return;
        canvas_->SetFontSize(12);
        // r is the row spacing. For H = 480 and LevelCount = 15, r = 230 / 16 = 14, so level i is
        // at y = 330 - 14i and level 15 is at y = 120.
        const int r = (H - 250) / (LevelCount + 1);
        // Thirty-seven spaces drawn after the brush is set to Amber make the highlight strip
        // behind the current level's row.
        static const QString bar(37, QLatin1Char(' '));
        // The i <= MaxLevel bound keeps the Prizes index in range even if LevelCount is larger.
        for (int i = 1; i <= LevelCount && i <= MaxLevel; ++i) {
            const int y = H - 150 - i * r;
            const QString number = QString::number(i);
            if (i == Level) {
                canvas_->SetBrush(Amber);
                DrawText(W - 260, y, bar, kWhite);
                DrawText(W - 240, y, number, kWhite);
                DrawText(W - 200, y, Prizes[size_t(i)], kBlack);
                continue;
            }
            canvas_->SetBrush(kBlack);
            DrawText(W - 240, y, number, kWhite);
            // The asterisk marks levels already passed. Levels 5, 10 and 15 have their prize in
            // white, the others in amber.
            if (i < Level) DrawText(W - 210, y + 3, QStringLiteral("*"), kWhite);
            const bool safe = i == 5 || i == 10 || i == 15;
            DrawText(W - 200, y, Prizes[size_t(i)], safe ? kWhite : Amber);
        }
        canvas_->SetFontSize(10);
        return;
    }

    // s is the grid cell size, one thirtieth of H-260. c is one ninth of the 280-pixel chart
    // width: bar j fills ninths 2j-1 to 2j, so bars are separated by empty ninths. Bar 1 spans
    // about 31..62 pixels from W-297.
    const double s = (H - 260) / 30.0;
    const double c = 280.0 / 9.0;
    for (int i = 1; i <= 27; ++i) {
        const int y = H - 150 - Round(i * s);
        DrawLine(W - 297, y, W - 23, y, kPurple);
    }
    // When H <= 260, s is zero or negative, so the guard draws no columns instead of dividing by
    // s.
    const int columns = s > 0 ? Round(280.0 / s) - 1 : 0;
    for (int i = 1; i <= columns; ++i) {
        const int x = W - 297 + Round(i * s);
        DrawLine(x, 133, x, H - 153, kPurple);
    }
    for (int j = 1; j <= 4; ++j) {
        const int n = 2 * j;
        const int xl = W - 297 + Round((n - 1) * c);
        const int xr = W - 297 + Round(n * c);
        const int v = Votes[size_t(j)];
        canvas_->SetBrush(kBlack);
        DrawText(xl, 123,
                 QString(QChar(u'A' + (j - 1))) + QLatin1Char(':') + QString::number(v) +
                     QLatin1Char('%'),
                 kWhite);
        // The bar rises from H-153 in proportion to its vote. For H = 480 and v = 35, it is
        // round(220 × 0.35) = 77 pixels high.
        DrawRect(xl, H - 153, xr, H - 153 - Round((H - 260) * v / 100.0), kRed, kRed);
    }
    DrawLine(W - 297, 133, W - 20, 133, FrameColour);
}

// Starts at LargestFontSize and steps down while any of the texts, measured with GameFont rather
// than the canvas, is wider than room. It never goes below SmallestFontSize, even when that size
// is still too wide.
int TForm1::QuestionFontSize(std::initializer_list<const QString*> texts, int room) {
    int size = questionarea::LargestFontSize;
    const auto tooWide = [&] {
        const GameFont& font = GameFont::At(size);
        for (const QString* text : texts)
            if (font.LayoutOf(*text).width > room) return true;
        return false;
    };
    while (tooWide() && size > questionarea::SmallestFontSize) --size;
    return size;
}

void TForm1::DrawQuestion(int chosenPos, int greenPos) {
    const int W = canvas_->Width();
    const int H = canvas_->Height();

    DrawLine(0, H - 100, W, H - 100, FrameColour);
    DrawBox(15, W - 15, H - 100, 50, kBlack);

    // Both question lines share one size, so the smaller fit wins for both.
    canvas_->SetFontSize(QuestionFontSize({&ShownLine1, &ShownLine2}, questionarea::LineRoom(W)));
    DrawText(40, H - 112, ShownLine1, kWhite);
    DrawText(40, H - 88, ShownLine2, kWhite);

    canvas_->SetFontSize(questionarea::LargestFontSize);
    DrawLine(0, H - 51, W, H - 51, FrameColour);
    canvas_->SetFontSize(
        QuestionFontSize({&ShownAnswers[1], &ShownAnswers[2], &ShownAnswers[3], &ShownAnswers[4]},
                         questionarea::AnswerRoom(W)));

    // Positions 1 and 2 form the upper row around H-51, left and right; positions 3 and 4 form the
    // lower row around H-22.
    for (int p = 1; p <= 4; ++p) {
        const bool right = p == 2 || p == 4;
        const int y = p <= 2 ? H - 51 : H - 22;
        if (p == 3) DrawLine(0, H - 22, W, H - 22, FrameColour);
        // Later fills override earlier ones: the phone's blue gives way to the chosen amber, and
        // green wins over both when they fall on the same box.
        QColor fill = kBlack;
        if (PhoneShown && PhoneAnswer == p) fill = kBlue;
        if (chosenPos == p) fill = Amber;
        if (greenPos == p) fill = Green;
        if (right)
            DrawBox(W / 2 + 15, W - 15, y, 25, fill);
        else
            DrawBox(15, (W - 60) / 2 + 15, y, 25, fill);
        const bool removed = Halved && (p == Removed1 || p == Removed2);
        // A removed or not yet revealed answer keeps its empty box but shows no letter or text.
        if (Revealed < p || removed) continue;
        const int x = right ? W / 2 : 0;
        DrawText(x + 40, y, QString(QChar(u'A' + (p - 1))) + QLatin1Char(':'),
                 chosenPos == p ? kBlack : Amber);
        DrawText(x + 60, y, ShownAnswers[size_t(p)], kWhite);
    }
    canvas_->SetFontSize(10);
}
