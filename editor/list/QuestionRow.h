#pragma once
// A row of the question list. A full list holds 32 767 of them and opening, saving
// and clearing it visit every one, so a row keeps its texts in one string: one
// allocation to make it, one to free it, and the texts side by side in memory.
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
// wrong answers in ascending order of their positions).
class QuestionRow : public QuestionColumns {
  public:
    int level = 0;         // the row's text as a number
    std::int32_t tag = 0;  // the correct answer's display position

    // The row PutQuestion makes of a set of fields. When the position is not 1..4
    // the wrong answers' places are unknown: they are taken from `previous`, the
    // row being overwritten, or left empty.
    static QuestionRow FromFields(const QuestionFields& fields,
                                  const QuestionRow* previous = nullptr);
    // A question entry of a file: its position 1..4 and its texts in Windows-1250,
    // already in the order of sub-items 1..5.
    static QuestionRow FromFileTexts(int level, int position,
                                     const std::array<QByteArrayView, 5>& texts);

    // A sub-item (ColQuestion..ColWrong3) without a copy; empty for other columns.
    QStringView Text(int column) const;
    // A cell as the view shows it, the row's text included.
    QString Cell(int column) const;
    // The fields as GetQuestion puts them into the shared record.
    QuestionFields Fields() const;
    // The length of all sub-items together.
    qsizetype TextSize() const { return texts_.size(); }

    friend bool operator==(const QuestionRow& a, const QuestionRow& b);
    friend bool operator!=(const QuestionRow& a, const QuestionRow& b) { return !(a == b); }

  private:
    template <typename Piece, typename Copy>
    void SetTexts(const std::array<Piece, 5>& pieces, Copy copy);

    QString texts_;                    // sub-items 1..5 one after another
    std::array<qsizetype, 4> ends_{};  // where sub-items 1..4 end; the 5th ends with texts_
};
