/*
 * Renders single notes and drum hits into mono float buffers at kRate, then mixes them into a
 * finished stereo sound. Each instrument builds its own oscillators (Osc, Sine), state variable
 * filters (Svf) and per-sample exponential falls (Decay). An instrument that takes a seed draws
 * its randomness from its own seeded Rng, so that seed always gives the same buffer. Mix::Add
 * accumulates each buffer into dry and effect-send buses. Mix::Render, which is const and can be
 * called again, then runs echo, reverb, a DC blocker, saturation, peak normalisation and fades,
 * and writes interleaved left/right samples.
 */
#include "game/content/media/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace media::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Rounds to the nearest frame, so 0.25 s gives 11025 frames. Zero or negative durations give an
// empty buffer, and every instrument loop then runs no samples.
size_t FramesFor(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kRate + 0.5);
}

// Correction that removes the aliasing step of a naive sawtooth (polyBLEP).
double PolyBlep(double t, double dt) {
    // `t` is the phase in cycles and `dt` the per-sample increment. Just after the wrap the
    // correction rises from -1 (t = 0) to 0 (t = dt). Just before it, it rises from 0 to 1 as t
    // reaches 1. Everywhere else it is zero, so only the two samples around each jump are touched.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// There are 1200 cents to the octave, so Cents(1200) is 2 and Cents(-9) is about 0.9948.
double Cents(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// Short attack ramp that keeps every note from starting with a click.
float Ramp(size_t i, double seconds) {
    // `n` can be fractional. For 0.002 s it is 88.2 frames, so frame 44 gets about 0.499 and frame
    // 0 is silent.
    const double n = seconds * kRate;
    return i >= n ? 1.f : static_cast<float>(i / n);
}

// exp(-t / tau) advanced one sample per call: the instruments need several per sample, and
// std::exp each time would dominate the rendering time.
class Decay {
  public:
    // The multiplier makes the value fall to 1/e after tau * kRate samples, which is 4410 samples
    // for tau = 0.1.
    explicit Decay(double tau) : step_(std::exp(-1.0 / (tau * kRate))) {}
    // Returns the value before stepping, so the first call gives exactly 1.0.
    double Next() {
        const double v = value_;
        value_ *= step_;
        return v;
    }

  private:
    double value_ = 1.0;
    double step_;
};

// Cutoff moves are smoothed by only recomputing the filter this often.
constexpr size_t kControlStep = 16;

}  // namespace

// Twelve notes per octave around A4. Note 81 gives 880 Hz, and note 60 gives about 261.6 Hz.
double NoteHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double Rng::Uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The multiplied value is only the output; `state_` keeps the plain xorshift sequence.
    const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // Keeps the top 53 bits and scales them below one, so the result is in [0, 1) and never
    // reaches 1.
    return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
}

float Sine(double cycles) {
    constexpr int kSize = 4096;
    // Built once on the first call. The extra entry repeats sin(2π) so that `table[i + 1]` exists
    // for the last interval.
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        return t;
    }();
    // Only the fractional part of the phase is used, so any phase works. For example, -0.25 cycles
    // becomes 0.75 and gives -1.
    const double x = (cycles - std::floor(cycles)) * kSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    // Linear interpolation between the two neighbouring entries.
    return table[i] + (table[i + 1] - table[i]) * f;
}

void Svf::Set(double cutoffHz, double q) {
    // The cap at 0.45 of the rate keeps the tangent finite (about 6.3 at the cap), and the floor
    // keeps it above zero.
    cutoffHz = std::clamp(cutoffHz, 10.0, kRate * 0.45);
    const double g = std::tan(kPi * cutoffHz / kRate);
    // `k_` is the damping; the default q of 0.707 gives about 1.414. Set leaves `ic1_` and `ic2_`
    // alone, so callers can move the cutoff every few samples without resetting the filter.
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::Process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Trapezoidal integrator states, each updated to twice its new output minus its old state.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // Returns low (v2), band (v1) and high (the input minus the damped band and the low), in the
    // order of Out.
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

float Osc::Saw() {
    // The naive ramp 2p - 1 drops from +1 to -1 at the wrap, and subtracting the PolyBlep rounds
    // off that drop. The output is taken before the phase advances.
    const double out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, inc_);
    phase_ += inc_;
    // A single subtraction is enough while the increment stays below one cycle per sample.
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(out);
}

