#pragma once
// An open sound file read through libsndfile, one frame range at a time, so nothing is ever
// allocated from the sizes its header claims.
#include <QString>
#include <vector>

struct sf_private_tag;

class SoundFile {
  public:
    SoundFile() = default;
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Opens and decodes the header. On failure nothing is open and `reason` gets a short
    // Hungarian explanation (with libsndfile's own words where it has some).
    bool Open(const QString& path, QString* reason);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    qint64 Frames() const { return frames_; }
    // Whole milliseconds, rounded down.
    qint64 LengthMs() const;
    // The frame heard `ms` milliseconds into the sound, capped at Frames().
    qint64 FrameAtMs(qint64 ms) const;

    bool Seek(qint64 frame);
    // Reads up to `frames` interleaved 16-bit frames from the current place; returns how many
    // were read (0 at the end or on a read error).
    qint64 ReadInt16(qint16* out, qint64 frames);

  private:
    sf_private_tag* file_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    qint64 frames_ = 0;
    bool floatData_ = false;
    std::vector<float> scratch_;
};
