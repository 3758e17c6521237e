#pragma once
// Feeds an audio sink from an open SoundFile as interleaved 16-bit samples, starting at a given
// frame. The file stays owned by the caller and must outlive the stream.
#include <QIODevice>
#include <vector>

class SoundFile;

class SoundStream : public QIODevice {
  public:
    SoundStream(SoundFile& file, qint64 startFrame, QObject* parent = nullptr);

    // Seeks the file to the start frame; fails if the file is not open or cannot seek.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    qint64 FrameBytes() const;

    SoundFile& file_;
    qint64 startFrame_;
    qint64 nextFrame_;
    std::vector<qint16> buffer_;
};
