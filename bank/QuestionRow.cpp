/*
 * Builds and reads question rows whose five sub-items are ranges in one string. FromFields turns
 * dialog fields into a row with a string of its own: the correct answer at the tag's entry, then
 * the other three answers in ascending position order. Fields does the reverse through Answer.
 * Unshared copies a row's sub-items out of a shared file text into a new string. Equality compares
 * level, tag and the five texts, not where they lie.
 */
#include "bank/QuestionRow.h"

#include <algorithm>

#include "bank/FileRules.h"

namespace {

bool IsPosition(int p) {
    return p >= 1 && p <= 4;
}

// A level's text. The usual ones come from one table, shared by every row
// without allocating.
QString LevelText(int level) {
    static const std::array<QString, 16> texts = [] {
        std::array<QString, 16> t;
        for (int k = 1; k <= 15; ++k) t[size_t(k)] = QString::number(k);
        return t;
    }();
    if (level >= 1 && level <= 15) return texts[size_t(level)];
    return QString::number(level);
}

}  // namespace

void QuestionRow::SetTexts(const std::array<QStringView, 5>& texts) {
    qsizetype size = 0;
    for (QStringView t : texts) size += t.size();
    // When all five texts are empty, the row drops its string and every range becomes (0, 0), so
    // Text gives empty views.
    if (size == 0) {
        text_.clear();
        subItems_ = {};
        return;
    }
    // Built aside first: the texts may be views into this row's own string.
    QString text(size, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(text.data());
    qsizetype at = 0;
    for (size_t k = 0; k < texts.size(); ++k) {
        // Ranges follow one another in the new string: texts of sizes 3, 0, 2, 0, 4 get (0,3),
        // (3,0), (3,2), (5,0), (5,4).
        subItems_[k] = {at, texts[k].size()};
        std::copy(texts[k].utf16(), texts[k].utf16() + texts[k].size(), out + at);
        at += texts[k].size();
    }
    text_ = std::move(text);
}

QuestionRow QuestionRow::FromFields(const QuestionFields& fields, const QuestionRow* previous) {
    QuestionRow row;
    row.level = fields.level;
    // The tag keeps LeadingInteger's value even outside 1..4. The correct piece is an answer entry
    // only for p in 0..4, and for p of 0 that is answers[0], the position text itself.
    const int p = LeadingInteger(fields.answers[0]);
    row.tag = p;
    // The answer entry at p; none when p names no entry.
    std::array<QStringView, 5> pieces = {
        fields.question, p >= 0 && p <= 4 ? QStringView(fields.answers[size_t(p)]) : QStringView()};
    if (IsPosition(p)) {
        // Filling starts at index 2: for p = 3 the wrong pieces become answers 1, 2, 4 in that
        // order.
        size_t wrong = ColWrong1 - 1;
        for (int s = 1; s <= 4; ++s)
            if (s != p) pieces[wrong++] = fields.answers[size_t(s)];
    } else if (previous) {
        // Without previous, the three wrong pieces stay empty views.
        for (int c = ColWrong1; c <= ColWrong3; ++c) pieces[size_t(c - 1)] = previous->Text(c);
    }
    row.SetTexts(pieces);
    return row;
}

QuestionRow QuestionRow::Unshared() const {
    QuestionRow row;
    row.level = level;
    row.tag = tag;
    row.SetTexts(
        {Text(ColQuestion), Text(ColCorrect), Text(ColWrong1), Text(ColWrong2), Text(ColWrong3)});
    return row;
}

qsizetype QuestionRow::TextSize() const {
    qsizetype size = 0;
    for (const Range& r : subItems_) size += r.size;
    return size;
}

QString QuestionRow::Cell(int column) const {
    if (column == ColLevel) return LevelText(level);
    return Text(column).toString();
}

QuestionFields QuestionRow::Fields() const {
    QuestionFields fields;
    fields.level = level;
    fields.question = Text(ColQuestion).toString();
    fields.answers[0] = QString::number(tag);
    for (int s = 1; s <= 4; ++s) fields.answers[size_t(s)] = Answer(s).toString();
    return fields;
}

// Texts are compared, not ranges, so a shared row and its Unshared copy are equal.
bool operator==(const QuestionRow& a, const QuestionRow& b) {
    if (a.level != b.level || a.tag != b.tag) return false;
    for (int c = QuestionRow::ColQuestion; c <= QuestionRow::ColWrong3; ++c)
        if (a.Text(c) != b.Text(c)) return false;
    return true;
}
