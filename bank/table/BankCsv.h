#pragma once
// The bank's table (BankTable.h) as CSV (RFC 4180), read and written with libcsv.
//
// A spreadsheet opening a CSV takes a cell that starts with "=", "+", "-", "@", a tab
// or a CR for a formula, and one that looks like a number, a date, a time or a truth
// value for that: such a text is written with a leading apostrophe, which spreadsheets
// keep as part of a text, and a text that starts with an apostrophe gets one more. The
// import takes one leading apostrophe off every cell, so the round trip stays exact.
#include <QByteArray>

#include "bank/table/BankTable.h"

struct CsvExportOptions {
    char delimiter = ',';       // ',' ';' or '\t'
    bool byteOrderMark = true;  // so that spreadsheet programs know it is UTF-8
};

// The CSV bytes (UTF-8) of what the editor read from a file.
QByteArray ExportCsv(const QuestionFileContents& contents, const CsvExportOptions& options = {});

// Reads CSV bytes: UTF-8 with or without a byte-order mark or Windows-1250; the
// delimiter ',' ';' or tab, detected from the header row; CR LF or LF; quoted
// fields. A bad row is refused with its line and reason; with `skipBad` the good
// rows are kept, otherwise nothing is.
TableImport ImportCsv(const QByteArray& csv, bool skipBad = false);

// Whether a spreadsheet would take the text for a formula or a value, so that the
// export guards it with an apostrophe.
bool CsvNeedsGuard(QStringView text);
