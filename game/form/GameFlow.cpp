// The game's flow: named states moved on by the 200 ms timer, the ends of
// sounds and the player's actions; the prize ladder and its safe levels.
#include "game/form/TForm1.h"
#include "game/platform/Bitmap.h"
#include "game/platform/Canvas.h"
#include "game/platform/GameHost.h"
#include "game/platform/MediaPlayer.h"
#include "game/platform/Timer.h"

namespace {

bool IsOneOf(GameState s, std::initializer_list<GameState> states) {
    for (const GameState state : states)
        if (s == state) return true;
    return false;
}

}  // namespace

// Returns the prize level a player falls back to: levels 11 to 15 give 10, 6 to 10 give 5, and
// anything up to 5 gives 0. For example, a wrong answer on level 10 drops Level to 5.
int TForm1::SafeLevel(int level) {
    if (level > 10) return 10;
    if (level > 5) return 5;
    return 0;
}

// The states whose length is counted in Timer1 ticks against TickLimit. Only in these does
// Timer1Timer advance Ticks and end the phase itself.
bool TForm1::IsTimedPhase() const {
    return IsOneOf(State,
                   {GameState::Megjelol, GameState::Sorba1, GameState::Sorba3, GameState::Kilep,
                    GameState::Szamitogep, GameState::Telefon, GameState::Kozonseg});
}

// Ticks is raised before any check, so a phase with TickLimit 10 can end on the tenth call at the
// earliest.
void TForm1::Timer1Timer() {
    if (IsTimedPhase()) ++Ticks;

    if (State == GameState::KilepV) {
        Timer1.SetEnabled(false);
        host_.CloseWindow();
        return;
    }
    // A lifeline ends here: the timer stops before the phone or audience result is shown, then
    // play goes back to Jatek with the thinking music.
    if (IsOneOf(State, {GameState::SzamitogepV, GameState::TelefonV, GameState::KozonsegV})) {
        Timer1.SetEnabled(false);
        if (State == GameState::TelefonV) PhoneResult();
        if (State == GameState::KozonsegV) AudienceResult();
        PlayCue(QStringLiteral("Gondolkodas.wav"));
        State = GameState::Jatek;
    }
    // EvaluationTick ends by setting Reagal and mode 2, so ReactionTick also runs on that same
    // tick and counts it as its first.
    if (State == GameState::Ertekel && ScreenMode == 1) EvaluationTick();
    if (State == GameState::Reagal && ScreenMode == 2) ReactionTick();

    // A phase ends when its sound ends, but not before its minimum of ticks. A
    // sound that ended earlier (or never opened) ends the phase at the minimum.
    if (IsTimedPhase() && Ticks >= TickLimit && MediaPlayer1.Mode() != MediaMode::Playing)
        MediaPlayer1Notify();
    host_.GameChanged(GameHost::Change::State);
}

// Runs both when a sound ends and from Timer1Timer. A timed phase moves on only once Ticks reaches
// TickLimit, so a sound that ends early waits for the timer's later call. Eleje moves to the menu
// at once.
void TForm1::MediaPlayer1Notify() {
    // The looping states replay their cue only when the player stands at the sound's end.
    if (IsOneOf(State, {GameState::Ujjatek, GameState::Jatek, GameState::Sorba2}) &&
        MediaPlayer1.Position() == MediaPlayer1.Length())
        ReplayCue();
    if (State == GameState::Sorba1 && Ticks >= TickLimit) {
        Ticks = 0;
        State = GameState::Sorba2;
        PlayCue(QStringLiteral("Sorba2.wav"));
    }
    if (State == GameState::Sorba3 && Ticks >= TickLimit) {
        Ticks = 0;
        State = GameState::Ujjatek;
        PlayCue(QStringLiteral("Ujjatek.wav"));
    }
    if (IsOneOf(State, {GameState::Szamitogep, GameState::Telefon, GameState::Kilep,
                        GameState::Kozonseg}) &&
        Ticks >= TickLimit)
        State = EndOfPhase(State);
    // Ticks goes back to 0 here, which EvaluationTick reads as its first tick and uses to choose
    // the cue.
    if (State == GameState::Megjelol && Ticks >= TickLimit) {
        State = GameState::Ertekel;
        Ticks = 0;
    }
    if (State == GameState::Eleje) {
        State = GameState::Ujjatek;
        PlayCue(QStringLiteral("Ujjatek.wav"));
        ScreenMode = 0;
        Repaint();
    }
    host_.GameChanged(GameHost::Change::State);
}

// Holds TickLimit at 10 ticks. The first tick picks the cue: Rossz for a wrong answer, Jo for a
// right one off a milestone, Nyer on the last level, and Szakasz2 on levels 5 and 10. After that,
// Blink shows the correct position on every other tick.
void TForm1::EvaluationTick() {
    AnswersEnabled = false;
    TickLimit = 10;
    if (Ticks == 0) {
        if (!AnsweredRight())
            PlayCue(QStringLiteral("Rossz.wav"));
        else if (Level % 5 != 0)
            PlayCue(QStringLiteral("Jo.wav"));
        else if (Level == LevelCount)
            PlayCue(QStringLiteral("Nyer.wav"));
        else
            PlayCue(QStringLiteral("Szakasz2.wav"));
    }
    ++Ticks;
    Blink = !Blink;
    // canvas_ points at the host canvas only while this callback runs, so DrawQuestion draws
    // straight onto the screen.
    host_.PaintNow([this](Canvas& canvas) {
        canvas_ = &canvas;
        DrawQuestion(Chosen, Blink ? CorrectPos : 0);
        canvas_ = nullptr;
    });
    host_.GameChanged(GameHost::Change::Painted);
    if (Ticks < TickLimit) return;
    Ticks = 0;
    if (AnsweredRight()) {
        Lost = false;
    } else {
        // A wrong answer drops Level to its safe level now, before the reaction screen shows it.
        Level = SafeLevel(Level);
        Lost = true;
    }
    ScreenMode = 2;
    State = GameState::Reagal;
    Repaint();
}

