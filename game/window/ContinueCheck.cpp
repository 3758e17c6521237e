#include "game/window/ContinueCheck.h"

#include <cstdio>

#include "game/form/TForm1.h"
#include "game/platform/GameHost.h"
#include "game/platform/sound/WavePlayer.h"
#include "game/window/GameWindow.h"

namespace {

// The game without a window: nothing is shown; the reader's messages go to the terminal.
class WindowlessHost : public GameHost {
  public:
    explicit WindowlessHost(QString file) : file_(std::move(file)) {}

    Timer& GameTimer() override { return timer_; }
    MediaPlayer& Player() override { return player_; }
    QStringList Arguments() const override { return {file_}; }
    QString ChooseOpenFile(const QString&, const QString&) override { return {}; }
    void ShowMessage(const QString& text) override {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    QSize ClientSize() const override { return {640, 480}; }
    void PaintNow(const std::function<void(Canvas&)>&) override {}
    void CloseWindow() override {}
    void ProcessMessages() override {}
    void Terminate() override { terminated_ = true; }
    bool Terminated() const override { return terminated_; }

  private:
    QString file_;
    QtGameTimer timer_;
    WavePlayer player_;
    bool terminated_ = false;
};

}  // namespace

bool CanContinueWith(const QString& questionFile) {
    WindowlessHost host(questionFile);
    TForm1 form(host);
    form.LoadQuestions();
    // A message alone does not decide: the game shows it and plays what it read (an entry
    // left out, a reading stopped after the last level). "Új játék" starts a game when
    // EnoughForNewGame holds and asks its first question when one is unasked; a file of no
    // levels passes the check and has none.
    return !host.Terminated() && form.EnoughForNewGame() && form.CountUnaskedInGame() > 0;
}
