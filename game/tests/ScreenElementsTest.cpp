// The screen told element by element, as screen readers get it: what each screen says,
// that a button's box and its press do what a click there does, and what the player is
// told when the screen changes.
#include <gtest/gtest.h>

#include "game/form/ScreenElements.h"
#include "game/tests/GameScript.h"

namespace {

// Every game in this file starts from these bytes: fifteen levels with the standard prizes. The
// expected prize texts below rest on them: level 5 reads "100 000 Ft" and level 15 reads "40 000
// 000 Ft".
QByteArray FullFile() {
    return QuestionFileBuilder(15).Prizes(StandardPrizes()).Ordering(2).Questions(3).Bytes();
}

// One element as a line: its name, what it is, and its states.
QString Line(const ScreenElement& e) {
    // The parts are added in a fixed order: name, description in brackets, the button, unavailable
    // and selected tags, then the words told. A used lifeline therefore reads "Számítógép
    // (elhasználva) [button] [unavailable]", and a changed tag order would break every expected
    // line.
    QString line = e.name;
    if (!e.description.isEmpty()) line += QStringLiteral(" (") + e.description + QLatin1Char(')');
    if (e.kind == ScreenElement::Kind::Button) line += QStringLiteral(" [button]");
    if (!e.enabled) line += QStringLiteral(" [unavailable]");
    if (e.selected) line += QStringLiteral(" [selected]");
    // The words told when it comes: "{told}" when they are the name, else the words.
    if (e.said == e.name)
        line += QStringLiteral(" {told}");
    else if (!e.said.isEmpty())
        line += QStringLiteral(" {") + e.said + QLatin1Char('}');
    // An element whose said text is empty ends with no braces at all. Such an element is listed on
    // screen but not read out when it appears.
    return line;
}

// The element order is kept, so the expected lists below check the reading order as well as the
// contents.
QStringList Lines(const std::vector<ScreenElement>& elements) {
    QStringList lines;
    for (const ScreenElement& e : elements) lines << Line(e);
    return lines;
}

// A question on screen, set in the fields the paint reads.
void ShowQuestion(TForm1& form, int mode) {
    // These fields are set by hand rather than by playing, so each case fully controls what the
    // paint sees.
    form.ShownLine1 = QStringLiteral("Mi a fővárosa Magyarországnak?");
    form.ShownLine2 = QStringLiteral("Második sor");
    // Index 0 is left empty because answers are counted 1 to 4 for boxes A to D. With CorrectPos
    // 2, "B: Budapest" is the right answer in every verdict below, and Level 5 gives "5. kérdés:
    // 100 000 Ft".
    form.ShownAnswers = {QString(), "Pécs", "Budapest", "Győr", "Eger"};
    form.CorrectPos = 2;
    form.Revealed = 4;
    form.Level = 5;
    form.ComputerAvailable = form.PhoneAvailable = form.AudienceAvailable = true;
    form.AnswersEnabled = true;
    form.State = GameState::Jatek;
    form.ScreenMode = mode;
}

// The set function runs after Start and overwrites whatever the start left. The lines field lists
// the expected elements, in order, as Line formats them.
struct ScreenCase {
    const char* name;
    std::function<void(TForm1&)> set;
    std::vector<const char*> lines;
};

class ScreenText : public ::testing::TestWithParam<ScreenCase> {};

}  // namespace