float Osc::Square() {
    double out = phase_ < 0.5 ? 1.0 : -1.0;
    out += PolyBlep(phase_, inc_);
    double half = phase_ + 0.5;
    if (half >= 1.0) half -= 1.0;
    // The rising edge at phase 0 gets +PolyBlep, and the falling edge at phase 0.5 gets -PolyBlep
    // from the phase shifted by half a cycle.
    out -= PolyBlep(half, inc_);
    phase_ += inc_;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(out);
}

// A pure sine has no edges, so this needs no correction.
float Osc::Sin() {
    const float out = Sine(phase_);
    phase_ += inc_;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return out;
}

// While held, the level rises linearly for `attack` seconds, then falls exponentially towards
// `sustain` with time constant `decay`, never quite reaching it. With attack 0.25 s, the level at
// 0.125 s is 0.5.
double Envelope(const Adsr& env, double t, double hold) {
    if (t < 0) return 0.0;
    auto held = [&env](double u) {
        // With a zero attack this branch is never taken, so there is no division by zero and the
        // note starts at full level.
        if (u < env.attack) return u / env.attack;
        return env.sustain + (1.0 - env.sustain) * std::exp(-(u - env.attack) / env.decay);
    };
    if (t <= hold) return held(t);
    // `r` is the share of the release already elapsed; at r = 0.5 the level is a quarter of the
    // level at release. A hold shorter than the attack releases from the partly risen level.
    const double r = (t - hold) / env.release;
    if (r >= 1.0) return 0.0;
    // Quadratic release: reaches zero with zero slope, so notes never end in a click.
    return held(hold) * (1.0 - r) * (1.0 - r);
}

// ---------------------------------------------------------------------------------------------
// Instruments

Mono Strings(double hz, double hold, uint64_t seed, double brightness, double tremolo,
             double attack) {
    const Adsr env{attack, 0.8, 0.85, 0.55};
    // The buffer covers the hold plus the whole release.
    Mono out(FramesFor(hold + env.release));
    Rng rng(seed);
    // Braced initialisers run left to right, so the random draws happen in a fixed order. The
    // voices sit near -9, 0 and +8 cents, each jittered by up to ±2 cents.
    const std::array<double, 3> detune{Cents(-9 + rng.Bipolar() * 2), Cents(rng.Bipolar() * 2),
                                       Cents(8 + rng.Bipolar() * 2)};
    std::array<Osc, 3> osc{Osc(hz, rng.Uniform()), Osc(hz, rng.Uniform()), Osc(hz, rng.Uniform())};
    // For 220 Hz at brightness 1 this is 220 × 3.5 + 350 = 1120 Hz. Two low-passes in series, the
    // second 1.3 times higher, give a steeper slope.
    const double cutoff = std::min(hz * 3.5 * brightness + 350.0, 9000.0);
    Svf lp1(cutoff, 0.6), lp2(cutoff * 1.3, 0.6);
    const double vibRate = 5.0 + rng.Uniform() * 0.6;
    double vibPhase = rng.Uniform();
    double tremPhase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Oscillator frequencies change only every kControlStep samples; the vibrato phase still
        // advances every sample.
        if (i % kControlStep == 0) {
            // The vibrato fades in between 0.3 s and 0.8 s to a ratio of 1.0028, about 4.8 cents.
            const double depth = 0.0028 * std::min(1.0, std::max(0.0, (t - 0.3) / 0.5));
            const double vib = 1.0 + depth * Sine(vibPhase);
            for (size_t v = 0; v < osc.size(); ++v) osc[v].SetHz(hz * detune[v] * vib);
        }
        vibPhase += vibRate / kRate;
        float x = (osc[0].Saw() + osc[1].Saw() + osc[2].Saw()) * 0.33f;
        x = lp2.Process(lp1.Process(x).low).low;
        double amp = Envelope(env, t, hold);
        if (tremolo > 0) {
            tremPhase += tremolo / kRate;
            // The gain swings between 0.24 and 1.0.
            amp *= 0.62 + 0.38 * Sine(tremPhase);
        }
        out[i] = static_cast<float>(x * amp);
    }
    return out;
}

