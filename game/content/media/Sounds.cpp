// The game's music cues, written as short scores for the synthesizer in Synth.h.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/content/media/MediaGen.h"
#include "game/content/media/Synth.h"

namespace media {

namespace {

using namespace synth;

// MIDI number of a note name such as "C4", "F#3" or "Bb5" (C4 = 60).
int N(const char* name) {
    // The table is indexed by the letter minus 'A' and gives its semitone above C in the same
    // octave, so "C4" is 0 + (4 + 1) * 12 = 60, "F#3" is 5 + 1 + 48 = 54 and "Bb5" is 11 - 1 + 72
    // = 82.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char* p = name;
    // Only an uppercase A to G may start the name. An empty string fails here too, because its
    // terminator is below 'A', so the table is never indexed out of range.
    if (*p < 'A' || *p > 'G') throw std::invalid_argument(std::string("bad note ") + name);
    // After the letter comes any run of '#' and 'b', each moving the note one semitone: "Cb4"
    // gives 59 and "C##4" gives 62.
    int note = kSteps[*p++ - 'A'];
    while (*p == '#' || *p == 'b') note += *p++ == '#' ? 1 : -1;
    bool negative = false;
    // An optional minus sign allows negative octaves, so "C-1" gives 0 + 0 * 12 = 0.
    if (*p == '-') {
        negative = true;
        ++p;
    }
    // Exactly one digit must follow and end the string. "C", "C10" and "C4x" all throw, so octaves
    // run only from -9 to 9.
    if (*p < '0' || *p > '9' || p[1] != '\0')
        throw std::invalid_argument(std::string("bad note ") + name);
    const int octave = negative ? -(*p - '0') : *p - '0';
    // The +1 places C-1 at 0, which makes C4 land on 60.
    return note + (octave + 1) * 12;
}

double Hz(const char* name) {
    // Any bad name throws from N here as well, so a mistyped note in a score fails the whole cue
    // rather than sounding wrong.
    return NoteHz(N(name));
}

using Notes = std::vector<const char*>;

// Fades a rendered voice in and out linearly (in seconds).
Mono Shaped(Mono voice, double fadeIn, double fadeOut) {
    // The fade lengths are converted from seconds to samples. A zero length makes its test below
    // never true, so no division by zero happens and that end is left unfaded.
    const double in = fadeIn * kRate, out = fadeOut * kRate;
    for (size_t i = 0; i < voice.size(); ++i) {
        double g = 1.0;
        // The fade-in gain climbs linearly from 0 at the first sample to 1 after `in` samples.
        if (i < in) g = i / in;
        // `left` counts the current sample as remaining, so the last sample gets 1/out rather than
        // silence.
        const double left = static_cast<double>(voice.size() - i);
        // The two ramps multiply. On a voice shorter than in + out they overlap, and the gain
        // never reaches 1.
        if (left < out) g *= left / out;
        voice[i] *= static_cast<float>(g);
    }
    return voice;
}

// A score: helpers that place instruments on a mix, with a private stream of seeds so
// that every note sounds slightly different and every build sounds the same.
class Score {
  public:
    // The mix covers `seconds` and may loop. The generator is seeded with a fixed number, so a cue
    // renders identically each time as long as its calls stay in the same order.
    Score(double seconds, bool looped, uint64_t seed) : mix_(seconds, looped), rng_(seed) {}

    Mix& mix() { return mix_; }
    Rng& rng() { return rng_; }
    // Scales a uniform draw by 4e15 and truncates it to an integer seed for one voice. Each call
    // advances rng_, so inserting a seeded note shifts the variation of every note after it.
    uint64_t Seed() { return static_cast<uint64_t>(rng_.Uniform() * 4.0e15); }

