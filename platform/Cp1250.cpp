#include "Cp1250.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace cp1250 {
namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    // Indexed by every UTF-16 unit, so a lookup needs no bounds check; 0 = not in
    // the code page (except for U+0000 itself).
    std::array<unsigned char, 0x10000> fromUnicode{};

    Tables();
};

// Out of line, so that tables() stays small enough to inline into the loops' callers.
Q_NEVER_INLINE Tables::Tables() {
    QStringDecoder decoder("windows-1250");
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString s = decoder.isValid() ? decoder.decode(QByteArrayView(&byte, 1)) : QString();
        decoder.resetState();
        char16_t u = char16_t(b);  // undefined byte: the C1 control (or Latin-1) of the same value
        if (s.size() == 1 && s.at(0) != QChar::ReplacementCharacter) u = s.at(0).unicode();
        toUnicode[b] = u;
    }
    for (int b = 255; b >= 1; --b) fromUnicode[toUnicode[b]] = static_cast<unsigned char>(b);
}

// Inlined: it is asked for every text written.
Q_ALWAYS_INLINE const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

QChar DecodeByte(unsigned char byte) {
    return QChar(tables().toUnicode[byte]);
}

char16_t* DecodeTo(QByteArrayView bytes, char16_t* out) {
    const auto& map = tables().toUnicode;
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) out[i] = map[src[i]];
    return out + n;
}

QString Decode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    DecodeTo(bytes, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

char* EncodeOrZeroTo(QStringView text, char* out) {
    // Held in a local: the bytes written could alias the table.
    const unsigned char* map = tables().fromUnicode.data();
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) out[i] = char(map[src[i]]);
    return out + n;
}

char* EncodeTo(QStringView text, char* out, bool* lossless) {
    char* const end = EncodeOrZeroTo(text, out);
    // The characters outside the code page came out as 0 bytes, which memchr finds
    // far faster than a test in the loop would.
    const char16_t* src = text.utf16();
    bool missing = false;
    for (char* zero = out; (zero = static_cast<char*>(std::memchr(zero, 0, size_t(end - zero))));
         ++zero) {
        if (src[zero - out] == 0) continue;  // U+0000 itself
        *zero = '?';
        missing = true;
    }
    if (lossless) *lossless = !missing;
    return end;
}

QByteArray Encode(QStringView text, bool* lossless) {
    QByteArray out(text.size(), Qt::Uninitialized);
    EncodeTo(text, out.data(), lossless);
    return out;
}

}  // namespace cp1250
