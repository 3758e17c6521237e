#include "TextFold.h"

#include <array>

namespace {

// The folding of the Latin letters (all those of the question files' code page
// but a few signs) is worked out once; others are folded as they come.
QChar FoldChar(QChar c) {
    const QString decomposed = c.decomposition();
    const QChar base = decomposed.isEmpty() ? c : decomposed.at(0);
    return base.toLower();
}

const std::array<char16_t, 0x300>& Latin() {
    static const std::array<char16_t, 0x300> table = [] {
        std::array<char16_t, 0x300> t{};
        for (int u = 0; u < 0x300; ++u) t[size_t(u)] = FoldChar(QChar(u)).unicode();
        return t;
    }();
    return table;
}

}  // namespace

void FoldInto(QStringView text, std::u16string& out) {
    out.clear();
    bool space = false;
    const auto& latin = Latin();
    for (const QChar c : text) {
        if (c.isSpace()) {
            space = !out.empty();
            continue;
        }
        if (space) out += u' ';
        space = false;
        const char16_t u = c.unicode();
        out += u < 0x300 ? latin[u] : FoldChar(c).unicode();
    }
}

QString FoldText(QStringView text) {
    std::u16string folded;
    FoldInto(text, folded);
    return QString::fromStdU16String(folded);
}
