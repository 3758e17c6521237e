// The wave player's own clock: position, mode, the end of a sound and its notifications.
// Every player here is silent and most run on a ManualSoundClock.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <functional>
#include <memory>

#include "game/platform/sound/SoundClock.h"
#include "game/platform/sound/WavePlayer.h"
#include "game/platform/sound/tests/TestSounds.h"

namespace {

// At 8000 Hz, 1 ms is exactly 8 frames, so every whole-millisecond length written by MakeWave is
// exact.
constexpr int kRate = 8000;

// A single event-loop pass delivers the notifications the player has posted. The tests count on
// notifications arriving only here, never inside the player's own calls.
void DeliverPosted() {
    QCoreApplication::processEvents();
}

// Runs the event loop (real time, short) until `done` or the deadline passes.
bool WaitFor(const std::function<bool()>& done, int deadlineMs) {
    // Runs on real time, not the fake clock. With a condition that is always false, it serves as a
    // real-time sleep that keeps pumping events so Qt timers can fire. done() is checked once more
    // after the loop, so a condition met exactly at the deadline still counts.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < deadlineMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return done();
}

// Counts entries in the Linux /proc/self/fd directory. The iterator's own descriptor is included
// in every count, so comparisons between counts stay fair.
int OpenFdCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// The player is silent and reads the ManualSoundClock shared with clock_, so its time moves only
// when a test advances it. Every notification increments notifications_.
class WavePlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        player_.SetSilent(true);
        player_.OnNotify = [this] { ++notifications_; };
    }

    // 16-bit mono silence of exactly `ms` milliseconds.
    QString MakeWave(const char* name, qint64 ms) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(
            WriteSilence(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate, ms * kRate / 1000));
        return path;
    }

    void OpenWave(qint64 ms, const char* name = "Zene.wav") {
        player_.SetFileName(MakeWave(name, ms));
        QString error;
        // An ASSERT inside a void helper returns only from the helper. The calling test keeps
        // running and then fails on its later checks.
        ASSERT_TRUE(player_.Open(&error)) << error.toStdString();
    }

    // Moves the clock and lets the player look at it, as its end timer would.
    void Advance(qint64 ms) {
        // Advancing clock_ alone moves time without handling the end. This helper also calls
        // CheckForEnd, which is what posts the end notification.
        clock_->Advance(ms);
        player_.CheckForEnd();
    }

    QTemporaryDir dir_;
    std::shared_ptr<ManualSoundClock> clock_ = std::make_shared<ManualSoundClock>();
    // Members are constructed in declaration order, so clock_ already exists when it is handed to
    // player_.
    WavePlayer player_{clock_};
    int notifications_ = 0;
};

// --- Opening -----------------------------------------------------------------------------