Mono Brass(double hz, double hold, uint64_t seed, double brightness) {
    const Adsr env{0.035, 0.3, 0.72, 0.2};
    Mono out(FramesFor(hold + env.release));
    Rng rng(seed);
    std::array<Osc, 3> osc{Osc(hz, rng.Uniform()), Osc(hz, rng.Uniform()), Osc(hz, rng.Uniform())};
    const std::array<double, 3> detune{Cents(-6), Cents(0.5), Cents(6)};
    Svf lp;
    // Only the vibrato phase is random; the detune is fixed.
    double vibPhase = rng.Uniform();
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double amp = Envelope(env, t, hold);
        if (i % kControlStep == 0) {
            // The brass "blat": the tone brightens on the attack, then settles.
            const double open = t < 0.05 ? t / 0.05 : 0.55 + 0.45 * std::exp(-(t - 0.05) / 0.25);
            // `open` climbs to 1 over 50 ms, then falls towards 0.55, and the cutoff also shrinks
            // as the note quietens. At 200 Hz and brightness 1, full opening gives 1300 Hz, or
            // 1500 Hz after the 200 Hz offset.
            const double cut = hz * (1.0 + brightness * 5.5 * open * std::min(1.0, amp * 1.3));
            lp.Set(std::min(cut + 200.0, 12000.0), 1.1);
            // Starts about 35 cents flat and rises to pitch with a 30 ms time constant.
            const double scoop = Cents(-35.0 * std::exp(-t / 0.03));
            const double vib =
                1.0 + 0.002 * std::min(1.0, std::max(0.0, t - 0.35) / 0.4) * Sine(vibPhase);
            // Detune, scoop and vibrato multiply into one frequency ratio.
            for (size_t v = 0; v < osc.size(); ++v) osc[v].SetHz(hz * detune[v] * scoop * vib);
        }
        // Fixed 5.5 Hz vibrato whose 0.002 depth fades in from 0.35 s over 0.4 s.
        vibPhase += 5.5 / kRate;
        const float x = (osc[0].Saw() + osc[1].Saw() + osc[2].Saw()) * 0.33f;
        out[i] = static_cast<float>(lp.Process(x).low * amp);
    }
    return out;
}

Mono Bell(double hz, double decay) {
    // Five ring time constants, so the last sample is about e^-5 ≈ 0.7 % of the start.
    Mono out(FramesFor(decay * 5.0));
    double carrier = 0, modulator = 0, partial = 0;
    // The inharmonic partial at 2.76 times the pitch is capped at 0.4 of the rate (17640 Hz).
    const double partialHz = std::min(hz * 2.76, kRate * 0.4);
    // High bells get a gentler modulation, so their upper sidebands stay below Nyquist.
    const double depth = 1.6 * std::clamp(1500.0 / hz, 0.25, 1.0);
    // The modulation index fades at a quarter of the ring time, so the tone darkens as it rings. A
    // 3000 Hz bell gets a depth of 0.8, pitches of 1500 Hz or lower get 1.6, and 6000 Hz or higher
    // get 0.4.
    Decay indexDecay(decay * 0.25), upperDecay(decay * 0.4), ring(decay);
    for (size_t i = 0; i < out.size(); ++i) {
        const double index = depth * indexDecay.Next();
        // Phase modulation: the modulator, at 3.5 times the carrier, is added in cycles to the
        // carrier phase.
        const double fm = Sine(carrier + index * Sine(modulator));
        const double upper = 0.25 * Sine(partial) * upperDecay.Next();
        carrier += hz / kRate;
        modulator += hz * 3.5 / kRate;
        partial += partialHz / kRate;
        // The ramp lasts 1.5 ms, about 66 frames.
        out[i] = static_cast<float>((fm + upper) * ring.Next() * Ramp(i, 0.0015) * 0.8);
    }
    return out;
}

Mono EPiano(double hz, double hold) {
    // A fixed release, shaped as a quadratic like Envelope's, applied on top of a 1.6 s ring that
    // starts falling at once regardless of `hold`.
    const double release = 0.3;
    Mono out(FramesFor(hold + release));
    double carrier = 0, modulator = 0, tine = 0;
    const double tineHz = std::min(hz * 14.0, kRate * 0.4);
    Decay indexDecay(0.18), tineDecay(0.025), ring(1.6);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The index falls from 1.75 towards 0.25, so the 1:1 FM keeps some bite after the attack.
        const double index = 0.25 + 1.5 * indexDecay.Next();
        double amp = ring.Next();
        if (t > hold) {
            const double r = (t - hold) / release;
            amp *= (1.0 - r) * (1.0 - r);
        }
        const double x =
            Sine(carrier + index * Sine(modulator)) + 0.12 * Sine(tine) * tineDecay.Next();
        carrier += hz / kRate;
        modulator += hz / kRate;
        tine += tineHz / kRate;
        out[i] = static_cast<float>(x * amp * Ramp(i, 0.002) * 0.7);
    }
    return out;
}

