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

    // The elements of the screen last painted, for screen readers.
    const std::vector<ScreenElement>& Elements() const { return elements_; }
    void SetElements(std::vector<ScreenElement> elements) { elements_ = std::move(elements); }
    // Where the screen reader's focus is: an element walked to with Tab or the arrows, or
    // NoElement for the moment, the text of what the player was last told.
    ScreenElement::Id FocusedElement() const { return focused_; }
    void SetFocusedElement(ScreenElement::Id id) { focused_ = id; }
    const QString& Moment() const { return moment_; }
    // Which of the two moment children holds the moment (see GameAccessible.h).
    int MomentSlot() const { return momentSlot_; }
    // The elements as they were when the player was last told.
    const std::vector<ScreenElement>& ToldElements() const { return told_; }
    // A new moment goes to the other moment child.
    void SetMoment(QString moment, std::vector<ScreenElement> told) {
        moment_ = std::move(moment);
        told_ = std::move(told);
        momentSlot_ = 1 - momentSlot_;
    }
    void SetToldElements(std::vector<ScreenElement> told) { told_ = std::move(told); }
    // A moment to tell is waiting for the event loop's next turn.
    bool momentPending = false;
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
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void RenderFrame(const std::function<void(Canvas&)>& paint);
    // Moves the screen reader's focus one step along the moment and the elements.
    void Walk(int step);

    QStringList arguments_;
    QtGameTimer timer_;
    std::unique_ptr<WavePlayer> player_;
    TForm1* form_ = nullptr;
    QImage frame_;
    bool terminated_ = false;
    std::vector<ScreenElement> elements_;
    ScreenElement::Id focused_ = ScreenElement::NoElement;
    QString moment_;
    int momentSlot_ = 0;
    std::vector<ScreenElement> told_;
};
