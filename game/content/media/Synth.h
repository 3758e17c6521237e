#pragma once
// A small software synthesizer for the game's music: oscillators, filters, a handful of
// instruments that render one note at a time, and a mixer with reverb and echo that turns
// the notes into a finished, normalised stereo sound.
#include <cstdint>
#include <vector>

#include "game/content/media/MediaGen.h"

namespace media::synth {

constexpr int kRate = 44100;

// Frequency of a MIDI note number (69 is A4 = 440 Hz); fractional notes detune.
double NoteHz(double note);

// xorshift64*: the same numbers on every machine, unlike the standard distributions.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Uniform();  // [0, 1)
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

  private:
    uint64_t state_;
};

// Sine of a phase given in cycles, from a table: the synth calls it millions of times.
float Sine(double cycles);

// Zero-delay-feedback state variable filter; stable while the cutoff moves.
class Svf {
  public:
    Svf(double cutoffHz = 1000.0, double q = 0.707) { Set(cutoffHz, q); }
    void Set(double cutoffHz, double q);
    struct Out {
        float low, band, high;
    };
    Out Process(float x);

  private:
    double k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

// Band-limited sawtooth / square, with a free-running phase.
class Osc {
  public:
    Osc(double hz, double phase = 0.0) : phase_(phase) { SetHz(hz); }
    void SetHz(double hz) { inc_ = hz / kRate; }
    float Saw();
    float Square();
    float Sin();

  private:
    double phase_;
    double inc_ = 0;
};

using Mono = std::vector<float>;

struct Adsr {
    double attack, decay, sustain, release;
};
// Level of a note held for `hold` seconds, at `t` seconds after its start.
double Envelope(const Adsr& env, double t, double hold);

// --- Instruments. Each renders one note, including its release, as a mono buffer. ---

// Ensemble strings: three detuned saws, soft attack, gentle vibrato. `tremolo` (Hz, 0 = off)
// gives the bowed tremolo of suspense cues.
Mono Strings(double hz, double hold, uint64_t seed, double brightness = 1.0, double tremolo = 0.0,
             double attack = 0.25);
// Brass section: the filter opens on the attack, with a small pitch scoop.
Mono Brass(double hz, double hold, uint64_t seed, double brightness = 1.0);
// Glassy FM bell; `decay` is the time constant of the ring.
Mono Bell(double hz, double decay);
// Electric piano (FM with a tine click).
Mono EPiano(double hz, double hold);
// Plucked synth: a filter that snaps shut, for arpeggios and pizzicato.
Mono Pluck(double hz, double decay, double brightness = 1.0);
// Saw bass with a sine sub.
Mono Bass(double hz, double hold);
// Square-wave computer bleep.
Mono Bleep(double hz, double hold);

// --- Percussion ---
Mono Kick(double lowHz = 48.0, double decay = 0.22);
Mono Snare(uint64_t seed, double decay = 0.14);
Mono HiHat(uint64_t seed, double decay = 0.035);
Mono Crash(uint64_t seed, double decay = 1.4);
// Noise that grows towards `length` seconds and stops there: the cymbal swell before a hit.
Mono Swell(uint64_t seed, double length);
Mono Timpani(double hz, uint64_t seed, double decay = 0.9);
// Band-pass noise sweeping upwards (or downwards): the whoosh of items flying in.
Mono Whoosh(uint64_t seed, double length, double fromHz, double toHz);
// Two bells a major third apart, struck in turn 25 times a second, like an old telephone.
Mono PhoneRing(double hz, double length);
// A room full of murmuring people: voiced buzz and breath noise through moving formants.
Mono Murmur(uint64_t seed, double length, int voices);

// The room the instruments play in.
struct Space {
    double roomSize = 0.82;  // reverb feedback (0..1)
    double damping = 0.3;    // high-frequency loss in the reverb
    double reverb = 1.0;     // level of the reverb return
    double echoSeconds = 0.0;
    double echoFeedback = 0.35;
    double echo = 0.0;  // level of the echo return
};

// Collects notes into a stereo dry bus and an effect send, then renders the finished sound.
// A looped mix wraps notes that run past the end back to the start, and runs the effects
// over the loop twice so that the tails of the end are heard at the start.
class Mix {
  public:
    Mix(double seconds, bool looped) : looped_(looped) {
        frames_ = static_cast<size_t>(seconds * kRate + 0.5);
        dryL_.assign(frames_, 0.f);
        dryR_.assign(frames_, 0.f);
        sendL_.assign(frames_, 0.f);
        sendR_.assign(frames_, 0.f);
    }
    // `pan` from -1 (left) to 1 (right); `send` is the share that goes to the effects.
    void Add(const Mono& voice, double at, double gain, double pan = 0.0, double send = 0.3);
    double Seconds() const { return static_cast<double>(frames_) / kRate; }
    // Effects, gentle saturation, peak normalisation; non-looped sounds fade out at the end.
    Sound Render(const Space& space, double fadeOut = 0.25) const;

  private:
    bool looped_;
    size_t frames_;
    std::vector<float> dryL_, dryR_, sendL_, sendR_;
};

}  // namespace media::synth
