/*
 * Helpers that write sound files for the tests. Encoded audio goes through libsndfile, in whatever
 * format and rate the caller asks for. Raw bytes go through QFile, and HandMadeWave builds a WAV
 * header byte by byte so tests can describe files that libsndfile itself would not write. Each
 * writer reports failure as false.
 */
#include "game/platform/sound/tests/TestSounds.h"

#include <sndfile.h>

#include <QFile>

namespace {

// SF_INFO starts zeroed and only the three fields libsndfile needs for writing are set. The path
// goes through QFile::encodeName so non-ASCII names reach the filesystem encoded. A null result
// means libsndfile refused the format or the path.
SNDFILE* OpenForWriting(const QString& path, int format, int channels, int sampleRate) {
    SF_INFO info{};
    info.format = format;
    info.channels = channels;
    info.samplerate = sampleRate;
    return sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
}

}  // namespace

bool WriteWave(const QString& path, int format, int channels, int sampleRate,
               const std::vector<qint16>& samples) {
    SNDFILE* file = OpenForWriting(path, format, channels, sampleRate);
    if (!file) return false;
    // Samples are interleaved, so a frame holds one sample per channel: 8 stereo samples make 4
    // frames. Samples left over that do not fill a whole frame are not written.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const bool ok = sf_writef_short(file, samples.data(), frames) == frames;
    // The file is closed even when the write fell short, so no handle stays open. The result is
    // true only if both the write and the close succeeded.
    return sf_close(file) == 0 && ok;
}

bool WriteWaveFloat(const QString& path, int format, int channels, int sampleRate,
                    const std::vector<float>& samples) {
    SNDFILE* file = OpenForWriting(path, format, channels, sampleRate);
    if (!file) return false;
    // Out-of-range values must reach the file as they are.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_FALSE);
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && ok;
}

// Writes frames × channels zero samples, for example 100 frames of stereo as 200 zeros.
bool WriteSilence(const QString& path, int format, int channels, int sampleRate, qint64 frames) {
    return WriteWave(path, format, channels, sampleRate,
                     std::vector<qint16>(static_cast<size_t>(frames * channels), 0));
}

// True only if the file opened and every byte was written. Opening a directory path fails, so this
// returns false for it.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty array means either that the file could not be opened or that it was empty.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Multi-byte fields are written little-endian by put16 and put32. The RIFF size is 36 plus the
// claimed data size, because 36 header bytes follow that field before the data. Block align is
// channels × bits / 8, so 2 channels of 16 bits give 4 bytes per frame, and the byte rate is rate
// × block align.
QByteArray HandMadeWave(quint16 channels, quint32 sampleRate, quint16 bits,
                        quint32 claimedDataBytes, int dataBytes) {
    QByteArray out;
    auto put16 = [&out](quint16 v) {
        for (int i = 0; i < 2; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put32 = [&out](quint32 v) {
        for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const quint16 blockAlign = static_cast<quint16>(channels * bits / 8);
    out.append("RIFF");
    put32(36 + claimedDataBytes);
    out.append("WAVEfmt ");
    put32(16);
    put16(1);  // PCM
    put16(channels);
    put32(sampleRate);
    put32(sampleRate * blockAlign);
    put16(blockAlign);
    put16(bits);
    out.append("data");
    put32(claimedDataBytes);
    // The real payload length, dataBytes, does not depend on the size the header claims.
    out.append(QByteArray(dataBytes, '\0'));
    return out;
}
