#pragma once
// The game's wave player. It keeps its own clock: Position, Mode and the end of a sound come
// from the time spent playing, never from the audio backend, whose end signals are late or
// missing. Sound goes out through a QAudioSink when there is a device; otherwise (no device,
// VAGYONKA_AUDIO=silent, SetSilent, or a sink that fails to open) the clock runs alone. The
// device is looked for at the first Play of an open sound, so a silent player never touches
// the audio system. Play while playing changes nothing.
#include <QObject>
#include <QTimer>
#include <memory>

#include "game/platform/MediaPlayer.h"
#include "game/platform/sound/SoundClock.h"
#include "game/platform/sound/SoundFile.h"

class QAudioSink;
class SoundStream;

class WavePlayer : public QObject, public MediaPlayer {
    Q_OBJECT

  public:
    explicit WavePlayer(std::shared_ptr<SoundClock> clock = {}, QObject* parent = nullptr);
    ~WavePlayer() override;

    bool Open(QString* error) override;
    void Play() override;
    void Stop() override;
    void Close() override;
    void Rewind() override;
    qint64 Position() const override;
    qint64 Length() const override;
    MediaMode Mode() const override;

    // Ends the playing sound if the clock says its time is up, else waits again for the rest.
    // The end timer calls this; tests driving a ManualSoundClock call it themselves.
    void CheckForEnd();

    // Silent output keeps everything but the sound itself. Tests always play silently.
    void SetSilent(bool silent);
    bool Silent() const { return output_ == Output::Silent; }

  private:
    enum class Output { Undecided, Silent, Device };

    qint64 Elapsed() const;
    void ArmEndTimer(qint64 remainingMs);
    void EndPlay(qint64 positionMs);
    void PostNotification();
    void StartSink();
    void StopSink();

    std::shared_ptr<SoundClock> clock_;
    SoundFile file_;
    qint64 lengthMs_ = 0;
    qint64 basePositionMs_ = 0;  // where the current play started, or where the sound rests
    qint64 playStartMs_ = 0;     // clock time of the current Play()
    bool playing_ = false;
    QTimer endTimer_;
    Output output_ = Output::Undecided;
    // The sink reads from the stream, so it goes first.
    std::unique_ptr<SoundStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
};
