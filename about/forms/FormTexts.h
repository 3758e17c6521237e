#pragma once
// Texts the about windows build from the shared state.
#include <QString>

// "Verzió 1.05.0012": the minor number padded to two digits, the revision to four; a
// minus sign stays in front of the padded digits.
QString VersionLine(int major, int minor, int revision);

// `text` when it has at most `maxLength` UTF-16 units; otherwise its beginning, without
// trailing spaces and never half a character, followed by "…", within `maxLength` units.
QString Shortened(const QString& text, qsizetype maxLength);

// "About.dll verzió : 1.0 (Build 60)", the library's own version.
QString AboutLine();

// The calling program's file for its properties sheet: AppPath and AppEXEName joined by
// one "/" unless AppPath already ends with "/" or "\".
QString ProgramFilePath(const QString& appPath, const QString& exeName);
