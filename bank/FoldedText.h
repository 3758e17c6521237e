#pragma once
// Texts compared as a reader sees them: case, accents and spacing do not count,
// so "Petőfi  Sándor" and "petofi sandor" are the same text.
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <string>
#include <utility>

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
// into those that may be the same: equal foldings give equal hashes. Several
// texts (a question's two lines, say) are hashed as one text.
size_t FoldedHash(std::initializer_list<QStringView> texts);

// The first and last characters of a text's folding, {0, 0} when it folds to
// nothing: texts whose ends differ cannot be the same, which most often tells
// two texts apart without folding either.
std::pair<char16_t, char16_t> FoldedEnds(QStringView text);
