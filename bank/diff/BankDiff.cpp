/*
 * Compares two question files as the game reads them and reports their differences as a list of
 * changes, and also renders one file as a plain-text listing. DiffBanks reads both files with
 * ReadQuestionFile. It then compares the ladder by position, the ordering questions as a multiset
 * of their two lines, and the questions by pairing them in three rounds of decreasing strictness
 * through Pair. Each round marks its paired items taken, so later rounds see only the rest.
 * CompareFields breaks each pair into field changes; unpaired questions become removals or
 * additions. ChangeWord, ChangeCode and ChangeMessage turn one change into a Hungarian label, an
 * ASCII code and a Hungarian sentence.
 */
#include "bank/diff/BankDiff.h"

#include <algorithm>
#include <map>

#include "bank/EditorReader.h"
#include "bank/FileRules.h"

namespace {

// A question as the game sees it: its level, its text and its answers, the wrong ones
// in no particular order.
struct Item {
    int level = 0;
    int line = 0;
    QString question;
    QString correct;
    // Sorting makes two questions whose wrong answers differ only in order compare equal in
    // Answers and Key.
    QStringList wrong;  // sorted
    // U+001F and U+001E serve as separators, so that, unless a text holds them, text shifting
    // across a field boundary does not give the same string.
    QString Answers() const { return correct + QChar(0x1F) + wrong.join(QChar(0x1F)); }
    QString Key() const { return question + QChar(0x1E) + Answers(); }
    // Set when Pair matches the item; later Pair calls and the removed and added passes skip taken
    // items.
    bool taken = false;
};

std::vector<Item> ItemsOf(const QuestionFileContents& contents, const QuestionFileTrace& trace) {
    std::vector<Item> items;
    items.reserve(contents.questions.size());
    for (size_t i = 0; i < contents.questions.size(); ++i) {
        const QuestionRow& row = contents.questions[i];
        Item item;
        item.level = row.level;
        item.line = i < trace.questions.size() ? trace.questions[i] : 0;
        item.question = row.Text(QuestionRow::ColQuestion).toString();
        item.correct = row.Text(QuestionRow::ColCorrect).toString();
        for (int c = QuestionRow::ColWrong1; c <= QuestionRow::ColWrong3; ++c)
            item.wrong << row.Text(c).toString();
        item.wrong.sort();
        items.push_back(std::move(item));
    }
    return items;
}

// "első sor;második sor;" as "első sor / második sor"; any other text as it is.
QString Shown(const QString& question) {
    QStringList parts = question.split(u';');
    // Only the two-line form with a trailing ';' is reshaped: "Ki?;Melyik?;" shows as "Ki? /
    // Melyik?", "Ki?;;" as "Ki?", and "a;b" stays as it is.
    if (parts.size() == 3 && parts[2].isEmpty()) {
        if (parts[1].isEmpty()) return parts[0];
        return parts[0] + QStringLiteral(" / ") + parts[1];
    }
    return question;
}

// The changes between two questions taken for the same one.
void CompareFields(const Item& from, const Item& to, std::vector<BankChange>& out) {
    BankChange base;
    base.kind = BankChange::Kind::Changed;
    // A change of a paired question is placed at its line in the new file.
    base.line = to.line;
    base.oldLevel = from.level;
    base.newLevel = to.level;
    base.question = Shown(to.question);
    const auto changed = [&](const QString& field, const QString& a, const QString& b) {
        BankChange c = base;
        c.field = field;
        c.oldText = a;
        c.newText = b;
        out.push_back(c);
    };
    // A level change is its own Moved entry, with no field, alongside any field changes.
    if (from.level != to.level) {
        BankChange c = base;
        c.kind = BankChange::Kind::Moved;
        out.push_back(c);
    }
    if (from.question != to.question) {
        const QStringList a = from.question.split(u';');
        const QStringList b = to.question.split(u';');
        // The text is compared line by line only when both texts split into exactly three parts;
        // otherwise the whole text is one change.
        if (a.size() == 3 && b.size() == 3) {
            if (a[0] != b[0]) changed(QStringLiteral("Kérdés 1. sora"), a[0], b[0]);
            if (a[1] != b[1]) changed(QStringLiteral("Kérdés 2. sora"), a[1], b[1]);
        } else {
            changed(QStringLiteral("Kérdés"), from.question, to.question);
        }
    }
    if (from.correct != to.correct)
        changed(QStringLiteral("Helyes válasz"), from.correct, to.correct);
    // The wrong answers both have, taken off; what is left was changed.
    QStringList gone = from.wrong;
    QStringList come;
    for (const QString& w : to.wrong) {
        const qsizetype at = gone.indexOf(w);
        if (at >= 0)
            gone.removeAt(at);
        else
            come << w;
    }
    // Both sides hold three wrong answers, so gone and come have the same size here and come[k]
    // exists. The leftovers pair up in sorted order: {A,B,C} against {A,C,D} leaves B and D,
    // giving one change B → D.
    for (qsizetype k = 0; k < gone.size(); ++k)
        changed(QStringLiteral("Rossz válasz"), gone[k], come[k]);
}

// Pairs the questions not yet taken on both sides for which `same` holds, those of the
// same level first.
template <typename Same>
void Pair(std::vector<Item>& from, std::vector<Item>& to, Same same,
          std::vector<std::pair<size_t, size_t>>& pairs) {
    // Only items not taken by earlier Pair calls enter the map. With equal keys the multimap keeps
    // insertion order, so the earliest old question in file order is tried first.
    std::multimap<QString, size_t> byKey;
    for (size_t i = 0; i < from.size(); ++i)
        if (!from[i].taken) byKey.emplace(same(from[i]), i);
    // Pass 0 pairs only questions on the same level and pass 1 any level, so a same-level match is
    // never lost to an earlier question on another level.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t j = 0; j < to.size(); ++j) {
            if (to[j].taken) continue;
            auto [first, last] = byKey.equal_range(same(to[j]));
            for (auto it = first; it != last; ++it) {
                Item& candidate = from[it->second];
                if (candidate.taken || (pass == 0 && candidate.level != to[j].level)) continue;
                candidate.taken = to[j].taken = true;
                pairs.emplace_back(it->second, j);
                // Erasing the paired entry keeps it from matching another new question; only `it`
                // is invalidated, and the loop breaks at once.
                byKey.erase(it);
                break;
            }
        }
    }
}

}  // namespace