struct LengthCase {
    const char* name;
    int format;
    int channels;
    int rate;
    qint64 frames;
    qint64 lengthMs;
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class WaveLengthTest : public WavePlayerTest, public ::testing::WithParamInterface<LengthCase> {};

// Length is frames × 1000 / rate, rounded down: 44099 frames at 44100 Hz give 999 ms, and 100
// frames at 8000 Hz give 12 ms. Opening a file must post no notification.
TEST_P(WaveLengthTest, OpensAtZeroWithTheLengthOfItsFrames) {
    const LengthCase& c = GetParam();
    const QString path = dir_.filePath(QStringLiteral("Hang.wav"));
    ASSERT_TRUE(WriteSilence(path, SF_FORMAT_WAV | c.format, c.channels, c.rate, c.frames));
    player_.SetFileName(path);
    QString error;
    ASSERT_TRUE(player_.Open(&error)) << error.toStdString();

    EXPECT_EQ(player_.Length(), c.lengthMs);
    EXPECT_EQ(player_.Position(), 0);
    EXPECT_EQ(player_.Mode(), MediaMode::Stopped);
    DeliverPosted();
    EXPECT_EQ(notifications_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WaveLengthTest,
    ::testing::Values(LengthCase{"Pcm16Stereo44k", SF_FORMAT_PCM_16, 2, 44100, 44100, 1000},
                      LengthCase{"Pcm16RoundsDown", SF_FORMAT_PCM_16, 2, 44100, 44099, 999},
                      LengthCase{"Pcm8Mono22k", SF_FORMAT_PCM_U8, 1, 22050, 11025, 500},
                      LengthCase{"Float48k", SF_FORMAT_FLOAT, 2, 48000, 72000, 1500},
                      LengthCase{"Pcm24Mono32k", SF_FORMAT_PCM_24, 1, 32000, 8000, 250},
                      LengthCase{"Pcm32Stereo8k", SF_FORMAT_PCM_32, 2, 8000, 100, 12},
                      LengthCase{"Double11k", SF_FORMAT_DOUBLE, 1, 11025, 33075, 3000},
                      LengthCase{"NoFrames", SF_FORMAT_PCM_16, 1, 8000, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One way to produce a file that must fail to open. make returns whether the bad file was put in
// place.
struct BadFileCase {
    const char* name;
    const char* fileName;
    std::function<bool(const QString& path)> make;  // leaves the bad file at `path`
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class WaveOpenFailureTest : public WavePlayerTest,
                            public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(WaveOpenFailureTest, FailsWithAMessageNamingTheFileAndLeavesNothingOpen) {
    // Because a good sound is opened first, the checks below also show that the failure dropped
    // it: mode NotReady and length 0.
    OpenWave(1000, "Elozo.wav");  // a failed Open must not leave the previous sound open
    const QString path = dir_.filePath(QString::fromLatin1(GetParam().fileName));
    ASSERT_TRUE(GetParam().make(path));
    player_.SetFileName(path);

    QString error;
    EXPECT_FALSE(player_.Open(&error));
    // The message must start with the fixed prefix and contain the file name.
    EXPECT_TRUE(error.startsWith(QStringLiteral("A hangfájl nem nyitható meg")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLatin1(GetParam().fileName))) << error.toStdString();
    EXPECT_EQ(player_.Mode(), MediaMode::NotReady);
    EXPECT_EQ(player_.Length(), 0);
    EXPECT_EQ(player_.Position(), 0);
}

// A mono 8 kHz 16-bit file with 200 data bytes. Only its first 30 bytes are used; that cut falls
// inside the fmt chunk, in the byte-rate field.
QByteArray ValidWaveBytes() {
    return HandMadeWave(1, 8000, 16, 200, 200);
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, WaveOpenFailureTest,
    ::testing::Values(
        BadFileCase{"Missing", "Nincs.wav", [](const QString&) { return true; }},
        BadFileCase{"Empty", "Ures.wav", [](const QString& p) { return WriteBytes(p, {}); }},
        BadFileCase{"TextRenamed", "Szoveg.wav",
                    [](const QString& p) {
                        return WriteBytes(p, "Ez egy szöveg, nem hang.\nMásodik sor.\n");
                    }},
        BadFileCase{"TruncatedHeader", "Csonka.wav",
                    [](const QString& p) { return WriteBytes(p, ValidWaveBytes().left(30)); }},
        BadFileCase{
            "ZeroChannels", "Nulla.wav",
            [](const QString& p) { return WriteBytes(p, HandMadeWave(0, 8000, 16, 200, 200)); }},
        BadFileCase{
            "ZeroRate", "Ritka.wav",
            [](const QString& p) { return WriteBytes(p, HandMadeWave(1, 0, 16, 200, 200)); }},
        BadFileCase{"Directory", "Mappa.wav", [](const QString& p) { return QDir().mkdir(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WavePlayerTest, RelativeNamesAreReadFromTheWorkingDirectory) {
    MakeWave("Jo.wav", 250);
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    player_.SetFileName(QStringLiteral("Jo.wav"));
    const bool opened = player_.Open(nullptr);
    // The working directory is restored before the assertion, so a failed ASSERT cannot leave
    // later tests running in the temporary directory.
    QDir::setCurrent(previous);
    ASSERT_TRUE(opened);
    EXPECT_EQ(player_.Length(), 250);
}

// --- Playing to the end ------------------------------------------------------------------

TEST_F(WavePlayerTest, PositionFollowsTheClockAndStopsAtTheLength) {
    OpenWave(1000);
    player_.Play();
    EXPECT_EQ(player_.Mode(), MediaMode::Playing);
    EXPECT_EQ(player_.Position(), 0);
    Advance(400);
    EXPECT_EQ(player_.Position(), 400);
    // Advancing far past the end caps the position at the 1000 ms length.
    Advance(10000);
    EXPECT_EQ(player_.Position(), 1000);
    EXPECT_EQ(player_.Mode(), MediaMode::Stopped);
}

TEST_F(WavePlayerTest, NaturalEndPostsOneNotificationWithThePositionAtTheEnd) {
    OpenWave(1000);
    qint64 positionSeen = -1;
    MediaMode modeSeen = MediaMode::Playing;
    player_.OnNotify = [&] {
        ++notifications_;
        positionSeen = player_.Position();
        modeSeen = player_.Mode();
    };
    player_.Play();

    Advance(999);
    DeliverPosted();
    EXPECT_EQ(notifications_, 0);
    EXPECT_EQ(player_.Mode(), MediaMode::Playing);

    // The clock alone already tells the end, before anyone checked.
    clock_->Advance(1);
    EXPECT_EQ(player_.Mode(), MediaMode::Stopped);
    EXPECT_EQ(player_.Position(), 1000);

    // CheckForEnd only posts the notification; it is delivered on the next event-loop pass.
    player_.CheckForEnd();
    EXPECT_EQ(notifications_, 0) << "notifications come from the event loop";
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);
    EXPECT_EQ(positionSeen, 1000);
    EXPECT_EQ(modeSeen, MediaMode::Stopped);

    // After the end, more time passing and a Stop change nothing and post nothing more.
    Advance(5000);
    player_.Stop();
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);
    EXPECT_EQ(player_.Position(), 1000);
}

TEST_F(WavePlayerTest, EndTimerWaitsAgainWhenItWakesBeforeTheClockSaysSo) {
    // Real timer, fake clock: the timer fires after about 30 ms of real time, finds the fake
    // clock still at 0 and must wait again rather than end the sound or give up.
    OpenWave(30);
    player_.Play();
    // This waits 100 ms of real time so the real 30 ms end timer fires at least once while the
    // fake clock still reads 0.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(notifications_, 0);
    EXPECT_EQ(player_.Mode(), MediaMode::Playing);

    // Only now does the fake clock reach the end, so a later wake of the re-armed timer must end
    // the sound.
    clock_->Advance(30);
    EXPECT_TRUE(WaitFor([this] { return notifications_ == 1; }, 5000));
    EXPECT_EQ(player_.Position(), 30);
}

TEST_F(WavePlayerTest, PlayAtTheEndEndsAgainAtOnce) {
    OpenWave(500);
    player_.Play();
    Advance(500);
    DeliverPosted();
    ASSERT_EQ(notifications_, 1);

    // Position already equals the length, so Play ends at once. It posts a second notification
    // rather than starting over from zero.
    player_.Play();
    EXPECT_EQ(player_.Mode(), MediaMode::Stopped);
    EXPECT_EQ(notifications_, 1);
    DeliverPosted();
    EXPECT_EQ(notifications_, 2);
    EXPECT_EQ(player_.Position(), 500);
}

// A file with no frames has length 0, so Play ends immediately and posts one notification.
TEST_F(WavePlayerTest, SoundWithoutFramesEndsAtOnce) {
    OpenWave(0);
    player_.Play();
    EXPECT_EQ(player_.Mode(), MediaMode::Stopped);
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);
}

TEST_F(WavePlayerTest, PlayWhilePlayingChangesNothing) {
    OpenWave(1000);
    player_.Play();
    Advance(300);
    // The second Play keeps the first start, so 300 + 200 gives 500 rather than 200.
    player_.Play();
    Advance(200);
    EXPECT_EQ(player_.Position(), 500);
    DeliverPosted();
    EXPECT_EQ(notifications_, 0);
    Advance(500);
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);
}

TEST_F(WavePlayerTest, PlayWithNothingOpenNotifiesAtOnce) {
    // With nothing open, the mode stays NotReady, yet a notification is still posted so a waiting
    // caller is not stuck.
    player_.Play();
    EXPECT_EQ(notifications_, 0);
    EXPECT_EQ(player_.Mode(), MediaMode::NotReady);
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);
}

// --- Stop, Rewind, Close -------------------------------------------------------------------

TEST_F(WavePlayerTest, StopCutsOffWithOneNotificationAndPlayResumesThere) {
    OpenWave(1000);
    player_.Play();
    Advance(300);
    player_.Stop();
    EXPECT_EQ(notifications_, 0);
    EXPECT_EQ(player_.Mode(), MediaMode::Stopped);
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);

    // Position is based only on time spent playing, so this 5000 ms wait while stopped does not
    // count.
    clock_->Advance(5000);  // time while stopped does not count
    EXPECT_EQ(player_.Position(), 300);

    // Playing resumes from 300: 300 + 200 = 500, and 500 more reaches the 1000 ms end.
    player_.Play();
    Advance(200);
    EXPECT_EQ(player_.Position(), 500);
    Advance(500);
    DeliverPosted();
    EXPECT_EQ(notifications_, 2);
    EXPECT_EQ(player_.Position(), 1000);
}

TEST_F(WavePlayerTest, StopWhenNotPlayingPostsNothing) {
    struct Case {
        const char* state;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"nothing open", [] {}},
        {"opened, never played", [this] { OpenWave(1000); }},
        {"stopped",
         [this] {
             OpenWave(1000);
             player_.Play();
             Advance(100);
             player_.Stop();
         }},
        {"played to the end",
         [this] {
             OpenWave(1000);
             player_.Play();
             Advance(1000);
         }},
    };
    for (const Case& c : cases) {
        // Close resets the player before each state is reached. The DeliverPosted that follows
        // absorbs any notification from Close or from reaching the state, so only the two Stops
        // are measured.
        player_.Close();
        c.reach();
        DeliverPosted();
        const int before = notifications_;
        player_.Stop();
        player_.Stop();
        DeliverPosted();
        EXPECT_EQ(notifications_, before) << c.state;
    }
}

TEST_F(WavePlayerTest, RewindThenPlayStartsOverFromZero) {
    OpenWave(1000);
    player_.Play();
    Advance(1000);
    // The one notification expected below comes from the natural end that Advance(1000) handled.
    // Rewind after the end posts nothing more.
    player_.Rewind();
    EXPECT_EQ(player_.Position(), 0);
    EXPECT_EQ(player_.Mode(), MediaMode::Stopped);
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);

    player_.Play();
    Advance(100);
    EXPECT_EQ(player_.Position(), 100);
    EXPECT_EQ(player_.Mode(), MediaMode::Playing);
}

TEST_F(WavePlayerTest, RewindWhilePlayingCutsOffOnce) {
    OpenWave(1000);
    player_.Play();
    Advance(600);
    // Stopping at 600 ms by rewinding posts exactly one notification, and the position goes back
    // to 0.
    player_.Rewind();
    EXPECT_EQ(player_.Position(), 0);
    EXPECT_EQ(player_.Mode(), MediaMode::Stopped);
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);
}

TEST_F(WavePlayerTest, MusicLoopsByRewindAndPlayFromTheNotification) {
    OpenWave(400);
    // The handler runs inside DeliverPosted. For the first two ends it rewinds and plays again,
    // and on the third it lets the sound stay stopped.
    player_.OnNotify = [this] {
        if (++notifications_ < 3) {
            player_.Rewind();
            player_.Play();
        }
    };
    player_.Play();
    for (int round = 1; round <= 3; ++round) {
        Advance(399);
        DeliverPosted();
        EXPECT_EQ(notifications_, round - 1);
        EXPECT_EQ(player_.Position(), 399);
        Advance(1);
        DeliverPosted();
        EXPECT_EQ(notifications_, round);
        // In rounds 1 and 2 the handler has already restarted the sound, so the position reads 0;
        // in round 3 it stays at 400.
        EXPECT_EQ(player_.Position(), round < 3 ? 0 : 400);
    }
    EXPECT_EQ(player_.Mode(), MediaMode::Stopped);
}

TEST_F(WavePlayerTest, EndReachedBeforeTheTimerFiredIsNotifiedOnceOnRewind) {
    OpenWave(500);
    player_.Play();
    clock_->Advance(800);  // over, but nobody has checked yet
    // The 500 ms end passed at some point during the 800 ms, but nothing handled it. Rewind must
    // account for that end with exactly one notification, and then Play starts cleanly from 0.
    player_.Rewind();
    player_.Play();
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);
    EXPECT_EQ(player_.Mode(), MediaMode::Playing);
    EXPECT_EQ(player_.Position(), 0);
}

