/*
 * A test host that runs the game in virtual time, with a clock, a timer and a sound player that
 * answer to it, a script of steps and a queue of posted messages. PumpOne does one unit of work: a
 * posted message first, then the next timed event of a stretch of time in progress, then the next
 * script step. Run calls it until nothing is left, and ProcessMessages calls it once from the
 * game's nested waits, so both consume the same script. Time moves only by jumping to the earlier
 * of the next timer tick and the end of the playing sound. Sound ends and stops reach the form as
 * posted notifications, not direct calls.
 */
#include "game/tests/TestHost.h"

#include <QPainter>
#include <algorithm>
#include <ostream>

#include "game/form/TForm1.h"
#include "game/platform/Canvas.h"

// Sound lengths in ms for the player. A file not listed here fails to Open.
std::map<QString, qint64> StandardSoundLengths() {
    return {{"Eleje.wav", 6000},      {"Ujjatek.wav", 8000},  {"Gondolkodas.wav", 8000},
            {"Megjelol.wav", 3000},   {"Szakasz1.wav", 5500}, {"Jo.wav", 3000},
            {"Szakasz2.wav", 6000},   {"Nyer.wav", 8000},     {"Rossz.wav", 3000},
            {"Szamitogep.wav", 2000}, {"Telefon.wav", 3500},  {"Kozonseg.wav", 3500},
            {"Sorba1.wav", 2000},     {"Sorba2.wav", 8000},   {"Sorba3.wav", 3000},
            {"Vege.wav", 10500}};
}

// --- timer

void ScriptedTimer::SetEnabled(bool enabled) {
    // The first tick comes one interval after the moment of enabling, for example at 2000 +
    // IntervalMs when enabled at 2000. Enabling an already enabled timer keeps its schedule.
    if (enabled && !enabled_) nextTick_ = host_.Now() + IntervalMs;
    enabled_ = enabled;
}

void ScriptedTimer::Fire() {
    // The next tick is counted from the previous one, not from now. This keeps ticks on their grid
    // even when the clock has passed them.
    nextTick_ += IntervalMs;
    ++ticksFired_;
    if (OnTimer) OnTimer();
}

// --- player

bool ScriptedPlayer::Open(QString* error) {
    // Closing first means reopening resets length and position, and counts a close for the sound
    // that was open.
    Close();
    const auto it = lengths.find(FileName());
    if (it == lengths.end()) {
        if (error) *error = QStringLiteral("A hangfájl nem nyitható meg: %1").arg(FileName());
        return false;
    }
    open_ = true;
    ++opens;
    length_ = it->second;
    position_ = 0;
    return true;
}

void ScriptedPlayer::Play() {
    // Playing a sound that is not open still posts a notification, so a form waiting for its end
    // is not left waiting.
    if (!open_) {
        host_.Post([this] {
            if (OnNotify) OnNotify();
        });
        return;
    }
    // A restart counts as a new play, and Stop posts a notification for the play it cuts short.
    if (playing_) Stop();
    played.push_back(FileName());
    playing_ = true;
    startedAt_ = host_.Now();
    startPosition_ = position_;
    // A sound already at its end ends at once. For example, Play after EndNow without Rewind posts
    // the end notification immediately.
    if (startPosition_ >= length_) EndNow();
}

qint64 ScriptedPlayer::Position() const {
    if (!playing_) return position_;
    // Position grows with virtual time and is capped at the length. Started at 1000 from position
    // 0 with length 3000, it reads 1500 at 2500 and 3000 at 5000.
    return std::min(length_, startPosition_ + (host_.Now() - startedAt_));
}

MediaMode ScriptedPlayer::Mode() const {
    if (!open_) return MediaMode::NotReady;
    // Once the time has run out, it reports Stopped even before EndNow clears playing_.
    return playing_ && Position() < length_ ? MediaMode::Playing : MediaMode::Stopped;
}

qint64 ScriptedPlayer::EndTime() const {
    if (!playing_) return -1;
    // The end is the start time plus what was left. Started at 1000 from position 500 of 3000, it
    // ends at 3500.
    return startedAt_ + (length_ - startPosition_);
}

void ScriptedPlayer::EndNow() {
    if (!playing_) return;
    playing_ = false;
    // Left at the end, so a later Play ends at once unless Rewind comes first.
    position_ = length_;
    host_.Post([this] {
        if (OnNotify) OnNotify();
    });
}

void ScriptedPlayer::Stop() {
    if (!playing_) return;
    // The position is frozen before playing_ is cleared, because Position reads the clock only
    // while playing.
    position_ = Position();
    playing_ = false;
    host_.Post([this] {
        if (OnNotify) OnNotify();
    });
}

void ScriptedPlayer::Close() {
    Stop();
    // Only an open sound counts as closed.
    if (open_) ++closes;
    open_ = false;
    length_ = 0;
    position_ = 0;
}

void ScriptedPlayer::Rewind() {
    Stop();
    position_ = 0;
}

// --- host

TestHost::Step TestHost::ActionStep(std::function<void()> action) {
    return Step{Step::Action, std::move(action), 0, {}};
}

TestHost::TestHost(QSize size) : size_(size) {
    player.lengths = StandardSoundLengths();
}

TestHost& TestHost::Click(int x, int y) {
    script_.push_back(ActionStep([this, x, y] {
        // A step does nothing once the window is closed or no form is attached, but it is still
        // consumed.
        if (form_ && !closed_) form_->FormMouseDown(x, y);
    }));
    return *this;
}

