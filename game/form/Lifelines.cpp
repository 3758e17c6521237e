// The three lifelines, once per game: the computer removes two wrong answers,
// the telephone suggests one, the audience votes.
#include "game/form/TForm1.h"
#include "game/platform/Canvas.h"
#include "game/platform/Timer.h"

// Crosses the lifeline's picture out for the rest of the game.
void TForm1::MarkLifelineUsed(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    GameBitmap.Draw([&](Canvas& c) {
        c.SetPen(CrossColour, 3);
        c.Line(x1, y1, x2, y2);
        c.Line(x3, y3, x4, y4);
    });
}

// The lifeline's phase: its sound, its state, and the ticks it lasts at least.
void TForm1::StartLifelinePhase(GameState state, int tickLimit) {
    PlayCue(StateName(state) + QStringLiteral(".wav"));
    State = state;
    Timer1.SetEnabled(true);
    Ticks = 0;
    TickLimit = tickLimit;
}

void TForm1::UseComputer() {
    MarkLifelineUsed(452, 25, 407, 55, 407, 25, 452, 55);
    StartLifelinePhase(GameState::Szamitogep, 5);
    Halved = true;
    do {
        Removed1 = Random(4) + 1;
    } while (Removed1 == CorrectPos);
    do {
        Removed2 = Random(4) + 1;
    } while (Removed2 == CorrectPos || Removed2 == Removed1);
    ComputerAvailable = false;
    Repaint();
}

void TForm1::UsePhone() {
    MarkLifelineUsed(487, 25, 527, 55, 527, 25, 487, 55);
    StartLifelinePhase(GameState::Telefon, 8);
    PhoneAvailable = false;
    Repaint();
}

void TForm1::UseAudience() {
    MarkLifelineUsed(562, 25, 609, 55, 609, 25, 562, 55);
    ChartShown = true;
    Votes.fill(0);
    StartLifelinePhase(GameState::Kozonseg, 10);
    AudienceAvailable = false;
    Repaint();
}

void TForm1::PhoneResult() {
    PhoneAnswer = Random(8) + 1;
    if (Halved && (PhoneAnswer == Removed1 || PhoneAnswer == Removed2)) PhoneAnswer = CorrectPos;
    if (PhoneAnswer > 4) PhoneAnswer = CorrectPos;
    PhoneShown = true;
    Repaint();
}

void TForm1::AudienceResult() {
    Votes.fill(0);
    for (int vote = 0; vote < 100; ++vote) {
        int a = 0;
        if (Random(2) == 0) {
            a = Random(4) + 1;
        } else {
            a = Random(6) + 1;
            if (a > 4) a = CorrectPos;
        }
        if (Halved && (a == Removed1 || a == Removed2)) a = CorrectPos;
        ++Votes[size_t(a)];
    }
    ChartShown = true;
    Repaint();
}
