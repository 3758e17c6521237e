// The player's mouse presses and keys, tested against the boxes the screens draw.
#include <cmath>

#include "GameHost.h"
#include "TForm1.h"

namespace {

bool Within(int v, int low, int high) {
    return v >= low && v <= high;
}

}  // namespace

// The game picture is stretched over the window, so its lifeline pictures move with it.
int TForm1::ScaleX(int x) const {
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

    if (ScreenMode == 0 && Within(Y, H - 72, H - 48)) {
        if (Within(X, 40, W / 2 - 40)) {
            if (CountUnasked(0) == 0)
                host_.ShowMessage(QStringLiteral("Nincs több kérdés!"));
            else
                StartOrderingPractice();
        } else if (Within(X, W / 2 + 40, W - 40)) {
            if (CountUnaskedInGame() < LevelCount)
                host_.ShowMessage(QStringLiteral("Nincs több kérdés!"));
            else
                StartGame();
        }
        return;
    }
    if (ScreenMode == 0 && Within(Y, H - 33, H - 8)) {
        if (Within(X, W / 4, (W / 4) * 3)) QuitGame();
        return;
    }

    if (AnswersEnabled && ScreenMode == 1) {
        const bool onLifelineRow = Within(Y, ScaleY(20), ScaleY(60));
        if (onLifelineRow && ComputerAvailable && Within(X, ScaleX(402), ScaleX(450)))
            UseComputer();
        if (onLifelineRow && PhoneAvailable && Within(X, ScaleX(477), ScaleX(530))) UsePhone();
        if (onLifelineRow && AudienceAvailable && Within(X, ScaleX(557), ScaleX(614)))
            UseAudience();

        const bool left = Within(X, 30, W / 2 - 30);
        const bool right = Within(X, W / 2 + 30, W - 30);
        const bool upper = Within(Y, H - 62, H - 38);
        const bool lower = Within(Y, H - 35, H - 10);
        int pressed = 0;
        if (upper && left) pressed = 1;
        if (upper && right) pressed = 2;
        if (lower && left) pressed = 3;
        if (lower && right) pressed = 4;
        if (pressed != 0) {
            Chosen = pressed;
            AskConfirm();
        }
    }
    if (ScreenMode == 3 && Within(Y, H - 182, H - 158)) {
        if (Within(X, 30, 100))
            ConfirmMark();
        else if (Within(X, 120, 190))
            CancelMark();
    }
}

void TForm1::AskConfirm() {
    if (Halved && (Chosen == Removed1 || Chosen == Removed2)) {
        Chosen = 0;
        return;
    }
    ScreenMode = 3;
    Repaint();
}

void TForm1::FormKeyPress(char key) {
    SpacePressed = false;
    if (AnswersEnabled && key == 27) AbandonGame();
    if (key == ' ') SpacePressed = true;
}
