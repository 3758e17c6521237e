#pragma once
// Texts compared as a reader sees them: case, accents and spacing do not count,
// so "Petőfi  Sándor" and "petofi sandor" are the same text.
#include <QString>
#include <QStringView>
#include <string>

// Lower case, accents dropped, runs of white space made one space, none at the
// ends.
QString FoldText(QStringView text);

// The same folding into a buffer of the caller's, for comparing many texts
// without making strings.
void FoldInto(QStringView text, std::u16string& out);