// Catches a screen that tells a screen reader less or other than it shows: a missing
// element, a wrong name, a removed answer read out, a used lifeline or a closed answer
// offered as pressable, the wrong element read out unasked.
TEST_P(ScreenText, TellsWhatTheScreenShows) {
    // A fresh fixture per case keeps one screen's fields from leaking into the next.
    const ScreenCase& c = GetParam();
    GameFixture game;
    game.Start(FullFile());
    c.set(*game.form);
    QStringList want;
    for (const char* line : c.lines) want << QString::fromUtf8(line);
    // Both sides are joined into one text, so a failure prints the whole screen next to the
    // expected one instead of only the first differing element.
    EXPECT_EQ(Lines(game.form->ScreenElements()).join(QLatin1Char('\n')),
              want.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenText,
    ::testing::Values(
        ScreenCase{"Title",
                   [](TForm1& f) { f.ScreenMode = -1; },
                   {"Vagyonka - a magyar vetélkedőjáték  ·  © 2026 a Vagyonka csapata {told}"}},
        ScreenCase{"Menu",
                   [](TForm1& f) { f.ScreenMode = 0; },
                   {"Sorkérdés [button] {Sorkérdés: S}",
                    "Új játék [button] {Új játék: U vagy Enter}", "Kilépés [button] {Kilépés: K}",
                    "S Sorkérdés · U/Enter Új játék · K Kilépés · A–D/1–4 válasz · F1 F2 F3 "
                    "segítség · I/Enter Igen · N Nem · Esc menü"}},
        ScreenCase{"WaitingForSpace",
                   [](TForm1& f) {
                       // Clearing the first line and disabling the answers gives the wait before
                       // Space. In that state the lifelines are listed as unavailable and only the
                       // number, the prize and the Space hint are read out.
                       ShowQuestion(f, 1);
                       f.ShownLine1.clear();
                       f.AnswersEnabled = false;
                   },
                   {"5. kérdés: 100 000 Ft {told}", "Számítógép [button] [unavailable]",
                    "Telefon [button] [unavailable]", "Közönség [button] [unavailable]",
                    "Szóköz - folytatás {told}"}},
        ScreenCase{
            "Question",
            [](TForm1& f) { ShowQuestion(f, 1); },
            {"Mi a fővárosa Magyarországnak? {told}", "Második sor {told}",
             "A: Pécs [button] {told}", "B: Budapest [button] {told}", "C: Győr [button] {told}",
             "D: Eger [button] {told}", "5. kérdés: 100 000 Ft {told}", "Számítógép [button]",
             "Telefon [button]", "Közönség [button]"}},
        ScreenCase{"AnswersNotYetShown",
                   [](TForm1& f) {
                       // With Revealed 0 no answer elements appear at all. With ShownLine2 empty
                       // the second line is dropped rather than listed blank.
                       ShowQuestion(f, 1);
                       f.Revealed = 0;
                       f.AnswersEnabled = false;
                       f.ShownLine2.clear();
                   },
                   {"Mi a fővárosa Magyarországnak? {told}", "5. kérdés: 100 000 Ft {told}",
                    "Számítógép [button] [unavailable]", "Telefon [button] [unavailable]",
                    "Közönség [button] [unavailable]"}},
        ScreenCase{
            "AfterComputerAndTelephone",
            [](TForm1& f) {
                // Removed1 3 and Removed2 1 turn C and A into unavailable "kiesett" boxes.
                // PhoneAnswer 2 both tags B as the telephone tip and adds a closing "Telefonos
                // tipp: B: Budapest" element.
                ShowQuestion(f, 1);
                f.Halved = true;
                f.Removed1 = 3;
                f.Removed2 = 1;
                f.ComputerAvailable = f.PhoneAvailable = false;
                f.PhoneShown = true;
                f.PhoneAnswer = 2;
            },
            {"Mi a fővárosa Magyarországnak? {told}", "Második sor {told}",
             "A: kiesett [button] [unavailable] {told}",
             "B: Budapest (a telefonos tipp) [button] {told}",
             "C: kiesett [button] [unavailable] {told}", "D: Eger [button] {told}",
             "5. kérdés: 100 000 Ft {told}", "Számítógép (elhasználva) [button] [unavailable]",
             "Telefon (elhasználva) [button] [unavailable]", "Közönség [button]",
             "Telefonos tipp: B: Budapest {told}"}},
        ScreenCase{
            "AudienceVoting",
            [](TForm1& f) {
                // Votes holds five entries with index 0 unused. With all of them zero the chart is
                // still listed, as A:0% to D:0%, but it carries no told words.
                ShowQuestion(f, 1);
                f.AudienceAvailable = false;
                f.ChartShown = true;
                f.Votes = {0, 0, 0, 0, 0};
            },
            {"Mi a fővárosa Magyarországnak? {told}", "Második sor {told}",
             "A: Pécs [button] {told}", "B: Budapest [button] {told}", "C: Győr [button] {told}",
             "D: Eger [button] {told}", "5. kérdés: 100 000 Ft {told}", "Számítógép [button]",
             "Telefon [button]", "Közönség (elhasználva) [button] [unavailable]",
             "Közönség: A:0% B:0% C:0% D:0%"}},
        ScreenCase{
            "AudienceVoted",
            [](TForm1& f) {
                // The same chart with votes 10, 70, 15 and 5 for A to D is now read out. Only
                // having votes separates this case from the one before.
                ShowQuestion(f, 1);
                f.AudienceAvailable = false;
                f.ChartShown = true;
                f.Votes = {0, 10, 70, 15, 5};
            },
            {"Mi a fővárosa Magyarországnak? {told}", "Második sor {told}",
             "A: Pécs [button] {told}", "B: Budapest [button] {told}", "C: Győr [button] {told}",
             "D: Eger [button] {told}", "5. kérdés: 100 000 Ft {told}", "Számítógép [button]",
             "Telefon [button]", "Közönség (elhasználva) [button] [unavailable]",
             "Közönség: A:10% B:70% C:15% D:5% {told}"}},
        ScreenCase{
            "Confirmation",
            [](TForm1& f) {
                // Mode 3 with Chosen 4 is the confirmation for "D: Eger". Every answer and
                // lifeline becomes unavailable, and only the Igen and Nem buttons stay pressable.
                ShowQuestion(f, 3);
                f.Chosen = 4;
            },
            {"Mi a fővárosa Magyarországnak? {told}", "Második sor {told}",
             "A: Pécs [button] [unavailable] {told}", "B: Budapest [button] [unavailable] {told}",
             "C: Győr [button] [unavailable] {told}", "D: Eger [button] [unavailable] {told}",
             "5. kérdés: 100 000 Ft {told}", "Számítógép [button] [unavailable]",
             "Telefon [button] [unavailable]", "Közönség [button] [unavailable]",
             "Megjelöljük? (D: Eger) {Megjelöljük? D: Eger — Igen vagy Nem}", "Igen [button]",
             "Nem [button]"}},
        ScreenCase{
            "MarkedWrongAnswerBeingEvaluated",
            [](TForm1& f) {
                // In state Ertekel with Chosen 1, box A is tagged selected and says "Megjelölve".
                // A verdict naming B is placed right after the answers, because CorrectPos is 2.
                ShowQuestion(f, 1);
                f.Chosen = 1;
                f.AnswersEnabled = false;
                f.State = GameState::Ertekel;
            },
            {"Mi a fővárosa Magyarországnak? {told}", "Második sor {told}",
             "A: Pécs [button] [unavailable] [selected] {Megjelölve: A: Pécs}",
             "B: Budapest [button] [unavailable] {told}", "C: Győr [button] [unavailable] {told}",
             "D: Eger [button] [unavailable] {told}", "Rossz válasz. A helyes: B: Budapest {told}",
             "5. kérdés: 100 000 Ft {told}", "Számítógép [button] [unavailable]",
             "Telefon [button] [unavailable]", "Közönség [button] [unavailable]"}},
        ScreenCase{"PrizeAfterAWrongAnswer",
                   [](TForm1& f) {
                       // Mode 2 is the prize screen. With Lost set, it tells the game's end along
                       // with the prize of level 5.
                       f.ScreenMode = 2;
                       f.Level = 5;
                       f.Lost = true;
                   },
                   {"100 000 Ft (a játéknak vége) {A játéknak vége. Nyeremény: 100 000 Ft}"}},
        ScreenCase{"PrizeOfAQuestion",
                   [](TForm1& f) {
                       // The same screen without Lost tells the level's prize only.
                       f.ScreenMode = 2;
                       f.Level = 5;
                   },
                   {"100 000 Ft (nyeremény) {Nyeremény: 100 000 Ft}"}},
        ScreenCase{"PrizeOfTheLastLevel",
                   [](TForm1& f) {
                       // At level 15 the prize screen tells a won game instead.
                       f.ScreenMode = 2;
                       f.Level = 15;
                   },
                   {"40 000 000 Ft (megnyerted a játékot) "
                    "{Megnyerted a játékot! Nyeremény: 40 000 000 Ft}"}},
        ScreenCase{"OrderingQuestion",
                   [](TForm1& f) {
                       // In mode 4 the ordering items are read out but are not buttons, and the
                       // Space hint comes before the question lines.
                       ShowQuestion(f, 4);
                       f.AnswersEnabled = false;
                   },
                   {"Szóköz - folytatás {told}", "Mi a fővárosa Magyarországnak? {told}",
                    "Második sor {told}", "A: Pécs {told}", "B: Budapest {told}", "C: Győr {told}",
                    "D: Eger {told}"}},
        ScreenCase{"OrderingSolutionTwoRevealed",
                   [](TForm1& f) {
                       // Mode 5 shows the solution of the ordering question at index 0. Letters[k]
                       // labels the k-th item, and with Revealed 2 only the first two items are
                       // listed: C for item 1 and A for item 2.
                       f.ScreenMode = 5;
                       f.QuestionIndex = 0;
                       f.Letters = {QChar(), u'C', u'A', u'D', u'B'};
                       f.Revealed = 2;
                   },
                   {"Szóköz - folytatás {A helyes sorrend. Szóköz - folytatás}",
                    "C: Elem 1/1 {told}", "A: Elem 1/2 {told}"}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A state of a game played to it, for the presses of its buttons.
struct PlayedState {
    // The reach function plays a fresh game from its start up to the named state, using the
    // fixture's clicks and the script's steps.
    const char* name;
    std::function<void(GameFixture&, GameScript&)> reach;
};

// This is a snapshot of everything a press might change: state, screen mode, choice, lifeline
// flags, whether the host waits, and all messages. The three lifeline flags run together with no
// spaces between them.
QString Fields(const TForm1& form, const TestHost& host) {
    return QStringLiteral("%1 %2 %3 %4 %5%6%7 %8 [%9]")
        .arg(StateName(form.State))
        .arg(form.ScreenMode)
        .arg(form.Chosen)
        .arg(form.Halved)
        .arg(form.ComputerAvailable)
        .arg(form.PhoneAvailable)
        .arg(form.AudienceAvailable)
        .arg(host.Waiting())
        .arg(QStringList(host.messages.begin(), host.messages.end()).join(QLatin1Char('|')));
}

class ElementPress : public ::testing::TestWithParam<PlayedState> {};

}  // namespace

// Catches a screen reader's press that does other than a click on the element's box, a
// box that is not the box the clicks are tested against, and a button offered as
// available that does nothing (or the other way round).
TEST_P(ElementPress, PressDoesWhatAClickOnItsBoxDoes) {
    // Every button of the state is tried three ways, and each way is played in a new game reached
    // the same way. This lets the results be compared as snapshots.
    const PlayedState& state = GetParam();
    // How the state's buttons are pressed: by their press, by a click on the middle of
    // their box, or not at all.
    const auto play = [&](int button, int how, ScreenElement* seen, int* buttons) {
        // A new fixture per play keeps an earlier press from changing what the next one starts
        // from.
        GameFixture game;
        GameScript script(game);
        game.Start(FullFile());
        state.reach(game, script);
        QString fields;
        // Buttons are numbered in ScreenElements order. The count is written back even when the
        // index is past the end, so the caller learns how many buttons there are.
        game.host.Then([&] {
            std::vector<ScreenElement> list;
            for (const ScreenElement& e : game.form->ScreenElements())
                if (e.kind == ScreenElement::Kind::Button) list.push_back(e);
            *buttons = int(list.size());
            if (button >= int(list.size())) return;
            *seen = list[size_t(button)];
            // A value of 0 presses the element's target, 1 clicks the centre of its box, and any
            // other value does nothing. The "nothing" run gives the baseline for the availability
            // check.
            if (how == 0) game.form->Press(seen->target);
            if (how == 1)
                game.form->FormMouseDown(seen->rect.center().x(), seen->rect.center().y());
        });
        // The snapshot is taken one step after the press, so the press's own handling has run.
        // Closing the window then lets Run return.
        game.host.Then([&] {
            fields = Fields(*game.form, game.host);
            game.host.CloseWindow();
        });
        game.host.Run();
        return fields;
    };
    // The count starts at 1 so the loop runs at least once. The first play of each index then
    // replaces it with the real number of buttons.
    int buttons = 1;
    for (int b = 0; b < buttons; ++b) {
        ScreenElement element;
        const QString pressed = play(b, 0, &element, &buttons);
        // A state without buttons ends the loop here, and the final expectation reports it.
        if (buttons == 0) break;
        SCOPED_TRACE(element.name.toStdString());
        ScreenElement ignored;
        int count = 0;
        // A press and a click on its box must leave identical fields. A box that is not where
        // clicks land gives a different snapshot.
        EXPECT_EQ(pressed, play(b, 1, &ignored, &count)) << "press and click differ";
        const QString untouched = play(b, 2, &ignored, &count);
        // An available button must change something compared with doing nothing, and an
        // unavailable one must change nothing.
        if (element.enabled)
            EXPECT_NE(pressed, untouched) << "offered as available, does nothing";
        else
            EXPECT_EQ(pressed, untouched) << "offered as unavailable, does something";
    }
    EXPECT_GT(buttons, 0) << "the state has buttons to press";
}

INSTANTIATE_TEST_SUITE_P(
    States, ElementPress,
    ::testing::Values(PlayedState{"Menu", [](GameFixture&, GameScript& s) { s.UntilMenu(); }},
                      PlayedState{"WaitingForSpace",
                                  [](GameFixture& g, GameScript& s) {
                                      // The waiting state is reached by clicking New Game on the
                                      // menu and stopping before Space is pressed.
                                      s.UntilMenu();
                                      g.host.Click(g.NewGame());
                                      s.UntilWaitingForSpace();
                                  }},
                      PlayedState{"Question",
                                  [](GameFixture&, GameScript& s) { s.UntilMenu().NewGame(); }},
                      PlayedState{"AfterComputer",
                                  [](GameFixture& g, GameScript& s) {
                                      // The first lifeline is clicked, and the game is run until
                                      // the state is back at Jatek after the lifeline's effect.
                                      s.UntilMenu().NewGame();
                                      g.host.Click(g.Lifeline(0));
                                      g.host.AdvanceUntil(
                                          [&g] { return g.form->State == GameState::Jatek; });
                                  }},
                      PlayedState{"Confirmation",
                                  [](GameFixture& g, GameScript& s) {
                                      // Clicking an answer box on a fresh question leads to the
                                      // confirmation.
                                      s.UntilMenu().NewGame();
                                      g.host.Click(g.Answer(3));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches the correct answer reaching a screen reader before the verdict: while the
// lifelines are used and an answer is confirmed, no element says which answer is right.
TEST(ScreenElementsOfAGame, CorrectAnswerOnlyWithTheVerdict) {
    GameFixture game;
    GameScript script(game);
    game.Start(FullFile());
    TForm1& form = *game.form;
    // Each entry records the state and the words of a verdict element seen outside Ertekel.
    QStringList early;  // what told the verdict before its time
    bool verdictTold = false;
    // Only elements with the Verdict id count. verdictTold proves the search actually found one at
    // some point, so an empty early list is not a vacuous pass.
    const auto watch = [&] {
        for (const ScreenElement& e : form.ScreenElements()) {
            if (e.id != ScreenElement::Verdict) continue;
            verdictTold = true;
            if (form.State != GameState::Ertekel) early << StateName(form.State) + QStringLiteral(": ") + e.said;
        }
    };
    // A lifeline's phase counts as over once play is back at Jatek with the timer stopped. At that
    // point its animation and result have been shown.
    const auto phaseOver = [&form] { return form.State == GameState::Jatek && !form.Timer1.Enabled(); };
    script.UntilMenu().NewGame();
    for (int lifeline = 0; lifeline < 3; ++lifeline) {
        // ClickAt takes a function, so the lifeline's box is looked up at the moment of the click
        // and not while the steps are being queued.
        game.host.ClickAt([&game, lifeline] { return game.Lifeline(lifeline); });
        // watch runs at every advanced step, so a verdict shown only briefly between steps is
        // still caught.
        game.host.AdvanceUntil([&] {
            watch();
            return phaseOver();
        });
    }
    script.Answer(true);  // a wrong one may have been removed
    // The game is watched through the marking and evaluation until the prize screen, mode 2, where
    // the verdict must already have been told.
    game.host.AdvanceUntil([&] {
        watch();
        return form.ScreenMode == 2;
    });
    game.host.Then([&] { game.host.CloseWindow(); });
    game.host.Run();
    EXPECT_TRUE(early.isEmpty()) << early.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(verdictTold) << "the verdict was told at its time";
}

namespace {

// The question screen with one more thing done to it.
std::function<void(TForm1&)> Question(std::function<void(TForm1&)> more = [](TForm1&) {}) {
    // The returned function first builds the question screen and then applies more. The default
    // does nothing, so Question() gives the plain question screen.
    return [more](TForm1& f) {
        ShowQuestion(f, 1);
        more(f);
    };
}

// after runs on the form that before already changed, not on a fresh one. told is the expected
// MomentToTell text, and an empty text means nothing is read out.
struct MomentCase {
    const char* name;
    std::function<void(TForm1&)> before;
    std::function<void(TForm1&)> after;
    const char* told;
};

class Moment : public ::testing::TestWithParam<MomentCase> {};

}  // namespace

// Catches a player left without what the screen now shows (a new question, the removed
// answers, a lifeline's result, the confirmation's answer, the verdict, the menu's keys),
// told something twice or at every repaint, told the audience's empty chart, or told the
// answers again when one was just marked.
TEST_P(Moment, TellsWhatIsNewOnce) {
    const MomentCase& c = GetParam();
    GameFixture game;
    game.Start(FullFile());
    c.before(*game.form);
    // The elements are copied before the change, so MomentToTell compares two separate snapshots
    // of the same form.
    const std::vector<ScreenElement> before = game.form->ScreenElements();
    c.after(*game.form);
    EXPECT_EQ(MomentToTell(before, game.form->ScreenElements()), QString::fromUtf8(c.told));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Moment,
    ::testing::Values(
        MomentCase{"MenuAfterTheTitle", [](TForm1& f) { f.ScreenMode = -1; },
                   [](TForm1& f) { f.ScreenMode = 0; },
                   "Sorkérdés: S. Új játék: U vagy Enter. Kilépés: K"},
        MomentCase{"NumberAndPrizeBeforeSpace", [](TForm1& f) { f.ScreenMode = 0; },
                   [](TForm1& f) {
                       // The title is left for the waiting-for-Space screen, and the number, prize
                       // and Space hint are told joined by ". ".
                       ShowQuestion(f, 1);
                       f.ShownLine1.clear();
                       f.AnswersEnabled = false;
                   },
                   "5. kérdés: 100 000 Ft. Szóköz - folytatás"},
        MomentCase{"LinesAndAnswersAfterSpace",
                   [](TForm1& f) {
                       // Starting from the wait, the full question appears: both lines are told
                       // and then all four answers.
                       ShowQuestion(f, 1);
                       f.ShownLine1.clear();
                       f.AnswersEnabled = false;
                   },
                   Question(),
                   "Mi a fővárosa Magyarországnak? Második sor. A: Pécs. B: Budapest. C: Győr. "
                   "D: Eger"},
        MomentCase{"SecondLineGoesOnFromTheFirst",
                   [](TForm1& f) {
                       // Here the first line ends with a comma and is followed by the second with
                       // only a space. With Revealed 0 no answers are told after it.
                       ShowQuestion(f, 1);
                       f.ShownLine1.clear();
                       f.AnswersEnabled = false;
                   },
                   Question([](TForm1& f) {
                       f.ShownLine1 = QStringLiteral("Melyik hangszert szólaltatják meg úgy,");
                       f.ShownLine2 = QStringLiteral("hogy húrjait két kis verővel ütik?");
                       f.Revealed = 0;
                   }),
                   "Melyik hangszert szólaltatják meg úgy, hogy húrjait két kis verővel ütik?"},
        MomentCase{"AnswersAfterTheLines", Question([](TForm1& f) {
                       // The lines were already on screen before, so revealing the answers tells
                       // only the answers.
                       f.Revealed = 0;
                       f.AnswersEnabled = false;
                   }),
                   Question(), "A: Pécs. B: Budapest. C: Győr. D: Eger"},
        MomentCase{"Repaint", Question(), Question(), ""},
        MomentCase{"ComputerRemovedTwo", Question(), Question([](TForm1& f) {
                       // Removed1 3 and Removed2 1 are told in box order, A before C, not in the
                       // order they were set.
                       f.Halved = true;
                       f.Removed1 = 3;
                       f.Removed2 = 1;
                       f.ComputerAvailable = false;
                   }),
                   "A: kiesett. C: kiesett"},
        MomentCase{"TelephoneSuggests", Question([](TForm1& f) { f.PhoneAvailable = false; }),
                   Question([](TForm1& f) {
                       // PhoneAvailable is false before as well, so the only new thing is the tip
                       // for C.
                       f.PhoneAvailable = false;
                       f.PhoneShown = true;
                       f.PhoneAnswer = 3;
                   }),
                   "Telefonos tipp: C: Győr"},
        MomentCase{"AudienceChartEmptyWhileVoting", Question(), Question([](TForm1& f) {
                       // The chart appears without votes having been set in this case, and nothing
                       // is told until votes arrive.
                       f.AudienceAvailable = false;
                       f.ChartShown = true;
                   }),
                   ""},
        MomentCase{"AudienceVoted", Question([](TForm1& f) {
                       // The chart was already shown before, so only the votes arriving make it
                       // told.
                       f.AudienceAvailable = false;
                       f.ChartShown = true;
                   }),
                   Question([](TForm1& f) {
                       f.AudienceAvailable = false;
                       f.ChartShown = true;
                       f.Votes = {0, 19, 22, 23, 36};
                   }),
                   "Közönség: A:19% B:22% C:23% D:36%"},
        MomentCase{"Confirmation", Question(),
                   [](TForm1& f) {
                       // Switching to mode 3 with Chosen 3 tells only the confirmation question
                       // for C, not the whole screen again.
                       ShowQuestion(f, 3);
                       f.Chosen = 3;
                   },
                   "Megjelöljük? C: Győr — Igen vagy Nem"},
        MomentCase{"NemGivesTheAnswersBack",
                   [](TForm1& f) {
                       // Answering Nem returns to mode 1 with nothing chosen, and the answers are
                       // told again.
                       ShowQuestion(f, 3);
                       f.Chosen = 3;
                   },
                   Question([](TForm1& f) { f.Chosen = 0; }),
                   "A: Pécs. B: Budapest. C: Győr. D: Eger"},
        MomentCase{"IgenMarksTheAnswer",
                   [](TForm1& f) {
                       // After Igen, only the marked answer is told. The answers are not repeated
                       // even though they become visible boxes again.
                       ShowQuestion(f, 3);
                       f.Chosen = 3;
                   },
                   Question([](TForm1& f) {
                       f.Chosen = 3;
                       f.State = GameState::Megjelol;
                   }),
                   "Megjelölve: C: Győr"},
        MomentCase{"VerdictWithTheCorrectAnswer", Question([](TForm1& f) {
                       // Chosen 3 is wrong, because CorrectPos is 2. The verdict therefore names B
                       // as the correct answer.
                       f.Chosen = 3;
                       f.State = GameState::Megjelol;
                   }),
                   Question([](TForm1& f) {
                       f.Chosen = 3;
                       f.AnswersEnabled = false;
                       f.State = GameState::Ertekel;
                   }),
                   "Rossz válasz. A helyes: B: Budapest"},
        MomentCase{"OrderingSolutionThenItsItems",
                   [](TForm1& f) {
                       // Going from the ordering question to its solution with Revealed 1 tells
                       // the heading, the Space hint and only the first item, C.
                       ShowQuestion(f, 4);
                       f.AnswersEnabled = false;
                   },
                   [](TForm1& f) {
                       f.ScreenMode = 5;
                       f.QuestionIndex = 0;
                       f.Letters = {QChar(), u'C', u'A', u'D', u'B'};
                       f.Revealed = 1;
                   },
                   "A helyes sorrend. Szóköz - folytatás. C: Elem 1/1"},
        MomentCase{"Prize", Question([](TForm1& f) { f.State = GameState::Ertekel; }),
                   [](TForm1& f) {
                       // Going from evaluation to the prize screen of level 5 tells only the
                       // prize.
                       f.ScreenMode = 2;
                       f.Level = 5;
                   },
                   "Nyeremény: 100 000 Ft"}),
    [](const auto& info) { return std::string(info.param.name); });