TEST_F(WavePlayerTest, CloseWhilePlayingNotifiesOnceAndLeavesNothingOpen) {
    OpenWave(1000);
    MediaMode modeSeen = MediaMode::Playing;
    player_.OnNotify = [&] {
        ++notifications_;
        modeSeen = player_.Mode();
    };
    player_.Play();
    Advance(200);
    player_.Close();
    EXPECT_EQ(notifications_, 0);
    EXPECT_EQ(player_.Mode(), MediaMode::NotReady);
    EXPECT_EQ(player_.Position(), 0);
    EXPECT_EQ(player_.Length(), 0);
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);
    // At delivery time the player is already closed, so the handler sees NotReady.
    EXPECT_EQ(modeSeen, MediaMode::NotReady);

    // A second Close has nothing left to end, so it posts nothing.
    player_.Close();
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);
}

TEST_F(WavePlayerTest, OpeningAnotherSoundWhilePlayingCutsTheFirstOff) {
    OpenWave(1000, "Elso.wav");
    player_.Play();
    Advance(300);
    // Opening a new sound cuts off the one that was playing, with one notification. The new sound
    // rests at 0 with its own 700 ms length.
    OpenWave(700, "Masodik.wav");
    EXPECT_EQ(player_.Mode(), MediaMode::Stopped);
    EXPECT_EQ(player_.Position(), 0);
    EXPECT_EQ(player_.Length(), 700);
    DeliverPosted();
    EXPECT_EQ(notifications_, 1);
}

