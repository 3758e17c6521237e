#pragma once
// What the screen shows, element by element, for a player who cannot see it: built from
// the game's fields in reading order, each with the box it stands for and what pressing
// it does. The window hands these to screen readers.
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
    bool announce = false;  // read out unasked when it appears or its name changes
    PressTarget target = PressTarget::None;
};

// The element to read out after the screen changed from `before` to `after`: the first
// element meant to be announced that is new or renamed; null when there is none.
const ScreenElement* ElementToAnnounce(const std::vector<ScreenElement>& before,
                                       const std::vector<ScreenElement>& after);
