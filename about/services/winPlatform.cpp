/*
 * Builds a readable operating-system name in two ways. WindowsVersionName chooses a naming rule by
 * the record's platform id. RunningSystemName reads PRETTY_NAME from the os-release files and
 * falls back to the kernel's type and version. Unquote strips the quoting and escapes of an
 * os-release value.
 */
#include "about/services/winPlatform.h"

#include <QFile>
#include <QList>
#include <QSysInfo>

namespace {

// The minor version selects the family member. An unknown minor gives an empty name.
QString Platform1Name(const OsVersionRecord& record, uint32_t build) {
    switch (record.minorVersion) {
        case 0: {
            // Build 1111, or a service-pack text that begins with a space and then 'B', names
            // OSR2.
            if (build == 1111) return QStringLiteral("Windows 95 OSR2");
            const bool osr2 = record.servicePack[0] == ' ' && record.servicePack[1] == 'B';
            return osr2 ? QStringLiteral("Windows 95 OSR2") : QStringLiteral("Windows 95");
        }
        case 10:
            // Only build 1998 is the plain release; any other build is taken as SE.
            return build == 1998 ? QStringLiteral("Windows 98") : QStringLiteral("Windows 98 SE");
        case 90:
            return QStringLiteral("Windows ME");
        default:
            return QString();
    }
}

QString Platform2Name(const OsVersionRecord& record, uint32_t build) {
    // For example, major 4, minor 0 gives "Windows NT 4.0".
    if (record.majorVersion != 5)
        return QStringLiteral("Windows NT %1.%2").arg(record.majorVersion).arg(record.minorVersion);
    // Version 5.1 with build 2600 gives "Windows XP (build 2600)". Any minor above 0 counts as XP.
    if (record.minorVersion > 0) return QStringLiteral("Windows XP (build %1)").arg(build);
    return QStringLiteral("Windows 2000 (build %1)").arg(build);
}

// An os-release value: either quoted with backslash escapes, or plain.
QString Unquote(QByteArray value) {
    value = value.trimmed();
    // Only values of at least two characters with matching outer quotes are unquoted, so "abc' is
    // returned as is.
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') ||
        value.back() != value.front())
        return QString::fromUtf8(value);
    QByteArray plain;
    for (int i = 1; i < value.size() - 1; ++i) {
        // A backslash is dropped and the next character kept, so "a\"b" becomes a"b. A backslash
        // just before the closing quote is kept.
        if (value[i] == '\\' && i + 1 < value.size() - 1) ++i;
        plain += value[i];
    }
    return QString::fromUtf8(plain);
}

// os-release is a few hundred bytes; anything beyond this is not one.
constexpr qint64 kMaxOsReleaseBytes = 64 * 1024;

}  // namespace

QString WindowsVersionName(const OsVersionRecord& record) {
    // The Windows 95 family keeps its version in the high 16 bits of the build number.
    const uint32_t build = record.buildNumber & 0xFFFF;
    if (record.platformId == 1) return Platform1Name(record, build);
    if (record.platformId == 2) return Platform2Name(record, build);
    return QStringLiteral("Windows %1.%2").arg(record.majorVersion).arg(record.minorVersion);
}

QString PrettyNameFromOsRelease(const QByteArray& text) {
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // The offset 12 skips "PRETTY_NAME=". The first matching line wins.
        if (trimmed.startsWith("PRETTY_NAME=")) return Unquote(trimmed.mid(12));
    }
    return QString();
}

QString RunningSystemName() {
    // A missing file, or one without PRETTY_NAME, moves on to the next path.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly)) continue;
        // Only the first kMaxOsReleaseBytes bytes are read.
        const QString name = PrettyNameFromOsRelease(file.read(kMaxOsReleaseBytes));
        if (!name.isEmpty()) return name;
    }
    // The result reads like "linux 6.1.0".
    return QStringLiteral("%1 %2").arg(QSysInfo::kernelType(), QSysInfo::kernelVersion());
}
