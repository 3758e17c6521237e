#pragma once
// Windows-1250 text, the single-byte code page of the question files.
// One converter per program: a lookup table built once from Qt's own codec,
// so decoding and encoding cost one table access per character.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace cp1250 {

// Every byte decodes to exactly one character. Bytes the code page leaves
// undefined decode to the C1 control with the same value, so any file
// survives a decode and encode round trip byte for byte.
QString Decode(QByteArrayView bytes);

// As Decode, writing the bytes.size() characters to `out`; returns the end of what
// it wrote. Decoding in place is allowed: the bytes may lie in the same buffer as
// long as they start at least bytes.size() bytes past `out` (say, in the second
// half of the characters' room).
char16_t* DecodeTo(QByteArrayView bytes, char16_t* out);

// Characters outside the code page become '?'; `lossless` (if given) tells
// whether that happened.
QByteArray Encode(QStringView text, bool* lossless = nullptr);

// As Encode, writing the text.size() bytes to `out`; returns the end of what it wrote.
char* EncodeTo(QStringView text, char* out, bool* lossless = nullptr);

// As EncodeTo, but a character outside the code page becomes a 0 byte, for a
// caller that looks for those itself once over all it wrote.
char* EncodeOrZeroTo(QStringView text, char* out);

// Up to four byte values an encoder counts as it writes them (repeat one to count
// fewer).
struct CountedBytes {
    char a, b, c, d;
};

// As EncodeOrZeroTo, adding to `count` how many of the bytes written are among
// `counted`: a writer learns in the same pass whether a text holds a byte it cannot
// take (a character outside the code page counts as the 0 byte it becomes).
char* EncodeOrZeroTo(QStringView text, char* out, CountedBytes counted, qsizetype& count);

// The character a single byte decodes to.
QChar DecodeByte(unsigned char byte);

}  // namespace cp1250