    // String section: every note played by two desks, one each side.
    void Pad(const Notes& notes, double at, double hold, double gain, double brightness = 1.0,
             double tremolo = 0.0, double attack = 0.25) {
        // The gain is split by the square root of the note count, so bigger chords are not
        // proportionally louder. With four notes at 0.3, each note gets 0.15, and each desk 0.105
        // after the 0.7 below.
        const double each = gain / std::sqrt(static_cast<double>(notes.size()));
        for (const char* n : notes) {
            // Each desk renders with its own seed, so the left and right copies of a note differ
            // slightly.
            for (double pan : {-0.55, 0.55}) {
                mix_.Add(Strings(Hz(n), hold, Seed(), brightness, tremolo, attack), at, each * 0.7,
                         pan, 0.45);
            }
        }
    }
    void BrassChord(const Notes& notes, double at, double hold, double gain,
                    double brightness = 1.0) {
        const double each = gain / std::sqrt(static_cast<double>(notes.size()));
        int i = 0;
        for (const char* n : notes) {
            // Pans cycle -0.3, 0, 0.3, -0.3 and so on over the notes, so low and high chord tones
            // spread across the field.
            const double pan = (i++ % 3 - 1) * 0.3;
            mix_.Add(Brass(Hz(n), hold, Seed(), brightness), at, each, pan, 0.35);
        }
    }
    // A lead line: the brass doubled an octave up by a softer voice.
    void Lead(const char* n, double at, double hold, double gain, double brightness = 1.1) {
        mix_.Add(Brass(Hz(n), hold, Seed(), brightness), at, gain, 0.0, 0.35);
        // The doubling voice is at twice the frequency, with a quarter of the gain, 0.6 of the
        // brightness and a slight right pan.
        mix_.Add(Brass(Hz(n) * 2.0, hold, Seed(), brightness * 0.6), at, gain * 0.25, 0.1, 0.4);
    }
    // Bell, Keys, Pluck, Bass and Kick draw no seed. Adding them leaves the random stream, and so
    // every later note, unchanged.
    void Bell(const char* n, double at, double gain, double pan = 0.0, double decay = 0.6) {
        mix_.Add(synth::Bell(Hz(n), decay), at, gain, pan, 0.5);
    }
    void Keys(const char* n, double at, double hold, double gain, double pan = 0.0) {
        mix_.Add(EPiano(Hz(n), hold), at, gain, pan, 0.35);
    }
    void Pluck(const char* n, double at, double gain, double pan = 0.0, double decay = 0.25,
               double brightness = 1.0) {
        mix_.Add(synth::Pluck(Hz(n), decay, brightness), at, gain, pan, 0.3);
    }
    void Bass(const char* n, double at, double hold, double gain) {
        mix_.Add(synth::Bass(Hz(n), hold), at, gain, 0.0, 0.08);
    }
    void Kick(double at, double gain, double lowHz = 48.0, double decay = 0.22) {
        // Kicks are scaled to 0.7 of the requested gain, and Heartbeat inherits this.
        mix_.Add(synth::Kick(lowHz, decay), at, gain * 0.7, 0.0, 0.1);
    }
    void Snare(double at, double gain, double pan = 0.05, double decay = 0.14) {
        mix_.Add(synth::Snare(Seed(), decay), at, gain, pan, 0.3);
    }
    void Hat(double at, double gain, double pan = 0.35, double decay = 0.035) {
        mix_.Add(HiHat(Seed(), decay), at, gain, pan, 0.15);
    }
    void Crash(double at, double gain, double decay = 1.4) {
        // Two separately seeded crashes at ±0.3 make a wide stereo cymbal, each at 0.6 of the
        // gain.
        mix_.Add(synth::Crash(Seed(), decay), at, gain * 0.6, -0.3, 0.4);
        mix_.Add(synth::Crash(Seed(), decay), at, gain * 0.6, 0.3, 0.4);
    }
    // A cymbal swell that peaks at `end`.
    void Swell(double end, double length, double gain) {
        // The swell starts `length` before `end`: Swell(1.0, 1.0, ...) begins at 0 and Swell(2.9,
        // 1.7, ...) begins at 1.2.
        mix_.Add(synth::Swell(Seed(), length), end - length, gain * 0.8, -0.4, 0.4);
        mix_.Add(synth::Swell(Seed(), length), end - length, gain * 0.8, 0.4, 0.4);
    }
    void Timp(const char* n, double at, double gain, double decay = 0.9) {
        mix_.Add(Timpani(Hz(n), Seed(), decay), at, gain, -0.15, 0.35);
    }
    // A timpani roll from `from` to `to`, its loudness moving from g0 to g1.
    void Roll(const char* n, double from, double to, double g0, double g1) {
        // 15 strokes a second. Because t accumulates in floating point, a one-second roll gives
        // about 15 strokes.
        const double stroke = 1.0 / 15.0;
        for (double t = from; t < to; t += stroke) {
            // u runs from 0 at the first stroke toward 1, so the gain ramps linearly from g0 to
            // g1. A roll with from equal to to never enters the loop, so this never divides by
            // zero.
            const double u = (t - from) / (to - from);
            // Each stroke is nudged in time, scaled at random, and panned around -0.15, so the
            // roll is not mechanically even.
            const double jitter = rng_.Bipolar() * 0.004;
            mix_.Add(Timpani(Hz(n), Seed(), 0.45), t + jitter,
                     (g0 + (g1 - g0) * u) * (0.85 + 0.15 * rng_.Uniform()),
                     rng_.Bipolar() * 0.2 - 0.15, 0.35);
        }
    }
    // A snare roll, loudness from g0 to g1.
    void SnareRoll(double from, double to, double g0, double g1) {
        // 24 strokes a second. Each stroke goes through Snare with a short 0.07 decay at pan 0.1,
        // varied by up to a fifth in gain.
        const double stroke = 1.0 / 24.0;
        for (double t = from; t < to; t += stroke) {
            const double u = (t - from) / (to - from);
            Snare(t, (g0 + (g1 - g0) * u) * (0.8 + 0.2 * rng_.Uniform()), 0.1, 0.07);
        }
    }
    // Bells running up the chord, left to right: the sparkle on big moments.
    void Glitter(const Notes& notes, double at, double step, double gain) {
        const double count = static_cast<double>(notes.size());
        int i = 0;
        for (const char* n : notes) {
            // Pans spread evenly from -0.7 to 0.7: six notes step by 0.28. max() keeps a single
            // note from dividing by zero and places it at -0.7.
            const double pan = -0.7 + 1.4 * i / std::max(1.0, count - 1.0);
            // Each bell starts `step` after the previous one and is slightly softer. The sixth of
            // six plays at 1 - 0.3 * 5 / 6 = 0.75 of the gain.
            Bell(n, at + step * i, gain * (1.0 - 0.3 * i / count), pan, 0.7);
            ++i;
        }
    }
    // A heartbeat: a low thump and its softer echo.
    void Heartbeat(double at, double gain) {
        // The echo comes 0.17 s later at 60% of the gain and a lower pitch, with a shorter decay.
        Kick(at, gain, 55.0, 0.16);
        Kick(at + 0.17, gain * 0.6, 50.0, 0.14);
    }

    // The room and the final fade-out length are passed straight to the mix.
    Sound Render(const Space& space, double fadeOut = 0.25) { return mix_.Render(space, fadeOut); }

