// The screen told element by element, as screen readers get it: what each screen says,
// that a button's box and its press do what a click there does, and which element is
// read out after a change.
#include <gtest/gtest.h>

#include "game/form/ScreenElements.h"
#include "game/tests/GameScript.h"

namespace {

QByteArray FullFile() {
    return QuestionFileBuilder(15).Prizes(StandardPrizes()).Ordering(2).Questions(3).Bytes();
}

// One element as a line: its name, what it is, and its states.
QString Line(const ScreenElement& e) {
    QString line = e.name;
    if (!e.description.isEmpty()) line += QStringLiteral(" (") + e.description + QLatin1Char(')');
    if (e.kind == ScreenElement::Kind::Button) line += QStringLiteral(" [button]");
    if (!e.enabled) line += QStringLiteral(" [unavailable]");
    if (e.selected) line += QStringLiteral(" [selected]");
    if (e.announce) line += QStringLiteral(" [read out]");
    return line;
}

QStringList Lines(const std::vector<ScreenElement>& elements) {
    QStringList lines;
    for (const ScreenElement& e : elements) lines << Line(e);
    return lines;
}

// A question on screen, set in the fields the paint reads.
void ShowQuestion(TForm1& form, int mode) {
    form.ShownLine1 = QStringLiteral("Mi a fővárosa Magyarországnak?");
    form.ShownLine2 = QStringLiteral("Második sor");
    form.ShownAnswers = {QString(), "Pécs", "Budapest", "Győr", "Eger"};
    form.CorrectPos = 2;
    form.Revealed = 4;
    form.Level = 5;
    form.ComputerAvailable = form.PhoneAvailable = form.AudienceAvailable = true;
    form.AnswersEnabled = true;
    form.State = GameState::Jatek;
    form.ScreenMode = mode;
}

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
    const ScreenCase& c = GetParam();
    GameFixture game;
    game.Start(FullFile());
    c.set(*game.form);
    QStringList want;
    for (const char* line : c.lines) want << QString::fromUtf8(line);
    EXPECT_EQ(Lines(game.form->ScreenElements()).join(QLatin1Char('\n')),
              want.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenText,
    ::testing::Values(
        ScreenCase{"Title",
                   [](TForm1& f) { f.ScreenMode = -1; },
                   {"Vagyonka - a magyar vetélkedőjáték  ·  © 2026 a Vagyonka csapata [read out]"}},
        ScreenCase{"Menu",
                   [](TForm1& f) { f.ScreenMode = 0; },
                   {"Sorkérdés [button]", "Új játék [button] [read out]", "Kilépés [button]",
                    "S Sorkérdés · U/Enter Új játék · K Kilépés · A–D/1–4 válasz · F1 F2 F3 "
                    "segítség · I/Enter Igen · N Nem · Esc menü"}},
        ScreenCase{"WaitingForSpace",
                   [](TForm1& f) {
                       ShowQuestion(f, 1);
                       f.ShownLine1.clear();
                       f.AnswersEnabled = false;
                   },
                   {"Szóköz - folytatás [read out]", "5. kérdés: 100 000 Ft",
                    "Számítógép [button] [unavailable]", "Telefon [button] [unavailable]",
                    "Közönség [button] [unavailable]"}},
        ScreenCase{"Question",
                   [](TForm1& f) { ShowQuestion(f, 1); },
                   {"Mi a fővárosa Magyarországnak? [read out]", "Második sor", "A: Pécs [button]",
                    "B: Budapest [button]", "C: Győr [button]", "D: Eger [button]",
                    "5. kérdés: 100 000 Ft", "Számítógép [button]", "Telefon [button]",
                    "Közönség [button]"}},
        ScreenCase{"AnswersNotYetShown",
                   [](TForm1& f) {
                       ShowQuestion(f, 1);
                       f.Revealed = 0;
                       f.AnswersEnabled = false;
                       f.ShownLine2.clear();
                   },
                   {"Mi a fővárosa Magyarországnak? [read out]", "5. kérdés: 100 000 Ft",
                    "Számítógép [button] [unavailable]", "Telefon [button] [unavailable]",
                    "Közönség [button] [unavailable]"}},
        ScreenCase{"AfterComputerAndTelephone",
                   [](TForm1& f) {
                       ShowQuestion(f, 1);
                       f.Halved = true;
                       f.Removed1 = 3;
                       f.Removed2 = 1;
                       f.ComputerAvailable = f.PhoneAvailable = false;
                       f.PhoneShown = true;
                       f.PhoneAnswer = 2;
                   },
                   {"Mi a fővárosa Magyarországnak? [read out]", "Második sor",
                    "A: kiesett [button] [unavailable]", "B: Budapest (a telefonos tipp) [button]",
                    "C: kiesett [button] [unavailable]", "D: Eger [button]",
                    "5. kérdés: 100 000 Ft", "Számítógép (elhasználva) [button] [unavailable]",
                    "Telefon (elhasználva) [button] [unavailable]", "Közönség [button]",
                    "Telefonos tipp: B: Budapest [read out]"}},
        ScreenCase{"AudienceVoted",
                   [](TForm1& f) {
                       ShowQuestion(f, 1);
                       f.AudienceAvailable = false;
                       f.ChartShown = true;
                       f.Votes = {0, 10, 70, 15, 5};
                   },
                   {"Mi a fővárosa Magyarországnak? [read out]", "Második sor", "A: Pécs [button]",
                    "B: Budapest [button]", "C: Győr [button]", "D: Eger [button]",
                    "5. kérdés: 100 000 Ft", "Számítógép [button]", "Telefon [button]",
                    "Közönség (elhasználva) [button] [unavailable]",
                    "Közönség: A:10% B:70% C:15% D:5% [read out]"}},
        ScreenCase{"Confirmation",
                   [](TForm1& f) {
                       ShowQuestion(f, 3);
                       f.Chosen = 4;
                   },
                   {"Mi a fővárosa Magyarországnak? [read out]", "Második sor",
                    "A: Pécs [button] [unavailable]", "B: Budapest [button] [unavailable]",
                    "C: Győr [button] [unavailable]", "D: Eger [button] [unavailable]",
                    "5. kérdés: 100 000 Ft", "Számítógép [button] [unavailable]",
                    "Telefon [button] [unavailable]", "Közönség [button] [unavailable]",
                    "Megjelöljük? (D: Eger) [read out]", "Igen [button]", "Nem [button]"}},
        ScreenCase{
            "MarkedWrongAnswerBeingEvaluated",
            [](TForm1& f) {
                ShowQuestion(f, 1);
                f.Chosen = 1;
                f.AnswersEnabled = false;
                f.State = GameState::Ertekel;
            },
            {"Mi a fővárosa Magyarországnak? [read out]", "Második sor",
             "A: Pécs [button] [unavailable] [selected]", "B: Budapest [button] [unavailable]",
             "C: Győr [button] [unavailable]", "D: Eger [button] [unavailable]",
             "Rossz válasz. A helyes: B: Budapest [read out]", "5. kérdés: 100 000 Ft",
             "Számítógép [button] [unavailable]", "Telefon [button] [unavailable]",
             "Közönség [button] [unavailable]"}},
        ScreenCase{"PrizeAfterAWrongAnswer",
                   [](TForm1& f) {
                       f.ScreenMode = 2;
                       f.Level = 5;
                       f.Lost = true;
                   },
                   {"100 000 Ft (a játéknak vége) [read out]"}},
        ScreenCase{"PrizeOfTheLastLevel",
                   [](TForm1& f) {
                       f.ScreenMode = 2;
                       f.Level = 15;
                   },
                   {"40 000 000 Ft (megnyerted a játékot) [read out]"}},
        ScreenCase{"OrderingQuestion",
                   [](TForm1& f) {
                       ShowQuestion(f, 4);
                       f.AnswersEnabled = false;
                   },
                   {"Szóköz - folytatás [read out]", "Mi a fővárosa Magyarországnak? [read out]",
                    "Második sor", "A: Pécs", "B: Budapest", "C: Győr", "D: Eger"}},
        ScreenCase{"OrderingSolutionTwoRevealed",
                   [](TForm1& f) {
                       f.ScreenMode = 5;
                       f.QuestionIndex = 0;
                       f.Letters = {QChar(), u'C', u'A', u'D', u'B'};
                       f.Revealed = 2;
                   },
                   {"Szóköz - folytatás", "C: Elem 1/1 [read out]", "A: Elem 1/2 [read out]"}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A state of a game played to it, for the presses of its buttons.
struct PlayedState {
    const char* name;
    std::function<void(GameFixture&, GameScript&)> reach;
};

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
    const PlayedState& state = GetParam();
    // How the state's buttons are pressed: by their press, by a click on the middle of
    // their box, or not at all.
    const auto play = [&](int button, int how, ScreenElement* seen, int* buttons) {
        GameFixture game;
        GameScript script(game);
        game.Start(FullFile());
        state.reach(game, script);
        QString fields;
        game.host.Then([&] {
            std::vector<ScreenElement> list;
            for (const ScreenElement& e : game.form->ScreenElements())
                if (e.kind == ScreenElement::Kind::Button) list.push_back(e);
            *buttons = int(list.size());
            if (button >= int(list.size())) return;
            *seen = list[size_t(button)];
            if (how == 0) game.form->Press(seen->target);
            if (how == 1)
                game.form->FormMouseDown(seen->rect.center().x(), seen->rect.center().y());
        });
        game.host.Then([&] {
            fields = Fields(*game.form, game.host);
            game.host.CloseWindow();
        });
        game.host.Run();
        return fields;
    };
    int buttons = 1;
    for (int b = 0; b < buttons; ++b) {
        ScreenElement element;
        const QString pressed = play(b, 0, &element, &buttons);
        if (buttons == 0) break;
        SCOPED_TRACE(element.name.toStdString());
        ScreenElement ignored;
        int count = 0;
        EXPECT_EQ(pressed, play(b, 1, &ignored, &count)) << "press and click differ";
        const QString untouched = play(b, 2, &ignored, &count);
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
                                      s.UntilMenu();
                                      g.host.Click(g.NewGame());
                                      s.UntilWaitingForSpace();
                                  }},
                      PlayedState{"Question",
                                  [](GameFixture&, GameScript& s) { s.UntilMenu().NewGame(); }},
                      PlayedState{"AfterComputer",
                                  [](GameFixture& g, GameScript& s) {
                                      s.UntilMenu().NewGame();
                                      g.host.Click(g.Lifeline(0));
                                      g.host.AdvanceUntil(
                                          [&g] { return g.form->State == GameState::Jatek; });
                                  }},
                      PlayedState{"Confirmation",
                                  [](GameFixture& g, GameScript& s) {
                                      s.UntilMenu().NewGame();
                                      g.host.Click(g.Answer(3));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

ScreenElement Element(ScreenElement::Id id, const char* name, bool announce) {
    ScreenElement e;
    e.id = id;
    e.name = QString::fromUtf8(name);
    e.announce = announce;
    return e;
}

struct AnnounceCase {
    const char* name;
    std::vector<ScreenElement> before;
    std::vector<ScreenElement> after;
    int announced;  // the id, or -1 for none
};

class Announce : public ::testing::TestWithParam<AnnounceCase> {};

}  // namespace

// Catches a screen reader left silent at a new question, a result or a new screen, and
// one that reads the same thing again at every repaint.
TEST_P(Announce, ReadsTheFirstNewOrRenamedElementMeantToBeRead) {
    const AnnounceCase& c = GetParam();
    const ScreenElement* e = ElementToAnnounce(c.before, c.after);
    EXPECT_EQ(e ? int(e->id) : -1, c.announced);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Announce,
    ::testing::Values(AnnounceCase{"NothingChanged",
                                   {Element(ScreenElement::Line1, "Kérdés", true),
                                    Element(ScreenElement::AnswerA, "A: x", false)},
                                   {Element(ScreenElement::Line1, "Kérdés", true),
                                    Element(ScreenElement::AnswerA, "A: x", false)},
                                   -1},
                      AnnounceCase{"NewQuestionAfterTheHint",
                                   {Element(ScreenElement::Hint, "Szóköz - folytatás", true)},
                                   {Element(ScreenElement::Line1, "Kérdés", true),
                                    Element(ScreenElement::QuestionNumber, "2. kérdés", false)},
                                   ScreenElement::Line1},
                      AnnounceCase{"RenamedQuestionLine",
                                   {Element(ScreenElement::Line1, "Régi", true)},
                                   {Element(ScreenElement::Line1, "Új", true)},
                                   ScreenElement::Line1},
                      AnnounceCase{"AnswersAppearingAreNotReadOverTheQuestion",
                                   {Element(ScreenElement::Line1, "Kérdés", true)},
                                   {Element(ScreenElement::Line1, "Kérdés", true),
                                    Element(ScreenElement::AnswerA, "A: x", false)},
                                   -1},
                      AnnounceCase{
                          "ResultAfterUnchangedQuestion",
                          {Element(ScreenElement::Line1, "Kérdés", true)},
                          {Element(ScreenElement::Line1, "Kérdés", true),
                           Element(ScreenElement::PhoneSuggestion, "Telefonos tipp: B", true)},
                          ScreenElement::PhoneSuggestion},
                      AnnounceCase{"AudienceBarsFilled",
                                   {Element(ScreenElement::AudienceVote, "Közönség: A:0%", true)},
                                   {Element(ScreenElement::AudienceVote, "Közönség: A:40%", true)},
                                   ScreenElement::AudienceVote},
                      AnnounceCase{"GoneElementIsNotRead",
                                   {Element(ScreenElement::Confirm, "Megjelöljük?", true),
                                    Element(ScreenElement::Line1, "Kérdés", true)},
                                   {Element(ScreenElement::Line1, "Kérdés", true)},
                                   -1}),
    [](const auto& info) { return std::string(info.param.name); });
