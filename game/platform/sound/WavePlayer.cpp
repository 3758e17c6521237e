/*
 * Plays one sound file at a time, with its position kept by a clock rather than by the audio
 * device. basePositionMs_ is the position while stopped; while playing, the clock time since
 * playStartMs_ is added to it. A single-shot timer wakes CheckForEnd when the sound should be
 * over. Ends, stops and plays with nothing to hear post OnNotify through the event loop. The audio
 * sink is optional: without a device, a supported format or a successful start, the sound runs on
 * the clock alone.
 */
#include "game/platform/sound/WavePlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QMetaObject>
#include <algorithm>
#include <limits>

#include "game/platform/sound/SoundStream.h"

WavePlayer::WavePlayer(std::shared_ptr<SoundClock> clock, QObject* parent)
    : QObject(parent), clock_(clock ? std::move(clock) : std::make_shared<SteadySoundClock>()) {
    endTimer_.setSingleShot(true);
    endTimer_.setTimerType(Qt::PreciseTimer);
    connect(&endTimer_, &QTimer::timeout, this, &WavePlayer::CheckForEnd);
    // The environment variable set to silent, in any case, starts the player without ever opening
    // a device.
    if (qEnvironmentVariable("VAGYONKA_AUDIO")
            .compare(QLatin1String("silent"), Qt::CaseInsensitive) == 0)
        output_ = Output::Silent;
}

WavePlayer::~WavePlayer() {
    // No notification from here: nobody is left to receive it.
    endTimer_.stop();
    StopSink();
    file_.Close();
}

bool WavePlayer::Open(QString* error) {
    // Closing first stops any play, posting its notification, and clears the old length.
    Close();
    const QString name = FileName();
    QString reason;
    if (name.isEmpty()) {
        if (error) *error = QStringLiteral("A hangfájl nem nyitható meg: nincs megadva fájlnév.");
        return false;
    }
    if (!file_.Open(name, &reason)) {
        if (error)
            *error = QStringLiteral("A hangfájl nem nyitható meg: %1 (%2)").arg(name, reason);
        return false;
    }
    lengthMs_ = file_.LengthMs();
    basePositionMs_ = 0;
    return true;
}

void WavePlayer::Play() {
    if (!file_.IsOpen()) {
        PostNotification();
        return;
    }
    if (playing_) {
        CheckForEnd();  // a play whose time is up is over, and this is a new one
        if (playing_) return;
    }
    // At or past the end there is nothing to hear: the position stays at the end and only the
    // notification is posted.
    if (basePositionMs_ >= lengthMs_) {
        basePositionMs_ = lengthMs_;
        PostNotification();
        return;
    }
    playing_ = true;
    // The clock starts before the sink, so Position advances even when StartSink leaves the sound
    // silent.
    playStartMs_ = clock_->NowMs();
    StartSink();
    ArmEndTimer(lengthMs_ - basePositionMs_);
}

void WavePlayer::Stop() {
    if (!playing_) return;
    // Position is read before playing_ is cleared, freezing the clock's place as the new base.
    EndPlay(Position());
    PostNotification();
}

void WavePlayer::Close() {
    Stop();
    file_.Close();
    lengthMs_ = 0;
    basePositionMs_ = 0;
}

void WavePlayer::Rewind() {
    Stop();
    basePositionMs_ = 0;
}

qint64 WavePlayer::Elapsed() const {
    if (!playing_) return basePositionMs_;
    // For example, base 300, started at clock 1000 and now at 1250 gives 550; a reading before the
    // start adds nothing.
    return basePositionMs_ + std::max<qint64>(0, clock_->NowMs() - playStartMs_);
}

qint64 WavePlayer::Position() const {
    if (!file_.IsOpen()) return 0;
    return std::min(Elapsed(), lengthMs_);
}

qint64 WavePlayer::Length() const {
    return lengthMs_;
}

MediaMode WavePlayer::Mode() const {
    if (!file_.IsOpen()) return MediaMode::NotReady;
    // A play still flagged but past its length already counts as Stopped, before the end timer
    // fires.
    return playing_ && Elapsed() < lengthMs_ ? MediaMode::Playing : MediaMode::Stopped;
}

void WavePlayer::CheckForEnd() {
    if (!playing_) return;
    const qint64 elapsed = Elapsed();
    if (elapsed < lengthMs_) {
        ArmEndTimer(lengthMs_ - elapsed);  // woke early
        return;
    }
    EndPlay(lengthMs_);
    PostNotification();
}

void WavePlayer::SetSilent(bool silent) {
    if (silent) {
        output_ = Output::Silent;
        StopSink();  // the clock keeps running
    } else if (output_ == Output::Silent) {
        output_ = Output::Undecided;
    }
}

void WavePlayer::ArmEndTimer(qint64 remainingMs) {
    // Clamped to 1..INT_MAX ms, so a zero remainder still fires the timer and a long sound fits
    // QTimer's int.
    const qint64 ms = std::clamp<qint64>(remainingMs, 1, std::numeric_limits<int>::max());
    endTimer_.start(static_cast<int>(ms));
}

void WavePlayer::EndPlay(qint64 positionMs) {
    playing_ = false;
    basePositionMs_ = std::min(positionMs, lengthMs_);
    endTimer_.stop();
    StopSink();
}

void WavePlayer::PostNotification() {
    // Queued on this object: if the player dies first, Qt drops the call with it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A copy, so a callback that replaces OnNotify or closes the player is safe.
            const std::function<void()> notify = OnNotify;
            if (notify) notify();
        },
        Qt::QueuedConnection);
}

void WavePlayer::StartSink() {
    if (output_ == Output::Silent) return;
    if (output_ == Output::Undecided) {
        // The device list is checked only while Undecided; the answer stays until SetSilent(false)
        // resets it.
        output_ = QMediaDevices::audioOutputs().isEmpty() ? Output::Silent : Output::Device;
        if (output_ == Output::Silent) return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(file_.SampleRate());
    format.setChannelCount(file_.Channels());
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;  // this sound plays silently

    // The stream starts at the frame of the base position, so a play after Stop continues from
    // where it stopped.
    stream_ = std::make_unique<SoundStream>(file_, file_.FrameAtMs(basePositionMs_));
    if (!stream_->open(QIODevice::ReadOnly)) {
        stream_.reset();
        return;
    }
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->start(stream_.get());
    if (sink_->error() == QAudio::OpenError || sink_->state() == QAudio::StoppedState) {
        // The device would not take the sound: the clock carries on alone from now on.
        StopSink();
        output_ = Output::Silent;
    }
}

void WavePlayer::StopSink() {
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
    // The stream is freed after the sink that reads from it.
    stream_.reset();
}