  private:
    Mix mix_;
    Rng rng_;
};

// Rooms: a big hall for fanfares, a tighter studio with echo for the grooves.
Space Hall() {
    return Space{0.86, 0.3, 1.0, 0.0, 0.0, 0.0};
}
Space StudioEcho(double beat) {
    // Only one Space field depends on tempo, at three quarters of `beat`: 0.375 when given kBeat.
    return Space{0.8, 0.35, 0.8, beat * 0.75, 0.35, 0.25};
}

// --- Fanfares and stings ------------------------------------------------------------------

Sound Eleje() {
    // Each cue has its own fixed seed, so no two cues share note variations.
    Score s(6.0, false, 101);
    // Build-up on the dominant: strings, timpani roll and cymbal swell into the first hit.
    s.Pad({"G3", "B3", "D4", "G4"}, 0.0, 0.95, 0.3, 0.8, 0.0, 0.7);
    s.Roll("G2", 0.0, 1.0, 0.08, 0.55);
    s.Swell(1.0, 1.0, 0.3);
    s.SnareRoll(0.5, 1.0, 0.05, 0.25);
    // C major: the theme rises through the chord.
    s.BrassChord({"C3", "G3", "C4", "E4"}, 1.0, 0.3, 0.7);
    s.Crash(1.0, 0.35);
    s.Kick(1.0, 0.9);
    s.Timp("C2", 1.0, 0.8);
    s.Bass("C2", 1.0, 1.1, 0.5);
    s.Pad({"C4", "E4", "G4"}, 1.0, 1.15, 0.28);
    s.Lead("G4", 1.0, 0.16, 0.35);
    s.Lead("C5", 1.2, 0.16, 0.35);
    s.Lead("E5", 1.4, 0.16, 0.38);
    s.Lead("G5", 1.6, 0.5, 0.42);
    s.Snare(2.0, 0.25);
    s.Snare(2.1, 0.3);
    // The rise to the tonic: A flat, B flat, C.
    s.BrassChord({"Ab3", "C4", "Eb4", "Ab4"}, 2.25, 0.38, 0.65);
    s.Lead("Eb5", 2.25, 0.38, 0.4);
    s.Timp("Ab2", 2.25, 0.6);
    s.Bass("Ab1", 2.25, 0.4, 0.5);
    s.Kick(2.25, 0.6);
    s.BrassChord({"Bb3", "D4", "F4", "Bb4"}, 2.7, 0.38, 0.68);
    s.Lead("F5", 2.7, 0.38, 0.42);
    s.Timp("Bb2", 2.7, 0.6);
    s.Bass("Bb1", 2.7, 0.4, 0.5);
    s.Kick(2.7, 0.6);
    s.Snare(3.0, 0.3);
    // The big chord, with sparkle and a rolling timpani.
    s.BrassChord({"C3", "G3", "C4", "E4", "G4", "C5"}, 3.15, 1.9, 0.8, 1.1);
    s.Lead("G5", 3.15, 1.9, 0.45);
    s.Pad({"C4", "E4", "G4", "C5"}, 3.15, 2.0, 0.3, 1.3);
    s.Bass("C2", 3.15, 2.0, 0.55);
    s.Kick(3.15, 1.0);
    s.Timp("C2", 3.15, 0.9);
    s.Crash(3.15, 0.45, 1.8);
    // The roll starts after the crash and fades from 0.3 to 0.12 under the held chord.
    s.Roll("C2", 3.6, 4.9, 0.3, 0.12);
    s.Glitter({"C6", "E6", "G6", "C7", "E7", "G7"}, 3.2, 0.07, 0.3);
    s.Glitter({"G6", "C7", "E7"}, 4.2, 0.09, 0.18);
    return s.Render(Hall(), 0.5);
}

Sound Jo() {
    Score s(3.0, false, 202);
    // Pick-up on the dominant, then a bright D major.
    s.BrassChord({"A3", "C#4", "E4", "A4"}, 0.0, 0.12, 0.55);
    s.Snare(0.0, 0.25);
    s.Snare(0.1, 0.3);
    s.BrassChord({"D3", "A3", "D4", "F#4", "A4", "D5"}, 0.2, 0.9, 0.8, 1.2);
    s.Lead("F#5", 0.2, 0.9, 0.42);
    s.Kick(0.2, 0.9);
    s.Timp("D2", 0.2, 0.7);
    s.Crash(0.2, 0.4, 1.6);
    s.Bass("D2", 0.2, 1.0, 0.5);
    s.Pad({"D4", "F#4", "A4", "D5"}, 0.2, 1.4, 0.3, 1.4);
    // Seven bells 0.06 s apart, so the last starts at 0.22 + 6 * 0.06 = 0.58.
    s.Glitter({"D5", "F#5", "A5", "D6", "F#6", "A6", "D7"}, 0.22, 0.06, 0.32);
    s.Bell("A6", 1.1, 0.15, 0.5, 0.8);
    s.Bell("D7", 1.25, 0.12, -0.5, 0.8);
    return s.Render(Hall(), 0.7);
}

Sound Szakasz2() {
    Score s(6.0, false, 303);
    s.SnareRoll(0.0, 0.6, 0.05, 0.35);
    // The swell runs from 0.0 and peaks at 0.6, the moment the snare roll ends and the F chord
    // hits.
    s.Swell(0.6, 0.6, 0.3);
    // F major, a rising triplet to the top.
    s.BrassChord({"F3", "C4", "F4", "A4"}, 0.6, 0.9, 0.75);
    s.Crash(0.6, 0.4);
    s.Kick(0.6, 0.9);
    s.Timp("F2", 0.6, 0.8);
    s.Bass("F2", 0.6, 1.0, 0.5);
    s.Pad({"F4", "A4", "C5"}, 0.6, 1.0, 0.28, 1.2);
    s.Lead("C5", 0.6, 0.12, 0.38);
    s.Lead("F5", 0.75, 0.12, 0.38);
    s.Lead("A5", 0.9, 0.12, 0.4);
    s.Lead("C6", 1.05, 0.55, 0.44);
    // B flat, C, then the home chord held wide.
    s.BrassChord({"Bb3", "D4", "F4", "Bb4"}, 1.7, 0.38, 0.7);
    s.Lead("D6", 1.7, 0.38, 0.42);
    s.Timp("Bb1", 1.7, 0.6);
    s.Bass("Bb1", 1.7, 0.4, 0.5);
    s.Kick(1.7, 0.6);
    s.BrassChord({"C4", "E4", "G4", "C5"}, 2.15, 0.38, 0.72);
    s.Lead("E6", 2.15, 0.38, 0.42);
    s.Timp("C2", 2.15, 0.6);
    s.Bass("C2", 2.15, 0.4, 0.5);
    s.Kick(2.15, 0.6);
    s.Snare(2.45, 0.3);
    // Seven notes, so each voice gets 0.85 / sqrt(7), about 0.32.
    s.BrassChord({"F2", "C3", "F3", "A3", "C4", "F4", "A4"}, 2.6, 2.0, 0.85, 1.15);
    s.Lead("F6", 2.6, 2.0, 0.42);
    s.Pad({"F4", "A4", "C5", "F5"}, 2.6, 2.2, 0.32, 1.4);
    s.Bass("F1", 2.6, 2.1, 0.55);
    s.Kick(2.6, 1.0);
    s.Timp("F2", 2.6, 0.9);
    s.Crash(2.6, 0.45, 1.8);
    s.Roll("F2", 3.2, 4.5, 0.3, 0.1);
    s.Glitter({"F6", "A6", "C7", "F7", "A7"}, 2.65, 0.07, 0.3);
    s.Glitter({"C7", "A6", "F6"}, 3.6, 0.1, 0.15);
    return s.Render(Hall(), 0.7);
}

Sound Nyer() {
    Score s(8.0, false, 404);
    // Drum roll and swell.
    s.SnareRoll(0.0, 1.0, 0.05, 0.4);
    s.Roll("A1", 0.0, 1.0, 0.08, 0.5);
    s.Swell(1.0, 1.0, 0.32);
    s.Pad({"A3", "C#4", "E4", "G4"}, 0.0, 0.95, 0.25, 0.9, 0.0, 0.8);
    // D major, the theme.
    s.BrassChord({"D3", "A3", "D4", "F#4", "A4"}, 1.0, 0.9, 0.8);
    s.Crash(1.0, 0.4);
    s.Kick(1.0, 1.0);
    s.Timp("D2", 1.0, 0.8);
    s.Bass("D2", 1.0, 1.0, 0.5);
    s.Pad({"D4", "F#4", "A4"}, 1.0, 1.0, 0.28, 1.2);
    s.Lead("D5", 1.0, 0.14, 0.38);
    s.Lead("F#5", 1.17, 0.14, 0.38);
    s.Lead("A5", 1.34, 0.14, 0.4);
    s.Lead("D6", 1.5, 0.5, 0.44);
    // Up the scale through G, A, then the bright detour B flat, C.
    struct Step {
        const char* lead;
        const char* bass;
        Notes chord;
        double at;
    };
    // Each step gets the same treatment below, 0.4 to 0.45 s apart, so adding a row adds a whole
    // bar of the climb.
    const Step steps[] = {
        {"B5", "G1", {"G3", "B3", "D4", "G4"}, 2.1},
        {"C#6", "A1", {"A3", "C#4", "E4", "A4"}, 2.55},
        {"D6", "Bb1", {"Bb3", "D4", "F4", "Bb4"}, 3.0},
        {"E6", "C2", {"C4", "E4", "G4", "C5"}, 3.4},
    };
    for (const Step& st : steps) {
        s.BrassChord(st.chord, st.at, 0.34, 0.72);
        s.Lead(st.lead, st.at, 0.34, 0.42);
        s.Bass(st.bass, st.at, 0.38, 0.5);
        s.Kick(st.at, 0.6);
        // The timpani reuses the bass note name, so it plays the same pitch as the bass.
        s.Timp(st.bass, st.at, 0.5);
        s.Snare(st.at + 0.22, 0.2);
    }
    // The grand chord, held wide, sparkling, with a final stab.
    s.BrassChord({"D3", "A3", "D4", "F#4", "A4", "D5"}, 3.8, 2.5, 0.85, 1.2);
    s.Lead("F#6", 3.8, 2.5, 0.42);
    // The sixth argument gives this upper pad a 7.0 tremolo, while the lower pad below stays
    // still.
    s.Pad({"D5", "F#5", "A5"}, 3.8, 2.7, 0.3, 1.4, 7.0);
    s.Pad({"D4", "A4"}, 3.8, 2.7, 0.25, 1.0);
    s.Bass("D1", 3.8, 2.6, 0.55);
    s.Kick(3.8, 1.0);
    s.Timp("D2", 3.8, 0.9);
    s.Crash(3.8, 0.45, 1.8);
    s.Glitter({"D6", "F#6", "A6", "D7", "F#7"}, 3.85, 0.07, 0.3);
    s.Glitter({"A6", "D7", "F#7", "A7"}, 4.6, 0.08, 0.2);
    s.Glitter({"F#6", "A6", "D7"}, 5.4, 0.09, 0.18);
    // The roll crescendos up to 6.45, just before the final stab at 6.5. The swell from 5.5 peaks
    // at the same moment.
    s.Roll("D2", 5.4, 6.45, 0.1, 0.55);
    s.Swell(6.5, 1.0, 0.25);
    s.BrassChord({"D3", "A3", "D4", "F#4", "A4", "D5"}, 6.5, 0.5, 0.85, 1.3);
    s.Lead("D6", 6.5, 0.5, 0.44);
    s.Kick(6.5, 1.0);
    s.Timp("D2", 6.5, 1.0, 1.2);
    s.Crash(6.5, 0.5, 1.8);
    s.Bass("D1", 6.5, 0.6, 0.55);
    return s.Render(Hall(), 0.8);
}

Sound Rossz() {
    Score s(3.0, false, 505);
    // A heavy low hit, then the line falls through C minor.
    s.Kick(0.0, 1.0, 40.0, 0.4);
    s.Timp("C2", 0.0, 0.9, 1.2);
    struct Step {
        const char* lead;
        const char* bass;
        Notes chord;
        double at, hold;
    };
    // Steps come every 0.45 s and are held for 0.38 s, leaving short gaps; the last low C is held
    // a full second.
    const Step steps[] = {
        {"G4", "C2", {"C3", "G3", "C4", "Eb4"}, 0.0, 0.38},
        {"Eb4", "Ab1", {"Ab2", "Eb3", "Ab3", "C4"}, 0.45, 0.38},
        {"C4", "F1", {"F2", "C3", "F3", "Ab3"}, 0.9, 0.38},
        {"G3", "C1", {"C2", "G2", "C3", "Eb3"}, 1.35, 1.0},
    };
    for (const Step& st : steps) {
        s.BrassChord(st.chord, st.at, st.hold, 0.75, 0.7);
        s.Lead(st.lead, st.at, st.hold, 0.4, 0.8);
        // The bass holds 0.05 s longer than its chord, which smooths the joins between steps.
        s.Bass(st.bass, st.at, st.hold + 0.05, 0.55);
    }
    // The low pad spans the whole fall at 0.6 brightness, keeping the cue dark.
    s.Pad({"C3", "Eb3", "G3", "C4"}, 0.0, 2.2, 0.3, 0.6);
    s.Timp("C2", 1.35, 0.8, 1.1);
    s.Kick(1.35, 0.8, 38.0, 0.45);
    s.Roll("C2", 1.6, 2.5, 0.2, 0.03);
    return s.Render(Hall(), 0.6);
}

// --- Suspense -----------------------------------------------------------------------------

Sound Megjelol() {
    Score s(3.0, false, 606);
    s.Kick(0.0, 0.9, 40.0, 0.45);
    s.Timp("E2", 0.0, 0.8);
    // The 11.0 tremolo together with the E, G, Bb, C# chord gives the uneasy shimmer.
    s.Pad({"E3", "G3", "Bb3", "C#4"}, 0.0, 2.7, 0.55, 0.9, 11.0, 0.35);
    s.Pad({"E4", "Bb4"}, 0.8, 1.9, 0.3, 1.0, 11.0, 0.6);
    s.Pad({"B5"}, 1.0, 1.7, 0.14, 0.9, 0.0, 0.8);
    s.Bass("E1", 0.0, 2.7, 0.22);
    // The heart beats faster.
    for (double t : {0.6, 1.25, 1.8, 2.25, 2.62}) s.Heartbeat(t, 0.75);
    s.Roll("E2", 1.5, 2.9, 0.05, 0.35);
    // The swell starts at 1.2 and peaks at 2.9, just before the 3-second cue ends.
    s.Swell(2.9, 1.7, 0.25);
    return s.Render(Hall(), 0.3);
}

Sound Szakasz1() {
    Score s(5.5, false, 707);
    s.Kick(0.0, 1.0, 40.0, 0.5);
    s.Timp("E2", 0.0, 0.9, 1.2);
    s.Crash(0.0, 0.2, 1.0);
    s.BrassChord({"E2", "B2", "E3"}, 0.0, 0.45, 0.7, 0.8);
    // Tremolo strings climb a semitone at a time.
    const Notes chords[] = {{"E3", "G3", "B3", "E4"},
                            {"F3", "Ab3", "C4", "F4"},
                            {"F#3", "A3", "C#4", "F#4"},
                            {"G3", "Bb3", "D4", "G4"}};
    const char* basses[] = {"E1", "F1", "F#1", "G1"};
    // The chords land 1.3 s apart at 0, 1.3, 2.6 and 3.9. Brightness rises 0.8, 1.0, 1.2, 1.4 and
    // tremolo rises 10, 11.5, 13, 14.5 as they climb.
    for (int i = 0; i < 4; ++i) {
        const double at = i * 1.3;
        s.Pad(chords[i], at, 1.25, 0.55, 0.8 + 0.2 * i, 10.0 + 1.5 * i, 0.3);
        s.Bass(basses[i], at, 1.25, 0.22);
    }
    s.Pad({"B5"}, 2.6, 2.6, 0.1, 1.0, 0.0, 1.0);
    s.BrassChord({"F#2", "C#3", "F#3"}, 2.6, 0.4, 0.6, 0.9);
    s.BrassChord({"G2", "D3", "G3"}, 3.9, 0.4, 0.65, 1.0);
    s.Timp("F#2", 2.6, 0.6);
    s.Timp("G2", 3.9, 0.6);
    // The heartbeat quickens.
    double period = 0.85;
    // The period shrinks by 10% after each beat: 0.55, 1.4, 2.165, 2.85, 3.47, 4.03, 4.53 and
    // 4.98, eight heartbeats before t passes 5.0.
    for (double t = 0.55; t < 5.0; t += period, period *= 0.9) s.Heartbeat(t, 0.7);
    s.Roll("G2", 3.6, 5.3, 0.05, 0.45);
    s.Swell(5.3, 1.6, 0.28);
    return s.Render(Hall(), 0.25);
}

// --- Lifelines ----------------------------------------------------------------------------

Sound Szamitogep() {
    Score s(2.0, false, 808);
    // The computer thinks: pentatonic bleeps, left and right.
    static const char* kBleeps[] = {"C6", "D6", "E6", "G6", "A6", "C7", "D7", "G5", "A5"};
    for (int i = 0; i < 16; ++i) {
        // A uniform draw scaled by the table's nine entries picks one bleep. Each pick consumes
        // the stream, as Seed does.
        const char* n = kBleeps[static_cast<int>(s.rng().Uniform() * 9)];
        // 16 bleeps a sixteenth of a second apart fill the first second, alternating left on even
        // i and right on odd i.
        s.mix().Add(Bleep(Hz(n), 0.035), i * 0.0625, 0.22, i % 2 ? 0.5 : -0.5, 0.3);
    }
    s.Pad({"C4", "G4", "D5"}, 0.0, 1.3, 0.2, 1.1, 0.0, 0.4);
    s.Bass("C2", 0.0, 1.0, 0.3);
    // Eight hats at 0.125 s spacing, the odd ones a little louder at 0.2.
    for (int i = 0; i < 8; ++i) s.Hat(i * 0.125, 0.15 + 0.05 * (i % 2));
    // Two answers go: two falling sweeps with their bleeps.
    for (double at : {1.0, 1.22}) {
        // The first sweep pans left and the second pans right. Its arguments run from 4000 down to
        // 500.
        s.mix().Add(Whoosh(s.Seed(), 0.2, 4000, 500), at, 0.3, at < 1.1 ? -0.4 : 0.4, 0.3);
        s.mix().Add(Bleep(Hz("G5"), 0.05), at, 0.2, 0.0, 0.3);
        s.mix().Add(Bleep(Hz("C5"), 0.07), at + 0.08, 0.2, 0.0, 0.3);
    }
    // Done: a clean chord.
    for (const char* n : {"C5", "E5", "G5"}) s.Keys(n, 1.42, 0.45, 0.28);
    s.Bell("C7", 1.42, 0.18, 0.3, 0.5);
    s.Bass("C2", 1.42, 0.45, 0.35);
    return s.Render(StudioEcho(0.25), 0.35);
}

Sound Telefon() {
    Score s(3.5, false, 909);
    // Ring-ring, twice, then a little tune while the friend answers.
    for (double at : {0.0, 0.6}) s.mix().Add(PhoneRing(Hz("E6"), 0.4), at, 0.5, 0.0, 0.2);
    for (double at : {1.5, 2.1}) s.mix().Add(PhoneRing(Hz("E6"), 0.35), at, 0.22, 0.3, 0.3);
    s.Pad({"A3", "C#4", "E4", "G#4"}, 0.0, 3.0, 0.22, 0.9, 0.0, 0.6);
    s.Bass("A1", 1.2, 2.0, 0.35);
    const char* tune[] = {"E5", "C#5", "E5", "A5", "G#5", "E5", "B5", "A5"};
    // Eight notes 0.2 s apart from 1.2 to 2.6, alternating left and right.
    for (int i = 0; i < 8; ++i) s.Keys(tune[i], 1.2 + i * 0.2, 0.18, 0.3, i % 2 ? 0.3 : -0.3);
    // The bool comparison adds 0.08 on even steps, so those hats are 0.2 and the odd ones 0.12.
    for (int i = 0; i < 8; ++i) s.Hat(1.2 + i * 0.2, 0.12 + 0.08 * (i % 2 == 0));
    for (double at : {1.2, 2.0}) s.Kick(at, 0.45);
    s.Keys("A4", 2.8, 0.5, 0.25);
    s.Keys("C#5", 2.8, 0.5, 0.25);
    s.Keys("E5", 2.8, 0.5, 0.25);
    return s.Render(StudioEcho(0.2), 0.35);
}

Sound Kozonseg() {
    Score s(3.5, false, 1010);
    // The crowd talks it over.
    for (double pan : {-0.8, -0.3, 0.3, 0.8}) {
        // Four 3.2-second murmur layers, each seeded separately and faded in over 0.5 s and out
        // over 0.7 s, spread from -0.8 to 0.8.
        s.mix().Add(Shaped(Murmur(s.Seed(), 3.2, 5), 0.5, 0.7), 0.0, 0.9, pan, 0.5);
    }
    // Keypads blip as the votes come in, faster and faster.
    static const char* kBlips[] = {"A5", "C#6", "E6", "A6", "B6", "E7"};
    double t = 0.35;
    // The loop stops on time, not on a count. Gaps start at 0.2 s and shrink by 7% per blip, plus
    // up to 0.04 s of random spread, until t reaches 2.45.
    for (int i = 0; t < 2.45; ++i) {
        const char* n = kBlips[static_cast<int>(s.rng().Uniform() * 6)];
        s.mix().Add(Bleep(Hz(n), 0.03), t, 0.12, s.rng().Bipolar() * 0.8, 0.4);
        t += 0.2 * std::pow(0.93, i) + s.rng().Uniform() * 0.04;
    }
    s.Pad({"A3", "E4", "A4", "C#5"}, 0.0, 2.4, 0.22, 0.8, 0.0, 0.8);
    // Ten soft kicks 0.22 s apart from 0.4 to 2.38, rising from 0.18 to 0.36 under the voting.
    for (int i = 0; i < 10; ++i) s.Kick(0.4 + i * 0.22, 0.18 + 0.02 * i, 45.0, 0.15);
    // The result.
    s.Glitter({"A5", "C#6", "E6", "A6"}, 2.6, 0.05, 0.25);
    s.BrassChord({"A3", "C#4", "E4", "A4"}, 2.6, 0.35, 0.55, 0.9);
    s.Bass("A1", 2.6, 0.4, 0.4);
    return s.Render(Hall(), 0.4);
}

// --- Ordering round -----------------------------------------------------------------------

Sound Sorba1() {
    Score s(2.0, false, 1111);
    const char* notes[] = {"A4", "C#5", "E5", "A5"};
    for (int i = 0; i < 4; ++i) {
        const double at = i * 0.28;
        // Whoosh i starts at 0.28 * i with pans -0.6, -0.2, 0.2, 0.6. Its note lands 0.22 s into
        // the whoosh.
        const double pan = -0.6 + 0.4 * i;
        s.mix().Add(Whoosh(s.Seed(), 0.28, 400, 5000), at, 0.4, pan, 0.3);
        s.Pluck(notes[i], at + 0.22, 0.45, pan, 0.3);
        s.Bell(notes[i], at + 0.22, 0.15, pan, 0.5);
        s.Kick(at + 0.22, 0.35, 55.0, 0.12);
    }
    // The short 0.1 attack lets the closing chord speak at once after the fourth note.
    s.Pad({"A3", "E4", "A4", "C#5"}, 1.1, 0.45, 0.25, 1.1, 0.0, 0.1);
    s.Bass("A1", 1.1, 0.4, 0.4);
    return s.Render(StudioEcho(0.21), 0.4);
}

Sound Sorba3() {
    Score s(3.0, false, 1212);
    // The two sweeps run the opposite way to the Szamitogep ones, low to high, slightly detuned
    // and panned apart.
    s.mix().Add(Whoosh(s.Seed(), 0.62, 200, 8000), 0.0, 0.5, -0.2, 0.3);
    s.mix().Add(Whoosh(s.Seed(), 0.62, 250, 7000), 0.0, 0.5, 0.2, 0.3);
    s.SnareRoll(0.2, 0.6, 0.08, 0.35);
    s.Swell(0.6, 0.6, 0.25);
    s.BrassChord({"A2", "E3", "A3", "C#4", "E4", "A4"}, 0.6, 0.6, 0.8, 1.2);
    s.Lead("C#6", 0.6, 0.6, 0.35);
    s.Kick(0.6, 1.0);
    s.Timp("A2", 0.6, 0.7);
    s.Crash(0.6, 0.4, 1.5);
    s.Bass("A1", 0.6, 0.8, 0.5);
    s.Pad({"A4", "C#5", "E5"}, 0.6, 1.3, 0.28, 1.3);
    s.Glitter({"A5", "C#6", "E6", "A6", "C#7", "E7"}, 0.62, 0.06, 0.28);
    return s.Render(Hall(), 0.6);
}

// --- Loops --------------------------------------------------------------------------------
// Each loop is four bars at 120 beats a minute, exactly 8 seconds, so it repeats on the bar.

constexpr double kBeat = 0.5;
// 2.0 s a bar, so the four-bar loops are exactly 8 s, matching the 4 * kBar length given to each
// Score.
constexpr double kBar = 4 * kBeat;

Sound Ujjatek() {
    // The mix is created as looped, unlike the stings above.
    Score s(4 * kBar, true, 1313);
    struct Bar {
        Notes pad;
        const char* arp[5];
        const char* bass;
        const char* octave;
        const char* bell;
    };
    const Bar bars[] = {
        {{"D4", "F4", "A4"}, {"D4", "F4", "A4", "D5", "F5"}, "D2", "D3", "A5"},
        {{"D4", "F4", "Bb4"}, {"D4", "F4", "Bb4", "D5", "F5"}, "Bb1", "Bb2", "F5"},
        {{"D4", "G4", "Bb4"}, {"D4", "G4", "Bb4", "D5", "G5"}, "G1", "G2", "G5"},
        {{"C#4", "E4", "A4"}, {"C#4", "E4", "A4", "C#5", "E5"}, "A1", "A2", "E5"},
    };
    // The arpeggio runs up the five notes and back down, 0 1 2 3 4 3 2 1, and plays twice per bar
    // as sixteenths of 0.125 s.
    const int arpOrder[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int b = 0; b < 4; ++b) {
        const Bar& bar = bars[b];
        const double t0 = b * kBar;
        s.Pad(bar.pad, t0, kBar, 0.3, 0.9, 0.0, 0.3);
        for (int i = 0; i < 16; ++i) {
            // The first sixteenth of each beat is accented, and the others play at 70%.
            const double accent = i % 4 == 0 ? 1.0 : 0.7;
            s.Keys(bar.arp[arpOrder[i % 8]], t0 + i * kBeat / 4, 0.1, 0.2 * accent,
                   i % 2 ? 0.35 : -0.35);
        }
        // Bass: root, a push on the "and" of two, the octave on three.
        s.Bass(bar.bass, t0, 0.4, 0.5);
        // At kBeat 0.5, the bass hits fall at 0, 0.75, 1.0 (the octave) and 1.75 s into the bar.
        s.Bass(bar.bass, t0 + 1.5 * kBeat, 0.2, 0.4);
        s.Bass(bar.octave, t0 + 2 * kBeat, 0.4, 0.4);
        s.Bass(bar.bass, t0 + 3.5 * kBeat, 0.2, 0.4);
        for (int beat = 0; beat < 4; ++beat) {
            const double t = t0 + beat * kBeat;
            // Kicks fall on beats one and three and the snare on two and four.
            if (beat % 2 == 0) s.Kick(t, 0.7);
            if (beat % 2 == 1) s.Snare(t, 0.28);
            s.Hat(t + kBeat / 2, 0.3);
            // Each beat also gets a soft hat on its second sixteenth, panned left, besides the
            // offbeat hat.
            s.Hat(t + kBeat / 4, 0.12, -0.3);
        }
        s.Bell(bar.bell, t0 + 0.01, 0.16, b % 2 ? 0.5 : -0.5, 0.9);
    }
    // The echo room is tuned to the loop's beat, with the default 0.25 s fade.
    return s.Render(StudioEcho(kBeat));
}

Sound Gondolkodas() {
    Score s(4 * kBar, true, 1414);
    // E minor, darkened by its flat second; the last bar hangs on the dominant.
    struct Bar {
        Notes pad;
        const char* pulse;
        const char* high;
        double tremolo;
    };
    // Only the last bar, on the dominant, carries tremolo.
    const Bar bars[] = {
        {{"E3", "B3", "G4"}, "E2", "B5", 0.0},
        {{"E3", "C4", "G4"}, "E2", "B5", 0.0},
        {{"E3", "F4", "A4"}, "E2", "C6", 0.0},
        {{"D#3", "F#4", "B4"}, "B1", "B5", 9.0},
    };
    for (int b = 0; b < 4; ++b) {
        const Bar& bar = bars[b];
        const double t0 = b * kBar;
        s.Pad(bar.pad, t0, kBar, 0.42, 0.7, bar.tremolo, 0.35);
        // Muted eighth-note ostinato in the bass: the ticking of the clock.
        for (int i = 0; i < 8; ++i) {
            // Eight eighth-notes of 0.25 s per bar, downbeats louder at 0.42 than offbeats at 0.3,
            // all centered.
            s.mix().Add(Pluck(Hz(bar.pulse), 0.09, 0.6), t0 + i * kBeat / 2, i % 2 ? 0.3 : 0.42,
                        0.0, 0.1);
        }
        // Heartbeats fall on beats one and three, the second softer.
        s.Heartbeat(t0, 0.65);
        s.Heartbeat(t0 + 2 * kBeat, 0.45);
        for (int i = 0; i < 16; ++i) {
            // Sixteenth hats are offset by 2 ms, the ones on even i louder at 0.16.
            s.Hat(t0 + i * kBeat / 4 + 0.002, i % 2 ? 0.07 : 0.16, 0.4, 0.02);
        }
        s.Bell(bar.high, t0 + kBeat + 0.01, 0.12, b % 2 ? 0.6 : -0.6, 0.5);
    }
    return s.Render(StudioEcho(kBeat));
}

Sound Sorba2() {
    Score s(4 * kBar, true, 1515);
    // A minor, busy and light: pizzicato, a tick-tock woodblock, sixteenth hats.
    struct Bar {
        Notes pad;
        const char* pizz[4];
        const char* bass;
    };
    const Bar bars[] = {
        {{"A3", "C4", "E4"}, {"A3", "E4", "C5", "E4"}, "A1"},
        {{"A3", "D4", "F4"}, {"F3", "C4", "A4", "C4"}, "F1"},
        {{"G3", "C4", "E4"}, {"C4", "G4", "E5", "G4"}, "C2"},
        {{"G#3", "B3", "E4"}, {"E3", "B3", "G#4", "B3"}, "E1"},
    };
    for (int b = 0; b < 4; ++b) {
        const Bar& bar = bars[b];
        const double t0 = b * kBar;
        s.Pad(bar.pad, t0, kBar, 0.25, 0.8, 0.0, 0.2);
        for (int i = 0; i < 8; ++i) {
            // The four-note figure plays twice per bar in eighths, alternating left and right,
            // downbeats louder.
            s.Pluck(bar.pizz[i % 4], t0 + i * kBeat / 2, i % 2 ? 0.25 : 0.33, i % 2 ? 0.3 : -0.3,
                    0.12, 0.6);
        }
        for (int beat = 0; beat < 4; ++beat) {
            const double t = t0 + beat * kBeat;
            // A short pluck at a fixed frequency, 1200 Hz on even beats and 1600 on odd, makes the
            // tick-tock.
            s.mix().Add(synth::Pluck(beat % 2 ? 1600.0 : 1200.0, 0.025, 0.3), t + 0.003, 0.3,
                        beat % 2 ? 0.5 : -0.5, 0.2);
            s.Bass(bar.bass, t, 0.18, 0.35);
            s.Kick(t, beat % 2 ? 0.35 : 0.6);
            // The third sixteenth of each beat, its offbeat eighth, gets the louder hat.
            for (int i = 0; i < 4; ++i) s.Hat(t + i * kBeat / 4 + 0.004, i == 2 ? 0.2 : 0.09);
        }
        // One soft snare on the last offbeat of each bar.
        s.Snare(t0 + 3.5 * kBeat, 0.15);
    }
    return s.Render(StudioEcho(kBeat));
}

// --- Farewell -----------------------------------------------------------------------------

Sound Vege() {
    Score s(10.5, false, 1616);
    // A slow goodbye in C major at 80 beats a minute.
    struct Chord {
        Notes pad;
        const char* bass;
        double at, hold;
    };
    // At 80 beats a minute a beat is 0.75 s. The first four chords come every two beats and are
    // held 1.45 s, the next three every beat, and the last at 8.25 is held to 9.85, inside the
    // 10.5 s mix.
    const Chord chords[] = {
        {{"C4", "E4", "G4"}, "C2", 0.0, 1.45}, {{"C4", "E4", "A4"}, "A1", 1.5, 1.45},
        {{"C4", "F4", "A4"}, "F1", 3.0, 1.45}, {{"B3", "D4", "G4"}, "G1", 4.5, 1.45},
        {{"C4", "E4", "A4"}, "A1", 6.0, 0.7},  {{"C4", "F4", "A4"}, "F1", 6.75, 0.7},
        {{"B3", "D4", "G4"}, "G1", 7.5, 0.7},  {{"C4", "E4", "G4", "C5"}, "C2", 8.25, 1.6},
    };
    for (const Chord& c : chords) {
        s.Pad(c.pad, c.at, c.hold, 0.3, 0.8, 0.0, 0.4);
        s.Bass(c.bass, c.at, c.hold, 0.35);
    }
    struct Note {
        const char* n;
        double at, hold;
    };
    const Note melody[] = {
        {"G5", 0.0, 0.7},  {"E5", 0.75, 0.35},  {"D5", 1.125, 0.35}, {"C5", 1.5, 0.7},
        {"E5", 2.25, 0.7}, {"F5", 3.0, 0.7},    {"A5", 3.75, 0.35},  {"G5", 4.125, 0.35},
        {"F5", 4.5, 0.35}, {"E5", 4.875, 0.35}, {"D5", 5.25, 0.7},   {"E5", 6.0, 0.7},
        {"C5", 6.75, 0.7}, {"D5", 7.5, 0.7},    {"C5", 8.25, 1.6},
    };
    for (const Note& m : melody) {
        s.Keys(m.n, m.at, m.hold, 0.38, -0.15);
        // Each melody note is doubled by a quiet bell panned right, against keys panned left.
        s.Bell(m.n, m.at, 0.1, 0.25, 0.7);
    }
    // Soft arpeggios under the melody.
    const char* arps[][3] = {
        {"C4", "E4", "G4"}, {"A3", "C4", "E4"}, {"F3", "A3", "C4"}, {"G3", "B3", "D4"}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < 6; ++i) {
            // Six eighths per chord, offset by 0.125 s. c * 1.5 lines them up with the first four
            // chords only, the last starting at 5.875.
            s.Keys(arps[c][i % 3], c * 1.5 + 0.25 * i + 0.125, 0.2, 0.1, i % 2 ? 0.4 : -0.4);
        }
    }
    // The closing chord is brought in softly at 0.5 brightness, under the pad rather than as a
    // fanfare.
    s.BrassChord({"C3", "G3", "C4", "E4"}, 8.25, 1.4, 0.35, 0.5);
    s.Timp("C2", 8.25, 0.4, 1.2);
    s.Glitter({"C6", "E6", "G6", "C7"}, 8.3, 0.12, 0.16);
    // The longest fade-out of any cue, 1.2 s, lets the final chord die away.
    return s.Render(Hall(), 1.2);
}

}  // namespace

const std::vector<Cue>& Cues() {
    // Each cue's file name sits next to its render function. The vector is built on the first
    // call, and the same one is returned after that.
    static const std::vector<Cue> cues = {
        {"Eleje.wav", Eleje},
        {"Ujjatek.wav", Ujjatek},
        {"Gondolkodas.wav", Gondolkodas},
        {"Megjelol.wav", Megjelol},
        {"Szakasz1.wav", Szakasz1},
        {"Jo.wav", Jo},
        {"Szakasz2.wav", Szakasz2},
        {"Nyer.wav", Nyer},
        {"Rossz.wav", Rossz},
        {"Szamitogep.wav", Szamitogep},
        {"Telefon.wav", Telefon},
        {"Kozonseg.wav", Kozonseg},
        {"Sorba1.wav", Sorba1},
        {"Sorba2.wav", Sorba2},
        {"Sorba3.wav", Sorba3},
        {"Vege.wav", Vege},
    };
    return cues;
}

}  // namespace media
