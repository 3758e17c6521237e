#pragma once
// A host that runs the game from a script in virtual time: the test queues
// clicks, keys, sound ends and stretches of time, and the game's own waits for
// Space run the same script, so whole games are deterministic and instant.
#include <QImage>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <vector>

#include "game/form/GameState.h"
#include "game/form/ScreenElements.h"
#include "game/form/TForm1.h"
#include "game/platform/GameHost.h"
#include "game/platform/MediaPlayer.h"
#include "game/platform/Timer.h"

class TestHost;

class ScriptedTimer : public Timer {
  public:
    explicit ScriptedTimer(TestHost& host) : host_(host) {}
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    qint64 NextTick() const { return nextTick_; }
    void Fire();
    int TicksFired() const { return ticksFired_; }

  private:
    TestHost& host_;
    bool enabled_ = false;
    qint64 nextTick_ = 0;
    int ticksFired_ = 0;
};

// Sounds "play" for the length given per file name; missing files fail to open.
class ScriptedPlayer : public MediaPlayer {
  public:
    explicit ScriptedPlayer(TestHost& host) : host_(host) {}

    bool Open(QString* error) override;
    void Play() override;
    void Stop() override;
    void Close() override;
    void Rewind() override;
    qint64 Position() const override;
    qint64 Length() const override { return open_ ? length_ : 0; }
    MediaMode Mode() const override;

    // When the sound now playing ends, or -1.
    qint64 EndTime() const;
    // The sound reaches its end now, as if its time had run out.
    void EndNow();

    std::map<QString, qint64> lengths;  // ms per file; files not listed fail to open
    std::vector<QString> played;        // every Play of an open sound, in order
    int opens = 0;
    int closes = 0;

  private:
    TestHost& host_;
    bool open_ = false;
    bool playing_ = false;
    qint64 length_ = 0;
    qint64 position_ = 0;  // when not playing
    qint64 startedAt_ = 0;
    qint64 startPosition_ = 0;
};

class TestHost : public GameHost {
  public:
    explicit TestHost(QSize size = QSize(640, 480));

    void SetForm(TForm1* form) { form_ = form; }

    // --- the script, run in order by Run() and by the game's own waits
    TestHost& Click(int x, int y);
    TestHost& Click(QPoint p) { return Click(p.x(), p.y()); }
    // A click whose point is known only when the step runs (say, the correct answer's box).
    TestHost& ClickAt(std::function<QPoint()> where);
    TestHost& Key(char key);
    // A key as the window hands it over: its character, then the box it stands for.
    TestHost& KeyDown(PlayerKey key);
    TestHost& KeyDown(char16_t character) { return KeyDown(PlayerKey{QChar(character)}); }
    TestHost& Space() { return Key(' '); }
    TestHost& Esc() { return Key(27); }
    TestHost& Advance(qint64 ms);
    // Lets time pass until `done` holds (checked after every message), at most `limitMs`.
    TestHost& AdvanceUntil(std::function<bool()> done, qint64 limitMs = 120000);
    TestHost& EndSound();
    TestHost& Then(std::function<void()> step);
    // Runs the script to its end at the top level.
    void Run();

    // --- what the test can look at
    qint64 Now() const { return now_; }
    // True when a wait for Space found the script empty; the game was then closed.
    bool Stuck() const { return stuck_; }
    // True while the game waits in a nested message loop (for the Space key).
    bool Waiting() const { return waitDepth_ > 0; }
    bool WindowClosed() const { return closed_; }
    const QImage& Frame() const { return frame_; }
    int Paints() const { return paints_; }
    // What the screen readers were told the screen holds after the last paint.
    const std::vector<ScreenElement>& PaintedElements() const { return paintedElements_; }
    std::vector<QString> messages;
    QStringList arguments;
    QString fileToChoose;
    int dialogsShown = 0;
    bool paintEnabled = true;
    ScriptedTimer timer{*this};
    ScriptedPlayer player{*this};

    // --- GameHost
    Timer& GameTimer() override { return timer; }
    MediaPlayer& Player() override { return player; }
    QStringList Arguments() const override { return arguments; }
    QString ChooseOpenFile(const QString& filter, const QString& defaultExtension) override;
    void ShowMessage(const QString& text) override { messages.push_back(text); }
    QSize ClientSize() const override { return size_; }
    void PaintNow(const std::function<void(Canvas&)>& paint) override;
    void CloseWindow() override;
    void ProcessMessages() override;
    void Terminate() override { terminated_ = true; }
    bool Terminated() const override { return terminated_; }

    void Resize(QSize size);
    void Post(std::function<void()> message) { posted_.push_back(std::move(message)); }

  private:
    struct Step {
        enum Kind { Action, Advance, AdvanceUntil } kind;
        std::function<void()> action;
        qint64 ms = 0;
        std::function<bool()> done;
    };

    static Step ActionStep(std::function<void()> action);
    bool PumpOne();
    bool FireNextTimedEvent(qint64 limit);

    QSize size_;
    TForm1* form_ = nullptr;
    qint64 now_ = 0;
    std::deque<Step> script_;
    std::deque<std::function<void()>> posted_;
    bool advancing_ = false;
    qint64 advanceTarget_ = 0;
    std::function<bool()> advanceDone_;
    bool stuck_ = false;
    int waitDepth_ = 0;
    bool closed_ = false;
    bool terminated_ = false;
    QImage frame_;
    int paints_ = 0;
    std::vector<ScreenElement> paintedElements_;
};

// Realistic lengths of the game's sounds, in ms.
std::map<QString, qint64> StandardSoundLengths();

// A state by its name in test failures.
void PrintTo(GameState state, std::ostream* os);
