#include "bank/check/BankCheck.h"

#include <algorithm>
#include <string>

#include "bank/EditorReader.h"
#include "bank/FoldedText.h"
#include "bank/GameBank.h"
#include "bank/check/TextFit.h"
#include "platform/Cp1250.h"

namespace {

const QString kNoMoreQuestions = QStringLiteral("„Nincs több kérdés!”");

// A text as a finding quotes it: at most one line's worth.
QString Quoted(QStringView text) {
    // Line feeds become spaces before cutting, so a 60-character text shows its first 50
    // characters and an ellipsis.
    constexpr int kLongest = 50;
    QString shown = text.toString();
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (shown.size() > kLongest) shown = shown.left(kLongest) + QStringLiteral("…");
    return QStringLiteral("„%1”").arg(shown);
}

// Whether an LF stands other than right after a CR: only such a one is part of a
// line's text.
// Counted without branches, so the loop runs over many bytes at once.
bool HasLoneLineFeed(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // An LF at the start has no byte before it, so it is lone; the loop checks each later LF
    // against the byte before it.
    if (n > 0 && b[0] == '\n') return true;
    unsigned lone = 0;
    // ORs in a 1 for each LF not preceded by CR: for "a\r\nb\nc" the second LF sets it.
    for (qsizetype i = 1; i < n; ++i) lone |= unsigned(b[i] == '\n') & unsigned(b[i - 1] != '\r');
    return lone != 0;
}

// The values met more than once among `hashes`, sorted; the empty text's hash left
// out. Gathered in an open-addressing table of twice their number.
std::vector<size_t> SharedHashes(const std::vector<size_t>& hashes, size_t emptyHash) {
    // The capacity is a power of two, at least 16 and at least twice the count, so the mask acts
    // as a modulo and the table never fills: 100 hashes give 256 slots.
    size_t capacity = 16;
    while (capacity < hashes.size() * 2) capacity *= 2;
    const size_t mask = capacity - 1;
    // Each slot: a hash and how often it was met (0: free).
    std::vector<std::pair<size_t, unsigned>> counts(capacity, {0, 0});
    std::vector<size_t> shared;
    for (const size_t hash : hashes) {
        if (hash == emptyHash) continue;
        // The high bits are folded into the slot index; linear probing then walks to this hash's
        // slot or to a free one.
        size_t at = (hash ^ (hash >> 29)) & mask;
        while (counts[at].second != 0 && counts[at].first != hash) at = (at + 1) & mask;
        // A hash is pushed only when it is met the second time, so three equal hashes appear once
        // in shared.
        if (counts[at].second == 1) shared.push_back(hash);
        counts[at] = {hash, counts[at].second + 1};
    }
    // Sorted for the binary_search in Duplicates.
    std::sort(shared.begin(), shared.end());
    return shared;
}

class Checker {
  public:
    Checker(const QByteArray& bytes, const QString& file) : bytes_(bytes), file_(file) {
        report_.file = file;
    }