// --- Lifetime --------------------------------------------------------------------------------

TEST_F(WavePlayerTest, DestroyingThePlayerDropsItsPendingNotification) {
    // A 20 ms sound, so the end timer would fire well within the 60 ms wait below.
    const QString path = MakeWave("Rovid.wav", 20);
    struct Case {
        const char* state;
        std::function<void(WavePlayer&)> reach;
    };
    const Case cases[] = {
        {"play with nothing open", [](WavePlayer& p) { p.Play(); }},
        {"stopped while playing",
         [&](WavePlayer& p) {
             p.SetFileName(path);
             ASSERT_TRUE(p.Open(nullptr));
             p.Play();
             p.Stop();
         }},
        {"still playing, end timer armed",
         [&](WavePlayer& p) {
             p.SetFileName(path);
             ASSERT_TRUE(p.Open(nullptr));
             p.Play();
             // The clock has reached the end but nothing has checked it, so the real end timer is
             // still armed when the player is destroyed.
             clock_->Advance(20);
         }},
    };
    for (const Case& c : cases) {
        bool called = false;
        auto player = std::make_unique<WavePlayer>(clock_);
        player->SetSilent(true);
        player->OnNotify = [&called] { called = true; };
        c.reach(*player);
        // The player is destroyed before its posted notification or its timer can run. The wait
        // that follows gives either one the chance to call the handler after the player is gone.
        player.reset();
        // Long enough for a 20 ms end timer that outlived its player to fire.
        WaitFor([] { return false; }, 60);
        EXPECT_FALSE(called) << c.state;
    }
}

