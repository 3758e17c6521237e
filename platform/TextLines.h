#pragma once
// Question files are read the way a text file is read line by line: a CR ends a
// line and an LF right after it is skipped; a lone LF stays in the line; a Ctrl-Z
// ends the file. Both the game's and the editor's readers split lines and fields
// here.
#include <QByteArrayView>
#include <cstring>

namespace textlines {

// The bytes before the first Ctrl-Z, or all of them.
inline QByteArrayView UpToEndOfFile(QByteArrayView bytes) {
    if (bytes.isEmpty()) return bytes;  // its data may be null, which memchr must not get
    const void* eof = std::memchr(bytes.data(), 0x1A, size_t(bytes.size()));
    return eof ? bytes.first(static_cast<const char*>(eof) - bytes.data()) : bytes;
}

// The line that starts at `pos`, without its line end; `pos` moves past the line
// end. At `end`, an empty line.
inline QByteArrayView NextLine(const char*& pos, const char* end) {
    if (pos >= end) return {};
    const char* const start = pos;
    const void* cr = std::memchr(pos, '\r', size_t(end - pos));
    const char* const stop = cr ? static_cast<const char*>(cr) : end;
    pos = stop;
    if (pos < end) {
        ++pos;
        if (pos < end && *pos == '\n') ++pos;
    }
    return QByteArrayView(start, stop - start);
}

// Takes the text up to the next ';' off the front of a line: the fields of a
// question entry. Without a ';' the field is empty and the line stays as it is.
inline QByteArrayView TakeField(QByteArrayView& line) {
    if (line.isEmpty()) return {};
    const void* semicolon = std::memchr(line.data(), ';', size_t(line.size()));
    if (!semicolon) return {};
    const QByteArrayView field = line.first(static_cast<const char*>(semicolon) - line.data());
    line = line.sliced(field.size() + 1);
    return field;
}

}  // namespace textlines
