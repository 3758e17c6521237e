#pragma once
// The wave-sound player the game plays every cue through: one sound at a time,
// and a notification whenever a playing sound ends or is cut off.
#include <QString>
#include <functional>

enum class MediaMode {
    NotReady,  // nothing is open
    Stopped,   // a sound is open and not playing (never started, stopped, or played to its end)
    Playing,
};

class MediaPlayer {
  public:
    virtual ~MediaPlayer() = default;

    void SetFileName(const QString& name) { fileName_ = name; }
    const QString& FileName() const { return fileName_; }

    // Opens FileName() (relative names are read from the working directory) at position 0.
    // On failure nothing is open and `error` receives a text for the user.
    virtual bool Open(QString* error) = 0;
    // Plays from the current position. A notification is posted when the sound ends or is cut
    // off. With nothing open there is nothing to hear: the notification is posted at once.
    virtual void Play() = 0;
    // A playing sound stops where it is and its notification is posted; otherwise nothing.
    virtual void Stop() = 0;
    // Stops (as Stop) and closes the sound.
    virtual void Close() = 0;
    // Back to position 0, without playing.
    virtual void Rewind() = 0;
    // In milliseconds. Position runs from 0 to Length and stays at Length once the sound ended.
    virtual qint64 Position() const = 0;
    virtual qint64 Length() const = 0;
    virtual MediaMode Mode() const = 0;

    // Posted notifications arrive later, from the event loop, never inside Play/Stop/Close.
    std::function<void()> OnNotify;

  private:
    QString fileName_;
};
