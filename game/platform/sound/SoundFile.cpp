/*
 * Wraps a libsndfile handle. Open checks the path and header and caches the channel count, rate
 * and frame count. LengthMs and FrameAtMs convert between frames and milliseconds. Seek and
 * ReadInt16 then read interleaved 16-bit frames from the current place. Close resets every field,
 * so a closed or failed file reports zero everywhere.
 */
#include "game/platform/sound/SoundFile.h"

#include <sndfile.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

SoundFile::~SoundFile() {
    Close();
}

bool SoundFile::Open(const QString& path, QString* reason) {
    // Any file already open is closed first, so a failed Open never leaves the old one behind.
    Close();
    auto fail = [reason](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    // libsndfile would happily open a directory, and a FIFO would block the game.
    const QFileInfo info(path);
    if (!info.exists()) return fail(QStringLiteral("a fájl nem található"));
    if (!info.isFile()) return fail(QStringLiteral("ez nem egy közönséges fájl"));

    SF_INFO sfInfo{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &sfInfo);
    if (!file) {
        return fail(QStringLiteral("nem olvasható vagy hibás hangfájl; %1")
                        .arg(QString::fromLocal8Bit(sf_strerror(nullptr))));
    }
    // Rejecting these keeps the cached rate and channels positive and the frame count
    // non-negative, which the clamps and the arithmetic below rely on.
    if (sfInfo.channels <= 0 || sfInfo.samplerate <= 0 || sfInfo.frames < 0) {
        sf_close(file);
        return fail(QStringLiteral("a fájlnak nincs hangcsatornája vagy mintavételi frekvenciája"));
    }
    file_ = file;
    channels_ = sfInfo.channels;
    sampleRate_ = sfInfo.samplerate;
    frames_ = sfInfo.frames;
    // libsndfile hands float samples to sf_readf_short unscaled (0.5 -> 0), so those are read
    // as float and scaled here.
    const int sub = sfInfo.format & SF_FORMAT_SUBMASK;
    floatData_ = sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE;
    return true;
}

void SoundFile::Close() {
    if (file_) sf_close(file_);
    file_ = nullptr;
    channels_ = 0;
    sampleRate_ = 0;
    frames_ = 0;
    floatData_ = false;
    scratch_.clear();
    scratch_.shrink_to_fit();
}

qint64 SoundFile::LengthMs() const {
    if (sampleRate_ <= 0) return 0;
    // Split so that frames * 1000 cannot overflow.
    return frames_ / sampleRate_ * 1000 + frames_ % sampleRate_ * 1000 / sampleRate_;
}

qint64 SoundFile::FrameAtMs(qint64 ms) const {
    if (sampleRate_ <= 0 || ms <= 0) return 0;
    // With the same split, 1500 ms at 44100 Hz gives 1*44100 + 500*44100/1000 = 66150, which is
    // then capped at the last frame count.
    const qint64 frame = ms / 1000 * sampleRate_ + ms % 1000 * sampleRate_ / 1000;
    return std::min(frame, frames_);
}

bool SoundFile::Seek(qint64 frame) {
    if (!file_) return false;
    // The frame is clamped into 0..frames_, so a seek past the end lands at the end.
    return sf_seek(file_, std::clamp<qint64>(frame, 0, frames_), SEEK_SET) >= 0;
}

qint64 SoundFile::ReadInt16(qint16* out, qint64 frames) {
    if (!file_ || frames <= 0) return 0;
    // Integer formats are converted by libsndfile itself; a negative result comes back as 0.
    if (!floatData_) return std::max<sf_count_t>(0, sf_readf_short(file_, out, frames));

    constexpr qint64 kChunkFrames = 4096;
    qint64 done = 0;
    while (done < frames) {
        const qint64 want = std::min(kChunkFrames, frames - done);
        // The scratch buffer holds at most 4096 frames and is reused across reads until Close
        // frees it.
        scratch_.resize(static_cast<size_t>(want * channels_));
        const sf_count_t got = sf_readf_float(file_, scratch_.data(), want);
        if (got <= 0) break;
        qint16* dst = out + done * channels_;
        for (qint64 i = 0; i < got * channels_; ++i) {
            const float v = std::clamp(scratch_[static_cast<size_t>(i)], -1.0f, 1.0f);
            // Clamping to -1..1 before scaling keeps the result inside qint16, so 1.0 becomes
            // 32767 and -1.0 becomes -32767.
            dst[i] = static_cast<qint16>(std::lrint(v * 32767.0f));
        }
        done += got;
        // A short read means the end of the file or an error; stopping here keeps the count equal
        // to the frames actually written.
        if (got < want) break;
    }
    return done;
}
