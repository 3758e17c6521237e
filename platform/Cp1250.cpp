#include "Cp1250.h"

#include <QStringDecoder>
#include <array>
#include <vector>

namespace cp1250 {
namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    std::vector<unsigned char> fromUnicode;  // indexed by UTF-16 unit; 0 = not in the code page

    Tables() {
        QStringDecoder decoder("windows-1250");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s =
                decoder.isValid() ? decoder.decode(QByteArrayView(&byte, 1)) : QString();
            decoder.resetState();
            char16_t u =
                char16_t(b);  // undefined byte: the C1 control (or Latin-1) of the same value
            if (s.size() == 1 && s.at(0) != QChar::ReplacementCharacter) u = s.at(0).unicode();
            toUnicode[b] = u;
        }
        char16_t highest = 0;
        for (char16_t u : toUnicode) highest = std::max(highest, u);
        fromUnicode.assign(size_t(highest) + 1, 0);
        for (int b = 255; b >= 1; --b) fromUnicode[toUnicode[b]] = static_cast<unsigned char>(b);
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

QString Decode(QByteArrayView bytes) {
    const auto& map = tables().toUnicode;
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) dst[i] = map[src[i]];
    return out;
}

QByteArray Encode(QStringView text, bool* lossless) {
    const auto& map = tables().fromUnicode;
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    bool exact = true;
    const char16_t* src = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t u = src[i];
        unsigned char b = 0;
        if (u == 0) {
            b = 0;
        } else if (u < map.size() && map[u] != 0) {
            b = map[u];
        } else {
            b = '?';
            exact = false;
        }
        dst[i] = char(b);
    }
    if (lossless) *lossless = exact;
    return out;
}

}  // namespace cp1250
