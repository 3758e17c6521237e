#pragma once
// Texts in the XML of the spreadsheets' files, both ways. XML cannot hold most control
// characters, which a bank's text can: they are written as "_xHHHH_", as Office Open
// XML does, and an underscore that would begin such a sequence as "_x005F_".
#include <QByteArray>
#include <QString>
#include <QStringView>

// Appends the text as UTF-8 character data: "&", "<" and ">" escaped, the characters
// XML cannot hold and a would-be escape's underscore as above. With `whitespace`
// false, tabs and line feeds count among the characters to escape; the caller writes
// them its own way.
void AppendXmlText(QByteArray& out, QStringView text, bool whitespace = true);

// The text with every "_xHHHH_" turned back into its character, in place; returns its
// new length.
qsizetype UnescapeSheetText(QChar* text, qsizetype size);

// How wide a column is drawn for its texts: the longest line's characters, within
// sensible bounds.
int ColumnChars(QStringView text);
