// The host's console on the scripted host: whole games driven from the console alone,
// its fields read after every step against the game's fields, the players' screen against
// the same game played without a console, and each console move against the players' key.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "game/console/HostConsole.h"
#include "game/tests/GameScript.h"

namespace {

QByteArray FullFile() {
    // Every test builds the same question file, so runs with and without the console start from
    // identical questions.
    return QuestionFileBuilder(15).Prizes(StandardPrizes()).Ordering(2).Questions(3).Bytes();
}

QString Letter(int position) {
    // Maps a position from 1 to 4 to its letter: 1 gives "A" and 4 gives "D".
    return QString(QChar(u'A' + position - 1));
}

QString Field(const HostConsole& console, const QString& name) {
    const auto* label = console.findChild<QLabel*>(name);
    // A missing label gives a marker text instead of a crash, so the failing comparison names the
    // field that was looked for.
    return label ? label->text() : QStringLiteral("(no field %1)").arg(name);
}

// The ladder's row marked as the level now, or 0.
int CurrentLadderLevel(const HostConsole& console) {
    const auto* ladder = console.findChild<QListWidget*>(QStringLiteral("ladder"));
    for (int i = 0; ladder && i < ladder->count(); ++i) {
        const QString text = ladder->item(i)->text();
        // The current row is found by its marker text, and the number before its first '.' is the
        // level. "7. … most itt tart" gives 7.
        if (text.contains(QStringLiteral("most itt tart")))
            return text.section(QLatin1Char('.'), 0, 0).toInt();
    }
    return 0;
}

// The players' keys, as the README's table gives them.
PlayerKey PlayersKey(HostMove move) {
    // The switch covers each HostMove value; the final return is reached only for a value outside
    // the enum.
    switch (move) {
        case HostMove::Space:
            return PlayerKey{QChar(u' ')};
        case HostMove::Escape:
            // Escape reaches the game as the ESC character, code 27, not as a function key.
            return PlayerKey{QChar(27)};
        case HostMove::Ordering:
            return PlayerKey{QChar(u'S')};
        case HostMove::NewGame:
            return PlayerKey{QChar(u'U')};
        case HostMove::Quit:
            return PlayerKey{QChar(u'K')};
        case HostMove::AnswerA:
            return PlayerKey{QChar(u'A')};
        case HostMove::AnswerB:
            return PlayerKey{QChar(u'B')};
        case HostMove::AnswerC:
            return PlayerKey{QChar(u'C')};
        case HostMove::AnswerD:
            return PlayerKey{QChar(u'D')};
        case HostMove::Computer:
            return PlayerKey{QChar(), PlayerKey::F1};
        case HostMove::Phone:
            return PlayerKey{QChar(), PlayerKey::F2};
        case HostMove::Audience:
            return PlayerKey{QChar(), PlayerKey::F3};
        case HostMove::Yes:
            return PlayerKey{QChar(u'I')};
        case HostMove::No:
            return PlayerKey{QChar(u'N')};
    }
    return {};
}

// The same keys typed on the console's keyboard.
Qt::Key ConsoleKey(HostMove move) {
    const PlayerKey key = PlayersKey(move);
    switch (key.function) {
        case PlayerKey::F1:
            return Qt::Key_F1;
        case PlayerKey::F2:
            return Qt::Key_F2;
        case PlayerKey::F3:
            return Qt::Key_F3;
        case PlayerKey::NoFunction:
            break;
    }
    // Escape is the one character that needs its own Qt key; every other character is passed as
    // its own code below.
    if (key.character == QChar(27)) return Qt::Key_Escape;
    // Qt's codes for Space and the capital letters equal their Unicode values, so 'A' (0x41) is
    // Qt::Key_A.
    return Qt::Key(key.character.unicode());  // Space and the letters are their own codes
}

// Typed into one of the console's fields: the keys work wherever its focus is.
void TypeOnConsole(HostConsole& console, HostMove move) {
    // Keys go to the answerC label rather than to a button. This shows the application-wide filter
    // catches them wherever focus is, since the buttons never take focus.
    QTest::keyClick(console.findChild<QLabel*>(QStringLiteral("answerC")), ConsoleKey(move));
}

QString Elements(const std::vector<ScreenElement>& elements) {
    // Each element becomes one line of text, so the two evenings' screen-reader output compares as
    // a whole and a mismatch prints readably.
    QStringList out;
    for (const ScreenElement& e : elements)
        out << QStringLiteral("%1 '%2' '%3' %4 %5")
                   .arg(e.id)
                   .arg(e.name, e.description)
                   .arg(e.enabled)
                   .arg(e.selected);
    return out.join(QLatin1Char('\n'));
}

// Everything a move can change in the game, as text.
QString GameFields(const TForm1& form, const TestHost& host) {
    QStringList removed;
    // The removed answers are listed only once the answers are halved, so leftover values from an
    // earlier game cannot make two runs differ.
    if (form.Halved) removed << QString::number(form.Removed1) << QString::number(form.Removed2);
    // The host's messages and whether the window closed are included, so a console that pops up a
    // message or closes the game shows up as a difference.
    return QStringLiteral(
               "state %1, screen %2, chosen %3, level %4, revealed %5, answers %6, "
               "lifelines %7%8%9, removed [%10], phone %11, chart %12, waiting %13, "
               "messages [%14], line %15, closed %16")
        .arg(StateName(form.State))
        .arg(form.ScreenMode)
        .arg(form.Chosen)
        .arg(form.Level)
        .arg(form.Revealed)
        .arg(form.AnswersEnabled)
        .arg(form.ComputerAvailable)
        .arg(form.PhoneAvailable)
        .arg(form.AudienceAvailable)
        .arg(removed.join(QLatin1Char(',')))
        .arg(form.PhoneShown)
        .arg(form.ChartShown)
        .arg(form.WaitsForSpace())
        .arg(QStringList(host.messages.begin(), host.messages.end()).join(QLatin1Char('|')))
        .arg(form.ShownLine1)
        .arg(host.WindowClosed());
}

// The prize a wrong answer at `level` leaves on the standard ladder: levels 5 and 10 are safe.
QString ExpectedIfWrong(const TForm1& form) {
    // Level 8 gives Prizes[5], level 12 gives Prizes[10], and level 3 gives Prizes[0].
    if (form.Level > 10) return form.Prizes[10];
    if (form.Level > 5) return form.Prizes[5];
    return form.Prizes[0];
}

bool InQuestion(const TForm1& form) {
    // The question fields are checked only when a question text is shown and its correct position
    // is a valid one from 1 to 4.
    return (form.ScreenMode == 1 || form.ScreenMode == 2 || form.ScreenMode == 3) &&
           !form.ShownLine1.isEmpty() && form.CorrectPos >= 1 && form.CorrectPos <= 4;
}

// The console's fields against the game's own fields.
void ExpectConsoleShowsTheGame(const HostConsole& console, const TForm1& form) {
    if (InQuestion(form)) {
        EXPECT_EQ(Field(console, QStringLiteral("line1")), form.ShownLine1);
        EXPECT_EQ(Field(console, QStringLiteral("line2")), form.ShownLine2);
        // The correct field must name the letter and the answer's text exactly as the form shows
        // them.
        EXPECT_EQ(Field(console, QStringLiteral("correct")),
                  QStringLiteral("Helyes válasz: ") + Letter(form.CorrectPos) +
                      QStringLiteral(": ") + form.ShownAnswers[size_t(form.CorrectPos)]);
        for (int p = 1; p <= 4; ++p) {
            const QString answer = Field(console, QStringLiteral("answer") + Letter(p));
            SCOPED_TRACE(answer.toStdString());
            // Each answer field starts with its letter and text; the rest of the field carries the
            // marks checked below.
            EXPECT_TRUE(
                answer.startsWith(Letter(p) + QStringLiteral(": ") + form.ShownAnswers[size_t(p)]));
            EXPECT_EQ(answer.contains(QStringLiteral("helyes")), p == form.CorrectPos);
            const bool removed = form.Halved && (p == form.Removed1 || p == form.Removed2);
            EXPECT_EQ(answer.contains(QStringLiteral("kiesett")), removed);
            EXPECT_EQ(answer.contains(QStringLiteral("telefonos tipp")),
                      form.PhoneShown && form.PhoneAnswer == p);
        }
        if (form.Chosen >= 1) {
            EXPECT_TRUE(Field(console, QStringLiteral("marked"))
                            .contains(Letter(form.Chosen) + QStringLiteral(": ") +
                                      form.ShownAnswers[size_t(form.Chosen)]));
        }
        // The ladder's highlighted row must be the form's level, so a ladder left one step behind
        // fails here.
        EXPECT_EQ(CurrentLadderLevel(console), form.Level);
    }
    // The prize kept on a wrong answer matters only while a question is being asked, before its
    // verdict.
    const bool asking = (form.ScreenMode == 1 || form.ScreenMode == 3) &&
                        form.State != GameState::Ertekel && !form.ShownLine1.isEmpty();
    if (asking) {
        EXPECT_TRUE(Field(console, QStringLiteral("takeHome")).endsWith(ExpectedIfWrong(form)))
            << Field(console, QStringLiteral("takeHome")).toStdString();
    }

    // Lifeline fields are checked only in screen modes 1 to 3, where InQuestion also looks.
    if (form.ScreenMode < 1 || form.ScreenMode > 3) return;  // lifelines belong to a game
    const QString computer = Field(console, QStringLiteral("lifelineComputer"));
    EXPECT_EQ(computer.endsWith(QStringLiteral("még használható")), form.ComputerAvailable);
    if (form.Halved) {
        // The field names the two removed answers with the lower letter first, whichever order the
        // form removed them in.
        EXPECT_TRUE(computer.contains(QStringLiteral("kiesett %1 és %2")
                                          .arg(Letter(std::min(form.Removed1, form.Removed2)),
                                               Letter(std::max(form.Removed1, form.Removed2)))));
    }
    const QString phone = Field(console, QStringLiteral("lifelinePhone"));
    EXPECT_EQ(phone.endsWith(QStringLiteral("még használható")), form.PhoneAvailable);
    if (form.PhoneShown) {
        EXPECT_TRUE(phone.contains(QStringLiteral("a tipp ") + Letter(form.PhoneAnswer)));
    }
    const QString audience = Field(console, QStringLiteral("lifelineAudience"));
    EXPECT_EQ(audience.endsWith(QStringLiteral("még használható")), form.AudienceAvailable);
    // The vote shares are checked only while the game is back in play with the chart shown.
    if (form.ChartShown && form.State == GameState::Jatek) {
        for (int p = 1; p <= 4; ++p)
            EXPECT_TRUE(audience.contains(
                QStringLiteral("%1 %2%").arg(Letter(p)).arg(form.Votes[size_t(p)])));
    }
}

// The screen's pixels at the left ends of the answer boxes, inside their fill.
bool AnswerBoxIsGreen(const GameFixture& game) {
    const QImage& frame = game.host.Frame();
    const int W = frame.width();
    const int H = frame.height();
    // Sampling 30 pixels in from the left end of each box, 51 and 22 pixels above the bottom edge.
    // An 800×600 frame is sampled at (30, 549), (430, 549), (30, 578) and (430, 578).
    const QPoint boxes[] = {{30, H - 51}, {W / 2 + 30, H - 51}, {30, H - 22}, {W / 2 + 30, H - 22}};
    for (const QPoint& p : boxes)
        if (frame.pixelColor(p) == TForm1::Green) return true;
    return false;
}

// Before its verdict the players' screen, in pixels and in what the screen readers get,
// never tells which answer is correct.
void ExpectRoomCannotSeeTheAnswer(const GameFixture& game) {
    const TForm1& form = *game.form;
    // During the verdict and on screen mode 2 the answer may be shown, so nothing is checked
    // there.
    if (form.State == GameState::Ertekel || form.ScreenMode == 2) return;
    if (form.ScreenMode == 1 || form.ScreenMode == 3) {
        EXPECT_FALSE(AnswerBoxIsGreen(game));
    }
    // What the screen readers get must hold no verdict element and no name or description
    // containing "helyes" in any case.
    for (const ScreenElement& e : game.host.PaintedElements()) {
        EXPECT_NE(e.id, ScreenElement::Verdict) << e.name.toStdString();
        EXPECT_FALSE(e.name.contains(QStringLiteral("helyes"), Qt::CaseInsensitive) ||
                     e.description.contains(QStringLiteral("helyes"), Qt::CaseInsensitive))
            << e.name.toStdString();
    }
}

using Until = std::function<bool(const TForm1&, const TestHost&)>;
using Pick = std::function<HostMove(const TForm1&)>;
// Says whether a step's move is made by clicking the console's button or by typing its key on the
// console.
enum class Via { Button, Key };

struct Step {
    std::string what;
    Pick move;  // empty: the step only waits
    Via via = Via::Button;
    Until until;  // empty: nothing to wait for
    QString phase;
    // An optional extra check, run after the standard ones for its step.
    std::function<void(const HostConsole&, const TForm1&)> check = nullptr;
};

Pick Move(HostMove move) {
    // The move is fixed when the step is built; Correct and Wrong instead decide when the step
    // runs.
    return [move](const TForm1&) { return move; };
}
HostMove AnswerMove(int position) {
    return HostMove(int(HostMove::AnswerA) + position - 1);
}
Pick Correct() {
    // The move is decided when the step runs, so it picks the correct position of the question on
    // screen at that moment.
    return [](const TForm1& form) { return AnswerMove(form.CorrectPos); };
}
// A wrong answer the computer left.
Pick Wrong() {
    return [](const TForm1& form) {
        // The first answer that is neither correct nor removed. Correct 1 with 2 and 3 removed
        // gives D.
        for (int p = 1; p <= 4; ++p) {
            const bool removed = form.Halved && (p == form.Removed1 || p == form.Removed2);
            if (p != form.CorrectPos && !removed) return AnswerMove(p);
        }
        return HostMove::AnswerA;
    };
}

bool OnMenu(const TForm1& form, const TestHost&) {
    // The menu counts only when nothing still waits for Space, so a step does not stop on a screen
    // that looks like the menu but is still mid-transition.
    return form.State == GameState::Ujjatek && form.ScreenMode == 0 && !form.WaitsForSpace();
}
bool WaitingForSpace(const TForm1& form, const TestHost&) {
    return form.WaitsForSpace();
}
Until StateIs(GameState state) {
    return [state](const TForm1& form, const TestHost&) { return form.State == state; };
}
Until ScreenIs(int mode) {
    return [mode](const TForm1& form, const TestHost&) { return form.ScreenMode == mode; };
}
Until Revealed(int items) {
    return [items](const TForm1& form, const TestHost&) {
        // Ties the ordering round's solution screen (mode 5) to how many items it has revealed.
        return form.WaitsForSpace() && form.ScreenMode == 5 && form.Revealed == items;
    };
}

// One level played to its prize screen, its answer chosen and confirmed by button or key.
void AddLevel(std::vector<Step>& steps, int level, bool correctly, Via via) {
    // Each level adds six steps, and only the shown, chosen and marked steps make a move; the
    // others wait for the game.
    const std::string n = std::to_string(level);
    steps.push_back({"question " + n + " picked",
                     {},
                     via,
                     WaitingForSpace,
                     QStringLiteral("Szakasz: kérdés kiválasztva")});
    steps.push_back({"question " + n + " shown", Move(HostMove::Space), via,
                     [](const TForm1& f, const TestHost&) { return f.AnswersEnabled; },
                     QStringLiteral("Szakasz: a válaszok a képernyőn")});
    steps.push_back({"answer " + n + " chosen",
                     correctly ? Correct() : Wrong(),
                     via,
                     {},
                     QStringLiteral("Szakasz: Megjelöljük?")});
    steps.push_back({"answer " + n + " marked",
                     Move(HostMove::Yes),
                     via,
                     {},
                     QStringLiteral("Szakasz: megjelölve")});
    steps.push_back({"verdict " + n,
                     {},
                     via,
                     StateIs(GameState::Ertekel),
                     correctly ? QStringLiteral("Szakasz: értékelés – jó válasz")
                               : QStringLiteral("Szakasz: értékelés – rossz válasz")});
    steps.push_back({"prize " + n, {}, via, ScreenIs(2), QStringLiteral("Szakasz: nyeremény")});
}

// A whole evening: the ordering round, a game with every lifeline, a change of mind, right
// answers to level 7 and a wrong one at 8, then a game abandoned with Esc, and "Kilépés".
std::vector<Step> WholeEvening() {
    std::vector<Step> s;
    // Each step's phase text must begin the console's phase field once the step is done.
    s.push_back({"menu", {}, Via::Button, OnMenu, QStringLiteral("Szakasz: menü")});
    s.push_back({"ordering picked", Move(HostMove::Ordering), Via::Key, WaitingForSpace,
                 QStringLiteral("Szakasz: sorkérdés – kiválasztva")});
    s.push_back({"ordering question shown", Move(HostMove::Space), Via::Button, WaitingForSpace,
                 QStringLiteral("Szakasz: sorkérdés – a kérdés a képernyőn")});
    s.push_back({"ordering items shown", Move(HostMove::Space), Via::Key, WaitingForSpace,
                 QStringLiteral("Szakasz: sorkérdés – a válaszok a képernyőn")});
    s.push_back({"ordering thinking time",
                 {},
                 Via::Key,
                 StateIs(GameState::Sorba2),
                 QStringLiteral("Szakasz: sorkérdés – gondolkodási idő")});
    s.push_back({"ordering solution", Move(HostMove::Space), Via::Button, Revealed(0),
                 QStringLiteral("Szakasz: sorkérdés – a helyes sorrend (0/4)")});
    // Odd items are revealed by key and even items by button, so both paths are covered.
    for (int k = 1; k <= 4; ++k)
        s.push_back({"ordering item " + std::to_string(k), Move(HostMove::Space),
                     k % 2 ? Via::Key : Via::Button, Revealed(k),
                     QStringLiteral("Szakasz: sorkérdés – a helyes sorrend (%1/4)").arg(k)});
    s.push_back({"menu after the ordering round", Move(HostMove::Space), Via::Key, OnMenu,
                 QStringLiteral("Szakasz: menü")});

    s.push_back({"new game",
                 Move(HostMove::NewGame),
                 Via::Button,
                 {},
                 QStringLiteral("Szakasz: kérdés kiválasztva")});
    // Level 1 with the computer, level 2 with the telephone and a change of mind, level 3
    // with the audience.
    s.push_back({"question 1 picked",
                 {},
                 Via::Button,
                 WaitingForSpace,
                 QStringLiteral("Szakasz: kérdés kiválasztva")});
    s.push_back({"question 1 shown", Move(HostMove::Space), Via::Key,
                 [](const TForm1& f, const TestHost&) { return f.AnswersEnabled; },
                 QStringLiteral("Szakasz: a válaszok a képernyőn")});
    s.push_back({"computer",
                 Move(HostMove::Computer),
                 Via::Key,
                 {},
                 QStringLiteral("Szakasz: segítség: Számítógép")});
    s.push_back({"computer done",
                 {},
                 Via::Key,
                 StateIs(GameState::Jatek),
                 QStringLiteral("Szakasz: a válaszok a képernyőn")});
    s.push_back(
        {"answer 1 chosen", Correct(), Via::Button, {}, QStringLiteral("Szakasz: Megjelöljük?")});
    s.push_back({"answer 1 marked",
                 Move(HostMove::Yes),
                 Via::Button,
                 {},
                 QStringLiteral("Szakasz: megjelölve")});
    s.push_back({"verdict 1",
                 {},
                 Via::Button,
                 StateIs(GameState::Ertekel),
                 QStringLiteral("Szakasz: értékelés – jó válasz")});
    s.push_back({"prize 1", {}, Via::Button, ScreenIs(2), QStringLiteral("Szakasz: nyeremény")});

    s.push_back({"question 2 picked",
                 {},
                 Via::Button,
                 WaitingForSpace,
                 QStringLiteral("Szakasz: kérdés kiválasztva")});
    s.push_back({"question 2 shown", Move(HostMove::Space), Via::Button,
                 [](const TForm1& f, const TestHost&) { return f.AnswersEnabled; },
                 QStringLiteral("Szakasz: a válaszok a képernyőn")});
    s.push_back({"telephone",
                 Move(HostMove::Phone),
                 Via::Button,
                 {},
                 QStringLiteral("Szakasz: segítség: Telefon")});
    s.push_back({"telephone's tip",
                 {},
                 Via::Button,
                 [](const TForm1& f, const TestHost&) {
                     return f.State == GameState::Jatek && f.PhoneShown;
                 },
                 QStringLiteral("Szakasz: a válaszok a képernyőn")});
    s.push_back(
        {"wrong answer offered", Wrong(), Via::Key, {}, QStringLiteral("Szakasz: Megjelöljük?")});
    s.push_back({"change of mind",
                 Move(HostMove::No),
                 Via::Key,
                 {},
                 QStringLiteral("Szakasz: a válaszok a képernyőn")});
    s.push_back(
        {"answer 2 chosen", Correct(), Via::Key, {}, QStringLiteral("Szakasz: Megjelöljük?")});
    s.push_back({"answer 2 marked",
                 Move(HostMove::Yes),
                 Via::Key,
                 {},
                 QStringLiteral("Szakasz: megjelölve")});
    s.push_back({"verdict 2",
                 {},
                 Via::Key,
                 StateIs(GameState::Ertekel),
                 QStringLiteral("Szakasz: értékelés – jó válasz")});
    s.push_back({"prize 2", {}, Via::Key, ScreenIs(2), QStringLiteral("Szakasz: nyeremény")});

    s.push_back({"question 3 picked",
                 {},
                 Via::Key,
                 WaitingForSpace,
                 QStringLiteral("Szakasz: kérdés kiválasztva")});
    s.push_back({"question 3 shown", Move(HostMove::Space), Via::Key,
                 [](const TForm1& f, const TestHost&) { return f.AnswersEnabled; },
                 QStringLiteral("Szakasz: a válaszok a képernyőn")});
    s.push_back({"audience",
                 Move(HostMove::Audience),
                 Via::Key,
                 {},
                 QStringLiteral("Szakasz: segítség: Közönség")});
    s.push_back({"audience's votes",
                 {},
                 Via::Key,
                 StateIs(GameState::Jatek),
                 QStringLiteral("Szakasz: a válaszok a képernyőn")});
    s.push_back(
        {"answer 3 chosen", Correct(), Via::Button, {}, QStringLiteral("Szakasz: Megjelöljük?")});
    s.push_back({"answer 3 marked",
                 Move(HostMove::Yes),
                 Via::Key,
                 {},
                 QStringLiteral("Szakasz: megjelölve")});
    s.push_back({"verdict 3",
                 {},
                 Via::Key,
                 StateIs(GameState::Ertekel),
                 QStringLiteral("Szakasz: értékelés – jó válasz")});
    s.push_back({"prize 3", {}, Via::Key, ScreenIs(2), QStringLiteral("Szakasz: nyeremény")});

    // Levels 4 to 7 alternate the same way: odd levels by key, even levels by button.
    for (int level = 4; level <= 7; ++level)
        AddLevel(s, level, true, level % 2 ? Via::Key : Via::Button);
    AddLevel(s, 8, false, Via::Button);
    // The check is attached to the last step AddLevel pushed, the prize screen of level 8.
    s.back().check = [](const HostConsole& console, const TForm1& form) {
        // Level 8 lost: the player falls back to level 5 and takes its prize home.
        EXPECT_TRUE(Field(console, QStringLiteral("takeHome")).contains(form.Prizes[5]));
        EXPECT_TRUE(Field(console, QStringLiteral("takeHome")).contains(QStringLiteral("vége")));
    };
    s.push_back({"menu after the game", {}, Via::Button, OnMenu, QStringLiteral("Szakasz: menü")});

    s.push_back({"second game", Move(HostMove::NewGame), Via::Key, WaitingForSpace,
                 QStringLiteral("Szakasz: kérdés kiválasztva")});
    s.push_back({"its first question", Move(HostMove::Space), Via::Button,
                 [](const TForm1& f, const TestHost&) { return f.AnswersEnabled; },
                 QStringLiteral("Szakasz: a válaszok a képernyőn")});
    // Escape during the second game's first question must end on the menu.
    s.push_back(
        {"abandoned", Move(HostMove::Escape), Via::Key, OnMenu, QStringLiteral("Szakasz: menü")});
    s.push_back(
        {"farewell", Move(HostMove::Quit), Via::Button, {}, QStringLiteral("Szakasz: búcsú")});
    s.push_back({"closed",
                 {},
                 Via::Button,
                 [](const TForm1&, const TestHost& host) { return host.WindowClosed(); },
                 QStringLiteral("Szakasz: búcsú")});
    return s;
}

// One step's record: its frame, its screen-reader elements, its game fields and every sound played
// so far.
struct Snapshot {
    std::string what;
    QImage screen;
    QString elements;
    QString fields;
    std::vector<QString> sounds;
};

// Plays the evening, from the console (its buttons and keys) or from the players' keys.
std::vector<Snapshot> PlayEvening(bool fromConsole) {
    GameFixture game;
    // Both evenings use the same seed, so the game's own random picks match step for step.
    game.Start(FullFile(), 20261213);
    std::unique_ptr<HostConsole> console;
    if (fromConsole) {
        console = std::make_unique<HostConsole>(*game.form, game.host);
        // The console's clock reads the scripted host's time, so its text depends only on the
        // script.
        console->SetClock([&game] { return game.host.Now(); });
    }
    std::vector<Snapshot> shots;
    TestHost& host = game.host;
    for (const Step& step : WholeEvening()) {
        // Moves are queued and run later by host.Run(). The step is captured by copy because the
        // steps vector lives only during the loop.
        if (step.move)
            host.Then([&, step] {
                // The move is picked when the action runs, so Correct and Wrong see the question
                // on screen by then.
                const HostMove move = step.move(*game.form);
                if (!console) {
                    game.form->PlayerKeyDown(PlayersKey(move));
                } else if (step.via == Via::Key) {
                    TypeOnConsole(*console, move);
                } else {
                    QPushButton* button = console->Button(move);
                    // A click on a disabled button would do nothing, so a button that is off fails
                    // the step before the click.
                    EXPECT_TRUE(button->isEnabled()) << step.what << ": the move's button is off";
                    button->click();
                }
            });
        // The wait is queued after the move, so the snapshot below is taken only once the game has
        // reached the step's condition.
        if (step.until) host.AdvanceUntil([&, step] { return step.until(*game.form, game.host); });
        host.Then([&, step] {
            SCOPED_TRACE(step.what);
            // The frame is copied, since the host keeps drawing into its own image afterwards.
            shots.push_back({step.what, host.Frame().copy(), Elements(host.PaintedElements()),
                             GameFields(*game.form, host), host.player.played});
            ExpectRoomCannotSeeTheAnswer(game);
            if (!console) return;
            EXPECT_TRUE(Field(*console, QStringLiteral("phase")).startsWith(step.phase))
                << Field(*console, QStringLiteral("phase")).toStdString();
            // A new size would repaint the players' screen, a picked question with it.
            EXPECT_EQ(console->findChild<QComboBox*>(QStringLiteral("playersScreen"))->isEnabled(),
                      !step.phase.contains(QStringLiteral("kiválasztva")));
            ExpectConsoleShowsTheGame(*console, *game.form);
            if (step.check) step.check(*console, *game.form);
        });
    }
    // Everything queued above runs here, in order.
    host.Run();
    // A stuck host means some step's condition was never met.
    EXPECT_FALSE(host.Stuck());
    EXPECT_TRUE(host.WindowClosed());
    return shots;
}

}  // namespace

