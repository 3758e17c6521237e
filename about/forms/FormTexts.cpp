/*
 * Formats the version texts and the program path the about windows show, and shortens texts to a
 * length.
 */
#include "about/forms/FormTexts.h"

#include <algorithm>
#include <cstdlib>

#include "about/com/LibraryInfo.h"

namespace {

QString Padded(int value, int digits) {
    // The sign is added after padding the absolute value, so Padded(-5, 2) gives "-05".
    const QString number = QStringLiteral("%1").arg(std::abs(value), digits, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + number : number;
}

}  // namespace

QString VersionLine(int major, int minor, int revision) {
    return QStringLiteral("Verzió %1.%2.%3").arg(major).arg(Padded(minor, 2), Padded(revision, 4));
}

QString Shortened(const QString& text, qsizetype maxLength) {
    if (text.size() <= maxLength) return text;
    qsizetype kept = std::max<qsizetype>(maxLength - 1, 0);
    if (kept > 0 && text.at(kept - 1).isHighSurrogate()) --kept;
    while (kept > 0 && text.at(kept - 1).isSpace()) --kept;
    return text.left(kept) + QChar(0x2026);
}

QString AboutLine() {
    return QStringLiteral("About.dll verzió : %1.%2 (Build %3)")
        .arg(kLibraryMajor)
        .arg(kLibraryMinor)
        .arg(kLibraryRevision);
}

QString ProgramFilePath(const QString& appPath, const QString& exeName) {
    if (appPath.endsWith(QLatin1Char('/')) || appPath.endsWith(QLatin1Char('\\')))
        return appPath + exeName;
    return appPath + QLatin1Char('/') + exeName;
}
