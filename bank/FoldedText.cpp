#include "bank/FoldedText.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "bank/TextFold.h"  // the editor's folding of one character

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

// A quick 64-bit hash of a block (the steps of MurmurHash3's 64-bit variant, eight
// bytes at a time): the texts are only sorted into those that may be the same, so
// it needs to spread well, not to withstand chosen input.
std::uint64_t BlockHash(const char16_t* chars, size_t count) {
    constexpr std::uint64_t c1 = 0x87c37b91114253d5ULL;
    constexpr std::uint64_t c2 = 0x4cf5ad432745937fULL;
    const auto rotl = [](std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); };
    const auto* bytes = reinterpret_cast<const unsigned char*>(chars);
    const size_t size = count * sizeof(char16_t);
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t k;
        std::memcpy(&k, bytes + i, 8);
        k = rotl(k * c1, 31) * c2;
        h = rotl(h ^ k, 27) * 5 + 0x52dce729;
    }
    std::uint64_t k = 0;
    std::memcpy(&k, bytes + i, size - i);
    h ^= rotl(k * c1, 31) * c2;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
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
    return size_t(BlockHash(buffer, size_t(p - buffer)));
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
