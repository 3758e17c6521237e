#pragma once
// The bank's table (BankTable.h) as a spreadsheet's own file: OpenDocument (.ods) or
// Office Open XML (.xlsx). One sheet holds the table as the CSV does; every cell is a
// text cell, so no spreadsheet takes "93 000", "0012" or "=A1" for anything else, and
// the columns' cells are formatted as text, so what an author types there stays text
// too. The header row is bold and frozen, the columns are as wide as their texts.
#include <QByteArray>
#include <QString>

#include "bank/table/BankTable.h"

enum class TableFormat { Csv, Ods, Xlsx };

// The format a file name asks for by its extension; CSV for any other name.
TableFormat TableFormatOf(const QString& path);

// What a reader refuses to unpack: the largest part of a spreadsheet file it reads.
struct SheetLimits {
    qint64 partBytes = qint64(256) << 20;
};

// The file's bytes; empty, with a reason, when they cannot be made.
QByteArray ExportOds(const QuestionFileContents& contents, QString* why);
QByteArray ExportXlsx(const QuestionFileContents& contents, QString* why);

// Reads the first sheet. The line of a row is its row number in the sheet.
TableImport ImportOds(const QByteArray& bytes, bool skipBad = false, const SheetLimits& = {});
TableImport ImportXlsx(const QByteArray& bytes, bool skipBad = false, const SheetLimits& = {});

// Any table: an .ods or .xlsx known by its contents, whatever its name; anything
// else is read as CSV.
TableImport ImportTable(const QByteArray& bytes, bool skipBad = false, const SheetLimits& = {});
