#pragma once
// A whole question file as one table, the same in every format that holds it (CSV,
// OpenDocument, Office Open XML): the rows the export makes and the rules by which an
// import takes them back. Each format only moves cells; the rows' meaning is here.
//
// Layout: a header row, then one row per thing the file holds, in file order.
// Columns (the header's Hungarian names, in this order on export; on import they
// are found by name in any order, other columns are ignored):
//   Típus | Szint | Kérdés 1. sora | Kérdés 2. sora | Helyes válasz |
//   Rossz válasz 1 | Rossz válasz 2 | Rossz válasz 3 | Helyes válasz helye
// Row types ("Típus"):
//   nyeremény          Szint 0..15, the prize text in "Kérdés 1. sora". Levels 0..N
//                      each once make a ladder of N levels; without any such row the
//                      import uses the default ladder of 15 levels.
//   sorkérdés          an ordering question: its two lines, the four items in their
//                      correct order in "Helyes válasz" and "Rossz válasz 1..3".
//   kérdés             Szint 1..15, the two lines, the correct answer, the three
//                      wrong ones and the correct answer's position 1..4 among the
//                      four answers as the file stores them (the wrong ones fill
//                      the other positions in order).
//   sorkérdés (nyers), kérdés (nyers)
//                      what a file holds that does not split into those fields (a
//                      text with a missing or extra ";"): the ordering question's
//                      two lines whole, or the question's text whole after its
//                      position, so that it comes back as it was.
// A file exported and imported again is the same file byte for byte, for every
// file the editor writes.
#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "bank/EditorReader.h"
#include "bank/EditorWriter.h"
#include "bank/QuestionRow.h"

constexpr int kTableColumns = 9;
// Where the level and the correct answer's position stand: whole numbers, the only
// cells that are no texts of the bank.
constexpr int kLevelColumn = 1;
constexpr int kPositionColumn = 8;

using TableCells = std::array<QStringView, kTableColumns>;

// The header's names, in the export's order.
const std::array<QString, kTableColumns>& TableHeader();

// The rows of the table of `contents` after the header, in order, each handed to
// `row`; the views last until it returns. `sizeHint` (if given) receives, before the
// first row, the number of rows and the UTF-16 length of all their texts together.
void ForEachTableRow(const QuestionFileContents& contents,
                     const std::function<void(const TableCells&)>& row,
                     const std::function<void(qsizetype rows, qsizetype units)>& sizeHint = {});

struct TableRowError {
    int line = 0;    // 1-based: the CSV file's line, or the sheet's row, where the row starts
    QString reason;  // Hungarian
};

struct TableImport {
    // A reason the whole table is refused (no header row, a missing column, broken
    // quotes, a file that is no spreadsheet); empty otherwise.
    QString fatal;
    int fatalLine = 0;
    // Rows refused, in table order. Without skipBad the import has nothing else.
    std::vector<TableRowError> errors;

    // What the rows make, ready for the editor's writer: the ladder, the ordering
    // questions, the questions as the list's rows in table order.
    LadderTexts levels;
    std::vector<OrderingQuestion> ordering;
    std::vector<QuestionRow> questions;

    bool skipBad = false;  // as asked: bad rows were left out
    QString format;        // "CSV", "ODS" or "XLSX"
    char delimiter = ',';  // CSV: as detected from the header row
    QString encoding;      // CSV: "UTF-8" or "Windows-1250"

    bool Refused() const { return !fatal.isEmpty(); }
    bool Ok() const { return fatal.isEmpty() && errors.empty(); }
    // Every refusal, the rows' and the whole table's, in the table's order: a refused row
    // can be why the table is refused further down (a prize row leaving the ladder a gap).
    std::vector<TableRowError> Refusals() const;
};

// Makes a bank of a table's rows as a format's reader hands them over: first the
// header, then every row with its line. The readers of all formats go through it, so
// a row means the same wherever it was read.
class TableImporter {
  public:
    // `windows1250`: the texts were decoded from Windows-1250, so the controls that
    // stand for the bytes the code page leaves undefined are no texts of their own.
    TableImporter(TableImport& out, bool skipBad, bool windows1250 = false);
    ~TableImporter();
    TableImporter(const TableImporter&) = delete;
    TableImporter& operator=(const TableImporter&) = delete;

    // The header row: every column found by its name. False (the import refused) when a
    // column is missing or named twice.
    bool Header(const QStringView* cells, size_t count);
    // A row after the header; an empty one is passed over.
    void Row(const QStringView* cells, size_t count, int line);
    // The whole table is refused.
    void Refuse(int line, const QString& why);
    bool Stopped() const;
    // After the last row: the ladder, and nothing kept when refused without skipBad.
    void Finish();

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The question file for an import, through the editor's writer. Refused (no bytes)
// when the import has a fatal error, or row errors and nothing was skipped.
QuestionFileBytes QuestionFileOf(const TableImport& import);
