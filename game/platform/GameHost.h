#pragma once
// What the game needs from the machine it runs on besides its timer and player:
// the window, dialogs, message boxes and the message loop. The real host is a
// Qt window; tests use a scripted host.
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class Canvas;
class MediaPlayer;
class Timer;

class GameHost {
  public:
    virtual ~GameHost() = default;

    virtual Timer& GameTimer() = 0;
    virtual MediaPlayer& Player() = 0;

    // Command-line arguments, without the program's name.
    virtual QStringList Arguments() const = 0;
    // Asks for a file to open; returns an empty name when the user cancels.
    virtual QString ChooseOpenFile(const QString& filter, const QString& defaultExtension) = 0;
    // A modal message box with the application's title.
    virtual void ShowMessage(const QString& text) = 0;

    virtual QSize ClientSize() const = 0;
    // Draws onto the window at once, before returning.
    virtual void PaintNow(const std::function<void(Canvas&)>& paint) = 0;
    virtual void CloseWindow() = 0;

    // Handles pending window messages (ticks, sound ends, keys, clicks), waiting for one
    // if there is none. Used by the waits for the Space key.
    virtual void ProcessMessages() = 0;
    // Asks the application to end; waits in progress give up.
    virtual void Terminate() = 0;
    // True once the application was asked to end or its window was closed.
    virtual bool Terminated() const = 0;

    // Views that follow the game (the host's console) hear of every paint, after which
    // ScreenElements() tell what the players see, and of changes the game makes without
    // painting: a tick, a sound's end, a wait for Space beginning.
    enum class Change { Painted, State };
    std::function<void(Change)> OnGameChanged;
    void GameChanged(Change change) {
        if (OnGameChanged) OnGameChanged(change);
    }
};
