#pragma once
// Where the wave player takes its time from. The player keeps its own clock because the audio
// backends report the end of a sound late or not at all; tests swap in a hand-driven clock.
#include <QtGlobal>
#include <chrono>

class SoundClock {
  public:
    virtual ~SoundClock() = default;
    // Milliseconds from an arbitrary start; never goes backwards.
    virtual qint64 NowMs() const = 0;
};

class SteadySoundClock : public SoundClock {
  public:
    qint64 NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// Stands still until told to move.
class ManualSoundClock : public SoundClock {
  public:
    qint64 NowMs() const override { return nowMs_; }
    void Advance(qint64 ms) { nowMs_ += ms; }

  private:
    qint64 nowMs_ = 0;
};
