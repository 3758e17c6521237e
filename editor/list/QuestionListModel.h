#pragma once
// lvQst's store: one row per question, kept in level order. The editor keeps no
// other copy of its questions; the file writer reads these rows and the file
// reader fills them.
#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "bank/FileRules.h"
#include "bank/QuestionRow.h"

class QuestionListModel : public QAbstractTableModel, public QuestionColumns {
    Q_OBJECT
  public:
    // Saving and opening count rows with 16-bit signed integers.
    static constexpr int MaxRows = MaxQuestions;

    struct ColumnInfo {
        const char* key;  // "szint", "kerdes", "valasz1".."valasz4"
        QString header;   // "Szint", "Kérdés", "Helyes válasz", "Rossz válasz #1".."#3"
        int widthTwips;   // 560 for the level, 1440 for the others
    };
    static const std::array<ColumnInfo, ColumnCount>& Columns();

    explicit QuestionListModel(QObject* parent = nullptr);

    // A question cell as a screen reader reads it: its two lines as text, without the
    // file's separators.
    static QString ReadableQuestion(const QString& text);

    // Qt's model interface. Cells are read-only; DisplayRole and ToolTipRole give a
    // cell's text, AccessibleTextRole the same as read (ReadableQuestion), UserRole on
    // column 0 the row's tag.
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
    // As above for rows made already (the file reader's): they are taken over, not
    // copied.
    int AppendRows(std::vector<QuestionRow> rows);

    // The building blocks of undo and redo. The list stays in level order only when
    // the caller puts rows where SortList would.
    // Inserts `row` before position `at` (0..Count()); false when out of range or full.
    bool InsertRow(int at, QuestionRow row);
    // Removes and returns the row at `at`, which must be in range.
    QuestionRow TakeRow(int at);
    // Puts `row` in place of the row at `from` and moves it to `to` (its position
    // afterwards); persistent indexes, a view's selection among them, follow it.
    void ReplaceRow(int from, int to, QuestionRow row);
    // All rows at once, with one reset of the views.
    void SetRows(std::vector<QuestionRow> rows);

  private:
    // Room for `wanted` more rows: at most what keeps the list within MaxRows.
    int Room(size_t wanted) const;
    std::vector<QuestionRow> rows_;
};
