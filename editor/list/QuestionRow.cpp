/*
 * Builds and reads the question list's rows, each holding its five sub-item texts in one QString
 * with four end offsets. FromFields turns record fields into a row: the correct answer comes
 * first, then the wrong answers in ascending order of position. FromFileTexts decodes a file
 * entry's Windows-1250 bytes into the same layout. Both go through SetTexts, which joins the
 * pieces. Text slices a sub-item back out, and Fields undoes the reordering for the shared record.
 */
#include "QuestionRow.h"

#include <algorithm>

#include "Cp1250.h"
#include "SharedRecord.h"

namespace {

bool IsPosition(int p) {
    return p >= 1 && p <= 4;
}

// A level's text. The usual ones are literals: every row shares them without
// allocating or counting references.
QString LevelText(int level) {
    // Index 0 is left empty and is never returned, since only levels 1..15 read this table.
    static const std::array<QString, 16> literals = {QString(),
                                                     QStringLiteral("1"),
                                                     QStringLiteral("2"),
                                                     QStringLiteral("3"),
                                                     QStringLiteral("4"),
                                                     QStringLiteral("5"),
                                                     QStringLiteral("6"),
                                                     QStringLiteral("7"),
                                                     QStringLiteral("8"),
                                                     QStringLiteral("9"),
                                                     QStringLiteral("10"),
                                                     QStringLiteral("11"),
                                                     QStringLiteral("12"),
                                                     QStringLiteral("13"),
                                                     QStringLiteral("14"),
                                                     QStringLiteral("15")};
    if (level >= 1 && level <= 15) return literals[size_t(level)];
    return QString::number(level);
}

// Returns the position just past the copied characters, so SetTexts can chain the pieces.
char16_t* CopyChars(QStringView text, char16_t* out) {
    return std::copy(text.utf16(), text.utf16() + text.size(), out);
}

// The decoder must write one character per byte, because SetTexts sized the string and ends_ from
// each piece's size().
char16_t* DecodeBytes(QByteArrayView bytes, char16_t* out) {
    return cp1250::DecodeTo(bytes, out);
}

}  // namespace

template <typename Piece, typename Copy>
void QuestionRow::SetTexts(const std::array<Piece, 5>& pieces, Copy copy) {
    qsizetype size = 0;
    // Running sums of the first four pieces' lengths; lengths 3, 1, 2, 1, 4 give ends_ {3, 4, 6,
    // 7} and a total size of 11.
    for (size_t k = 0; k < ends_.size(); ++k) {
        size += pieces[k].size();
        ends_[k] = size;
    }
    size += pieces.back().size();
    // Built aside first: the pieces may be views into this row's own texts.
    QString texts(size, Qt::Uninitialized);
    // The uninitialized buffer is filled completely only because each copy writes exactly its
    // piece's size().
    char16_t* out = reinterpret_cast<char16_t*>(texts.data());
    for (const Piece& piece : pieces) out = copy(piece, out);
    texts_ = std::move(texts);
}

QuestionRow QuestionRow::FromFields(const QuestionFields& fields, const QuestionRow* previous) {
    QuestionRow row;
    row.level = fields.level;
    const int p = LeadingInteger(fields.answers[0]);
    row.tag = p;
    // The answer entry at p; none when p names no entry.
    std::array<QStringView, 5> pieces = {
        fields.question, p >= 0 && p <= 4 ? QStringView(fields.answers[size_t(p)]) : QStringView()};
    if (IsPosition(p)) {
        // Pieces are indexed by column minus 1, so the wrong answers start at index 2. With p = 2,
        // answers 1, 3 and 4 go to indexes 2, 3 and 4.
        size_t wrong = ColWrong1 - 1;
        for (int s = 1; s <= 4; ++s)
            if (s != p) pieces[wrong++] = fields.answers[size_t(s)];
    } else if (previous) {
        // These texts are views into previous's own string, which is why SetTexts builds the new
        // string before assigning it.
        for (int c = ColWrong1; c <= ColWrong3; ++c) pieces[size_t(c - 1)] = previous->Text(c);
    }
    row.SetTexts(pieces, CopyChars);
    return row;
}

QuestionRow QuestionRow::FromFileTexts(int level, int position,
                                       const std::array<QByteArrayView, 5>& texts) {
    QuestionRow row;
    row.level = level;
    row.tag = position;
    row.SetTexts(texts, DecodeBytes);
    return row;
}

QStringView QuestionRow::Text(int column) const {
    if (column < ColQuestion || column > ColWrong3) return {};
    // A column's text begins where the one before it ends: ColCorrect (2) begins at ends_[0], and
    // ColWrong3 ends at the string's end.
    const qsizetype begin = column == ColQuestion ? 0 : ends_[size_t(column - 2)];
    const qsizetype end = column == ColWrong3 ? texts_.size() : ends_[size_t(column - 1)];
    return QStringView(texts_).sliced(begin, end - begin);
}

QString QuestionRow::Cell(int column) const {
    if (column == ColLevel) return LevelText(level);
    return Text(column).toString();
}

QuestionFields QuestionRow::Fields() const {
    QuestionFields fields;
    fields.level = level;
    fields.question = Text(ColQuestion).toString();
    // The tag goes back as decimal text, so a stored tag outside 1..4 is written out unchanged.
    fields.answers[0] = QString::number(tag);
    // With a tag outside 1..4 the four positions would need a fourth wrong answer,
    // which a row does not hold: that position stays empty.
    int wrong = ColWrong1;
    for (int s = 1; s <= 4; ++s) {
        if (s == tag)
            fields.answers[size_t(s)] = Text(ColCorrect).toString();
        else if (wrong <= ColWrong3)
            fields.answers[size_t(s)] = Text(wrong++).toString();
    }
    return fields;
}

bool operator==(const QuestionRow& a, const QuestionRow& b) {
    // Comparing ends_ as well as texts_ tells apart rows whose texts join to the same characters
    // but are split at other places.
    return a.level == b.level && a.tag == b.tag && a.ends_ == b.ends_ && a.texts_ == b.texts_;
}
