/*
 * Writes the game's media into one folder: every entry of Pictures() becomes a 24-bit BMP and
 * every entry of Cues() a 16-bit stereo WAV. WriteWav turns float samples into clamped PCM through
 * libsndfile and reports failures in the error string. GenerateAll renders cues on helper threads
 * that take indexes from a shared atomic counter while the calling thread saves the pictures and
 * then takes cues too. A failure does not stop the other files. The messages are gathered under a
 * mutex, only the first is returned, and GenerateAll reports success only when nothing failed.
 */
#include <sndfile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "game/content/media/MediaGen.h"

namespace media {

bool WriteWav(const QString& path, const Sound& sound, QString* error) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) {
        *error = QStringLiteral("cannot write %1: %2")
                     .arg(path, QString::fromUtf8(sf_strerror(nullptr)));
        return false;
    }
    std::vector<short> pcm(sound.samples.size());
    std::transform(sound.samples.begin(), sound.samples.end(), pcm.begin(), [](float s) {
        // Clamping first keeps loud samples from wrapping: 0.25 becomes lround(8191.75) = 8192,
        // and 1.5 becomes 32767.
        return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    const sf_count_t frames = static_cast<sf_count_t>(sound.Frames());
    const bool ok = sf_writef_short(file, pcm.data(), frames) == frames;
    if (!ok)
        *error =
            QStringLiteral("cannot write %1: %2").arg(path, QString::fromUtf8(sf_strerror(file)));
    // A close failure replaces the message only when the write itself succeeded, so an earlier
    // write error keeps its text.
    if (sf_close(file) != 0 && ok) {
        *error = QStringLiteral("cannot finish %1").arg(path);
        return false;
    }
    return ok;
}

bool GenerateAll(const QString& dir, QString* error) {
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("cannot create the folder %1").arg(dir);
        return false;
    }
    const QDir out(dir);
    std::mutex failure;
    QString firstError;
    auto fail = [&](const QString& message) {
        std::lock_guard<std::mutex> lock(failure);
        if (firstError.isEmpty()) firstError = message;
    };

    // The sounds take most of the time and are independent of each other: helper threads
    // render them from a shared queue while this thread paints the pictures, then joins in.
    std::atomic<size_t> next{0};
    auto renderSounds = [&] {
        const std::vector<Cue>& cues = Cues();
        // next++ hands each index to exactly one thread, and a thread stops at its first index
        // past the end.
        for (size_t i = next++; i < cues.size(); i = next++) {
            QString message;
            if (!WriteWav(out.filePath(QString::fromLatin1(cues[i].file)), cues[i].make(),
                          &message))
                fail(message);
        }
    };
    // hardware_concurrency may report 0. The clamp to 2..4 minus one gives 1 to 3 helpers, so 8
    // cores give 3 helpers plus this thread.
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(renderSounds);

    for (const Picture& picture : Pictures()) {
        const QString path = out.filePath(QString::fromLatin1(picture.file));
        if (!picture.make().convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
            fail(QStringLiteral("cannot write %1").arg(path));
    }
    renderSounds();
    // All helpers are joined before firstError is read, so no thread can still be writing it.
    for (std::thread& t : threads) t.join();

    if (!firstError.isEmpty()) {
        *error = firstError;
        return false;
    }
    return true;
}

}  // namespace media