// The first open and close happen before the baseline count, so descriptors opened once and kept
// are not counted as leaks.
TEST_F(WavePlayerTest, ManyOpenCloseCyclesKeepTheOpenFileCountFlat) {
    const QString good = MakeWave("Jo.wav", 100);
    const QString bad = dir_.filePath(QStringLiteral("Rossz.wav"));
    ASSERT_TRUE(WriteBytes(bad, "nem hang"));
    // Warm up once so lazily opened descriptors are not counted as leaks.
    player_.SetFileName(good);
    ASSERT_TRUE(player_.Open(nullptr));
    player_.Close();
    const int before = OpenFdCount();

    for (int i = 0; i < 2000; ++i) {
        player_.SetFileName(good);
        ASSERT_TRUE(player_.Open(nullptr));
        player_.Play();
        // In one cycle of every three, 100 ms reaches the end and Advance posts the notification.
        // Otherwise Close cuts the sound off at 10 ms. The test expects exactly one notification
        // per cycle either way and none from the failed Open, which gives the 2000 checked at the
        // end.
        Advance(i % 3 == 0 ? 100 : 10);
        player_.Close();
        player_.SetFileName(bad);
        ASSERT_FALSE(player_.Open(nullptr));
        // Notifications are delivered every 100 cycles and once more after the loop. Only the
        // final count matters.
        if (i % 100 == 0) DeliverPosted();
    }
    DeliverPosted();
    EXPECT_EQ(OpenFdCount(), before);
    EXPECT_EQ(notifications_, 2000);
}

}  // namespace