void TForm1::ReactionTick() {
    // A right answer on a milestone (5, 10 or 15) holds the screen for 50 ticks; any loss, or any
    // other level, holds it for 10.
    TickLimit = Lost ? 10 : (Level % 5 == 0 ? 50 : 10);
    ++Ticks;
    if (Ticks < TickLimit) return;
    Timer1.SetEnabled(false);
    Halved = false;
    PhoneShown = false;
    ChartShown = false;
    // Otherwise Level goes up by one and the next question is drawn from that level.
    if (GameOverAfterPrize()) {
        Lost = false;
        State = GameState::Ujjatek;
        ScreenMode = 0;
        Chosen = 0;
        Ticks = 0;
        Blink = false;
        Repaint();
        PlayCue(QStringLiteral("Ujjatek.wav"));
        return;
    }
    PlayCue(QStringLiteral("Gondolkodas.wav"));
    State = GameState::Jatek;
    Chosen = 0;
    ScreenMode = 1;
    ++Level;
    NextQuestion(Level);
    Repaint();
}

// Every lifeline is restored and play starts from level 1. If Jatek.bmp fails to load, only a
// message is shown and play goes on.
void TForm1::StartGame() {
    State = GameState::Jatek;
    PlayCue(QStringLiteral("Gondolkodas.wav"));
    Lost = false;
    ScreenMode = 1;
    Chosen = 0;
    Revealed = 0;
    QString error;
    if (!GameBitmap.LoadFromFile(QStringLiteral("Jatek.bmp"), &error)) host_.ShowMessage(error);
    ComputerAvailable = true;
    PhoneAvailable = true;
    AudienceAvailable = true;
    Halved = false;
    PhoneShown = false;
    ChartShown = false;
    Level = 1;
    NextQuestion(1);
    Repaint();
}

// Level 0 holds the ordering questions. NextQuestion must leave the state at Sorba1 or Sorba2, or
// nothing else happens.
void TForm1::StartOrderingPractice() {
    Repaint();
    ScreenMode = 4;
    Revealed = 0;
    NextQuestion(0);
    if (State != GameState::Sorba1 && State != GameState::Sorba2)
        return;  // no question, or the window closed

    SpacePressed = false;
    if (!WaitForSpace()) return;

    QString error;
    if (!GameBitmap.LoadFromFile(QStringLiteral("Jatek.bmp"), &error)) host_.ShowMessage(error);
    // Covers x 390 to 640 in black, which leaves a blank column for the solution items revealed
    // below.
    GameBitmap.Draw([](Canvas& c) {
        c.SetPen(Qt::black, 1);
        c.SetBrush(Qt::black);
        c.Rectangle(390, 0, 640, 480);
    });

    PlayCue(QStringLiteral("Sorba3.wav"));
    State = GameState::Sorba3;
    Ticks = 0;
    TickLimit = 1;
    ScreenMode = 5;
    Revealed = 0;
    Repaint();

    SpacePressed = false;
    SetWaitingForSpace(true);
    // Each Space press reveals one more item and repaints, so five presses end the loop. Events
    // are pumped while it waits, and a terminate request returns without going back to the menu.
    while (Revealed != 5) {
        if (SpacePressed) {
            ++Revealed;
            Repaint();
            SpacePressed = false;
            continue;
        }
        if (host_.Terminated()) {
            SetWaitingForSpace(false);
            return;
        }
        host_.ProcessMessages();
    }
    SetWaitingForSpace(false);
    AbandonGame();  // back to the menu and its music, the timer off
}

// Vege.wav plays through a Kilep phase of 50 ticks. The timer is switched on last, after the state
// is set, so its first tick sees Kilep.
void TForm1::QuitGame() {
    State = GameState::Kilep;
    PlayCue(QStringLiteral("Vege.wav"));
    Ticks = 0;
    TickLimit = 50;
    ScreenMode = -1;
    Repaint();
    Timer1.SetEnabled(true);
}

void TForm1::AbandonGame() {
    State = GameState::Ujjatek;
    ScreenMode = 0;
    Timer1.SetEnabled(false);
    PlayCue(QStringLiteral("Ujjatek.wav"));
    Repaint();
}

// Levels 5, 10 and 15 get Szakasz1 and 25 ticks; all other levels get Megjelol and 10 ticks.
void TForm1::ConfirmMark() {
    State = GameState::Megjelol;
    const bool milestone = Level % 5 == 0;
    PlayCue(milestone ? QStringLiteral("Szakasz1.wav") : QStringLiteral("Megjelol.wav"));
    TickLimit = milestone ? 25 : 10;
    Blink = false;
    Ticks = 0;
    ScreenMode = 1;
    Repaint();
    Timer1.SetEnabled(true);
}

// State is left as it was; only the timer, the blinking and the chosen answer are reset.
void TForm1::CancelMark() {
    Timer1.SetEnabled(false);
    Blink = false;
    Ticks = 0;
    Chosen = 0;
    ScreenMode = 1;
    Repaint();
}
