#include "Cp1250.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <vector>

namespace cp1250 {
namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    std::vector<unsigned char> fromUnicode;  // indexed by UTF-16 unit; 0 = not in the code page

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
    char16_t highest = 0;
    for (char16_t u : toUnicode) highest = std::max(highest, u);
    fromUnicode.assign(size_t(highest) + 1, 0);
    for (int b = 255; b >= 1; --b) fromUnicode[toUnicode[b]] = static_cast<unsigned char>(b);
}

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

char* EncodeTo(QStringView text, char* out, bool* lossless) {
    // Held in locals: the bytes written could alias the table's vector.
    const unsigned char* map = tables().fromUnicode.data();
    const size_t mapSize = tables().fromUnicode.size();
    bool exact = true;
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = src[i];
        const unsigned char b = u < mapSize ? map[u] : 0;
        const bool inCodePage = b != 0 || u == 0;
        exact = exact && inCodePage;
        out[i] = inCodePage ? char(b) : '?';
    }
    if (lossless) *lossless = exact;
    return out + n;
}

QByteArray Encode(QStringView text, bool* lossless) {
    QByteArray out(text.size(), Qt::Uninitialized);
    EncodeTo(text, out.data(), lossless);
    return out;
}

}  // namespace cp1250
