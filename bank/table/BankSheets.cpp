#include "bank/table/BankSheets.h"

#include "bank/table/BankCsv.h"
#include "bank/table/ZipArchive.h"

// A case-insensitive suffix test: "Bank.XLSX" gives Xlsx, while "bank.txt" or a name with no
// extension gives Csv.
TableFormat TableFormatOf(const QString& path) {
    if (path.endsWith(QLatin1String(".ods"), Qt::CaseInsensitive)) return TableFormat::Ods;
    if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return TableFormat::Xlsx;
    return TableFormat::Csv;
}

TableImport ImportTable(const QByteArray& bytes, bool skipBad, const SheetLimits& limits) {
    // A ZIP archive's first bytes: a file's header, or the end of an empty archive.
    if (!bytes.startsWith("PK\x03\x04") && !bytes.startsWith("PK\x05\x06"))
        return ImportCsv(bytes, skipBad);
    ZipReader zip;
    QString why;
    if (zip.Open(bytes, &why)) {
        QByteArray type;
        // When a mimetype part exists and names something else, the file is refused even if it has
        // content.xml; an unreadable mimetype part falls through to the checks on the parts.
        if (zip.Has(QStringLiteral("mimetype")) &&
            zip.Read(QStringLiteral("mimetype"), 256, &type, &why) &&
            type.trimmed() != "application/vnd.oasis.opendocument.spreadsheet") {
            why = QStringLiteral("A fájl nem táblázat, hanem „%1” típusú dokumentum.")
                      .arg(QString::fromUtf8(type.trimmed().left(80)));
        } else if (zip.Has(QStringLiteral("content.xml"))) {
            return ImportOds(bytes, skipBad, limits);
        } else if (zip.Has(QStringLiteral("[Content_Types].xml")) ||
                   zip.Has(QStringLiteral("xl/workbook.xml"))) {
            return ImportXlsx(bytes, skipBad, limits);
        } else {
            why = QStringLiteral("A ZIP-fájl sem OpenDocument-, sem Excel-táblázat.");
        }
    }
    // Reached when ZipReader::Open fails, carrying its reason, or when no branch above returned.
    TableImport out;
    TableImporter importer(out, skipBad);
    importer.Refuse(0, why);
    importer.Finish();
    return out;
}
