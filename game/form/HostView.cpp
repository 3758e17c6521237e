// The host's view of the game: phases, the question with its correct answer, the
// lifelines' results, the ladder and the moves, from TForm1's fields and the screen
// elements. Which move works now is what the elements say (the same that tells the
// screen readers), so no rule of the game is restated here.
#include "game/form/HostView.h"

#include <algorithm>

namespace {

using Id = ScreenElement::Id;

// The dash shown in place of any value that does not apply now: no question, no lifeline result,
// no move.
const QString kNone = QStringLiteral("–");

// Turns a 1-based position into its letter by offset from 'A': position 3 gives 'A' + 2, that is
// "C". There is no range check, so callers pass 1 to 4.
QString Letter(int position) {
    return QString(QChar(u'A' + position - 1));
}

// Callers pass the onScreen list, the elements as of the last paint, so this tells what the
// players' screen shows rather than what the form would draw now.
bool Shows(const std::vector<ScreenElement>& elements, Id id) {
    return std::any_of(elements.begin(), elements.end(),
                       [id](const ScreenElement& e) { return e.id == id; });
}

// The phases of a regular question, from picked to prize. Ordering, menu, intro, farewell and None
// are outside, which hides the question marks, lifeline results and current ladder row for them.
bool InGame(HostPhase phase) {
    switch (phase) {
        case HostPhase::QuestionReady:
        case HostPhase::QuestionShown:
        case HostPhase::AnswersShown:
        case HostPhase::Lifeline:
        case HostPhase::Confirming:
        case HostPhase::Marked:
        case HostPhase::Verdict:
        case HostPhase::Prize:
            return true;
        default:
            return false;
    }
}

// Both the sound state and its V state of each lifeline count, so the phase stays Lifeline until
// the form leaves the V state.
bool IsLifelineState(GameState s) {
    switch (s) {
        case GameState::Szamitogep:
        case GameState::SzamitogepV:
        case GameState::Telefon:
        case GameState::TelefonV:
        case GameState::Kozonseg:
        case GameState::KozonsegV:
            return true;
        default:
            return false;
    }
}

// ScreenMode decides first: modes 0, 2, 3, 4 and 5 map straight to a phase whatever State is. Mode
// 1 reads State and then the screen. Any other mode reads State alone: Kilep or KilepV is
// Farewell, Eleje is Intro, anything else is None.
HostPhase PhaseOf(const TForm1& form, const std::vector<ScreenElement>& onScreen) {
    switch (form.ScreenMode) {
        case 0:
            return HostPhase::Menu;
        case 2:
            return HostPhase::Prize;
        case 3:
            return HostPhase::Confirming;
        case 4:
        case 5:
            return HostPhase::Ordering;
        case 1:
            break;
        default:
            if (form.State == GameState::Kilep || form.State == GameState::KilepV)
                return HostPhase::Farewell;
            return form.State == GameState::Eleje ? HostPhase::Intro : HostPhase::None;
    }
    // In mode 1 the marking, verdict and lifeline states are checked before the elements. Checking
    // the elements first would report them as a Shown phase whenever the lines are on screen. Then
    // a missing Line1 means picked but unseen, and Line1 without AnswerA means only the question
    // is shown.
    if (form.State == GameState::Megjelol) return HostPhase::Marked;
    if (form.State == GameState::Ertekel) return HostPhase::Verdict;
    if (IsLifelineState(form.State)) return HostPhase::Lifeline;
    if (!Shows(onScreen, Id::Line1)) return HostPhase::QuestionReady;
    if (!Shows(onScreen, Id::AnswerA)) return HostPhase::QuestionShown;
    return HostPhase::AnswersShown;
}

// The default covers Kozonseg, KozonsegV and any other state; it is only reached in the Lifeline
// phase.
QString LifelineName(GameState s) {
    switch (s) {
        case GameState::Szamitogep:
        case GameState::SzamitogepV:
            return QStringLiteral("Számítógép");
        case GameState::Telefon:
        case GameState::TelefonV:
            return QStringLiteral("Telefon");
        default:
            return QStringLiteral("Közönség");
    }
}

// The steps of the ordering question, as the players' screen goes through them.
QString OrderingStep(const TForm1& form, const std::vector<ScreenElement>& onScreen) {
    // Mode 5 is the solution. Revealed is clamped so the count stays within "n/4": 6 shows "4/4"
    // and -1 shows "0/4".
    if (form.ScreenMode == 5)
        return QStringLiteral("a helyes sorrend (%1/4)").arg(std::clamp(form.Revealed, 0, 4));
    if (!Shows(onScreen, Id::Line1))
        return QStringLiteral("kiválasztva – a közönség még nem látja");
    if (!Shows(onScreen, Id::AnswerA)) return QStringLiteral("a kérdés a képernyőn");
    // Answers are on screen but the state is still Sorba1, so the opening sound is still playing.
    if (form.State == GameState::Sorba1) return QStringLiteral("a válaszok a képernyőn");
    return QStringLiteral("gondolkodási idő");
}

// One fixed text per phase, behind "Szakasz: ". Lifeline adds which one from State, Verdict asks
// AnsweredRight, and Ordering adds the step from OrderingStep.
QString PhaseText(HostPhase phase, const TForm1& form, const std::vector<ScreenElement>& onScreen) {
    QString text;
    switch (phase) {
        case HostPhase::None:
            text = QStringLiteral("indulás");
            break;
        case HostPhase::Intro:
            text = QStringLiteral("főcím");
            break;
        case HostPhase::Menu:
            text = QStringLiteral("menü");
            break;
        case HostPhase::QuestionReady:
            text = QStringLiteral("kérdés kiválasztva – a közönség még nem látja");
            break;
        case HostPhase::QuestionShown:
            text = QStringLiteral("a kérdés a képernyőn");
            break;
        case HostPhase::AnswersShown:
            text = QStringLiteral("a válaszok a képernyőn – a játékos válaszára vár");
            break;
        case HostPhase::Lifeline:
            text = QStringLiteral("segítség: ") + LifelineName(form.State);
            break;
        case HostPhase::Confirming:
            text = QStringLiteral("Megjelöljük? – megerősítésre vár");
            break;
        case HostPhase::Marked:
            text = QStringLiteral("megjelölve – a döntésre vár");
            break;
        case HostPhase::Verdict:
            text = form.AnsweredRight() ? QStringLiteral("értékelés – jó válasz")
                                        : QStringLiteral("értékelés – rossz válasz");
            break;
        case HostPhase::Prize:
            text = QStringLiteral("nyeremény");
            break;
        case HostPhase::Ordering:
            text = QStringLiteral("sorkérdés – ") + OrderingStep(form, onScreen);
            break;
        case HostPhase::Farewell:
            text = QStringLiteral("búcsú");
            break;
    }
    return QStringLiteral("Szakasz: ") + text;
}

// What Space moves on to, where the game waits for it.
QString SpaceName(HostPhase phase, const TForm1& form, const std::vector<ScreenElement>& onScreen) {
    // Only QuestionReady and Ordering get a specific name; every other phase gets "tovább".
    // Whether Space works is set apart by WaitsForSpace in Moves, so a name here does not mean
    // Space is enabled.
    if (phase == HostPhase::QuestionReady)
        return QStringLiteral("a kérdés és a válaszok megjelenítése");
    if (phase != HostPhase::Ordering) return QStringLiteral("tovább");
    // Revealed reaching 4 means the whole order is shown, so the next Space goes back to the menu.
    if (form.ScreenMode == 5)
        return form.Revealed >= 4 ? QStringLiteral("vissza a menübe")
                                  : QStringLiteral("a sorrend következő eleme");
    if (!Shows(onScreen, Id::Line1)) return QStringLiteral("a kérdés megjelenítése");
    if (!Shows(onScreen, Id::AnswerA)) return QStringLiteral("a válaszok megjelenítése");
    return QStringLiteral("a helyes sorrend");
}

// What the show waits for when the host has nothing to press, or while a sound plays.
QString Awaited(HostPhase phase, const TForm1& form) {
    switch (phase) {
        case HostPhase::Intro:
            return QStringLiteral("a főcím után a menü");
        case HostPhase::Lifeline:
            return QStringLiteral("a segítség eredménye");
        case HostPhase::Marked:
            return QStringLiteral("az értékelés");
        case HostPhase::Verdict:
            return QStringLiteral("a nyeremény");
        case HostPhase::Prize:
            return form.GameOverAfterPrize() ? QStringLiteral("vissza a menübe")
                                             : QStringLiteral("a következő kérdés");
        case HostPhase::Ordering:
            return form.State == GameState::Sorba1 ? QStringLiteral("a sorkérdés zenéje")
                                                   : QString();
        case HostPhase::Farewell:
            return QStringLiteral("a játék bezárul");
        default:
            return {};
    }
}

struct MoveInfo {
    HostMove move;
    const char* key;
    const char* name;
};

// The rows follow the HostMove enumerators in order, so the vector Moves builds has each move at
// the index of its enum value. HostView::Move and NextMove index by size_t(move) and depend on
// this.
const MoveInfo kMoveInfo[] = {
    {HostMove::Space, "Szóköz", "tovább"},  {HostMove::Escape, "Esc", "a játék feladása"},
    {HostMove::Ordering, "S", "Sorkérdés"}, {HostMove::NewGame, "U", "Új játék"},
    {HostMove::Quit, "K", "Kilépés"},       {HostMove::AnswerA, "A", "A válasz"},
    {HostMove::AnswerB, "B", "B válasz"},   {HostMove::AnswerC, "C", "C válasz"},
    {HostMove::AnswerD, "D", "D válasz"},   {HostMove::Computer, "F1", "Számítógép"},
    {HostMove::Phone, "F2", "Telefon"},     {HostMove::Audience, "F3", "Közönség"},
    {HostMove::Yes, "I", "Igen"},           {HostMove::No, "N", "Nem"},
};

// Space and Escape are keys, so the form's own checks enable them. Every other move is enabled
// only when an enabled Button element targets its press. onScreen is used only to name Space.
std::vector<HostMoveState> Moves(HostPhase phase, const TForm1& form,
                                 const std::vector<ScreenElement>& onScreen) {
    // Read from the form at this call, not from the last paint, so a button enabled since then
    // already counts.
    const std::vector<ScreenElement> now = form.ScreenElements();
    const auto pressable = [&now](PressTarget target) {
        return std::any_of(now.begin(), now.end(), [target](const ScreenElement& e) {
            return e.kind == ScreenElement::Kind::Button && e.target == target && e.enabled;
        });
    };
    std::vector<HostMoveState> moves;
    for (const MoveInfo& info : kMoveInfo) {
        HostMoveState m;
        m.move = info.move;
        m.key = QString::fromUtf8(info.key);
        m.name = QString::fromUtf8(info.name);
        switch (info.move) {
            case HostMove::Space:
                m.enabled = form.WaitsForSpace();
                m.name = SpaceName(phase, form, onScreen);
                break;
            case HostMove::Escape:
                m.enabled = form.CanAbandon();
                break;
            default:
                m.enabled = pressable(TargetOf(info.move));
                break;
        }
        moves.push_back(m);
    }
    return moves;
}

// Builds the line in parts: the awaited text first, then each enabled move in table order as "key:
// name". Enabled answer keys are gathered into one part at D's place, for instance "A, B, C, D: a
// játékos válasza", and Escape goes last.
QString NextMove(HostPhase phase, const TForm1& form, const std::vector<HostMoveState>& moves) {
    QStringList parts;
    const QString awaited = Awaited(phase, form);
    if (!awaited.isEmpty()) parts << QStringLiteral("várakozás: ") + awaited;
    QStringList answers;
    for (const HostMoveState& m : moves) {
        if (!m.enabled) continue;
        switch (m.move) {
            case HostMove::AnswerA:
            case HostMove::AnswerB:
            case HostMove::AnswerC:
            case HostMove::AnswerD:
                answers << m.key;
                break;
            case HostMove::Escape:
                break;  // last: it ends the game
            default:
                parts << m.key + QStringLiteral(": ") + m.name;
                break;
        }
        if (m.move == HostMove::AnswerD && !answers.isEmpty())
            parts << answers.join(QStringLiteral(", ")) + QStringLiteral(": a játékos válasza");
    }
    // Escape is found by its enum value, which holds because moves follow kMoveInfo's order.
    if (moves[size_t(HostMove::Escape)].enabled)
        parts << QStringLiteral("Esc: ") + moves[size_t(HostMove::Escape)].name;
    // The line never ends empty: with nothing awaited and no move enabled it reads "Következő
    // lépés: –".
    if (parts.isEmpty()) parts << kNone;
    return QStringLiteral("Következő lépés: ") + parts.join(QStringLiteral(" · "));
}

// The level is clamped to 0..MaxLevel before indexing Prizes, so a level of -1 reads Prizes[0].
QString Prize(const TForm1& form, int level) {
    return form.Prizes[size_t(std::clamp(level, 0, int(TForm1::MaxLevel)))];
}

// The place of the item shown under `position` in the ordering's correct order, 1..4.
int OrderingPlace(const TForm1& form, int position) {
    for (int k = 1; k <= 4; ++k)
        if (form.Letters[size_t(k)] == QChar(u'A' + position - 1)) return k;
    return 0;
}

// Fills title, lines, the four answers and the correct answer. With no regular or ordering
// question, or with ShownLine1 empty, it writes placeholders and leaves line1 and line2 empty.
void DescribeQuestion(HostView& view, const TForm1& form) {
    const bool ordering = view.phase == HostPhase::Ordering;
    const bool game = InGame(view.phase);
    if ((!ordering && !game) || form.ShownLine1.isEmpty()) {
        view.title = QStringLiteral("Nincs kérdés a képernyőn");
        view.correct = QStringLiteral("Helyes válasz: ") + kNone;
        for (int p = 1; p <= 4; ++p)
            view.answers[size_t(p - 1)].text = Letter(p) + QStringLiteral(":");
        return;
    }
    // On the prize screen the level is already the one won or fallen back to.
    if (ordering)
        view.title = QStringLiteral("Sorkérdés");
    else if (view.phase == HostPhase::Prize)
        view.title = QStringLiteral("A megválaszolt kérdés");
    else
        view.title = QStringLiteral("%1. kérdés – %2").arg(form.Level).arg(Prize(form, form.Level));
    // This reads view.questionOnScreen, so DescribeForHost must set that field before calling
    // here.
    const bool unseen = view.phase == HostPhase::QuestionReady ||
                        (ordering && form.ScreenMode == 4 && !view.questionOnScreen);
    view.pickedUnseen = unseen;
    if (unseen) view.title += QStringLiteral(" (a közönség még nem látja)");
    view.line1 = form.ShownLine1;
    view.line2 = form.ShownLine2;

    // Percentages join the answers only once the audience sound phase is over, not while Kozonseg
    // or KozonsegV lasts.
    const bool votesIn =
        form.ChartShown && form.State != GameState::Kozonseg && form.State != GameState::KozonsegV;
    QStringList order;
    for (int p = 1; p <= 4; ++p) {
        HostAnswer& a = view.answers[size_t(p - 1)];
        QStringList marks;
        if (ordering) {
            marks << QStringLiteral("%1. a sorrendben").arg(OrderingPlace(form, p));
        } else {
            a.correct = p == form.CorrectPos;
            // An answer counts as removed only while Halved is set, so stale Removed1 or Removed2
            // values do not mark anything.
            a.removed = form.Halved && (p == form.Removed1 || p == form.Removed2);
            a.marked = form.Chosen == p;
            if (a.correct) marks << QStringLiteral("helyes");
            if (a.removed) marks << QStringLiteral("kiesett");
            if (a.marked)
                marks << (view.phase == HostPhase::Confirming
                              ? QStringLiteral("a játékos választása")
                              : QStringLiteral("megjelölt"));
            if (form.PhoneShown && form.PhoneAnswer == p) marks << QStringLiteral("telefonos tipp");
            if (votesIn) marks << QStringLiteral("közönség: %1%").arg(form.Votes[size_t(p)]);
        }
        // ShownAnswers, Votes and Letters are indexed 1 to 4, hence p, while view.answers is
        // 0-based, hence p - 1.
        a.text = Letter(p) + QStringLiteral(": ") + form.ShownAnswers[size_t(p)];
        if (!marks.isEmpty())
            a.text += QStringLiteral(" (") + marks.join(QStringLiteral(", ")) + ')';
    }
    // For example "Helyes sorrend: C, A, D, B". For a regular question with CorrectPos outside 1
    // to 4, correct keeps its default empty text.
    if (ordering) {
        for (int k = 1; k <= 4; ++k) order << QString(form.Letters[size_t(k)]);
        view.correct = QStringLiteral("Helyes sorrend: ") + order.join(QStringLiteral(", "));
    } else if (form.CorrectPos >= 1 && form.CorrectPos <= 4) {
        view.correct = QStringLiteral("Helyes válasz: ") + Letter(form.CorrectPos) +
                       QStringLiteral(": ") + form.ShownAnswers[size_t(form.CorrectPos)];
    }
}

// It shows a dash outside a regular question, or when Chosen is not 1 to 4.
QString Marked(const HostView& view, const TForm1& form) {
    if (!InGame(view.phase) || form.Chosen < 1 || form.Chosen > 4)
        return QStringLiteral("Megjelölt válasz: ") + kNone;
    const QString answer =
        Letter(form.Chosen) + QStringLiteral(": ") + form.ShownAnswers[size_t(form.Chosen)];
    if (view.phase == HostPhase::Confirming)
        return QStringLiteral("A játékos választása: ") + answer +
               QStringLiteral(" (megerősítésre vár)");
    return QStringLiteral("Megjelölt válasz: ") + answer;
}

// ifWrong is the prize at the safe level below the current one. On the prize screen the text is
// taken from the Prize element's name and description, so it matches what the room sees. Without
// that element it falls through to the dash.
QString TakeHome(const HostView& view, const TForm1& form,
                 const std::vector<ScreenElement>& onScreen) {
    const QString ifWrong = Prize(form, TForm1::SafeLevel(form.Level));
    switch (view.phase) {
        case HostPhase::QuestionReady:
        case HostPhase::QuestionShown:
        case HostPhase::AnswersShown:
        case HostPhase::Lifeline:
        case HostPhase::Confirming:
        case HostPhase::Marked:
            return QStringLiteral("Rossz válasz esetén hazaviszi: ") + ifWrong;
        case HostPhase::Verdict:
            return form.AnsweredRight()
                       ? QStringLiteral("Jó válasz – nyeremény: ") + Prize(form, form.Level)
                       : QStringLiteral("Rossz válasz – hazaviszi: ") + ifWrong;
        case HostPhase::Prize:
            for (const ScreenElement& e : onScreen)
                if (e.id == Id::Prize)
                    return QStringLiteral("Nyeremény: %1 (%2)").arg(e.name, e.description);
            break;
        default:
            break;
    }
    return QStringLiteral("Rossz válasz esetén hazaviszi: ") + kNone;
}

// Each lifeline shows "még használható" while available, and otherwise what it gave. The
// computer's two removed letters are sorted: Removed1 4 and Removed2 2 give "kiesett B és D". A
// shown phone tip is checked before the call states. The audience states are checked before
// ChartShown, so votes are not listed while the sound plays.
std::array<QString, 3> Lifelines(const HostView& view, const TForm1& form) {
    if (!InGame(view.phase))
        return {QStringLiteral("Számítógép: ") + kNone, QStringLiteral("Telefon: ") + kNone,
                QStringLiteral("Közönség: ") + kNone};
    const auto left = QStringLiteral("még használható");
    QString computer = QStringLiteral("Számítógép: ");
    if (form.ComputerAvailable)
        computer += left;
    else if (form.Halved)
        computer += QStringLiteral("kiesett %1 és %2")
                        .arg(Letter(std::min(form.Removed1, form.Removed2)),
                             Letter(std::max(form.Removed1, form.Removed2)));
    else
        computer += QStringLiteral("elhasználva");

    QString phone = QStringLiteral("Telefon: ");
    if (form.PhoneAvailable)
        phone += left;
    else if (form.PhoneShown && form.PhoneAnswer >= 1 && form.PhoneAnswer <= 4)
        phone += QStringLiteral("a tipp ") + Letter(form.PhoneAnswer) + QStringLiteral(": ") +
                 form.ShownAnswers[size_t(form.PhoneAnswer)];
    else if (form.State == GameState::Telefon || form.State == GameState::TelefonV)
        phone += QStringLiteral("hívás folyamatban");
    else
        phone += QStringLiteral("elhasználva");

    QString audience = QStringLiteral("Közönség: ");
    if (form.AudienceAvailable) {
        audience += left;
    } else if (form.State == GameState::Kozonseg || form.State == GameState::KozonsegV) {
        audience += QStringLiteral("szavazás folyamatban");
    } else if (form.ChartShown) {
        QStringList votes;
        for (int p = 1; p <= 4; ++p)
            votes << QStringLiteral("%1 %2%").arg(Letter(p)).arg(form.Votes[size_t(p)]);
        audience += votes.join(QStringLiteral(" · "));
    } else {
        audience += QStringLiteral("elhasználva");
    }
    return {computer, phone, audience};
}

// Rows run from min(LevelCount, MaxLevel) down to 1, top first.
std::vector<HostLadderRow> Ladder(const HostView& view, const TForm1& form) {
    std::vector<HostLadderRow> rows;
    const int top = std::min(LevelCount, int(TForm1::MaxLevel));
    for (int level = top; level >= 1; --level) {
        HostLadderRow row;
        row.level = level;
        // A safe level is one a wrong answer above it falls back to.
        row.safe = level < top && TForm1::SafeLevel(level + 1) == level;
        row.current = InGame(view.phase) && level == form.Level;
        row.text = QStringLiteral("%1. %2").arg(level).arg(Prize(form, level));
        if (row.safe) row.text += QStringLiteral(" – biztos szint");
        if (row.current) row.text += QStringLiteral(" – most itt tart");
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// This indexes by enum value, so it is valid only on a view DescribeForHost has filled; a default
// HostView has an empty moves vector.
const HostMoveState& HostView::Move(HostMove move) const {
    return moves[size_t(move)];
}

PressTarget TargetOf(HostMove move) {
    switch (move) {
        case HostMove::Ordering:
            return PressTarget::Ordering;
        case HostMove::NewGame:
            return PressTarget::NewGame;
        case HostMove::Quit:
            return PressTarget::Quit;
        case HostMove::AnswerA:
            return PressTarget::AnswerA;
        case HostMove::AnswerB:
            return PressTarget::AnswerB;
        case HostMove::AnswerC:
            return PressTarget::AnswerC;
        case HostMove::AnswerD:
            return PressTarget::AnswerD;
        case HostMove::Computer:
            return PressTarget::Computer;
        case HostMove::Phone:
            return PressTarget::Phone;
        case HostMove::Audience:
            return PressTarget::Audience;
        case HostMove::Yes:
            return PressTarget::Yes;
        case HostMove::No:
            return PressTarget::No;
        case HostMove::Space:
        case HostMove::Escape:
            break;
    }
    return PressTarget::None;
}

// Space is sent as ' ' and Escape as character 27 (ASCII ESC) through PlayerKeyDown, and the rest
// through Press, the same paths as the players' keys and clicks.
void MakeHostMove(TForm1& form, HostMove move) {
    switch (move) {
        case HostMove::Space:
            form.PlayerKeyDown(PlayerKey{QChar(u' ')});
            return;
        case HostMove::Escape:
            form.PlayerKeyDown(PlayerKey{QChar(27)});
            return;
        default:
            form.Press(TargetOf(move));
            return;
    }
}

// The order matters. phase comes first, since every later step reads it. questionOnScreen is set
// before DescribeQuestion, which reads it. moves is built before nextMove. timing turns false at
// Verdict, which is what stops QuestionClock.
HostView DescribeForHost(const TForm1& form, const std::vector<ScreenElement>& onScreen) {
    HostView view;
    view.phase = PhaseOf(form, onScreen);
    view.phaseText = PhaseText(view.phase, form, onScreen);
    view.questionOnScreen = Shows(onScreen, Id::Line1);
    view.timing = view.questionOnScreen && view.phase != HostPhase::Verdict;
    view.moves = Moves(view.phase, form, onScreen);
    view.nextMove = NextMove(view.phase, form, view.moves);
    DescribeQuestion(view, form);
    view.marked = Marked(view, form);
    view.takeHome = TakeHome(view, form, onScreen);
    view.lifelines = Lifelines(view, form);
    view.ladder = Ladder(view, form);
    return view;
}

// Meant to be called on each update. The clock starts when the question's lines first appear and
// stops the first time timing is false while running. For example, lines at 10 000 ms and the
// verdict at 75 000 ms freeze it at 65 s. The prize screen keeps that time, and the menu clears
// it.
void QuestionClock::Follow(const HostView& view, qint64 nowMs) {
    if (view.questionOnScreen && !wasOnScreen_) {
        start_ = nowMs;
        stop_ = -1;
    } else if (Running() && !view.timing) {
        stop_ = nowMs;
    }
    // The time answered in stays on the prize screen; any other screen without the
    // question puts the clock away.
    if (!view.questionOnScreen && view.phase != HostPhase::Prize) start_ = stop_ = -1;
    wasOnScreen_ = view.questionOnScreen;
}

qint64 QuestionClock::ElapsedMs(qint64 nowMs) const {
    if (start_ < 0) return 0;
    // Once stopped, the elapsed time stays frozen at stop minus start, whatever nowMs is.
    return (stop_ >= 0 ? stop_ : nowMs) - start_;
}

// Milliseconds are dropped by integer division; minutes are unpadded and seconds are zero-padded
// to two digits, so 65 s gives "Idő: 1:05".
QString QuestionClock::Text(qint64 nowMs) const {
    if (!Shown()) return QStringLiteral("Idő: ") + kNone;
    const qint64 seconds = ElapsedMs(nowMs) / 1000;
    return QStringLiteral("Idő: %1:%2")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
