/*
 * Maps between Windows-1250 bytes and UTF-16 through two tables built once, on first use, from
 * Qt's decoder. Decoding looks up each byte in `toUnicode`. Encoding looks up each UTF-16 unit in
 * `fromUnicode`, where 0 means no byte, except for U+0000.
 */
#include "platform/Cp1250.h"

#include <QStringDecoder>
#include <array>

namespace cp1250 {
namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    // Indexed by every UTF-16 unit, so a lookup needs no bounds check; 0 = not in the
    // code page (except for U+0000 itself).
    std::array<unsigned char, 0x10000> fromUnicode{};

    Tables() {
        // Each byte is decoded on its own, with the state reset, so no byte affects the next.
        // Without the codec, every byte maps to the character of the same value.
        QStringDecoder decoder("windows-1250");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s =
                decoder.isValid() ? decoder.decode(QByteArrayView(&byte, 1)) : QString();
            decoder.resetState();
            char16_t u =
                char16_t(b);  // undefined byte: the C1 control (or Latin-1) of the same value
            if (s.size() == 1 && s.at(0) != QChar::ReplacementCharacter) u = s.at(0).unicode();
            toUnicode[size_t(b)] = u;
        }
        // The loop runs downward, so a character reached from two bytes encodes to the lower one.
        // Byte 0 is skipped because the zeroed entry already stands for it.
        for (int b = 255; b >= 1; --b)
            fromUnicode[toUnicode[size_t(b)]] = static_cast<unsigned char>(b);
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

QChar DecodeByte(unsigned char byte) {
    return QChar(tables().toUnicode[byte]);
}

char16_t* DecodeTo(QByteArrayView bytes, char16_t* out) {
    const auto& map = tables().toUnicode;
    for (const char b : bytes) *out++ = map[static_cast<unsigned char>(b)];
    return out;
}

QString Decode(QByteArrayView bytes) {
    // Output is exactly one character per byte, so the size is known in advance.
    QString out(bytes.size(), Qt::Uninitialized);
    DecodeTo(bytes, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

char* EncodeTo(QStringView text, char* out, bool* lossless) {
    const auto& map = tables().fromUnicode;
    bool missing = false;
    for (const QChar c : text) {
        unsigned char b = map[c.unicode()];
        // A zero from the table means the character has no byte, unless the character is U+0000
        // itself.
        if (b == 0 && c.unicode() != 0) {
            b = '?';
            missing = true;
        }
        *out++ = char(b);
    }
    // `lossless` is written only when given, and it covers the whole text.
    if (lossless) *lossless = !missing;
    return out;
}

QByteArray Encode(QStringView text, bool* lossless) {
    QByteArray out(text.size(), Qt::Uninitialized);
    EncodeTo(text, out.data(), lossless);
    return out;
}

qsizetype FirstOutside(QStringView text) {
    const auto& map = tables().fromUnicode;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (map[text[i].unicode()] == 0 && text[i].unicode() != 0) return i;
    return -1;
}

}  // namespace cp1250
