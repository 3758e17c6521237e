#pragma once
// A row of the question list. A full list holds 32 767 of them and opening, saving
// and clearing it visit every one, so a row keeps its texts in one string: a row
// made in the editor has a string of its own, and the rows read from a file share
// the file's text, decoded once.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

// One question as the dialog and the list commands hand it over, laid out as the
// shared record lays it out.
struct QuestionFields {
    QString question;  // first line, ";", second line, ";"
    std::array<QString, 5>
        answers;    // [0] the correct answer's position "1".."4"; [1..4] in display order
    int level = 0;  // 1..15
};

// The list's columns: the row's text, then sub-items 1..5.
struct QuestionColumns {
    enum Column { ColLevel, ColQuestion, ColCorrect, ColWrong1, ColWrong2, ColWrong3, ColumnCount };
};

// A row: its text (the level in decimal), its number tag (the correct answer's
// display position) and sub-items 1..5 (question text, correct answer, the three
// wrong answers in ascending order of their positions). The readers of sub-items
// are inline: saving asks for five of them a row.
class QuestionRow : public QuestionColumns {
  public:
    int level = 0;         // the row's text as a number
    std::int32_t tag = 0;  // the correct answer's display position

    QuestionRow() = default;

    // Where a sub-item lies in the row's string.
    struct Range {
        qsizetype begin = 0;
        qsizetype size = 0;
    };

    // The row PutQuestion makes of a set of fields. When the position is not 1..4
    // the wrong answers' places are unknown: they are taken from `previous`, the
    // row being overwritten, or left empty.
    static QuestionRow FromFields(const QuestionFields& fields,
                                  const QuestionRow* previous = nullptr);
    // A row read from a file: it shares `text` without copying, and SetRange places
    // its sub-items 1..5 in it. Inline, as is SetRange: opening a file makes one for
    // each of its questions.
    static QuestionRow InText(int level, int position, const QString& text) {
        return QuestionRow(level, position, text);
    }
    void SetRange(int column, Range range) { subItems_[size_t(column - ColQuestion)] = range; }
    // The same row with a string of its own, holding only its sub-items.
    QuestionRow Unshared() const;

    // A sub-item (ColQuestion..ColWrong3) without a copy; empty for other columns.
    QStringView Text(int column) const {
        if (column < ColQuestion || column > ColWrong3) return {};
        const Range& r = subItems_[size_t(column - ColQuestion)];
        return QStringView(text_).sliced(r.begin, r.size);
    }
    // A cell as the view shows it, the row's text included.
    QString Cell(int column) const;
    // The answer at display position 1..4: the correct one at the tag's, the wrong
    // ones in ascending order at the others. With a tag outside 1..4 the row holds
    // no answer for position 4: it is empty.
    QStringView Answer(int position) const {
        if (position < 1 || position > 4) return {};
        if (position == tag) return Text(ColCorrect);
        // The wrong answers fill the other positions in ascending order.
        return Text(ColWrong1 + position - 1 - (tag >= 1 && tag < position ? 1 : 0));
    }
    // The fields as GetQuestion puts them into the shared record.
    QuestionFields Fields() const;
    // The length of all sub-items together.
    qsizetype TextSize() const;

    friend bool operator==(const QuestionRow& a, const QuestionRow& b);
    friend bool operator!=(const QuestionRow& a, const QuestionRow& b) { return !(a == b); }

  private:
    QuestionRow(int level, int position, const QString& text)
        : level(level), tag(position), text_(text) {}

    // A string of the row's own holding these texts one after another.
    void SetTexts(const std::array<QStringView, 5>& texts);

    QString text_;  // holds the sub-items, among other texts when shared
    std::array<Range, 5> subItems_{};
};