// Catches a console that stops following the game (a change it is not told of, a field
// left stale or wired to the wrong answer, a wrong correct answer or take-home prize), a
// console move that differs from the players' key, and a console that changes anything the
// players see or that the screen readers read out.
TEST(ConsoleEvening, DrivenFromTheConsoleAloneTheRoomSeesTheSameGame) {
    // The evening is played with the console, then again with only the players' keys, and the two
    // must match step by step.
    const std::vector<Snapshot> withConsole = PlayEvening(true);
    const std::vector<Snapshot> withoutConsole = PlayEvening(false);
    // Each step yields one snapshot, so a missing or extra snapshot means a step was skipped or
    // repeated.
    ASSERT_EQ(withConsole.size(), WholeEvening().size());
    ASSERT_EQ(withConsole.size(), withoutConsole.size());
    for (size_t i = 0; i < withConsole.size(); ++i) {
        SCOPED_TRACE(withConsole[i].what);
        EXPECT_EQ(withConsole[i].fields, withoutConsole[i].fields);
        EXPECT_EQ(withConsole[i].elements, withoutConsole[i].elements);
        EXPECT_EQ(withConsole[i].sounds, withoutConsole[i].sounds);
        // QImage's == compares every pixel, so one stray pixel on the players' screen fails the
        // step.
        EXPECT_TRUE(withConsole[i].screen == withoutConsole[i].screen)
            << "the players' screen differs with the console";
    }
}

