// Start-up, the window's own events and the sound and paint operations every
// other part of the game uses.
#include <QStringLiteral>

#include "game/form/TForm1.h"
#include "game/platform/Canvas.h"
#include "game/platform/GameHost.h"
#include "game/platform/MediaPlayer.h"
#include "game/platform/Timer.h"

int LevelCount = 15;

const QColor TForm1::FrameColour(128, 128, 255);
const QColor TForm1::Amber(255, 192, 0);
const QColor TForm1::Green(0, 255, 0);
const QColor TForm1::CrossColour(255, 64, 64);

TForm1::TForm1(GameHost& host)
    : Timer1(host.GameTimer()), MediaPlayer1(host.Player()), host_(host) {
    LevelCount = 15;  // one game per process: a new window starts from the unit's initial value
    Timer1.SetEnabled(false);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    MediaPlayer1.OnNotify = [this] { MediaPlayer1Notify(); };
}

TForm1::~TForm1() {
    Timer1.OnTimer = nullptr;
    MediaPlayer1.OnNotify = nullptr;
}

int TForm1::Random(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

bool TForm1::LoadPictures() {
    const struct {
        Bitmap* bitmap;
        const char* file;
    } pictures[] = {{&BackgroundBitmap, "Hatter.bmp"},
                    {&GameBitmap, "Jatek.bmp"},
                    {&StudioBitmap, "Studio.bmp"}};
    for (const auto& p : pictures) {
        QString error;
        if (!p.bitmap->LoadFromFile(QString::fromLatin1(p.file), &error)) {
            host_.ShowMessage(error);
            return false;
        }
    }
    return true;
}

void TForm1::FormCreate() {
    // Without its pictures the game cannot be played; the window still opens.
    if (!LoadPictures()) return;
    ScreenMode = -1;
    Level = 1;
    Prizes[0] = QStringLiteral("0 Ft");
    for (int i = 1; i <= LevelCount; ++i) {
        Prizes[i] = QString::number(i) + QStringLiteral(" 000 000 Ft");
        QuestionTables[i].clear();
        QuestionCounts[i] = 0;
    }
    ShownLine1.clear();
    ShownLine2.clear();
    for (QString& a : ShownAnswers) a.clear();
    CorrectPos = 1;
    LoadQuestions();
}

void TForm1::FormShow() {
    PlayCue(QStringLiteral("Eleje.wav"));
    ScreenMode = -1;
    State = GameState::Eleje;
    Revealed = 0;
}

void TForm1::FormClose() {
    Timer1.SetEnabled(false);
    MediaPlayer1.Stop();
    MediaPlayer1.Close();
}

void TForm1::FormDestroy() {
    StudioBitmap = Bitmap();
    GameBitmap = Bitmap();
    BackgroundBitmap = Bitmap();
}

void TForm1::FormResize() {
    Repaint();
}

void TForm1::PlayCue(const QString& file) {
    MediaPlayer1.Stop();
    MediaPlayer1.Close();
    MediaPlayer1.SetFileName(file);
    QString error;
    if (!MediaPlayer1.Open(&error)) {
        // The game goes on without this sound: Play() with nothing open announces
        // its end at once, so no phase waits for a sound that never comes.
        host_.ShowMessage(error);
    }
    MediaPlayer1.Play();
}

void TForm1::ReplayCue() {
    if (MediaPlayer1.Mode() == MediaMode::NotReady)
        return;  // a cue that failed to open stays silent
    MediaPlayer1.Rewind();
    MediaPlayer1.Play();
}

void TForm1::Repaint() {
    host_.PaintNow([this](Canvas& canvas) { FormPaint(canvas); });
    host_.GameChanged(GameHost::Change::Painted);
}
