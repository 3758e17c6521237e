#pragma once
// The operating system's readable name.
#include <QByteArray>
#include <QString>
#include <cstdint>

// The version record the name is worked out from (the fields an old Windows reports).
struct OsVersionRecord {
    uint32_t recordSize = 148;
    uint32_t majorVersion = 0;
    uint32_t minorVersion = 0;
    uint32_t buildNumber = 0;
    uint32_t platformId = 0;  // 1: the Windows 95 family, 2: the NT family
    char servicePack[128] = {};
};

// "Windows 98 SE", "Windows XP (build 2600)", ... from a version record; never fails.
QString WindowsVersionName(const OsVersionRecord& record);

// The PRETTY_NAME of an os-release file's text, unquoted; empty when it has none.
QString PrettyNameFromOsRelease(const QByteArray& text);

// The running system's readable name, such as "Debian GNU/Linux 12 (bookworm)": this
// platform has no Windows version record, so it answers with its own name.
QString RunningSystemName();
