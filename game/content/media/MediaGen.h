#pragma once
// The game's pictures and sounds, drawn and synthesized by code at build time, so the
// repository holds no binary media. Everything is deterministic: the same files every build.
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

namespace media {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
constexpr int kSampleRate = 44100;

// Where the game takes clicks on the three lifelines of the question screen; the icons on
// Jatek.bmp are drawn inside these rectangles.
const QRect kComputerLifeline(402, 20, 49, 41);   // x 402..450, y 20..60
const QRect kTelephoneLifeline(477, 20, 54, 41);  // x 477..530
const QRect kAudienceLifeline(557, 20, 58, 41);   // x 557..614

// A finished sound: interleaved stereo, samples within -1..1, kSampleRate frames a second.
struct Sound {
    std::vector<float> samples;
    size_t Frames() const { return samples.size() / 2; }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};

struct Picture {
    const char* file;
    QImage (*make)();
};

struct Cue {
    const char* file;
    Sound (*make)();
};

// The title screen and main menu background, with the logo.
QImage MakeHatter();
// The question screen background, with the three lifeline icons.
QImage MakeJatek();
// The prize screen background: a wide shot of the studio with its audience.
QImage MakeStudio();

// The game's icon for the desktop, `size` pixels square.
QImage MakeGameIcon(int size);

const std::vector<Picture>& Pictures();
const std::vector<Cue>& Cues();

// 16-bit PCM WAV at kSampleRate, stereo.
bool WriteWav(const QString& path, const Sound& sound, QString* error);

// Writes every picture and sound into `dir`, creating it if needed.
bool GenerateAll(const QString& dir, QString* error);

}  // namespace media
