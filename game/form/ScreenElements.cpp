// The screen shown, told element by element: the same fields the paint reads, the
// boxes the clicks are tested against.
#include "game/form/ScreenElements.h"

#include <algorithm>
#include <cmath>

#include "game/platform/GameHost.h"

namespace {

using Id = ScreenElement::Id;
using Kind = ScreenElement::Kind;

// The same text Painting.cpp draws as its hint.
const QString kHint = QStringLiteral("Szóköz - folytatás");

// Position 1 gives A and position 4 gives D.
QString Letter(int position) {
    return QString(QChar(u'A' + position - 1));
}

// A text told as it reads when `told`.
ScreenElement Text(Id id, const QString& name, const QRect& rect, bool told = false) {
    ScreenElement e;
    e.id = id;
    e.name = name;
    e.rect = rect;
    // An empty said means MomentToTell never tells the element.
    if (told) e.said = name;
    return e;
}

ScreenElement Button(Id id, const QString& name, const QRect& rect, PressTarget target,
                     bool enabled) {
    // A button's said is left empty here. Callers that want it told set said themselves.
    ScreenElement e;
    e.id = id;
    e.kind = Kind::Button;
    e.name = name;
    e.rect = rect;
    e.target = target;
    e.enabled = enabled;
    return e;
}

QRect Box(int x1, int y1, int x2, int y2) {
    // A QRect built from two corner points includes both, matching the inclusive Within tests.
    // Box(30, y, 100, y) is 71 pixels wide.
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

}  // namespace

// Follows PaintScreen case by case, but uses rectangles that match FormMouseDown's click bands
// rather than the drawn outlines.
std::vector<ScreenElement> TForm1::ScreenElements() const {
    const int W = host_.ClientSize().width();
    const int H = host_.ClientSize().height();
    const bool onMenu = ScreenMode == 0;
    const bool onQuestion = AnswersEnabled && ScreenMode == 1;
    std::vector<ScreenElement> out;

    // Index 0 is empty, so each answer box is indexed by its position 1..4. The bounds are
    // FormMouseDown's answer bands.
    const QRect answerBoxes[5] = {{},
                                  Box(30, H - 62, W / 2 - 30, H - 38),
                                  Box(W / 2 + 30, H - 62, W - 30, H - 38),
                                  Box(30, H - 35, W / 2 - 30, H - 10),
                                  Box(W / 2 + 30, H - 35, W - 30, H - 10)};
    const auto removed = [&](int p) { return Halved && (p == Removed1 || p == Removed2); };
    const auto answerText = [&](int p) {
        return Letter(p) + QStringLiteral(": ") + ShownAnswers[size_t(p)];
    };
    // Level is clamped to 0..15 before indexing Prizes.
    const auto prize = [&](int level) { return Prizes[size_t(std::clamp(level, 0, 15))]; };

    // The question area, as the question, confirmation and ordering screens draw it.
    const auto question = [&](bool answersAsButtons) {
        out.push_back(Text(Id::Line1, ShownLine1, Box(40, H - 124, W - 20, H - 101), true));
        if (!ShownLine2.isEmpty())
            out.push_back(Text(Id::Line2, ShownLine2, Box(40, H - 99, W - 20, H - 77), true));
        // Only revealed answers are listed, the same limit DrawQuestion applies.
        for (int p = 1; p <= 4 && p <= Revealed; ++p) {
            const Id id = Id(Id::AnswerA + p - 1);
            if (!answersAsButtons) {
                out.push_back(Text(id, answerText(p), answerBoxes[p], true));
                continue;
            }
            const PressTarget target = PressTarget(int(PressTarget::AnswerA) + p - 1);
            // A removed answer stays in the list as a disabled button, so ids and positions stay
            // the same while its text is withheld.
            ScreenElement e = removed(p)
                                  ? Button(id, Letter(p) + QStringLiteral(": kiesett"),
                                           answerBoxes[p], target, false)
                                  : Button(id, answerText(p), answerBoxes[p], target, onQuestion);
            // Selection is reported only on screen 1. On screen 3 the chosen answer is told
            // through the confirmation element instead.
            e.selected = ScreenMode == 1 && Chosen == p;
            e.said = e.selected ? QStringLiteral("Megjelölve: ") + e.name : e.name;
            if (PhoneShown && PhoneAnswer == p) e.description = QStringLiteral("a telefonos tipp");
            out.push_back(e);
        }
    };
    // The side panel and the lifelines of the game picture.
    const auto gameParts = [&] {
        // Uses the same row spacing and y as DrawSidePanel, so the question number's box is
        // centred on the current ladder row, r high.
        const int r = (H - 250) / (LevelCount + 1);
        const int y = H - 150 - Level * r;
        out.push_back(Text(Id::QuestionNumber,
                           QStringLiteral("%1. kérdés: %2").arg(Level).arg(prize(Level)),
                           Box(W - 260, y - r / 2, W - 20, y + r / 2), true));
        const struct {
            Id id;
            const char* name;
            int x1, x2;
            bool available;
            PressTarget target;
        } lifelines[] = {
            {Id::Computer, "Számítógép", 402, 450, ComputerAvailable, PressTarget::Computer},
            {Id::Phone, "Telefon", 477, 530, PhoneAvailable, PressTarget::Phone},
            {Id::Audience, "Közönség", 557, 614, AudienceAvailable, PressTarget::Audience}};
        for (const auto& l : lifelines) {
            QString name = QString::fromUtf8(l.name);
            if (!l.available) name += QStringLiteral(" (elhasználva)");
            // Lifeline boxes are scaled exactly as FormMouseDown scales its tests. A used lifeline
            // stays listed, with its name extended and disabled.
            out.push_back(Button(l.id, name,
                                 Box(ScaleX(l.x1), ScaleY(20), ScaleX(l.x2), ScaleY(60)), l.target,
                                 l.available && onQuestion));
        }
        if (PhoneShown && PhoneAnswer >= 1 && PhoneAnswer <= 4)
            out.push_back(Text(Id::PhoneSuggestion,
                               QStringLiteral("Telefonos tipp: ") + answerText(PhoneAnswer),
                               answerBoxes[PhoneAnswer], true));
        if (ChartShown) {
            QStringList votes;
            int cast = 0;
            // cast is the total of the four votes. UseAudience zeroes Votes and AudienceResult
            // fills in 100 votes, so cast is 0 while voting and 100 afterwards.
            for (int p = 1; p <= 4; ++p) {
                votes << QStringLiteral("%1:%2%").arg(Letter(p)).arg(Votes[size_t(p)]);
                cast += Votes[size_t(p)];
            }
            // The chart shows empty bars while the audience votes: only the result is told.
            out.push_back(Text(Id::AudienceVote,
                               QStringLiteral("Közönség: ") + votes.join(QLatin1Char(' ')),
                               Box(W - 300, 110, W - 20, H - 150), cast > 0));
        }
    };

    switch (ScreenMode) {
        case -1:
            out.push_back(Text(Id::Credit, CreditLine(), Box(0, 10, W - 1, 26), true));
            break;
        case 0: {
            // Each choice is told with its keys, so the menu needs no legend read out.
            const struct {
                Id id;
                const char* name;
                const char* keys;
                QRect box;
                PressTarget target;
            } choices[] = {
                {Id::Ordering, "Sorkérdés", "S", Box(40, H - 72, W / 2 - 40, H - 48),
                 PressTarget::Ordering},
                {Id::NewGame, "Új játék", "U vagy Enter", Box(W / 2 + 40, H - 72, W - 40, H - 48),
                 PressTarget::NewGame},
                {Id::Quit, "Kilépés", "K", Box(W / 4, H - 33, (W / 4) * 3, H - 8),
                 PressTarget::Quit},
            };
            for (const auto& c : choices) {
                ScreenElement e = Button(c.id, QString::fromUtf8(c.name), c.box, c.target, onMenu);
                e.said = e.name + QStringLiteral(": ") + QString::fromUtf8(c.keys);
                out.push_back(e);
            }
            out.push_back(Text(Id::Legend, KeyLegend(), Box(10, 10, W - 10, 26)));
            break;
        }
        case 1:
            // Before the question is set, only the game parts and the hint are listed.
            if (ShownLine1.isEmpty()) {
                // The question's number and prize are told before what to press.
                gameParts();
                out.push_back(Text(Id::Hint, kHint, Box(10, 10, 160, 26), true));
                break;
            }
            question(true);
            // The verdict is added only in the Ertekel state. It is placed on the correct answer's
            // box and says whether Chosen matched it.
            if (State == GameState::Ertekel && CorrectPos >= 1 && CorrectPos <= 4) {
                const QString verdict = Chosen == CorrectPos
                                            ? QStringLiteral("Jó válasz! ")
                                            : QStringLiteral("Rossz válasz. A helyes: ");
                out.push_back(Text(Id::Verdict, verdict + answerText(CorrectPos),
                                   answerBoxes[CorrectPos], true));
            }
            gameParts();
            break;
        case 2: {
            // The prize is described as a lost game if Lost is set, as the whole game won if the
            // last level was reached, and otherwise as the prize reached.
            ScreenElement e = Text(Id::Prize, prize(Level), Box(15, H - 75, W - 15, H - 25));
            e.description = Lost                  ? QStringLiteral("a játéknak vége")
                            : Level == LevelCount ? QStringLiteral("megnyerted a játékot")
                                                  : QStringLiteral("nyeremény");
            e.said = Lost                  ? QStringLiteral("A játéknak vége. Nyeremény: ")
                     : Level == LevelCount ? QStringLiteral("Megnyerted a játékot! Nyeremény: ")
                                           : QStringLiteral("Nyeremény: ");
            e.said += e.name;
            out.push_back(e);
            break;
        }
        case 3: {
            question(true);
            gameParts();
            ScreenElement confirm = Text(Id::Confirm, QStringLiteral("Megjelöljük?"),
                                         Box(20, H - 212, 200, H - 188), true);
            if (Chosen >= 1 && Chosen <= 4) {
                confirm.description = answerText(Chosen);
                confirm.said = confirm.name + QLatin1Char(' ') + confirm.description +
                               QStringLiteral(" — Igen vagy Nem");
            }
            out.push_back(confirm);
            out.push_back(Button(Id::Yes, QStringLiteral("Igen"), Box(30, H - 182, 100, H - 158),
                                 PressTarget::Yes, true));
            out.push_back(Button(Id::No, QStringLiteral("Nem"), Box(120, H - 182, 190, H - 158),
                                 PressTarget::No, true));
            break;
        }
        case 4:
            out.push_back(Text(Id::Hint, kHint, Box(10, 10, 160, 26), true));
            if (!ShownLine1.isEmpty()) question(false);
            break;
        case 5: {
            ScreenElement hint = Text(Id::Hint, kHint, Box(10, 10, 160, 26));
            hint.said = QStringLiteral("A helyes sorrend. ") + kHint;
            out.push_back(hint);
            const std::vector<TKerdes>& ordering = QuestionTables[0];
            if (QuestionIndex < 0 || size_t(QuestionIndex) >= ordering.size()) break;
            const TKerdes& record = ordering[size_t(QuestionIndex)];
            // The solution column starts at 390/640 of the width: 390 at W = 640 and 780 at W =
            // 1280.
            const int x0 = int(std::lround(W * 390.0 / 640.0));
            for (int k = 1; k <= 4 && k <= Revealed; ++k) {
                // Rows are centred at y = 100..250, each 25 pixels tall.
                const int y = 50 + 50 * k;
                out.push_back(Text(
                    Id(Id::Item1 + k - 1),
                    QString(Letters[size_t(k)]) + QStringLiteral(": ") + record.Answers[size_t(k)],
                    Box(x0, y - 12, W - 1, y + 12), true));
            }
            break;
        }
        default:
            break;
    }
    return out;
}

namespace {

// What goes between two told parts: a full stop, unless the first ends a sentence or a
// clause already, or the second goes on with the first (a question's second line).
QString Joint(const QString& told, Id previous, Id next) {
    // A question's two lines are joined by a single space.
    if (previous == Id::Line1 && next == Id::Line2) return QStringLiteral(" ");
    const QChar last = told.isEmpty() ? QChar() : told.back();
    // A told part ending in a letter, digit or ')' gets ". ", so "kérdés" is followed by a full
    // stop. One ending in '%', '?', '!' or ':' gets just a space.
    return last.isLetterOrNumber() || last == u')' ? QStringLiteral(". ") : QStringLiteral(" ");
}

}  // namespace

// Tells only what is new. Each element with said text is looked up by id in the previous list and
// skipped when its said text is unchanged, unless it became pressable again.
QString MomentToTell(const std::vector<ScreenElement>& before,
                     const std::vector<ScreenElement>& after) {
    // Answers pressable again are the question back after "Nem"; while one is marked, the
    // mark is what is new.
    const bool marked =
        std::any_of(after.begin(), after.end(), [](const ScreenElement& e) { return e.selected; });
    QString told;
    Id previous = Id::NoElement;
    for (const ScreenElement& e : after) {
        if (e.said.isEmpty()) continue;
        const auto old = std::find_if(before.begin(), before.end(),
                                      [&](const ScreenElement& b) { return b.id == e.id; });
        // A button that was disabled and is now enabled is told again even if its text did not
        // change, but not while an answer is marked.
        const bool pressableAgain =
            !marked && old != before.end() && e.kind == Kind::Button && !old->enabled && e.enabled;
        if (old != before.end() && old->said == e.said && !pressableAgain) continue;
        if (!told.isEmpty()) told += Joint(told, previous, e.id);
        told += e.said;
        previous = e.id;
    }
    return told;
}
