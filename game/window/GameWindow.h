#pragma once
// The game's one window on the real machine: a frameless full-screen Qt widget
// that forwards its events to TForm1 and provides the services it needs. The
// game paints into a frame kept by the window, which shows it on every paint.
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "game/form/ScreenElements.h"
#include "game/platform/GameHost.h"
#include "game/platform/Timer.h"

class QKeyEvent;
class QScreen;
class TForm1;
class WavePlayer;

// The game's view of a Qt key, as the window hands it to the game.
PlayerKey ToPlayerKey(const QKeyEvent& event);

class QtGameTimer : public Timer {
  public:
    QtGameTimer();
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

class GameWindow : public QWidget, public GameHost {
  public:
    explicit GameWindow(QStringList arguments);
    ~GameWindow() override;

    void SetForm(TForm1* form) { form_ = form; }
    // Covers the whole screen (the primary one unless named), with or without a window manager.
    void ShowFullScreen(QScreen* screen = nullptr);
    const QImage& Frame() const { return frame_; }

    // The elements of the screen last painted, for screen readers, and the one they were
    // last asked to read out.
    const std::vector<ScreenElement>& Elements() const { return elements_; }
    ScreenElement::Id AnnouncedElement() const { return announced_; }
    void SetElements(std::vector<ScreenElement> elements, ScreenElement::Id announced) {
        elements_ = std::move(elements);
        announced_ = announced;
    }
    // A screen reader's "press" on an element: what a click on its box does.
    void PressFromScreenReader(PressTarget target);

    Timer& GameTimer() override { return timer_; }
    MediaPlayer& Player() override;
    QStringList Arguments() const override { return arguments_; }
    QString ChooseOpenFile(const QString& filter, const QString& defaultExtension) override;
    void ShowMessage(const QString& text) override;
    QSize ClientSize() const override { return size(); }
    void PaintNow(const std::function<void(Canvas&)>& paint) override;
    void CloseWindow() override { close(); }
    void ProcessMessages() override;
    void Terminate() override;
    bool Terminated() const override { return terminated_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void RenderFrame(const std::function<void(Canvas&)>& paint);

    QStringList arguments_;
    QtGameTimer timer_;
    std::unique_ptr<WavePlayer> player_;
    TForm1* form_ = nullptr;
    QImage frame_;
    bool terminated_ = false;
    std::vector<ScreenElement> elements_;
    ScreenElement::Id announced_ = ScreenElement::NoElement;
};
