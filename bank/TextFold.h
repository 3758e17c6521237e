#pragma once
// Text as the search box compares it: lower case and without accents, so that
// "arvizturo" finds "ÁRVÍZTŰRŐ".
#include <QString>
#include <QStringView>

// Each UTF-16 unit folded on its own: the base letter of a composed letter, then
// its case-folded form. The length stays the same.
QChar FoldChar(QChar c);
// Folds `text` into `out`, which keeps its capacity between calls.
void FoldInto(QStringView text, QString& out);
QString Folded(QStringView text);
