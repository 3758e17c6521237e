#pragma once
// Windows-1250 text, the single-byte code page of the question files: a lookup table
// built once from Qt's own codec, so decoding and encoding cost one table access per
// character.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace cp1250 {

// Every byte decodes to exactly one character. Bytes the code page leaves undefined
// decode to the C1 control with the same value, so any file survives a decode and
// encode round trip byte for byte.
QString Decode(QByteArrayView bytes);

// As Decode, writing the bytes.size() characters to `out`; returns the end of what it
// wrote. The bytes may lie in the same buffer, as long as they start at least
// bytes.size() bytes past `out` (in the second half of the characters' room, say).
char16_t* DecodeTo(QByteArrayView bytes, char16_t* out);

// Characters outside the code page become '?'; `lossless` (if given) tells whether
// that happened.
QByteArray Encode(QStringView text, bool* lossless = nullptr);

// As Encode, writing the text.size() bytes to `out`; returns the end of what it wrote.
char* EncodeTo(QStringView text, char* out, bool* lossless = nullptr);

// Where the first character outside the code page stands in `text`, or -1.
qsizetype FirstOutside(QStringView text);

// Whether a character is one of the C1 controls that Decode makes of the bytes the code
// page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98): no letter a text was written in.
inline bool IsUndefinedByte(QChar c) {
    return c.unicode() >= 0x80 && c.unicode() <= 0x9F;
}

// The character a single byte decodes to.
QChar DecodeByte(unsigned char byte);

}  // namespace cp1250
