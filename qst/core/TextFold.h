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
// As FoldInto, appending to what `out` holds, with one space between the two
// when both have text.
void FoldAppend(QStringView text, std::u16string& out);

// A hash of a text's folding that ignores spaces altogether, for sorting texts
// into those that may be the same: equal foldings give equal hashes. `seed`
// continues a hash (of a first line, say) over a second text.
size_t FoldedHash(QStringView text, size_t seed = 14695981039346656037ull);
