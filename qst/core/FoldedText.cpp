#include "FoldedText.h"

#include <QHashFunctions>
#include <array>

#include "TextFold.h"  // the editor's folding of one character

namespace {

// The folding of one character is the search box's (accents and case dropped); white
// space and the code page's loose accent signs ("´", "¨", "˝": a space and an accent)
// count as a plain space.
char16_t FoldForCompare(QChar c) {
    if (c.isSpace() || c.decomposition().startsWith(u' ')) return u' ';
    return FoldChar(c).unicode();
}

// The folding of the Latin letters (all those of the question files' code page
// but a few signs) is worked out once; others are folded as they come.
constexpr char16_t kTableSize = 0x300;

const std::array<char16_t, kTableSize>& Latin() {
    static const std::array<char16_t, kTableSize> table = [] {
        std::array<char16_t, kTableSize> t{};
        for (char16_t u = 0; u < kTableSize; ++u) t[u] = FoldForCompare(QChar(u));
        return t;
    }();
    return table;
}

}  // namespace

void FoldAppend(QStringView text, std::u16string& out) {
    const auto& latin = Latin();
    // A space is written only before the next character that is not one. Written
    // into room made for the longest result, then cut to what was written.
    const size_t start = out.size();
    bool afterText = start > 0;
    bool pending = afterText;
    out.resize(start + size_t(text.size()) * 2 + 1);
    char16_t* p = out.data() + start;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char16_t f = u < kTableSize ? latin[u] : FoldForCompare(c);
        if (f == u' ') {
            pending = afterText;
            continue;
        }
        if (pending) *p++ = u' ';
        pending = false;
        afterText = true;
        *p++ = f;
    }
    out.resize(size_t(p - out.data()));
}

void FoldInto(QStringView text, std::u16string& out) {
    out.clear();
    FoldAppend(text, out);
}

QString FoldText(QStringView text) {
    std::u16string folded;
    FoldInto(text, folded);
    return QString::fromStdU16String(folded);
}

size_t FoldedHash(std::initializer_list<QStringView> texts) {
    const auto& latin = Latin();
    // The folded characters, spaces left out, gathered first and hashed in one go:
    // a block hash is far quicker than a step per character.
    qsizetype total = 0;
    for (QStringView text : texts) total += text.size();
    thread_local std::u16string scratch;
    if (scratch.size() < size_t(total)) scratch.resize(size_t(total));
    char16_t* const buffer = scratch.data();
    char16_t* p = buffer;
    for (QStringView text : texts)
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            const char16_t f = u < kTableSize ? latin[u] : FoldForCompare(c);
            *p = f;
            p += f != u' ';
        }
    return qHashBits(buffer, size_t(p - buffer) * sizeof(char16_t), 0);
}

std::pair<char16_t, char16_t> FoldedEnds(QStringView text) {
    const auto& latin = Latin();
    const auto fold = [&latin](QChar c) {
        const char16_t u = c.unicode();
        return u < kTableSize ? latin[u] : FoldForCompare(c);
    };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && fold(text[from]) == u' ') ++from;
    if (from == to) return {0, 0};
    while (fold(text[to - 1]) == u' ') --to;
    return {fold(text[from]), fold(text[to - 1])};
}
