#pragma once
// What the readers of both spreadsheet formats share: a sheet's rows gathered cell by
// cell and handed to the table's importer, and the limits of a sheet. A row's texts go
// one after another into one buffer, so a cell costs no string of its own.
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <vector>

#include "bank/table/BankTable.h"

// As many rows and columns as a spreadsheet program holds; a file claiming more
// is no sheet an author saved.
constexpr qint64 kSheetRows = 1 << 20;
constexpr qint64 kSheetColumns = 1 << 14;

class SheetRows {
  public:
    explicit SheetRows(TableImporter& importer) : importer_(importer) {}

    // A cell of the row under way (0-based column), standing `times` times from there;
    // cells beyond the sheet's last column are not kept.
    void Cell(qint64 column, QStringView text, qint64 times = 1);
    // The same, for UTF-8 that may hold "_xHHHH_" escapes (SheetXml.h).
    void EscapedCell(qint64 column, QByteArrayView utf8, qint64 times = 1);
    // Ends the row numbered `line` (1-based), which stands `times` times in the sheet.
    // False, with the import refused, when a row would lie beyond the sheet's end.
    bool EndRow(qint64 line, qint64 times = 1);
    // After the last row: refused when no header was found.
    void Finish();

  private:
    struct Span {
        qint64 column;
        qsizetype begin;
        qsizetype size;
    };
    void Place(qint64 column, qsizetype begin, qint64 times);

    TableImporter& importer_;
    QString text_;  // the row's cells, one after another
    qsizetype used_ = 0;
    std::vector<Span> spans_;
    std::vector<QStringView> views_;
    QStringDecoder utf8_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    bool header_ = true;  // the next row with text is the header
    size_t width_ = 0;    // the header's cells: a row's missing cells at its end are empty
};