namespace {

// --- each console move against the players' key

using Setup = std::function<void(GameFixture&, GameScript&)>;

void AtMenu(GameFixture&, GameScript& script) {
    // Each setup only queues actions on the script or host; they run later inside Play's
    // host.Run().
    script.UntilMenu();
}
void AtTitle(GameFixture&, GameScript&) {}
void AtMenuWithoutQuestions(GameFixture& game, GameScript& script) {
    // Marking every question as asked leaves the menu with nothing to pick, while NewGame and
    // Ordering are still expected to change something.
    script.UntilMenu().Then([&game] {
        for (auto& table : game.form->QuestionTables)
            for (TKerdes& question : table) question.Asked = true;
    });
}
void QuestionPicked(GameFixture& game, GameScript& script) {
    script.UntilMenu();
    game.host.Click(game.NewGame());
    script.UntilWaitingForSpace();
}
void AtQuestion(GameFixture&, GameScript& script) {
    script.UntilMenu().NewGame();
}
void AfterComputer(GameFixture& game, GameScript& script) {
    script.UntilMenu().NewGame();
    game.host.Click(game.Lifeline(0));
    game.host.AdvanceUntil([&game] { return game.form->State == GameState::Jatek; });
}
void DuringTelephone(GameFixture& game, GameScript& script) {
    script.UntilMenu().NewGame();
    // 400 ms leaves the telephone lifeline still under way when the move is made.
    game.host.Click(game.Lifeline(1)).Advance(400);
}
void AtConfirmation(GameFixture& game, GameScript& script) {
    script.UntilMenu().NewGame();
    game.host.Click(game.Answer(2));
}
void WhileMarked(GameFixture& game, GameScript& script) {
    AtConfirmation(game, script);
    game.host.Click(game.Yes()).Advance(400);
}
void AtPrize(GameFixture&, GameScript& script) {
    script.UntilMenu().NewGame().Answer(true).UntilPrizeScreen();
}
void OrderingPicked(GameFixture& game, GameScript& script) {
    script.UntilMenu();
    game.host.Click(game.Ordering());
    script.UntilWaitingForSpace();
}

struct MoveCase {
    const char* name;
    Setup setup;
    HostMove move;
    bool changes;  // false: the players' key does nothing here, and the button is off
};

enum class By { ConsoleButton, ConsoleKey, PlayersKey, Nothing };

struct Outcome {
    QString fields;
    std::vector<QString> sounds;
    QImage screen;
    bool buttonOn = false;
};

// Each way gets a fresh game and its own console, so the console is present in all four ways and
// cannot account for a difference.
Outcome Play(const MoveCase& c, By by) {
    GameFixture game;
    GameScript script(game);
    game.Start(FullFile());
    HostConsole console(*game.form, game.host);
    c.setup(game, script);
    Outcome outcome;
    game.host.Then([&] {
        // The button's state is read before the move, as the host would see it at that moment.
        outcome.buttonOn = console.Button(c.move)->isEnabled();
        switch (by) {
            case By::ConsoleButton:
                console.Button(c.move)->click();
                break;
            case By::ConsoleKey:
                TypeOnConsole(console, c.move);
                break;
            case By::PlayersKey:
                game.form->PlayerKeyDown(PlayersKey(c.move));
                break;
            case By::Nothing:
                break;
        }
    });
    game.host.Then([&] {
        outcome.fields = GameFields(*game.form, game.host);
        outcome.sounds = game.host.player.played;
        outcome.screen = game.host.Frame().copy();
        game.host.CloseWindow();  // ends a wait for Space the move may have started
    });
    game.host.Run();
    return outcome;
}

class ConsoleMoveLikePlayersKey : public ::testing::TestWithParam<MoveCase> {};

}  // namespace

