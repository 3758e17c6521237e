#pragma once
// A CSV record that stands on one line in the plain shape the export writes, split
// without the CSV library: most rows of a bank are such, and the library takes
// every byte through its state machine and copies every field.
#include <QByteArrayView>
#include <utility>
#include <vector>

// The fields of `line` (up to, not including, its '\n'; a CR right before that is
// the line's end), as (offset in `line`, size) pairs: each field either bare without
// any '"', or quoted with no '"' inside. False, with `fields` unspecified, for any
// other line: an empty one, a doubled quote, a quote elsewhere, a CR inside, a
// quoted field going on to the next line. Where it gives fields, they are those the
// CSV library (in its strict mode, spaces kept) gives for the same line.
bool SplitPlainCsvLine(QByteArrayView line, char delimiter,
                       std::vector<std::pair<qsizetype, qsizetype>>& fields);
