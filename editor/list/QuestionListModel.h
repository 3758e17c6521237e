#pragma once
// lvQst's store: one row per question, kept in level order. The editor keeps no
// other copy of its questions; the file writer reads these rows and the file
// reader fills them.
#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One question as the dialog and the file reader hand it over, laid out as the
// shared record lays it out.
struct QuestionFields {
    QString question;  // first line, ";", second line, ";"
    std::array<QString, 5>
        answers;    // [0] the correct answer's position "1".."4"; [1..4] in display order
    int level = 0;  // 1..15
};

// A row of the list: its text (the level in decimal), its number tag (the correct
// answer's display position) and sub-items 1..5 (question text, correct answer,
// the three wrong answers in ascending order of their positions).
struct QuestionRow {
    std::array<QString, 6> cells;  // [0] the row's text, [1..5] the sub-items
    std::int32_t tag = 0;
    int level = 0;  // numeric value of cells[0], kept for sorting
};

class QuestionListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Saving and opening count rows with 16-bit signed integers.
    static constexpr int MaxRows = 32767;

    enum Column { ColLevel, ColQuestion, ColCorrect, ColWrong1, ColWrong2, ColWrong3, ColumnCount };
    struct ColumnInfo {
        const char* key;  // "szint", "kerdes", "valasz1".."valasz4"
        QString header;   // "Szint", "Kérdés", "Helyes válasz", "Rossz válasz #1".."#3"
        int widthTwips;   // 560 for the level, 1440 for the others
    };
    static const std::array<ColumnInfo, ColumnCount>& Columns();

    explicit QuestionListModel(QObject* parent = nullptr);

    // Qt's model interface. Cells are read-only; DisplayRole, ToolTipRole and
    // AccessibleTextRole give a cell's text, UserRole on column 0 the row's tag.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Writes a set of question fields into `row` (0-based), or into a new row
    // appended at the end when no row is given. Returns the row written, or -1 when
    // nothing was written: an append to a full list (MaxRows rows) or a row out of
    // range.
    int PutQuestion(const QuestionFields& fields, std::optional<int> row = std::nullopt);
    // Reads `row` into the shared record: gLevel, gQuestion, gAnswers. A row out of
    // range leaves the record as it is.
    void GetQuestion(int row) const;
    // The fields of `row` as GetQuestion would put them into the record.
    QuestionFields FieldsOf(int row) const;
    // Ascending by level, numerically ("9" before "10"); rows of equal level keep
    // their order. Persistent indexes (a view's selection) follow their rows.
    void SortList();

    int Count() const { return int(rows_.size()); }
    bool IsFull() const { return Count() >= MaxRows; }
    const QuestionRow& Row(int row) const { return rows_[size_t(row)]; }
    const std::vector<QuestionRow>& Rows() const { return rows_; }
    // Removes `row` (0-based); false when it is out of range.
    bool RemoveQuestion(int row);
    void Clear();
    // Appends many rows at once, as PutQuestion would fill them, with one
    // notification for the view. Stops at MaxRows; returns how many were appended.
    int AppendQuestions(const std::vector<QuestionFields>& fields);
    // As above, taking the texts over instead of sharing them (the file reader's
    // result is not needed afterwards).
    int AppendQuestions(std::vector<QuestionFields>&& fields);

  private:
    template <typename Fields>
    int Append(Fields&& fields);
    static void Fill(QuestionRow& row, QuestionFields fields);
    std::vector<QuestionRow> rows_;
};
