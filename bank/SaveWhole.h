#pragma once
// A file written whole or not at all: a new file replaces the old one only when it is
// complete (QSaveFile), and a failure is told in the user's words.
#include <QByteArray>
#include <QString>

// Writes `bytes` to `path`. Returns empty on success, otherwise why it failed, in
// Hungarian ("a mappa nem létezik", "megtelt a lemez"...), with the platform's own words
// where it has any; the old file stays as it was.
QString SaveWhole(const QString& path, const QByteArray& bytes);
