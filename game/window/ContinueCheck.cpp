#include "game/window/ContinueCheck.h"

#include "game/form/TForm1.h"
#include "game/platform/GameHost.h"
#include "game/platform/sound/WavePlayer.h"
#include "game/window/GameWindow.h"

namespace {

// The game without a window: nothing is shown, and any message the reader gives means
// the file cannot be played.
class WindowlessHost : public GameHost {
  public:
    explicit WindowlessHost(QString file) : file_(std::move(file)) {}

    Timer& GameTimer() override { return timer_; }
    MediaPlayer& Player() override { return player_; }
    QStringList Arguments() const override { return {file_}; }
    QString ChooseOpenFile(const QString&, const QString&) override { return {}; }
    void ShowMessage(const QString&) override { complained_ = true; }
    QSize ClientSize() const override { return {640, 480}; }
    void PaintNow(const std::function<void(Canvas&)>&) override {}
    void CloseWindow() override {}
    void ProcessMessages() override {}
    void Terminate() override { terminated_ = true; }
    bool Terminated() const override { return terminated_; }

    bool Complained() const { return complained_; }

  private:
    QString file_;
    QtGameTimer timer_;
    WavePlayer player_;
    bool complained_ = false;
    bool terminated_ = false;
};

}  // namespace

bool CanContinueWith(const QString& questionFile) {
    WindowlessHost host(questionFile);
    TForm1 form(host);
    form.LoadQuestions();
    return !host.Complained() && !host.Terminated() && form.EnoughForNewGame();
}
