/*
 * Converts between ComString and QString, turns a failed status plus this thread's error record
 * into one Hungarian message, and locates a library in the program's folder. Both string types
 * hold 16-bit UTF-16 code units, so text passes between them by reinterpreting the units, with no
 * re-encoding.
 */
#include <QCoreApplication>
#include <QDir>

#include "platform/component/qt/ComQt.h"

namespace comqt {

// A null text has length 0 and gives an empty QString; the length comes from the prefix, not a
// terminator, so embedded zeros are kept.
QString ToQString(ComString text) {
    return QString(reinterpret_cast<const QChar*>(text),
                   static_cast<qsizetype>(ComStringLength(text)));
}

// Empty text gives null instead of an allocated zero-length string, following the rule that null
// is the empty string.
ComString NewComString(const QString& text) {
    if (text.isEmpty()) return nullptr;
    return ComStringAlloc(reinterpret_cast<const ComChar*>(text.utf16()),
                          static_cast<uint32_t>(text.size()));
}

namespace {

// Used only when the error record carries no description; unlisted codes, COM_E_FAIL among them,
// get the generic text.
QString StatusText(ComStatus status) {
    switch (status) {
        case COM_E_NOTIMPL:
            return QStringLiteral("A művelet nincs megvalósítva.");
        case COM_E_NOINTERFACE:
            return QStringLiteral("Az objektum nem ismeri a kért felületet.");
        case COM_E_POINTER:
            return QStringLiteral("Hiányzó mutató.");
        case COM_E_OUTOFMEMORY:
            return QStringLiteral("Elfogyott a memória.");
        case COM_E_INVALIDARG:
            return QStringLiteral("Érvénytelen paraméter.");
        case COM_E_MODNOTFOUND:
            return QStringLiteral("A komponenskönyvtár nem tölthető be.");
        case COM_E_PROCNOTFOUND:
            return QStringLiteral("A komponenskönyvtárból hiányzik egy belépési pont.");
        case COM_E_CLASSNOTAVAILABLE:
            return QStringLiteral("A komponenskönyvtár nem szolgálja ki az osztályt.");
        case COM_E_CLASSNOTREG:
            return QStringLiteral("Az osztály nincs bejegyezve.");
        case COM_E_NOAGGREGATION:
            return QStringLiteral("Az osztály nem aggregálható.");
        default:
            return QStringLiteral("A komponens hívása nem sikerült.");
    }
}

}  // namespace

QString TakeErrorMessage(ComStatus status) {
    ComString description = nullptr;
    // Only the description is taken; the null source pointer tells ComGetErrorInfo that part is
    // not wanted, and the record is cleared all the same.
    ComGetErrorInfo(nullptr, &description);
    QString text = ToQString(description);
    ComStringFree(description);
    // For COM_E_CLASSNOTREG with no record the result is "Az osztály nincs bejegyezve. (hibakód:
    // 0x80040154)".
    if (text.isEmpty()) text = StatusText(status);
    // The unsigned cast prints a negative status as eight hex digits, zero-padded.
    return QStringLiteral("%1 (hibakód: 0x%2)")
        .arg(text)
        .arg(static_cast<uint32_t>(status), 8, 16, QLatin1Char('0'));
}

QString LibraryBesideProgram(const QString& fileName) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

}  // namespace comqt
