#pragma once
// What the readers of both spreadsheet formats share: a sheet's rows gathered cell by
// cell and handed to the table's importer, and the limits of a sheet.
#include <QString>
#include <vector>

#include "bank/table/BankTable.h"

// As many rows and columns as a spreadsheet program holds; a file claiming more
// is no sheet an author saved.
constexpr qint64 kSheetRows = 1 << 20;
constexpr qint64 kSheetColumns = 1 << 14;

class SheetRows {
  public:
    explicit SheetRows(TableImporter& importer) : importer_(importer) {}

    // A cell of the row under way (0-based column); cells beyond the sheet's last
    // column are not kept.
    void Cell(qint64 column, QString text);
    // Ends the row numbered `line` (1-based), which stands `times` times in the sheet.
    // False, with the import refused, when a row would lie beyond the sheet's end.
    bool EndRow(qint64 line, qint64 times = 1);
    // After the last row: refused when no header was found.
    void Finish();

  private:
    TableImporter& importer_;
    std::vector<QString> cells_;
    std::vector<QStringView> views_;
    bool header_ = true;  // the next row with text is the header
    size_t width_ = 0;    // the header's cells: a row's missing cells at its end are empty
};