TestHost& TestHost::ClickAt(std::function<QPoint()> where) {
    // The point is computed when the step runs, not when it is queued.
    script_.push_back(ActionStep([this, where = std::move(where)] {
        const QPoint p = where();
        if (form_ && !closed_) form_->FormMouseDown(p.x(), p.y());
    }));
    return *this;
}

TestHost& TestHost::Key(char key) {
    script_.push_back(ActionStep([this, key] {
        if (form_ && !closed_) form_->FormKeyPress(key);
    }));
    return *this;
}

TestHost& TestHost::KeyDown(PlayerKey key) {
    script_.push_back(ActionStep([this, key] {
        if (form_ && !closed_) form_->PlayerKeyDown(key);
    }));
    return *this;
}

TestHost& TestHost::Advance(qint64 ms) {
    // Queuing only records the stretch. The time passes over later PumpOne calls, one timed event
    // per call.
    script_.push_back(Step{Step::Advance, {}, ms, {}});
    return *this;
}

TestHost& TestHost::AdvanceUntil(std::function<bool()> done, qint64 limitMs) {
    script_.push_back(Step{Step::AdvanceUntil, {}, limitMs, std::move(done)});
    return *this;
}

TestHost& TestHost::EndSound() {
    script_.push_back(ActionStep([this] { player.EndNow(); }));
    return *this;
}

TestHost& TestHost::Then(std::function<void()> step) {
    script_.push_back(ActionStep(std::move(step)));
    return *this;
}

void TestHost::Run() {
    while (PumpOne()) {
    }
}

// Runs one unit of work as a nested wait, and Waiting is true meanwhile. If there is nothing left
// to run, the wait could never end, so the host marks itself stuck and terminated.
void TestHost::ProcessMessages() {
    ++waitDepth_;
    const bool pumped = PumpOne();
    --waitDepth_;
    if (!pumped) {
        stuck_ = true;
        terminated_ = true;
    }
}

bool TestHost::FireNextTimedEvent(qint64 limit) {
    // Picks the earlier of the timer tick and the sound end, and the sound end wins a tie. With
    // tick 1500 and end 1500 the sound ends; with tick 1400 and end 1500 the timer fires. An event
    // beyond the limit is not fired.
    const qint64 tick = timer.Enabled() ? timer.NextTick() : -1;
    const qint64 end = player.EndTime();
    qint64 next = -1;
    if (tick >= 0) next = tick;
    if (end >= 0 && (next < 0 || end < next)) next = end;
    if (next < 0 || next > limit) return false;
    // max keeps the clock from going backwards when a tick is already overdue.
    now_ = std::max(now_, next);
    if (end >= 0 && end == next)
        player.EndNow();
    else
        timer.Fire();
    return true;
}

bool TestHost::PumpOne() {
    // Posted messages come before time and script steps, so notifications raised by one step reach
    // the form before the next step. After close they are dropped but still consumed.
    if (!posted_.empty()) {
        auto message = std::move(posted_.front());
        posted_.pop_front();
        if (!closed_) message();
        return true;
    }
    if (advancing_) {
        // The condition is checked before each timed event, so AdvanceUntil stops right after the
        // message that makes it true. A plain Advance has no condition and runs to its target.
        if (advanceDone_ && advanceDone_()) {
            advancing_ = false;
            advanceDone_ = nullptr;
            return true;
        }
        if (!closed_ && FireNextTimedEvent(advanceTarget_)) return true;
        // With no event left before the target, the clock jumps to the target and the stretch
        // ends. Once the window is closed, timed events are skipped.
        now_ = advanceTarget_;
        advancing_ = false;
        advanceDone_ = nullptr;
        return true;
    }
    if (script_.empty()) return false;
    Step step = std::move(script_.front());
    script_.pop_front();
    switch (step.kind) {
        case Step::Action:
            step.action();
            break;
        case Step::Advance:
        case Step::AdvanceUntil:
            advancing_ = true;
            // The target is counted from the time the step runs: Advance(500) run at 2000 ends at
            // 2500.
            advanceTarget_ = now_ + step.ms;
            advanceDone_ = std::move(step.done);
            break;
    }
    return true;
}

QString TestHost::ChooseOpenFile(const QString&, const QString&) {
    ++dialogsShown;
    return fileToChoose;
}

void TestHost::PaintNow(const std::function<void(Canvas&)>& paint) {
    // Paints are counted even when drawing is disabled.
    ++paints_;
    if (!paintEnabled) return;
    // The frame is remade only when the size changed, so after Resize the next paint draws at the
    // new size.
    if (frame_.size() != size_) frame_ = QImage(size_, QImage::Format_RGB32);
    {
        // The painter is scoped so that it finishes before the screen elements are taken.
        QPainter painter(&frame_);
        Canvas canvas(painter, size_);
        paint(canvas);
    }
    // As the real window hands them to the screen readers after every paint.
    if (form_) paintedElements_ = form_->ScreenElements();
}

void TestHost::CloseWindow() {
    // FormClose runs at most once. After it, the host is both closed and terminated.
    if (closed_) return;
    if (form_) form_->FormClose();
    closed_ = true;
    terminated_ = true;
}

void TestHost::Resize(QSize size) {
    size_ = size;
    // The size is set before FormResize, so ClientSize already reports the new size during it.
    if (form_) form_->FormResize();
}

// GoogleTest finds this by argument lookup when it prints a state; None prints as "(none)".
void PrintTo(GameState state, std::ostream* os) {
    *os << (state == GameState::None ? std::string("(none)") : StateName(state).toStdString());
}
