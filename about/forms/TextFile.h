#pragma once
// Reading a plain text file a line at a time, as the licence window does.
#include <QString>
#include <QStringList>

// The file's lines without their line ends (CR LF, LF or CR). The bytes are UTF-8 when
// they are valid UTF-8, otherwise Windows-1250. A missing or unreadable file, or one
// larger than `maxBytes`, gives no lines and `ok` false.
QStringList ReadTextLines(const QString& path, bool* ok = nullptr,
                          qint64 maxBytes = 8 * 1024 * 1024);
