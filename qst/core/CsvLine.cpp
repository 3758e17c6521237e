#include "CsvLine.h"

#include <cstring>

namespace {

const char* Find(const char* from, const char* end, char c) {
    return from < end ? static_cast<const char*>(std::memchr(from, c, size_t(end - from)))
                      : nullptr;
}

}  // namespace

bool SplitPlainCsvLine(QByteArrayView line, char delimiter,
                       std::vector<std::pair<qsizetype, qsizetype>>& fields) {
    fields.clear();
    const char* const start = line.data();
    const char* end = start + line.size();
    if (end > start && end[-1] == '\r') --end;
    // An empty line is no record; a CR of its own ends a record there.
    if (end == start || Find(start, end, '\r')) return false;
    const char* at = start;
    for (;;) {
        if (at < end && *at == '"') {
            const char* close = Find(at + 1, end, '"');
            if (!close) return false;  // the field goes on past this line
            const char* after = close + 1;
            // A doubled quote, or anything but the delimiter after the closing one.
            if (after < end && *after != delimiter) return false;
            fields.emplace_back(at + 1 - start, close - (at + 1));
            if (after == end) return true;
            at = after + 1;
        } else {
            const char* delimiterAt = Find(at, end, delimiter);
            const char* fieldEnd = delimiterAt ? delimiterAt : end;
            if (Find(at, fieldEnd, '"')) return false;  // a quote inside a bare field
            fields.emplace_back(at - start, fieldEnd - at);
            if (!delimiterAt) return true;
            at = delimiterAt + 1;
        }
    }
}
