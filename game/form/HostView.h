#pragma once
// What the host's console shows: the game as the host runs it, read from TForm1 and from
// the elements the players' screen shows (the description the screen readers get), plus
// what only the host may see: a question before the room sees it and its correct answer.
// No widgets here; the console's window only displays this and makes its moves.
#include <QString>
#include <array>
#include <vector>

#include "game/form/ScreenElements.h"
#include "game/form/TForm1.h"

// Where the show stands, as the host follows it.
enum class HostPhase {
    None,           // before the window shows
    Intro,          // the intro over the title screen
    Menu,           // the menu
    QuestionReady,  // a question picked; the room sees it after Space
    QuestionShown,  // its lines on the players' screen, its answers not yet
    AnswersShown,   // question and answers shown, waiting for the player's answer
    Lifeline,       // a lifeline at work
    Confirming,     // "Megjelöljük?"
    Marked,         // the answer marked, its suspense sound playing
    Verdict,        // the correct answer blinks
    Prize,          // the prize screen
    Ordering,       // the ordering question, in any of its steps
    Farewell,       // the farewell before the game ends
};

// A move the host can make: each does what the same key or click on the players' screen does.
enum class HostMove {
    Space,
    Escape,
    Ordering,
    NewGame,
    Quit,
    AnswerA,
    AnswerB,
    AnswerC,
    AnswerD,
    Computer,
    Phone,
    Audience,
    Yes,
    No,
};
inline constexpr HostMove kHostMoves[] = {HostMove::Space,    HostMove::Escape,  HostMove::Ordering,
                                          HostMove::NewGame,  HostMove::Quit,    HostMove::AnswerA,
                                          HostMove::AnswerB,  HostMove::AnswerC, HostMove::AnswerD,
                                          HostMove::Computer, HostMove::Phone,   HostMove::Audience,
                                          HostMove::Yes,      HostMove::No};

struct HostMoveState {
    HostMove move = HostMove::Space;
    QString key;   // the players' key for it: "Szóköz", "A", "F1", "I"...
    QString name;  // what it does: "Tovább", "Számítógép", "Igen"...
    bool enabled = false;
};

struct HostAnswer {
    QString text;  // "A: Budapest", with its marks: "helyes", "kiesett"...
    bool correct = false;
    bool marked = false;
    bool removed = false;
};

struct HostLadderRow {
    int level = 0;
    QString text;  // "10. 1 000 000 Ft – biztos szint"
    bool current = false;
    bool safe = false;
};

struct HostView {
    HostPhase phase = HostPhase::None;
    QString phaseText;     // "Szakasz: ..."
    QString nextMove;      // "Következő lépés: ..."
    QString title;         // "3. kérdés – 300 000 Ft", with whether the room sees it yet
    QString line1, line2;  // the question's lines, as soon as it is picked
    std::array<HostAnswer, 4> answers;
    QString correct;   // "Helyes válasz: C: Budapest", or the ordering's correct order
    QString marked;    // the answer the player marked, or is asked to confirm
    QString takeHome;  // what a wrong answer now leaves the player with
    std::array<QString, 3> lifelines;   // computer, telephone, audience: left, used, what each gave
    std::vector<HostLadderRow> ladder;  // the top level first
    std::vector<HostMoveState> moves;   // in the order of kHostMoves
    bool questionOnScreen = false;      // the question's lines are on the players' screen
    bool timing = false;                // the clock of the question runs (until its verdict)
    // A question is picked that the room has not seen: a repaint of the players' screen (a
    // new size, say) would show it before Space.
    bool pickedUnseen = false;

    const HostMoveState& Move(HostMove move) const;
};

// The console's view of the game now; `onScreen` is what the players' screen shows, as
// ScreenElements() gave it right after the last paint.
HostView DescribeForHost(const TForm1& form, const std::vector<ScreenElement>& onScreen);

// The move, made the way the players' screen makes it: Space and Esc as their keys,
// everything else as a press on its box.
void MakeHostMove(TForm1& form, HostMove move);

// The press a move stands for (None for Space and Esc, which are keys only).
PressTarget TargetOf(HostMove move);

// How long the question has been on the players' screen: from when its lines showed to
// its verdict; the time stays until the next question is picked.
class QuestionClock {
  public:
    void Follow(const HostView& view, qint64 nowMs);
    bool Shown() const { return start_ >= 0; }
    bool Running() const { return start_ >= 0 && stop_ < 0; }
    qint64 ElapsedMs(qint64 nowMs) const;
    // "Idő: 1:05", or "Idő: –" when no question is on.
    QString Text(qint64 nowMs) const;

  private:
    bool wasOnScreen_ = false;
    qint64 start_ = -1;
    qint64 stop_ = -1;
};
