#pragma once
// What the screen shows, element by element, for a player who cannot see it: built from
// the game's fields in reading order, each with the box it stands for, what pressing it
// does and the words told when it comes. The window hands these to screen readers; any
// other view of the game (a host's console) can read the same description.
#include <QRect>
#include <QString>
#include <vector>

#include "game/form/TForm1.h"

struct ScreenElement {
    // Stable across screens, so that a screen reader keeps its place in a changing screen.
    enum Id {
        NoElement = -1,
        Credit,
        Legend,
        Hint,
        Ordering,
        NewGame,
        Quit,
        Line1,
        Line2,
        AnswerA,
        AnswerB,
        AnswerC,
        AnswerD,
        QuestionNumber,
        Computer,
        Phone,
        Audience,
        PhoneSuggestion,
        AudienceVote,
        Verdict,
        Confirm,
        Yes,
        No,
        Prize,
        Item1,
        Item2,
        Item3,
        Item4,
    };
    enum class Kind { Text, Button };

    Id id = Credit;
    Kind kind = Kind::Text;
    QString name;
    QString description;
    QRect rect;             // in window coordinates
    bool enabled = true;    // a button: pressing it now does something
    bool selected = false;  // the chosen answer
    // Told unasked when the element comes, when these words change, and (a button) when it
    // can be pressed again; empty: never told unasked. Often more than the name: a menu
    // choice with its key, the confirmation with the answer it is about.
    QString said;
    PressTarget target = PressTarget::None;
};

// What a player who cannot see the screen is told when it changed from `before` to
// `after`: the words of every element that came, changed its words or became pressable
// again, in reading order, as one text; empty when there is nothing new to tell.
QString MomentToTell(const std::vector<ScreenElement>& before,
                     const std::vector<ScreenElement>& after);