Mono Pluck(double hz, double decay, double brightness) {
    Mono out(FramesFor(decay * 5.0));
    // The square is detuned by 4 cents and starts a third of a cycle in, so its edges do not line
    // up with the saw's.
    Osc saw(hz), square(hz * Cents(4), 0.3);
    Svf lp;
    Decay ring(decay);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % kControlStep == 0) {
            // The cutoff snaps from hz × (1.2 + 10 × brightness) down to hz × 1.2 with a 70 ms
            // time constant, plus 150 Hz. At 440 Hz and brightness 1 it starts at about 5078 Hz
            // and settles near 678 Hz.
            lp.Set(hz * (1.2 + 10.0 * brightness * std::exp(-t / 0.07)) + 150.0, 1.0);
        }
        const float x = saw.Saw() * 0.6f + square.Square() * 0.3f;
        out[i] = static_cast<float>(lp.Process(x).low * ring.Next() * Ramp(i, 0.002));
    }
    return out;
}

Mono Bass(double hz, double hold) {
    const Adsr env{0.006, 0.3, 0.7, 0.08};
    Mono out(FramesFor(hold + env.release));
    Osc saw(hz), sub(hz);
    Svf lp;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // For a 100 Hz note the cutoff starts at 850 Hz and settles at 250 Hz.
        if (i % kControlStep == 0) lp.Set(hz * 2.5 + 600.0 * std::exp(-t / 0.06), 0.9);
        // Only the saw is filtered; the sine runs at the same pitch and is added unfiltered.
        const float x = lp.Process(saw.Saw()).low * 0.7f + sub.Sin() * 0.35f;
        out[i] = static_cast<float>(x * Envelope(env, t, hold));
    }
    return out;
}

