/*
 * Supplies the maker's fixed texts and finds, at run time, the file and folder that the library's
 * code was loaded from.
 */
#include "about/com/LibraryInfo.h"

#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>

QString MakerUrl() {
    return QStringLiteral("https://www.zorvik.example/");
}

QString MakerMail() {
    return QStringLiteral("info@zorvik.example");
}

QString DisclaimerText() {
    return QStringLiteral(
        "Figyelem! A programot szerzői jog védi. A licencszerződésben nem engedélyezett "
        "másolása vagy terjesztése jogszabályba ütközik.");
}

QString FolderWithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// dladdr reports the file of the loaded object that contains the given address. When it fails or
// gives no name, the result is empty, and DllRegisterServer treats that as failure.
QString LibraryFilePath() {
    Dl_info info{};
    // Any function of ours will do: dladdr names the object that contains it.
    if (dladdr(reinterpret_cast<void*>(&LibraryFilePath), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

QString LibraryFolder() {
    return FolderWithSeparator(QFileInfo(LibraryFilePath()).absolutePath());
}
