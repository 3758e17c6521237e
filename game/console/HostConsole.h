#pragma once
// The host's console: an ordinary window beside the players' full-screen one, showing the
// game as the host runs it (HostView: the phase, the question with its correct answer, the
// lifelines, the ladder, the clock, the next move) and making the players' moves. It learns
// of the game's changes through the host's notification, makes moves only through Press and
// the players' key routine, and never draws on the players' window.
#include <QElapsedTimer>
#include <QFont>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "game/form/HostView.h"
#include "game/platform/GameHost.h"

class GameWindow;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TForm1;

class HostConsole : public QWidget {
  public:
    HostConsole(TForm1& form, GameHost& host);
    ~HostConsole() override;
    HostConsole(const HostConsole&) = delete;
    HostConsole& operator=(const HostConsole&) = delete;

    // The players' window: shown full-screen on the screen chosen for it, moved when the
    // host chooses another, and followed when it closes.
    void ShowWithPlayers(GameWindow& players);

    // The clock's time in ms; tests give the scripted host's.
    void SetClock(std::function<qint64()> now);
    const HostView& View() const { return view_; }
    QPushButton* Button(HostMove move) const { return buttons_[size_t(move)]; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The console's fonts, `scale` times their size on a laptop's screen.
    void ApplyFonts(qreal scale);
    void Follow(GameHost::Change change);
    void Show();
    void ShowClock();
    void Make(HostMove move);
    void FillScreenChoice(int players);
    void MovePlayers(int index);
    QLabel* Field(const QString& name, QWidget* parent);

    TForm1& form_;
    GameHost& host_;
    GameWindow* players_ = nullptr;
    std::vector<ScreenElement> onScreen_;
    HostView view_;
    QuestionClock clock_;
    QElapsedTimer elapsed_;
    std::function<qint64()> now_;
    QTimer clockTimer_;
    QFont baseFont_;

    QLabel* phase_ = nullptr;
    QLabel* clockLabel_ = nullptr;
    QLabel* nextMove_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* line1_ = nullptr;
    QLabel* line2_ = nullptr;
    std::array<QLabel*, 4> answers_{};
    QLabel* correct_ = nullptr;
    QLabel* marked_ = nullptr;
    QLabel* takeHome_ = nullptr;
    std::array<QLabel*, 3> lifelines_{};
    QListWidget* ladder_ = nullptr;
    QGroupBox* screenBox_ = nullptr;
    QComboBox* screenChoice_ = nullptr;
    std::array<QPushButton*, std::size(kHostMoves)> buttons_{};
};