Mono Bleep(double hz, double hold) {
    const Adsr env{0.003, 0.05, 0.6, 0.025};
    Mono out(FramesFor(hold + env.release));
    Osc square(hz);
    // A fixed cutoff at five times the pitch (capped at 9000 Hz), set once in the constructor.
    Svf lp(std::min(hz * 5.0, 9000.0), 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>(lp.Process(square.Square()).low * Envelope(env, t, hold) * 0.5);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Percussion

Mono Kick(double lowHz, double decay) {
    Mono out(FramesFor(decay * 6.0));
    // The fixed seed makes the click noise of every kick identical.
    Rng rng(0x4b1c);
    Svf clickFilter(3000, 0.7);
    double phase = 0;
    Decay sweep(0.03), body1(decay), body2(decay * 0.4), click(0.004);
    for (size_t i = 0; i < out.size(); ++i) {
        // The pitch starts at 3.6 times `lowHz` (172.8 Hz for 48) and falls back with a 30 ms time
        // constant. Accumulating the phase keeps the sweep continuous.
        const double hz = lowHz + lowHz * 2.6 * sweep.Next();
        phase += hz / kRate;
        // The fundamental carries the weight; the octave above is what small speakers play.
        const double body = Sine(phase) * body1.Next() + 0.35 * Sine(2.0 * phase) * body2.Next();
        // Noise low-passed at 3 kHz and gone within a few milliseconds.
        const double knock =
            clickFilter.Process(static_cast<float>(rng.Bipolar())).low * click.Next();
        out[i] = static_cast<float>((body + 0.25 * knock) * Ramp(i, 0.001));
    }
    return out;
}

Mono Snare(uint64_t seed, double decay) {
    Mono out(FramesFor(decay * 6.0));
    Rng rng(seed);
    Svf band(2400, 0.8), high(6000, 0.7);
    double phase = 0;
    // The body tone always fades in 45 ms; only the noise follows `decay`.
    Decay drop(0.01), toneDecay(0.045), noiseDecay(decay);
    for (size_t i = 0; i < out.size(); ++i) {
        const float n = static_cast<float>(rng.Bipolar());
        // Two noise colours share the same sample: a band around 2400 Hz and the part above 6000
        // Hz.
        const double noise = band.Process(n).band * 1.4 + high.Process(n).high * 0.4;
        // The tone starts at 240 Hz and drops to 180 Hz with a 10 ms time constant.
        phase += (180.0 + 60.0 * drop.Next()) / kRate;
        const double tone = Sine(phase) * toneDecay.Next() * 0.6;
        out[i] = static_cast<float>((noise * noiseDecay.Next() + tone) * Ramp(i, 0.001));
    }
    return out;
}

Mono HiHat(uint64_t seed, double decay) {
    Mono out(FramesFor(decay * 7.0));
    Rng rng(seed);
    // A high-pass for the hiss plus a narrower band at 10.5 kHz for the metallic ring.
    Svf high(7500, 0.7), ring(10500, 2.0);
    Decay fall(decay);
    for (size_t i = 0; i < out.size(); ++i) {
        const float n = static_cast<float>(rng.Bipolar());
        const double x = high.Process(n).high * 0.8 + ring.Process(n).band * 0.6;
        out[i] = static_cast<float>(x * fall.Next() * Ramp(i, 0.0005));
    }
    return out;
}

Mono Crash(uint64_t seed, double decay) {
    Mono out(FramesFor(decay * 5.0));
    Rng rng(seed);
    Svf high(3500, 0.7), shimmer(6500, 1.5), air(11000, 1.0);
    // The higher bands die sooner: 0.7 and 0.4 of the body time.
    Decay body(decay), shimmerDecay(decay * 0.7), airDecay(decay * 0.4);
    for (size_t i = 0; i < out.size(); ++i) {
        const float n = static_cast<float>(rng.Bipolar());
        const double x = high.Process(n).high * 0.6 * body.Next() +
                         shimmer.Process(n).band * 0.5 * shimmerDecay.Next() +
                         air.Process(n).band * 0.3 * airDecay.Next();
        out[i] = static_cast<float>(x * Ramp(i, 0.001));
    }
    return out;
}

Mono Swell(uint64_t seed, double length) {
    const double release = 0.03;
    Mono out(FramesFor(length + release));
    Rng rng(seed);
    Svf high(3000, 0.7), band;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // `u` runs from 0 to 1 over `length` and then stays at 1.
        const double u = std::min(1.0, t / length);
        // The band-pass centre sweeps from 2500 Hz up to 8500 Hz.
        if (i % kControlStep == 0) band.Set(2500.0 + 6000.0 * u, 1.2);
        const float n = static_cast<float>(rng.Bipolar());
        // A steep rise: halfway through, the level is only about 0.18.
        double amp = std::pow(u, 2.5);
        // A linear 30 ms release after `length`, reaching zero at the end of the buffer.
        if (t > length) amp *= 1.0 - (t - length) / release;
        out[i] =
            static_cast<float>((high.Process(n).high * 0.5 + band.Process(n).band * 0.6) * amp);
    }
    return out;
}

Mono Timpani(double hz, uint64_t seed, double decay) {
    Mono out(FramesFor(decay * 5.0));
    Rng rng(seed);
    Svf mallet(350, 0.7);
    // Partial ratios, their levels and their ring times relative to `decay`; the upper partials
    // are quieter and shorter.
    constexpr std::array<double, 4> ratio{1.0, 1.5, 1.98, 2.44};
    constexpr std::array<double, 4> level{1.0, 0.45, 0.25, 0.12};
    constexpr std::array<double, 4> life{1.0, 0.6, 0.45, 0.35};
    std::array<double, 4> phase{};
    std::array<Decay, 4> ring{Decay(decay * life[0]), Decay(decay * life[1]),
                              Decay(decay * life[2]), Decay(decay * life[3])};
    Decay bendDecay(0.08), malletDecay(0.02);
    for (size_t i = 0; i < out.size(); ++i) {
        // The head is stretched by the stroke: the pitch starts a little high.
        const double bend = 1.0 + 0.03 * bendDecay.Next();
        double x = 0;
        for (size_t p = 0; p < ratio.size(); ++p) {
            // All four partials share the same bend, so they stay in proportion while the pitch
            // settles.
            phase[p] += hz * ratio[p] * bend / kRate;
            x += level[p] * Sine(phase[p]) * ring[p].Next();
        }
        // The mallet thump is noise below 350 Hz lasting about 20 ms.
        x += mallet.Process(static_cast<float>(rng.Bipolar())).low * 1.5 * malletDecay.Next();
        out[i] = static_cast<float>(x * 0.6 * Ramp(i, 0.002));
    }
    return out;
}

Mono Whoosh(uint64_t seed, double length, double fromHz, double toHz) {
    Mono out(FramesFor(length));
    Rng rng(seed);
    Svf band;
    for (size_t i = 0; i < out.size(); ++i) {
        // `u` runs from 0 to just under 1; an empty buffer skips the loop, so there is no division
        // by zero.
        const double u = static_cast<double>(i) / out.size();
        // An exponential sweep: halfway it reaches the geometric mean, for example about 949 Hz
        // between 300 and 3000 Hz.
        if (i % kControlStep == 0) band.Set(fromHz * std::pow(toHz / fromHz, u), 1.6);
        // A sin² envelope that starts at zero, peaks halfway through and falls back.
        const double s = std::sin(kPi * u);
        out[i] = static_cast<float>(band.Process(static_cast<float>(rng.Bipolar())).band * s * s);
    }
    return out;
}

Mono PhoneRing(double hz, double length) {
    const double tail = 0.8;
    Mono out(FramesFor(length + tail));
    constexpr double kStrikeRate = 25.0;
    // Per-sample multiplier for a 0.14 s ring time constant.
    const double ringDecay = std::exp(-1.0 / (0.14 * kRate));
    const std::array<double, 2> bellHz{hz, hz * 1.26};  // a major third apart
    constexpr std::array<double, 3> partial{1.0, 2.76, 5.4};
    constexpr std::array<double, 3> partialLevel{1.0, 0.45, 0.2};
    std::array<double, 2> energy{}, smooth{};
    std::array<std::array<double, 3>, 2> phase{};
    // 44100 / 25 gives a strike every 1764 frames.
    const size_t strikeEvery = static_cast<size_t>(kRate / kStrikeRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Even strikes hit the first bell and odd strikes the second. Strikes stop at `length`,
        // and the 0.8 s tail lets both bells ring out.
        if (t < length && i % strikeEvery == 0) energy[(i / strikeEvery) % 2] += 1.0;
        double x = 0;
        for (size_t b = 0; b < 2; ++b) {
            energy[b] *= ringDecay;
            // A one-pole follower taking 5 % per sample, so each strike rises over a few dozen
            // samples.
            smooth[b] += (energy[b] - smooth[b]) * 0.05;  // the clapper is not a step
            for (size_t p = 0; p < partial.size(); ++p) {
                phase[b][p] += bellHz[b] * partial[p] / kRate;
                x += partialLevel[p] * Sine(phase[b][p]) * smooth[b];
            }
        }
        out[i] = static_cast<float>(x * 0.15);
    }
    return out;
}

Mono Murmur(uint64_t seed, double length, int voices) {
    Mono out(FramesFor(length));
    Rng rng(seed);
    // Voices are rendered one after another from a single Rng, so each voice's draws depend on the
    // voices before it and on the length.
    for (int v = 0; v < voices; ++v) {
        const bool low = rng.Uniform() < 0.5;
        double pitch = low ? rng.Range(95, 140) : rng.Range(175, 240);
        Osc buzz(pitch, rng.Uniform());
        Svf f1, f2;
        double f1Hz = 500, f2Hz = 1500, f1Target = 500, f2Target = 1500;
        double level = 0, levelTarget = 0;
        // Each voice waits a random 0 to 0.3 s before its first syllable and stays silent until
        // then, since its target level is zero.
        size_t syllableEnd = static_cast<size_t>(rng.Range(0, 0.3) * kRate);
        for (size_t i = 0; i < out.size(); ++i) {
            if (i >= syllableEnd) {
                // A new syllable: new vowel, new loudness, sometimes a pause for breath.
                syllableEnd = i + static_cast<size_t>(rng.Range(0.09, 0.26) * kRate);
                f1Target = rng.Range(320, 850);
                f2Target = rng.Range(900, 2400);
                // About 18 % of syllables are silent pauses.
                levelTarget = rng.Uniform() < 0.18 ? 0.0 : rng.Range(0.35, 1.0);
                // The pitch wanders up to ±6 % per syllable and is kept between 90 and 260 Hz.
                pitch *= 1.0 + rng.Bipolar() * 0.06;
                pitch = std::clamp(pitch, 90.0, 260.0);
                buzz.SetHz(pitch);
            }
            if (i % kControlStep == 0) {
                // Each control step the formants move 8 % of the way to their targets, so vowels
                // glide instead of jumping.
                f1Hz += (f1Target - f1Hz) * 0.08;
                f2Hz += (f2Target - f2Hz) * 0.08;
                f1.Set(f1Hz, 4.0);
                f2.Set(f2Hz, 5.0);
            }
            // The loudness glides with a time constant of about 667 samples, roughly 15 ms.
            level += (levelTarget - level) * 0.0015;
            const float source = buzz.Saw() * 0.7f + static_cast<float>(rng.Bipolar()) * 0.5f;
            const float x = f1.Process(source).band + f2.Process(source).band * 0.6f;
            out[i] += static_cast<float>(x * level);
        }
    }
    Svf lp(2800, 0.7);
    // Voices add roughly like noise, so their sum is scaled by 1 / √voices (0.5 for four). With
    // zero or negative voices the scale is 1 and the buffer stays silent.
    const float scale = 1.0f / std::sqrt(static_cast<float>(std::max(voices, 1)));
    for (float& s : out) s = lp.Process(s).low * scale;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Mixing

namespace {

// Freeverb-style reverb: parallel damped combs into series all-passes.
class Reverb {
  public:
    Reverb(double roomSize, double damping, int spread) {
        constexpr std::array<int, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        constexpr std::array<int, 4> kAllpasses{556, 441, 341, 225};
        // `spread` lengthens every delay line, so a channel with a different spread gets
        // uncorrelated echoes.
        for (int d : kCombs) combs_.push_back({std::vector<float>(d + spread, 0.f), 0, 0.f});
        for (int d : kAllpasses) allpasses_.push_back({std::vector<float>(d + spread, 0.f), 0});
        feedback_ = static_cast<float>(roomSize);
        // `feedback_` sets how long the tail lasts, and `damp_` how fast its highs fade.
        damp_ = static_cast<float>(damping * 0.4);
    }

    float Process(float in) {
        float out = 0;
        // The input is scaled down because the eight comb outputs are summed.
        const float x = in * 0.03f;
        for (Comb& c : combs_) {
            const float y = c.buffer[c.index];
            // `store` is a one-pole low-pass inside each comb's feedback, so a larger `damp_`
            // gives a darker tail.
            c.store = y * (1.f - damp_) + c.store * damp_;
            c.buffer[c.index] = x + c.store * feedback_;
            if (++c.index == c.buffer.size()) c.index = 0;
            out += y;
        }
        for (Allpass& a : allpasses_) {
            const float b = a.buffer[a.index];
            // Each all-pass stores its input plus half its delayed sample and outputs the delayed
            // sample minus the input; this diffuses the echoes without colouring them.
            a.buffer[a.index] = out + b * 0.5f;
            if (++a.index == a.buffer.size()) a.index = 0;
            out = b - out;
        }
        return out;
    }

  private:
    struct Comb {
        std::vector<float> buffer;
        size_t index;
        float store;
    };
    struct Allpass {
        std::vector<float> buffer;
        size_t index;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float feedback_, damp_;
};

}  // namespace

void Mix::Add(const Mono& voice, double at, double gain, double pan, double send) {
    // Equal-power pan: the angle runs from 0 (hard left) to π/2 (hard right).
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    // The √2 factor gives both sides the full `gain` at the centre, where cos and sin are both
    // about 0.707. Hard left gives about 1.414 × gain on the left and nothing on the right.
    const float gl = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
    const float gr = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
    // The send gains follow the pan, so the effects come back from the same side as the dry note.
    const float sl = static_cast<float>(send) * gl, sr = static_cast<float>(send) * gr;
    // `at` is rounded to the nearest frame. In a loop it is wrapped into range, and because `%`
    // keeps the sign, -30 in a 100-frame loop becomes -30 and is moved to 70.
    long start = std::lround(at * kRate);
    if (looped_) {
        start %= static_cast<long>(frames_);
        if (start < 0) start += static_cast<long>(frames_);
    }
    for (size_t i = 0; i < voice.size(); ++i) {
        long pos = start + static_cast<long>(i);
        // Frames before the start of a non-looped mix are dropped, which cuts off the front of a
        // note placed before zero.
        if (pos < 0) continue;
        size_t p = static_cast<size_t>(pos);
        // A non-looped mix stops at its end. A looped one wraps every frame, so a voice longer
        // than the loop overlaps itself.
        if (p >= frames_) {
            if (!looped_) break;
            p %= frames_;
        }
        const float v = voice[i];
        dryL_[p] += v * gl;
        dryR_[p] += v * gr;
        sendL_[p] += v * sl;
        sendR_[p] += v * sr;
    }
}

Sound Mix::Render(const Space& space, double fadeOut) const {
    // A loop is processed twice and the second pass kept: by then the effects carry the end of
    // the loop into its start exactly as they will when the game plays it again.
    const size_t passes = looped_ ? 2 : 1;
    const size_t total = frames_ * passes;
    // The right reverb's 23-frame spread decorrelates it from the left, which widens the stereo
    // image.
    Reverb reverbL(space.roomSize, space.damping, 0), reverbR(space.roomSize, space.damping, 23);
    // At least one frame, so the echo buffers are never empty, even when echoSeconds is 0.
    const size_t echoDelay = std::max<size_t>(1, FramesFor(space.echoSeconds));
    std::vector<float> echoL(echoDelay, 0.f), echoR(echoDelay, 0.f);
    size_t echoIndex = 0;
    float echoTone = 0;
    double dcInL = 0, dcOutL = 0, dcInR = 0, dcOutR = 0;
    constexpr double kDcPole = 0.9985;

    std::vector<float> left(frames_), right(frames_);
    for (size_t n = 0; n < total; ++n) {
        const size_t i = n % frames_;
        float inL = sendL_[i], inR = sendR_[i];
        float el = 0, er = 0;
        if (space.echo > 0) {
            // Ping-pong: each repeat crosses to the other side, a little darker each time.
            el = echoL[echoIndex];
            er = echoR[echoIndex];
            // The right tap is low-passed before feeding back into the left line, so each round
            // trip is darker.
            echoTone += (er - echoTone) * 0.35f;
            echoL[echoIndex] =
                (inL + inR) * 0.5f + echoTone * static_cast<float>(space.echoFeedback);
            echoR[echoIndex] = el * static_cast<float>(space.echoFeedback);
            if (++echoIndex == echoDelay) echoIndex = 0;
            // The echo taps also feed the reverbs, so the repeats get the room too.
            inL += el * 0.5f;
            inR += er * 0.5f;
        }
        // The dry bus is added here, after the effects, so it passes through the echo and reverb
        // untouched.
        const double l = dryL_[i] + space.reverb * reverbL.Process(inL) + space.echo * el;
        const double r = dryR_[i] + space.reverb * reverbR.Process(inR) + space.echo * er;
        // A first-order DC blocker: the output is the change in input plus 0.9985 of the previous
        // output, which removes steady offsets below roughly 10 Hz.
        dcOutL = l - dcInL + kDcPole * dcOutL;
        dcInL = l;
        dcOutR = r - dcInR + kDcPole * dcOutR;
        dcInR = r;
        // Only the last pass is written to the output.
        if (n >= total - frames_) {
            left[i] = static_cast<float>(dcOutL);
            right[i] = static_cast<float>(dcOutR);
        }
    }

    // The tiny floor keeps a silent mix from dividing by zero.
    float peak = 1e-9f;
    for (size_t i = 0; i < frames_; ++i)
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    // Gentle saturation rounds off the loudest drum hits, so the music itself can be louder.
    constexpr double kDrive = 1.6, kCeiling = 0.89;
    // The peak is driven to 1.6 in tanh and then scaled to 0.89. A sample at half the peak comes
    // out near 0.64 rather than 0.445, which lifts the quieter parts.
    const double scale = kDrive / peak, norm = kCeiling / std::tanh(kDrive);
    // Loops get no fades, so the seam between their end and start stays continuous.
    const size_t fadeFrames = looped_ ? 0 : std::min(frames_, FramesFor(fadeOut));
    // The fade-in lasts 3 ms, which is 132 frames.
    const size_t fadeInFrames = looped_ ? 0 : std::min(frames_, FramesFor(0.003));

    Sound sound;
    sound.samples.resize(frames_ * 2);
    for (size_t i = 0; i < frames_; ++i) {
        double g = 1.0;
        if (i < fadeInFrames) g = static_cast<double>(i) / fadeInFrames;
        if (fadeFrames > 0 && i >= frames_ - fadeFrames) {
            // `u` falls to 0 at the last frame, so the sin² fade ends exactly at silence.
            const double u = static_cast<double>(frames_ - 1 - i) / fadeFrames;
            g *= std::sin(u * kPi / 2.0) * std::sin(u * kPi / 2.0);
        }
        // Interleaved output: the even index holds left and the odd index holds right.
        sound.samples[2 * i] = static_cast<float>(std::tanh(left[i] * scale) * norm * g);
        sound.samples[2 * i + 1] = static_cast<float>(std::tanh(right[i] * scale) * norm * g);
    }
    return sound;
}

}  // namespace media::synth