BankDiff DiffBanks(QByteArrayView oldFile, QByteArrayView newFile) {
    BankDiff diff;
    QuestionFileTrace oldTrace;
    QuestionFileTrace newTrace;
    const QuestionFileContents a = ReadQuestionFile(oldFile, &oldTrace);
    const QuestionFileContents b = ReadQuestionFile(newFile, &newTrace);
    diff.oldError = a.error;
    diff.newError = b.error;
    // When either file is rejected, the diff carries only the read errors and no changes.
    if (a.Rejected() || b.Rejected()) return diff;

    // The ladder: its count, then each prize.
    if (a.levelCount != b.levelCount) {
        BankChange c;
        c.kind = BankChange::Kind::LevelCount;
        c.line = 1;
        c.oldText = QString::number(a.levelCount);
        c.newText = QString::number(b.levelCount);
        diff.changes.push_back(c);
    }
    for (qsizetype k = 0; k < std::max(a.prizes.size(), b.prizes.size()); ++k) {
        const QString before = k < a.prizes.size() ? a.prizes[k] : QString();
        const QString after = k < b.prizes.size() ? b.prizes[k] : QString();
        // Skipped only when both files have the prize with equal text; a prize present on one side
        // only is reported even when the other side's empty text would match.
        if (before == after && (k < a.prizes.size()) == (k < b.prizes.size())) continue;
        BankChange c;
        c.kind = BankChange::Kind::Prize;
        // inOld marks a prize that exists only in the old file; ChangeMessage adds "(nincs többé)"
        // for it.
        c.inOld = k >= b.prizes.size();
        c.line = 3 + int(k);  // after the count and the section's header
        c.oldLevel = c.newLevel = int(k);
        c.oldText = before;
        c.newText = after;
        diff.changes.push_back(c);
    }

    // The ordering questions, in any order.
    std::multimap<std::pair<QString, QString>, size_t> ordering;
    for (size_t i = 0; i < a.ordering.size(); ++i)
        ordering.emplace(std::make_pair(a.ordering[i].line1, a.ordering[i].line2), i);
    std::vector<BankChange> added;
    for (size_t j = 0; j < b.ordering.size(); ++j) {
        const auto it = ordering.find({b.ordering[j].line1, b.ordering[j].line2});
        if (it != ordering.end()) {
            ordering.erase(it);
            continue;
        }
        BankChange c;
        c.kind = BankChange::Kind::OrderingAdded;
        c.line = j < newTrace.ordering.size() ? newTrace.ordering[j] : 0;
        c.question = Shown(b.ordering[j].line1);
        c.newText = b.ordering[j].line2;
        added.push_back(c);
    }
    std::vector<BankChange> removed;
    // What is left had no equal question in the new file; the loop runs in key order, hence the
    // sort by old line below.
    for (const auto& [lines, i] : ordering) {
        BankChange c;
        c.kind = BankChange::Kind::OrderingRemoved;
        c.inOld = true;
        c.line = i < oldTrace.ordering.size() ? oldTrace.ordering[i] : 0;
        c.question = Shown(lines.first);
        c.oldText = lines.second;
        removed.push_back(c);
    }
    // removed is sorted by old-file line; added is already in new-file order, and the two are
    // appended as separate groups.
    const auto byLine = [](const BankChange& x, const BankChange& y) { return x.line < y.line; };
    std::sort(removed.begin(), removed.end(), byLine);
    diff.changes.insert(diff.changes.end(), removed.begin(), removed.end());
    diff.changes.insert(diff.changes.end(), added.begin(), added.end());

    // The questions: the same ones first, then those with the same text, then those
    // with the same answers on the same level; the rest were removed or added.
    std::vector<Item> from = ItemsOf(a, oldTrace);
    std::vector<Item> to = ItemsOf(b, newTrace);
    std::vector<std::pair<size_t, size_t>> pairs;
    // Rounds go from strictest to loosest. A question whose text was edited but whose answers and
    // level stayed fails the first two rounds and pairs in the third.
    Pair(
        from, to, [](const Item& q) { return q.Key(); }, pairs);
    Pair(
        from, to, [](const Item& q) { return q.question; }, pairs);
    Pair(
        from, to,
        [](const Item& q) { return QString::number(q.level) + QChar(0x1E) + q.Answers(); }, pairs);
    std::vector<BankChange> questions;
    for (const Item& q : from) {
        if (q.taken) continue;
        BankChange c;
        c.kind = BankChange::Kind::Removed;
        c.inOld = true;
        c.line = q.line;
        c.oldLevel = q.level;
        c.question = Shown(q.question);
        questions.push_back(c);
    }
    std::stable_sort(questions.begin(), questions.end(), byLine);
    std::vector<BankChange> inNew;
    // Pairs with identical Key and level yield no change; an identical Key on another level yields
    // only a Moved entry.
    for (const auto& [i, j] : pairs) CompareFields(from[i], to[j], inNew);
    for (const Item& q : to) {
        if (q.taken) continue;
        BankChange c;
        c.kind = BankChange::Kind::Added;
        c.line = q.line;
        c.newLevel = q.level;
        c.question = Shown(q.question);
        c.newText = q.correct;
        inNew.push_back(c);
    }
    // Changed, Moved and Added entries all use new-file lines, so they interleave by line; the
    // removals come before them, sorted by old-file line.
    std::stable_sort(inNew.begin(), inNew.end(), byLine);
    diff.changes.insert(diff.changes.end(), questions.begin(), questions.end());
    diff.changes.insert(diff.changes.end(), inNew.begin(), inNew.end());
    return diff;
}

