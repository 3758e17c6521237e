// The player's mouse presses and keys, tested against the boxes the screens draw.
#include <cmath>

#include "game/form/TForm1.h"
#include "game/platform/GameHost.h"

namespace {

// Inclusive at both ends, like the corners that Box builds in ScreenElements.cpp.
bool Within(int v, int low, int high) {
    return v >= low && v <= high;
}

}  // namespace

// The game picture is stretched over the window, so its lifeline pictures move with it.
int TForm1::ScaleX(int x) const {
    // Maps a coordinate on the game picture (taken as 640×480 when the bitmap is empty) to the
    // stretched window. With a 640-wide picture in a 1280-wide window, x = 402 becomes 804.
    const int width = GameBitmap.IsEmpty() ? 640 : GameBitmap.Width();
    return int(std::lround(double(x) * host_.ClientSize().width() / width));
}

int TForm1::ScaleY(int y) const {
    const int height = GameBitmap.IsEmpty() ? 480 : GameBitmap.Height();
    return int(std::lround(double(y) * host_.ClientSize().height() / height));
}

void TForm1::FormMouseDown(int X, int Y) {
    const int W = host_.ClientSize().width();
    const int H = host_.ClientSize().height();

    // Each menu row is tested inside the ±12 band of its box, and the return stops a menu click
    // from reaching the tests below.
    if (ScreenMode == 0 && Within(Y, H - 72, H - 48)) {
        if (Within(X, 40, W / 2 - 40))
            Press(PressTarget::Ordering);
        else if (Within(X, W / 2 + 40, W - 40))
            Press(PressTarget::NewGame);
        return;
    }
    if (ScreenMode == 0 && Within(Y, H - 33, H - 8)) {
        if (Within(X, W / 4, (W / 4) * 3)) Press(PressTarget::Quit);
        return;
    }

    // Lifeline pictures are scaled because they are part of the stretched picture. The answer
    // boxes keep fixed pixel offsets from the window edges. A click outside every box reaches
    // Press as None, which does nothing.
    if (AnswersEnabled && ScreenMode == 1) {
        if (Within(Y, ScaleY(20), ScaleY(60))) {
            if (Within(X, ScaleX(402), ScaleX(450))) Press(PressTarget::Computer);
            if (Within(X, ScaleX(477), ScaleX(530))) Press(PressTarget::Phone);
            if (Within(X, ScaleX(557), ScaleX(614))) Press(PressTarget::Audience);
        }

        const bool left = Within(X, 30, W / 2 - 30);
        const bool right = Within(X, W / 2 + 30, W - 30);
        const bool upper = Within(Y, H - 62, H - 38);
        const bool lower = Within(Y, H - 35, H - 10);
        PressTarget pressed = PressTarget::None;
        if (upper && left) pressed = PressTarget::AnswerA;
        if (upper && right) pressed = PressTarget::AnswerB;
        if (lower && left) pressed = PressTarget::AnswerC;
        if (lower && right) pressed = PressTarget::AnswerD;
        Press(pressed);
    }
    if (ScreenMode == 3 && Within(Y, H - 182, H - 158)) {
        if (Within(X, 30, 100))
            Press(PressTarget::Yes);
        else if (Within(X, 120, 190))
            Press(PressTarget::No);
    }
}

void TForm1::Press(PressTarget target) {
    // Every target checks the current screen again, so a mouse click and a key that maps to the
    // same target follow the same rules.
    const bool onMenu = ScreenMode == 0;
    const bool onQuestion = AnswersEnabled && ScreenMode == 1;
    const bool onConfirmation = ScreenMode == 3;
    switch (target) {
        case PressTarget::None:
            break;
        case PressTarget::Ordering:
            if (!onMenu) break;
            if (CountUnasked(0) == 0)
                host_.ShowMessage(QStringLiteral("Nincs több kérdés!"));
            else
                StartOrderingPractice();
            break;
        case PressTarget::NewGame:
            if (!onMenu) break;
            if (!EnoughForNewGame())
                host_.ShowMessage(QStringLiteral("Nincs több kérdés!"));
            else
                StartGame();
            break;
        case PressTarget::Quit:
            if (onMenu) QuitGame();
            break;
        case PressTarget::Computer:
            if (onQuestion && ComputerAvailable) UseComputer();
            break;
        case PressTarget::Phone:
            if (onQuestion && PhoneAvailable) UsePhone();
            break;
        case PressTarget::Audience:
            if (onQuestion && AudienceAvailable) UseAudience();
            break;
        case PressTarget::AnswerA:
        case PressTarget::AnswerB:
        case PressTarget::AnswerC:
        case PressTarget::AnswerD:
        {
            if (!onQuestion) break;
            // A removed answer is no choice: it leaves the answer chosen as it was, also one
            // marked and waiting for its verdict, which a stray press must not turn into none.
            const int answer = int(target) - int(PressTarget::AnswerA) + 1;
            if (Halved && (answer == Removed1 || answer == Removed2)) break;
            Chosen = answer;
            AskConfirm();
            break;
        }
        case PressTarget::Yes:
            if (onConfirmation) ConfirmMark();
            break;
        case PressTarget::No:
            if (onConfirmation) CancelMark();
            break;
    }
}

void TForm1::AskConfirm() {
    // A removed answer clears the choice and does not open the confirmation. ScreenMode 3
    // otherwise shows the Igen/Nem question for Chosen.
    if (Halved && (Chosen == Removed1 || Chosen == Removed2)) {
        Chosen = 0;
        return;
    }
    ScreenMode = 3;
    Repaint();
}

void TForm1::FormKeyPress(char key) {
    // Each key first clears SpacePressed, so any key other than space cancels a space that
    // WaitForSpace has not yet taken. Escape (27) abandons the game only when CanAbandon allows
    // it.
    SpacePressed = false;
    if (CanAbandon() && key == 27) AbandonGame();
    if (key == ' ') SpacePressed = true;
}
