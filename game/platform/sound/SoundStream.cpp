#include "game/platform/sound/SoundStream.h"

#include <algorithm>
#include <cstring>

#include "game/platform/sound/SoundFile.h"

SoundStream::SoundStream(SoundFile& file, qint64 startFrame, QObject* parent)
    : QIODevice(parent), file_(file), startFrame_(startFrame), nextFrame_(startFrame) {}

bool SoundStream::open(OpenMode mode) {
    if ((mode & WriteOnly) || !file_.IsOpen() || !file_.Seek(startFrame_)) return false;
    nextFrame_ = std::clamp<qint64>(startFrame_, 0, file_.Frames());
    // Unbuffered: every read comes straight from readData, so it always ends on a frame.
    return QIODevice::open(mode | Unbuffered);
}

qint64 SoundStream::FrameBytes() const {
    return static_cast<qint64>(file_.Channels()) * static_cast<qint64>(sizeof(qint16));
}

qint64 SoundStream::bytesAvailable() const {
    if (!file_.IsOpen()) return QIODevice::bytesAvailable();
    return (file_.Frames() - nextFrame_) * FrameBytes() + QIODevice::bytesAvailable();
}

qint64 SoundStream::readData(char* data, qint64 maxSize) {
    const qint64 frameBytes = FrameBytes();
    if (!file_.IsOpen() || frameBytes <= 0) return -1;
    // Only whole frames, so channels never swap. `data` need not be aligned for qint16, so
    // samples go through a small buffer of our own.
    const qint64 frames = maxSize / frameBytes;
    const qint64 perChunk = std::max<qint64>(1, 8192 / file_.Channels());
    qint64 done = 0;
    while (done < frames) {
        const qint64 want = std::min(perChunk, frames - done);
        buffer_.resize(static_cast<size_t>(want * file_.Channels()));
        const qint64 got = file_.ReadInt16(buffer_.data(), want);
        if (got <= 0) break;
        std::memcpy(data + done * frameBytes, buffer_.data(),
                    static_cast<size_t>(got * frameBytes));
        done += got;
    }
    nextFrame_ += done;
    return done * frameBytes;
}