// Hungarian label for a kind; both ladder kinds share "létra".
QString ChangeWord(BankChange::Kind kind) {
    switch (kind) {
        case BankChange::Kind::Added:
            return QStringLiteral("új kérdés");
        case BankChange::Kind::Removed:
            return QStringLiteral("törölt kérdés");
        case BankChange::Kind::Changed:
            return QStringLiteral("módosult");
        case BankChange::Kind::Moved:
            return QStringLiteral("áthelyezve");
        case BankChange::Kind::LevelCount:
        case BankChange::Kind::Prize:
            return QStringLiteral("létra");
        case BankChange::Kind::OrderingAdded:
            return QStringLiteral("új sorkérdés");
        case BankChange::Kind::OrderingRemoved:
            return QStringLiteral("törölt sorkérdés");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

// A distinct ASCII code for each kind, unlike ChangeWord, where the two ladder kinds share one
// label.
QString ChangeCode(BankChange::Kind kind) {
    switch (kind) {
        case BankChange::Kind::Added:
            return QStringLiteral("added");
        case BankChange::Kind::Removed:
            return QStringLiteral("removed");
        case BankChange::Kind::Changed:
            return QStringLiteral("changed");
        case BankChange::Kind::Moved:
            return QStringLiteral("moved");
        case BankChange::Kind::LevelCount:
            return QStringLiteral("level-count");
        case BankChange::Kind::Prize:
            return QStringLiteral("prize");
        case BankChange::Kind::OrderingAdded:
            return QStringLiteral("ordering-added");
        case BankChange::Kind::OrderingRemoved:
            return QStringLiteral("ordering-removed");
    }
    return {};
}

QString ChangeMessage(const BankChange& c) {
    // Wraps text in Hungarian quotation marks „…”.
    const auto quoted = [](const QString& text) { return QStringLiteral("„%1”").arg(text); };
    switch (c.kind) {
        case BankChange::Kind::Added:
            // The int arg fills %1, then the multi-argument arg fills the remaining placeholders,
            // lowest first.
            return QStringLiteral("%1. szint: %2 (helyes válasz: %3)")
                .arg(c.newLevel)
                .arg(quoted(c.question), quoted(c.newText));
        case BankChange::Kind::Removed:
            return QStringLiteral("%1. szint: %2").arg(c.oldLevel).arg(quoted(c.question));
        case BankChange::Kind::Changed:
            return QStringLiteral("%1. szint: %2: %3: %4 → %5")
                .arg(c.newLevel)
                .arg(quoted(c.question), c.field, quoted(c.oldText), quoted(c.newText));
        case BankChange::Kind::Moved:
            return QStringLiteral("%1: a(z) %2. szintről a(z) %3. szintre")
                .arg(quoted(c.question))
                .arg(c.oldLevel)
                .arg(c.newLevel);
        case BankChange::Kind::LevelCount:
            return QStringLiteral("a szintek száma: %1 → %2").arg(c.oldText, c.newText);
        case BankChange::Kind::Prize:
            // oldLevel holds the prize's index k. A prize present only in the old file gets the
            // "(nincs többé)" note after its old text, and its new text is then empty.
            return QStringLiteral("a(z) %1. szint nyereménye: %2 → %3")
                .arg(c.oldLevel)
                .arg(c.inOld ? quoted(c.oldText) + QStringLiteral(" (nincs többé)")
                             : quoted(c.oldText),
                     quoted(c.newText));
        case BankChange::Kind::OrderingAdded:
            return QStringLiteral("%1 (sorrend: %2)").arg(quoted(c.question), quoted(c.newText));
        case BankChange::Kind::OrderingRemoved:
            return QStringLiteral("%1 (sorrend: %2)").arg(quoted(c.question), quoted(c.oldText));
    }
    return {};
}

namespace {

QString Field(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            shown += QStringLiteral("\\\\");
        else if (c == u'\n')
            shown += QStringLiteral("\\n");
        else
            shown += c;
    }
    return shown;
}

}  // namespace

// error must point to a string; it is written only when the file is rejected, and the result is
// then empty.
QString BankListing(QByteArrayView file, QString* error) {
    const QuestionFileContents contents = ReadQuestionFile(file);
    if (contents.Rejected()) {
        *error = contents.error;
        return {};
    }
    QString out;
    // A capacity guess: the labels make the listing longer than the file.
    out.reserve(file.size() * 2);
    out += QStringLiteral("Szintek: %1\n").arg(contents.levelCount);
    for (qsizetype k = 0; k < contents.prizes.size(); ++k)
        out += QStringLiteral("Nyeremény %1: %2\n").arg(k).arg(Field(contents.prizes[k]));
    for (const OrderingQuestion& q : contents.ordering) {
        out += QStringLiteral("\nSorkérdés\n");
        const QStringList lines = q.line1.split(u';');
        const QStringList items = q.line2.split(u';');
        // The split form needs line1 as "a;b;" and line2 as four items, each ending in ';'
        // ("1;2;3;4;" splits into five parts, the last empty). Anything else is listed whole as
        // Kérdés and Sorrend.
        if (lines.size() != 3 || !lines[2].isEmpty() || items.size() != 5 || !items[4].isEmpty()) {
            out += QStringLiteral("  Kérdés: ") + Field(q.line1) + u'\n';
            out += QStringLiteral("  Sorrend: ") + Field(q.line2) + u'\n';
            continue;
        }
        out += QStringLiteral("  Kérdés 1. sora: ") + Field(lines[0]) + u'\n';
        out += QStringLiteral("  Kérdés 2. sora: ") + Field(lines[1]) + u'\n';
        for (int k = 0; k < 4; ++k)
            out += QStringLiteral("  %1. elem: ").arg(k + 1) + Field(items[k]) + u'\n';
    }
    for (const QuestionRow& row : contents.questions) {
        out += QStringLiteral("\nKérdés, %1. szint\n").arg(row.level);
        const QString question = row.Text(QuestionRow::ColQuestion).toString();
        const QStringList lines = question.split(u';');
        if (lines.size() == 3 && lines[2].isEmpty()) {
            out += QStringLiteral("  Kérdés 1. sora: ") + Field(lines[0]) + u'\n';
            out += QStringLiteral("  Kérdés 2. sora: ") + Field(lines[1]) + u'\n';
        } else {
            out += QStringLiteral("  Kérdés: ") + Field(question) + u'\n';
        }
        // Answers are listed by stored position 1..4, and the position equal to row.tag is marked
        // (helyes).
        for (int position = 1; position <= 4; ++position)
            out += QStringLiteral("  %1. válasz%2: ")
                       .arg(position)
                       .arg(position == row.tag ? QStringLiteral(" (helyes)") : QString()) +
                   Field(row.Answer(position)) + u'\n';
    }
    // The notice is appended after all rows, without Field's escaping.
    const QString notice = ReadNotice(contents);
    if (!notice.isEmpty()) out += QStringLiteral("\nMegjegyzés: ") + notice + u'\n';
    return out;
}