    CheckReport Run() {
        game_ = ReadAsGame(bytes_);
        editor_ = ReadQuestionFile(bytes_, &trace_);
        loneLineFeeds_ = HasLoneLineFeed(bytes_);
        // Each check only adds findings. After the stable sort, findings on one line keep this
        // order.
        Encoding();
        GameReading();
        EditorReading();
        Ladder();
        Levels();
        Questions();
        Ordering();
        PositionSpread();
        Summary();
        std::stable_sort(report_.findings.begin(), report_.findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        return std::move(report_);
    }

  private:
    void Add(int line, Finding::Severity severity, const char* code, const QString& message,
             int questionLine = 0) {
        // questionLine is 0 except from AboutQuestion, which repeats the line to mark a finding
        // about one question.
        report_.findings.push_back(
            {file_, line, severity, QString::fromLatin1(code), message, questionLine});
    }
    void AboutQuestion(int line, Finding::Severity severity, const char* code,
                       const QString& message) {
        Add(line, severity, code, message, line);
    }

    // Files saved by other programs: a byte-order mark, UTF-8, LF line ends.
    void Encoding() {
        // A byte-order mark rules out the UTF-8 warning, so only one of the two is reported.
        if (bytes_.startsWith("\xEF\xBB\xBF"))
            Add(1, Finding::Error, "utf8-bom",
                QStringLiteral("a fájl UTF-8 bájtsorrendjellel kezdődik; a kérdésfájl Windows-1250 "
                               "kódolású szöveg, jel nélkül: mentse el újra Windows-1250 "
                               "kódolással"));
        else if (bytes_.isValidUtf8() &&
                 std::any_of(bytes_.begin(), bytes_.end(), [](char c) { return c & 0x80; }))
            Add(0, Finding::Warning, "utf8",
                QStringLiteral("a fájl UTF-8 kódolásúnak látszik, a játék és a szerkesztő "
                               "Windows-1250-ként olvassa: az ékezetes betűk hibásan jelennek "
                               "meg"));
        // Any CR in the file suppresses this, so a file with mixed line ends is not reported here;
        // its lone LFs show up later as line-feed findings.
        if (!bytes_.contains('\r') && bytes_.contains('\n'))
            Add(1, Finding::Error, "lf-line-ends",
                QStringLiteral("a fájl sorai LF-fel végződnek, nem CR LF-fel: a játék és a "
                               "szerkesztő az egész fájlt egyetlen sornak olvassa"));
        // Bytes no text was written in: what the code page leaves undefined, and NUL.
        const auto odd = std::find_if(bytes_.begin(), bytes_.end(), [](char c) {
            return c == 0 || cp1250::IsUndefinedByte(cp1250::DecodeByte(uchar(c)));
        });
        // Only the first such byte is reported, at its line, shown as two upper-case hex digits.
        if (odd != bytes_.end())
            Add(LineIndex(bytes_).LineAt(odd - bytes_.begin()), Finding::Warning, "undefined-byte",
                QStringLiteral("a fájlban 0x%1 bájt áll, amely a Windows-1250 kódlapban egyik "
                               "betűt sem jelöli: a játék és a szerkesztő megőrzi, de betűként "
                               "nem jeleníti meg, és táblázatba sem vihető át")
                    .arg(QString::number(uchar(*odd), 16)
                             .toUpper()
                             .rightJustified(2, QLatin1Char('0'))));
    }

    // What the game leaves out, and where it stops.
    void GameReading() {
        // With fewer than 1 level the game reads nothing, so the rest of the game findings are
        // skipped.
        if (game_.levelCount < 1) {
            Add(1, Finding::Error, "too-few-levels",
                QStringLiteral("a szintek száma kevesebb 1-nél: a játék azt mondja: „Túl kevés "
                               "kérdés!”, és egy kérdést sem olvas be"));
            return;
        }
        if (game_.stoppedAtLine > 0) {
            // nothingRead tells a stop at the level count itself from a stop later on, and picks
            // between the two messages.
            const bool atStart = game_.nothingRead;
            QString said;
            // said ends as the last message that is not about a skipped entry ("kimaradt"); it
            // stays empty if there is none.
            for (const QString& m : game_.messages)
                if (!m.contains(QStringLiteral("kimaradt"))) said = m;
            Add(game_.stoppedAtLine, Finding::Error, "game-stops",
                atStart ? QStringLiteral("a játék nem tudja beolvasni a szintek számát (üzenete: "
                                         "%1): egy kérdést sem olvas be")
                              .arg(Quoted(said))
                        : QStringLiteral("a játék itt abbahagyja a fájl olvasását (üzenete: %1), "
                                         "mert kérdésszámot vár: a fájl további része kimarad a "
                                         "játékból")
                              .arg(Quoted(said)));
        }
        for (int line : game_.badCorrectLines) {
            QString message = QStringLiteral(
                "a helyes válasz sorszáma nem 1 és 4 közötti: a játék kihagyja ezt a kérdést");
            // A correct-answer line that starts with "[" means the previous section's count ran
            // past its entries into the next header.
            if (LineText(line).startsWith('['))
                message += QStringLiteral(
                    " (ez a sor szakaszfejléc: az előző szakasz kérdésszáma több, mint ahány "
                    "kérdés van benne)");
            AboutQuestion(line, Finding::Error, "game-bad-correct", message);
        }
        for (int line : game_.cutOffLines)
            AboutQuestion(line, Finding::Error, "game-cut-off",
                          QStringLiteral("a fájl vége félbevágja ezt a kérdést: a játék kihagyja"));
        for (const GameBank::Skipped& s : game_.skippedSections) {
            // Levels 1..15 above the count get their own code; any other level, negative or over
            // 15, is reported as a bad section.
            if (s.level > game_.levelCount && s.level <= 15)
                Add(s.line, Finding::Error, "above-ladder",
                    QStringLiteral("a(z) %1. szint a létra %2 szintje fölött van: a játék nem "
                                   "olvassa be ennek a szakasznak a kérdéseit, és sosem teszi "
                                   "fel őket")
                        .arg(s.level)
                        .arg(game_.levelCount));
            else
                Add(s.line, Finding::Error, "bad-section",
                    QStringLiteral("a szakasz szintje (%1) nem 0 és 15 közötti: a játék nem "
                                   "olvassa be a kérdéseit")
                        .arg(s.level));
        }
    }

    // What the editor refuses, leaves out, and where it stops.
    void EditorReading() {
        // A refused file has no entries or trace to report on, so the editor checks end here.
        if (editor_.Rejected()) {
            Add(2, Finding::Error, "editor-refuses",
                QStringLiteral("a szerkesztő nem nyitja meg a fájlt („Hibás fájl.”): az első sor "
                               "nem a szintek száma, vagy a második nem „[Nyeremenyek]”"));
            return;
        }
        for (const QuestionFileTrace::LeftOut& left : trace_.leftOut) {
            QString why;
            switch (left.why) {
                case QuestionFileTrace::Why::Position:
                    why = QStringLiteral(
                        "a sor nem a helyes válasz 1 és 4 közötti számjegyével és „;”-vel "
                        "kezdődik");
                    break;
                case QuestionFileTrace::Why::Level:
                    why = QStringLiteral("a szakasz szintje nem 1 és 15 közötti");
                    break;
                case QuestionFileTrace::Why::CutOff:
                    why = QStringLiteral("a fájl vége félbevágja");
                    break;
                case QuestionFileTrace::Why::OverLimit:
                    why = QStringLiteral("a lista legfeljebb %1 kérdést tárol").arg(MaxQuestions);
                    break;
            }
            AboutQuestion(left.line, Finding::Error, "editor-leaves-out",
                          QStringLiteral("a szerkesztő kihagyja ezt a kérdést: %1").arg(why));
        }
        if (editor_.stoppedAtLine > 0)
            Add(editor_.stoppedAtLine, Finding::Error, "editor-stops",
                QStringLiteral("a szerkesztő itt abbahagyja az olvasást, mert a sor nem "
                               "szakaszfejléc vagy kérdésszám: a fájl további része kimarad a "
                               "listából"));
    }

    void Ladder() {
        // When the game read nothing, there is no ladder to judge.
        if (game_.nothingRead) return;
        // A prizeSectionLine of 0 means no prize section was found.
        if (game_.prizeSectionLine == 0) {
            Add(0, Finding::Warning, "no-prizes",
                QStringLiteral("a fájlban nincs „[Nyeremenyek]” szakasz: a játék a saját "
                               "nyereményeit mutatja"));
            return;
        }
        // Prizes of levels 0..levelCount are checked, each reported on the header's line plus 1
        // plus its level: level 0 on the line right after the header.
        for (int k = 0; k <= game_.levelCount; ++k)
            if (game_.prizes[size_t(k)].trimmed().isEmpty())
                Add(game_.prizeSectionLine + 1 + k, Finding::Warning, "empty-prize",
                    QStringLiteral("a(z) %1. szint nyereménye üres").arg(k));
    }

    // Empty levels and the number of whole games.
    void Levels() {
        if (game_.nothingRead) return;
        // Levels 1..n are checked for emptiness; level 0, the ordering table, is checked in
        // Ordering.
        const int n = game_.levelCount;
        for (int k = 1; k <= n; ++k)
            if (game_.tables[size_t(k)].empty())
                Add(0, Finding::Warning, "empty-level",
                    QStringLiteral("a(z) %1. szintnek nincs kérdése: a játék ott egy másik szint "
                                   "kérdését adja")
                        .arg(k));
        const int total = game_.QuestionsInGame();
        // Fewer questions than levels cannot fill one game: 12 questions for 15 levels give this
        // error.
        if (total < n)
            Add(0, Finding::Error, "no-whole-game",
                QStringLiteral("a fájl %1 kérdése egy teljes játékhoz (%2 szint) sem elég: az „Új "
                               "játék” azt mondja: %3")
                    .arg(total)
                    .arg(n)
                    .arg(kNoMoreQuestions));
    }

    bool Fits(TextBox box, QStringView text) { return fit_.Fits(box, text); }

    void TooWide(int line, TextBox box, const QString& what, QStringView text) {
        AboutQuestion(line, Finding::Warning, "too-wide",
                      QStringLiteral("%1 (%2) nem fér el a dobozában a játék 640 × 480-as "
                                     "képernyőjén, a legkisebb, %3 pontos betűvel sem: %4 "
                                     "képpont széles, a hely %5 képpont")
                          .arg(what, Quoted(text))
                          .arg(TextFit::FontSize(box))
                          .arg(fit_.Width(box, text))
                          .arg(TextFit::Room(box)));
    }

    // One question's texts: what is empty, the same, or too wide.
    void QuestionTexts(const GameQuestion& q, bool ordering) {
        const int line = q.line;
        if (q.line1.isEmpty())
            AboutQuestion(line, Finding::Error, "empty-first-line",
                          QStringLiteral("a kérdés első sora üres: a játék nem mutatja meg a "
                                         "kérdést, csak a „Szóköz - folytatás” feliratot"));
        // Both lines are measured; the message tells which one by comparing the pointer with
        // &q.line1.
        for (const QStringView* t : {&q.line1, &q.line2})
            if (!Fits(TextBox::QuestionLine, *t))
                TooWide(line, TextBox::QuestionLine,
                        QStringLiteral("A kérdés %1. sora").arg(t == &q.line1 ? 1 : 2), *t);
        const QString item = ordering ? QStringLiteral("elem") : QStringLiteral("válasz");
        // The ends of all four answers are worked out first, since SameAnswer compares them across
        // answers.
        for (size_t k = 0; k < 4; ++k) answerEnds_[k] = FoldedEnds(q.answers[k]);
        for (size_t k = 0; k < 4; ++k) {
            const QStringView a = q.answers[k];
            // Having no ends is not enough on its own: the folded text must also be empty.
            if (answerEnds_[k] == kNoEnds && FoldText(a).isEmpty())
                AboutQuestion(line, Finding::Warning, "empty-answer",
                              QStringLiteral("a(z) %1. %2 üres").arg(k + 1).arg(item));
            if (!Fits(TextBox::Answer, a))
                TooWide(line, TextBox::Answer, QStringLiteral("A(z) %1. %2").arg(k + 1).arg(item),
                        a);
            // Ordering items are measured twice: in the answer box and in the solution screen's
            // item box.
            if (ordering && !Fits(TextBox::OrderingItem, a))
                TooWide(line, TextBox::OrderingItem,
                        QStringLiteral("A(z) %1. elem a megoldás képernyőjén").arg(k + 1), a);
        }
        for (const QStringView* t :
             {&q.line1, &q.line2, &q.answers[0], &q.answers[1], &q.answers[2], &q.answers[3]})
            if (loneLineFeeds_ && t->contains(QLatin1Char('\n'))) {
                AboutQuestion(line, Finding::Warning, "line-feed",
                              QStringLiteral("a kérdés egyik szövege sortörést (LF) tartalmaz, "
                                             "amelyet a játék a sor részeként olvas: %1")
                                  .arg(Quoted(*t)));
                break;
            }
        SameAnswers(q, ordering);
    }

    // Whether two answers are the same text, folded; those whose ends differ are not.
    bool SameAnswer(const GameQuestion& q, size_t a, size_t b) {
        // Differing ends rule out equality without folding; equal ends still need both folded
        // texts compared. Two empty folded texts never count as the same.
        if (answerEnds_[a] != answerEnds_[b]) return false;
        FoldInto(q.answers[a], key_);
        FoldInto(q.answers[b], other_);
        return !key_.empty() && key_ == other_;
    }

    // A correct answer among the wrong ones, or answers that are not all different.
    void SameAnswers(const GameQuestion& q, bool ordering) {
        // Ordering questions skip this check, and so does an ordinary one whose correct number is
        // outside 1..4.
        if (!ordering && q.correct >= 1 && q.correct <= 4) {
            const size_t c = size_t(q.correct - 1);
            for (size_t k = 0; k < 4; ++k) {
                if (k == c || !SameAnswer(q, k, c)) continue;
                AboutQuestion(q.line, Finding::Warning, "correct-among-wrong",
                              QStringLiteral("a helyes válasz (%1) a rossz válaszok között is "
                                             "szerepel: a játék az egyiket hibásnak veszi")
                                  .arg(Quoted(q.answers[c])));
                // Returning here gives at most one finding per question, and keeps the pairwise
                // check from reporting the same pair again.
                return;
            }
        }
        // Pairs with a < b are visited; only the first equal pair is reported.
        for (size_t a = 0; a < 4; ++a)
            for (size_t b = a + 1; b < 4; ++b) {
                if (!SameAnswer(q, a, b)) continue;
                AboutQuestion(q.line, Finding::Warning, "same-answers",
                              QStringLiteral("a négy %1 nem mind különböző: %2 kétszer szerepel")
                                  .arg(ordering ? QStringLiteral("elem") : QStringLiteral("válasz"),
                                       Quoted(q.answers[a])));
                return;
            }
    }

    // A question's text folded: its two lines, one space between.
    const std::u16string& KeyOf(const GameQuestion& q) {
        // key_ is reused, so the returned reference is overwritten by the next KeyOf call;
        // Duplicates copies the first key before comparing.
        FoldInto(q.line1, key_);
        FoldAppend(q.line2, key_);
        return key_;
    }

    // The same question twice, texts folded: the questions' folded texts hashed, and
    // only those whose hash another one shares are folded again to tell true twins.
    // Each is reported against the first of its kind in the file.
    void Duplicates(const std::vector<const GameQuestion*>& questions) {
        std::vector<size_t> hashes(questions.size());
        for (size_t i = 0; i < questions.size(); ++i)
            hashes[i] = FoldedHash({questions[i]->line1, questions[i]->line2});
        // The hashes met more than once; in most banks there are none.
        const std::vector<size_t> shared = SharedHashes(hashes, kEmptyHash);
        // With no shared hash, no two questions can have the same folded text, so nothing is
        // folded again.
        if (shared.empty()) return;
        // (hash, question) of those, by hash and, within one hash, in file order.
        std::vector<std::pair<size_t, const GameQuestion*>> byHash;
        for (size_t i = 0; i < questions.size(); ++i)
            if (std::binary_search(shared.begin(), shared.end(), hashes[i]))
                byHash.emplace_back(hashes[i], questions[i]);
        // The stable sort keeps the order the questions came in within one hash, so each group's
        // first entry is the earliest question.
        std::stable_sort(byHash.begin(), byHash.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < byHash.size();) {
            size_t j = i + 1;
            while (j < byHash.size() && byHash[j].first == byHash[i].first) ++j;
            for (size_t a = i; a < j; ++a) {
                // A question already reported as a twin is nulled, so it is neither taken as a
                // first nor reported again.
                if (!byHash[a].second) continue;
                const std::u16string first = KeyOf(*byHash[a].second);
                for (size_t b = a + 1; b < j; ++b) {
                    // Equal hashes are confirmed by comparing folded keys; an empty key never
                    // matches.
                    if (!byHash[b].second || first.empty() || KeyOf(*byHash[b].second) != first)
                        continue;
                    AboutQuestion(byHash[b].second->line, Finding::Warning, "duplicate",
                                  QStringLiteral("ugyanez a kérdés már szerepel a(z) %1. sorban "
                                                 "(kis- és nagybetűtől, ékezetektől és "
                                                 "szóközöktől eltekintve)")
                                      .arg(byHash[a].second->line));
                    byHash[b].second = nullptr;
                }
            }
            i = j;
        }
    }

    void Questions() {
        std::vector<const GameQuestion*> all;
        all.reserve(size_t(game_.QuestionsInGame()));
        // Tables 1..levelCount, capped at 15; duplicates are looked for across all these levels at
        // once.
        for (int k = 1; k <= std::min(game_.levelCount, 15); ++k)
            for (const GameQuestion& q : game_.tables[size_t(k)]) {
                QuestionTexts(q, false);
                all.push_back(&q);
            }
        Duplicates(all);
    }

    void Ordering() {
        if (game_.nothingRead) return;
        const std::vector<GameQuestion>& ordering = game_.tables[0];
        // The checks below still run on an empty table; their loops then do nothing.
        if (ordering.empty())
            Add(0, Finding::Warning, "no-ordering",
                QStringLiteral("nincs sorkérdés: a „Sorkérdés” menüpont azt mondja: %1")
                    .arg(kNoMoreQuestions));
        std::vector<const GameQuestion*> all;
        for (const GameQuestion& q : ordering) {
            QuestionTexts(q, true);
            all.push_back(&q);
        }
        Duplicates(all);
    }

    // Where the correct answers stand. The game shuffles the answers of every
    // question it asks, so this is a note for where the stored order is seen.
    void PositionSpread() {
        std::array<int, 5> at{};
        int total = 0;
        for (int k = 1; k <= std::min(game_.levelCount, 15); ++k)
            for (const GameQuestion& q : game_.tables[size_t(k)]) {
                // correct is clamped to 0..4, so an out-of-range value counts in slot 0, which is
                // never reported.
                ++at[size_t(std::clamp(q.correct, 0, 4))];
                ++total;
            }
        // Fewer than 4 questions say nothing about the spread.
        if (total < 4) return;
        // Only a position holding more than half is reported: with 10 questions, 6 at position 2
        // gives 60%.
        for (int p = 1; p <= 4; ++p)
            if (at[size_t(p)] * 2 > total)
                Add(0, Finding::Info, "position-spread",
                    QStringLiteral("a kérdések %1%-ánál (%2 / %3) a helyes válasz a(z) %4. helyen "
                                   "áll; a játék minden kérdés válaszait összekeveri, ez csak ott "
                                   "számít, ahol a fájl sorrendje látszik (nyomtatásban, más "
                                   "programban)")
                        .arg(at[size_t(p)] * 100 / total)
                        .arg(at[size_t(p)])
                        .arg(total)
                        .arg(p));
    }

    void Summary() {
        BankSummary& s = report_.summary;
        // The level count is 0 when nothing was read, and then the game counts below are skipped.
        s.levelCount = game_.nothingRead ? 0 : std::max(game_.levelCount, 0);
        for (size_t k = 0; k < 16; ++k) s.questionsPerLevel[k] = int(game_.tables[k].size());
        s.questions = game_.QuestionsInGame();
        s.ordering = int(game_.tables[0].size());
        s.editorQuestions = int(editor_.questions.size());
        if (s.levelCount < 1) return;
        // least starts at the total, so it ends as the fewest questions on any level
        // 1..levelCount, the number of games that use each level's own questions; gamesInAll
        // divides the total, e.g. 45 questions over 15 levels give 3.
        int least = s.questions;
        for (int k = 1; k <= s.levelCount; ++k)
            least = std::min(least, s.questionsPerLevel[size_t(k)]);
        s.gamesAtOwnLevels = least;
        s.gamesInAll = s.questions / s.levelCount;
    }

    QByteArrayView LineText(int line) {
        // The line index is built only when a line's text is first asked for.
        if (!lines_) lines_ = std::make_unique<LineIndex>(bytes_);
        return lines_->Line(bytes_, line);
    }

    const QByteArray& bytes_;
    QString file_;
    CheckReport report_;
    GameBank game_;
    QuestionFileContents editor_;
    QuestionFileTrace trace_;
    TextFit fit_;
    // The hash of an empty text, left out of SharedHashes so that questions with no text are not
    // taken as twins.
    static inline const size_t kEmptyHash = FoldedHash({});
    static constexpr std::pair<char16_t, char16_t> kNoEnds{0, 0};
    std::array<std::pair<char16_t, char16_t>, 4> answerEnds_{};
    std::u16string key_;
    std::u16string other_;
    // Whether some LF in the file does not end a line, so that a text may hold one.
    bool loneLineFeeds_ = true;
    std::unique_ptr<LineIndex> lines_;
};

}  // namespace

int CheckReport::Count(Finding::Severity severity) const {
    // Counts findings of one severity; for example, the count of Error findings.
    return int(std::count_if(findings.begin(), findings.end(),
                             [severity](const Finding& f) { return f.severity == severity; }));
}

CheckReport CheckBank(const QByteArray& fileBytes, const QString& fileName) {
    // The Checker lives only for this call and holds a reference to fileBytes, not a copy.
    return Checker(fileBytes, fileName).Run();
}

QString SeverityWord(Finding::Severity severity) {
    // Gives the Hungarian word for a severity shown to the user; an unlisted value gives an empty
    // string.
    switch (severity) {
        case Finding::Error:
            return QStringLiteral("hiba");
        case Finding::Warning:
            return QStringLiteral("figyelmeztetés");
        case Finding::Info:
            return QStringLiteral("megjegyzés");
    }
    return {};
}

QString SeverityKey(Finding::Severity severity) {
    // Gives the English key for a severity; an unlisted value gives an empty string.
    switch (severity) {
        case Finding::Error:
            return QStringLiteral("error");
        case Finding::Warning:
            return QStringLiteral("warning");
        case Finding::Info:
            return QStringLiteral("info");
    }
    return {};
}