// Catches a console button or key wired to another move than the players' key, one that
// skips a check the players' key makes or acts where it does nothing, and a button left on
// where the game takes no such move (or off where it does).
TEST_P(ConsoleMoveLikePlayersKey, SameFieldsSoundsAndScreen) {
    // The same case is played four times: by the players' key, the console's button, the console's
    // key, and with no move at all.
    const MoveCase& c = GetParam();
    const Outcome players = Play(c, By::PlayersKey);
    const Outcome button = Play(c, By::ConsoleButton);
    const Outcome key = Play(c, By::ConsoleKey);
    const Outcome untouched = Play(c, By::Nothing);
    EXPECT_EQ(button.fields, players.fields);
    EXPECT_EQ(button.sounds, players.sounds);
    EXPECT_TRUE(button.screen == players.screen)
        << "the screens after the button and the key differ";
    EXPECT_EQ(key.fields, players.fields);
    EXPECT_EQ(key.sounds, players.sounds);
    EXPECT_TRUE(key.screen == players.screen) << "the console's key and the players' key differ";
    // A case counts as changing something when the players' key alters the fields, sounds or
    // screen compared with making no move.
    EXPECT_EQ(players.fields != untouched.fields || players.sounds != untouched.sounds ||
                  !(players.screen == untouched.screen),
              c.changes);
    // The button must be on exactly where the players' key changes something.
    EXPECT_EQ(button.buttonOn, c.changes);
}

