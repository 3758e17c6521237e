#pragma once
// A whole question file as one CSV table (RFC 4180) for spreadsheets, and back.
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
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

#include "bank/EditorReader.h"
#include "bank/EditorWriter.h"
#include "bank/QuestionRow.h"

struct CsvExportOptions {
    char delimiter = ',';       // ',' ';' or '\t'
    bool byteOrderMark = true;  // so that spreadsheet programs know it is UTF-8
};

// The CSV bytes (UTF-8) of what the editor read from a file.
QByteArray ExportCsv(const QuestionFileContents& contents, const CsvExportOptions& options = {});

struct CsvRowError {
    int line = 0;    // 1-based line of the CSV file where the row starts
    QString reason;  // Hungarian
};

struct CsvImport {
    // A reason the whole file is refused (no header row, a missing column, broken
    // quotes); empty otherwise.
    QString fatal;
    int fatalLine = 0;
    // Rows refused, in file order. Without skipBad the import has nothing else.
    std::vector<CsvRowError> errors;

    // What the rows make, ready for the editor's writer: the ladder, the ordering
    // questions, the questions as the list's rows in CSV order.
    LadderTexts levels;
    std::vector<OrderingQuestion> ordering;
    std::vector<QuestionRow> questions;

    bool skipBad = false;  // as asked: bad rows were left out
    char delimiter = ',';  // as detected from the header row
    QString encoding;      // "UTF-8" or "Windows-1250"

    bool Refused() const { return !fatal.isEmpty(); }
    bool Ok() const { return fatal.isEmpty() && errors.empty(); }
    // Every refusal, the rows' and the whole file's, in the table's order: a refused row
    // can be why the file is refused further down (a prize row leaving the ladder a gap).
    std::vector<CsvRowError> Refusals() const;
};

// Reads CSV bytes: UTF-8 with or without a byte-order mark or Windows-1250; the
// delimiter ',' ';' or tab, detected from the header row; CR LF or LF; quoted
// fields. A bad row is refused with its line and reason; with `skipBad` the good
// rows are kept, otherwise nothing is.
CsvImport ImportCsv(const QByteArray& csv, bool skipBad = false);

// The question file for an import, through the editor's writer. Refused (no bytes)
// when the import has a fatal error, or row errors and nothing was skipped.
QuestionFileBytes QuestionFileOf(const CsvImport& import);