// Cases on the menu and on the title screen, where only the menu's moves do anything.
INSTANTIATE_TEST_SUITE_P(
    Menu, ConsoleMoveLikePlayersKey,
    ::testing::Values(
        MoveCase{"Ordering", AtMenu, HostMove::Ordering, true},
        MoveCase{"NewGame", AtMenu, HostMove::NewGame, true},
        MoveCase{"Quit", AtMenu, HostMove::Quit, true},
        MoveCase{"Answer", AtMenu, HostMove::AnswerA, false},
        MoveCase{"Lifeline", AtMenu, HostMove::Computer, false},
        MoveCase{"Space", AtMenu, HostMove::Space, false},
        MoveCase{"Escape", AtMenu, HostMove::Escape, false},
        MoveCase{"Yes", AtMenu, HostMove::Yes, false},
        MoveCase{"NoQuestionsLeftNewGame", AtMenuWithoutQuestions, HostMove::NewGame, true},
        MoveCase{"NoQuestionsLeftOrdering", AtMenuWithoutQuestions, HostMove::Ordering, true},
        MoveCase{"TitleNewGame", AtTitle, HostMove::NewGame, false},
        MoveCase{"TitleQuit", AtTitle, HostMove::Quit, false},
        MoveCase{"TitleSpace", AtTitle, HostMove::Space, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Cases from a question just picked up to the answers on screen, including lifelines already used
// or still under way.
INSTANTIATE_TEST_SUITE_P(
    Question, ConsoleMoveLikePlayersKey,
    ::testing::Values(MoveCase{"PickedSpace", QuestionPicked, HostMove::Space, true},
                      MoveCase{"PickedAnswer", QuestionPicked, HostMove::AnswerA, false},
                      MoveCase{"PickedPhone", QuestionPicked, HostMove::Phone, false},
                      MoveCase{"PickedEscape", QuestionPicked, HostMove::Escape, false},
                      MoveCase{"A", AtQuestion, HostMove::AnswerA, true},
                      MoveCase{"B", AtQuestion, HostMove::AnswerB, true},
                      MoveCase{"C", AtQuestion, HostMove::AnswerC, true},
                      MoveCase{"D", AtQuestion, HostMove::AnswerD, true},
                      MoveCase{"Computer", AtQuestion, HostMove::Computer, true},
                      MoveCase{"Phone", AtQuestion, HostMove::Phone, true},
                      MoveCase{"Audience", AtQuestion, HostMove::Audience, true},
                      MoveCase{"Escape", AtQuestion, HostMove::Escape, true},
                      MoveCase{"Space", AtQuestion, HostMove::Space, false},
                      MoveCase{"Yes", AtQuestion, HostMove::Yes, false},
                      MoveCase{"NewGame", AtQuestion, HostMove::NewGame, false},
                      MoveCase{"ComputerUsed", AfterComputer, HostMove::Computer, false},
                      MoveCase{"AudienceAfterComputer", AfterComputer, HostMove::Audience, true},
                      MoveCase{"PhoneDuringTelephone", DuringTelephone, HostMove::Phone, false},
                      MoveCase{"AnswerDuringTelephone", DuringTelephone, HostMove::AnswerC, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Cases at the confirmation, while marked, on the prize screen and during the ordering round.
INSTANTIATE_TEST_SUITE_P(
    Elsewhere, ConsoleMoveLikePlayersKey,
    ::testing::Values(MoveCase{"ConfirmationYes", AtConfirmation, HostMove::Yes, true},
                      MoveCase{"ConfirmationNo", AtConfirmation, HostMove::No, true},
                      MoveCase{"ConfirmationAnswer", AtConfirmation, HostMove::AnswerA, false},
                      MoveCase{"ConfirmationAudience", AtConfirmation, HostMove::Audience, false},
                      MoveCase{"ConfirmationEscape", AtConfirmation, HostMove::Escape, true},
                      MoveCase{"MarkedAnswer", WhileMarked, HostMove::AnswerA, true},
                      MoveCase{"MarkedEscape", WhileMarked, HostMove::Escape, true},
                      MoveCase{"PrizeAnswer", AtPrize, HostMove::AnswerA, false},
                      MoveCase{"PrizeSpace", AtPrize, HostMove::Space, false},
                      MoveCase{"PrizeEscape", AtPrize, HostMove::Escape, false},
                      MoveCase{"OrderingSpace", OrderingPicked, HostMove::Space, true},
                      MoveCase{"OrderingAgain", OrderingPicked, HostMove::Ordering, false},
                      MoveCase{"OrderingAnswer", OrderingPicked, HostMove::AnswerA, false}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Every text the console's accessible tree holds: names, descriptions and values.
void CollectTexts(QAccessibleInterface* node, QStringList& out, int depth = 0) {
    // The depth limit stops the walk on a runaway or cyclic accessible tree.
    if (!node || depth > 20) return;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        if (const QString text = node->text(t); !text.isEmpty()) out << text;
    for (int i = 0; i < node->childCount(); ++i) CollectTexts(node->child(i), out, depth + 1);
}

QStringList ConsoleTree(HostConsole& console) {
    QStringList texts;
    // The walk starts from the console itself, so it covers exactly what a screen reader can find
    // in this window.
    CollectTexts(QAccessible::queryAccessibleInterface(&console), texts);
    return texts;
}

}  // namespace

// Catches the correct answer missing from what a screen reader finds in the console, or
// reaching what the players' screen hands to the screen readers before its verdict.
TEST(ConsoleAccessibility, TheCorrectAnswerIsInTheConsolesTreeOnly) {
    GameFixture game;
    GameScript script(game);
    game.Start(FullFile());
    HostConsole console(*game.form, game.host);
    // The console must always hold the correct answer and the question text. The players' screen
    // must hold the question only after Space.
    const auto check = [&](const char* when, bool roomSeesQuestion) {
        SCOPED_TRACE(when);
        const TForm1& form = *game.form;
        const QString correct = QStringLiteral("Helyes válasz: ") + Letter(form.CorrectPos) +
                                QStringLiteral(": ") + form.ShownAnswers[size_t(form.CorrectPos)];
        const QStringList tree = ConsoleTree(console);
        EXPECT_TRUE(tree.contains(correct)) << tree.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(tree.contains(form.ShownLine1));
        const std::vector<ScreenElement>& room = game.host.PaintedElements();
        EXPECT_EQ(std::any_of(room.begin(), room.end(),
                              [&](const ScreenElement& e) { return e.name == form.ShownLine1; }),
                  roomSeesQuestion);
        ExpectRoomCannotSeeTheAnswer(game);
    };
    script.UntilMenu();
    game.host.Click(game.NewGame());
    // Before Space, the question is in the console's tree but not yet among the elements painted
    // for the room.
    script.UntilWaitingForSpace().Then([&] { check("picked, before Space", false); });
    script.Space().Then([&] { check("answers shown", true); });
    game.host.Click(game.Answer(1)).Then([&] { check("confirmation", true); });
    game.host.Click(game.Yes()).Advance(400).Then([&] { check("marked", true); });
    // Closing the window ends the script once the last check has run.
    game.host.Then([&] { game.host.CloseWindow(); });
    game.host.Run();
}

// Catches a control a screen reader cannot name, a button whose name does not carry its key,
// and fields missing from the tab order.
TEST(ConsoleAccessibility, EveryControlIsNamedAndEveryFieldReachable) {
    GameFixture game;
    game.Start(FullFile());
    HostConsole console(*game.form, game.host);
    for (HostMove move : kHostMoves) {
        QPushButton* button = console.Button(move);
        ASSERT_NE(button, nullptr);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button);
        // The key comes from the view's own move state, so button and view cannot disagree on it.
        const QString key = console.View().Move(move).key;
        EXPECT_TRUE(a->text(QAccessible::Name).startsWith(key + QLatin1Char(':')))
            << a->text(QAccessible::Name).toStdString();
        EXPECT_TRUE(button->text().startsWith(key)) << button->text().toStdString();
    }
    for (QLabel* label : console.findChildren<QLabel*>()) {
        // Only named labels are console fields; the unnamed screen label is a buddy that Tab
        // skips.
        if (label->objectName().isEmpty()) continue;
        EXPECT_EQ(label->focusPolicy() & Qt::TabFocus, Qt::TabFocus)
            << label->objectName().toStdString() << " is not reached with Tab";
    }
    const auto* ladder = console.findChild<QListWidget*>(QStringLiteral("ladder"));
    ASSERT_NE(ladder, nullptr);
    // The ladder is a list, not a label, so its accessible name is checked on its own.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(const_cast<QListWidget*>(ladder))
                     ->text(QAccessible::Name)
                     .isEmpty());
}

// Catches a clock that starts before the room sees the question, runs on after its verdict,
// or keeps the last question's time for the next one.
TEST(ConsoleClock, CountsFromTheQuestionOnScreenToItsVerdict) {
    GameFixture game;
    GameScript script(game);
    game.Start(FullFile());
    HostConsole console(*game.form, game.host);
    // Tying the clock to the scripted host's time makes the expected texts exact to the second.
    console.SetClock([&game] { return game.host.Now(); });
    TestHost& host = game.host;
    qint64 shownAt = 0;
    qint64 verdictAt = 0;
    const auto clock = [&] { return Field(console, QStringLiteral("clock")); };
    script.UntilMenu();
    host.Click(game.NewGame());
    // While the question is picked but not shown, the clock shows a dash.
    script.UntilWaitingForSpace().Then([&] { EXPECT_EQ(clock(), QStringLiteral("Idő: –")); });
    host.Advance(5000);  // the host reads the question out before showing it
    script.Space().Then([&] {
        shownAt = host.Now();
        EXPECT_EQ(clock(), QStringLiteral("Idő: 0:00"));
    });
    // 72000 ms after the question is shown, the clock reads 1:12.
    host.Advance(72000).ClickAt([&] { return game.Answer(game.form->CorrectPos); }).Then([&] {
        EXPECT_EQ(clock(), QStringLiteral("Idő: 1:12"));
    });
    host.Click(game.Yes());
    host.AdvanceUntil([&] { return game.form->State == GameState::Ertekel; }).Then([&] {
        verdictAt = host.Now();
    });
    script.UntilPrizeScreen().Then([&] {
        // The final time is the whole seconds from showing to verdict, with the seconds padded to
        // two digits.
        const qint64 seconds = (verdictAt - shownAt) / 1000;
        EXPECT_GT(verdictAt, shownAt + 72000);
        EXPECT_EQ(clock(), QStringLiteral("Idő: %1:%2")
                               .arg(seconds / 60)
                               .arg(seconds % 60, 2, 10, QLatin1Char('0')));
    });
    host.AdvanceUntil([&] { return game.form->WaitsForSpace(); }).Then([&] {
        EXPECT_EQ(game.form->Level, 2);
        // At the next question, before it is shown, the clock is back to a dash instead of keeping
        // the last time.
        EXPECT_EQ(clock(), QStringLiteral("Idő: –"));
    });
    script.Space().Then([&] {
        // The new question's clock starts again from 0:00.
        EXPECT_EQ(clock(), QStringLiteral("Idő: 0:00"));
        host.CloseWindow();
    });
    host.Run();
    EXPECT_FALSE(host.Stuck());
}
