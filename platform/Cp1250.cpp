#include "Cp1250.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    qsizetype i = 0;
#ifdef __SSE2__
    // Question files are mostly ASCII, which decodes to itself: sixteen bytes at a
    // time widen to characters, and the few others are looked up afterwards. Each
    // block is taken into a register before its characters are written, which keeps
    // decoding in place (header) sound.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        unsigned others = unsigned(_mm_movemask_epi8(block));
        alignas(16) unsigned char kept[16];
        if (others != 0) _mm_store_si128(reinterpret_cast<__m128i*>(kept), block);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(block, zero));
        for (; others != 0; others &= others - 1) {
            const int k = __builtin_ctz(others);
            out[i + k] = map[kept[k]];
        }
    }
#endif
    for (; i < n; ++i) out[i] = map[src[i]];
    return out + n;
}

QString Decode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    DecodeTo(bytes, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

namespace {

// Characters outside the code page become '?' (setting `missing`) or, unless
// `markMissing`, a 0 byte.
template <bool markMissing>
Q_ALWAYS_INLINE char* EncodeText(QStringView text, char* out, bool* missing) {
    // Held in a local: the bytes written could alias the table.
    const unsigned char* map = tables().fromUnicode.data();
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    const auto one = [&](qsizetype j) {
        const char16_t c = src[j];
        unsigned char b = map[c];
        if (markMissing && b == 0 && c != 0) {
            b = '?';
            *missing = true;
        }
        out[j] = char(b);
    };
    qsizetype i = 0;
#ifdef __SSE2__
    // ASCII encodes to itself: sixteen characters at a time narrow to bytes, and the
    // few others are looked up afterwards.
    const __m128i notAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
        // One bit per character that is not ASCII.
        const __m128i asciiLow = _mm_cmpeq_epi16(_mm_and_si128(low, notAscii), zero);
        const __m128i asciiHigh = _mm_cmpeq_epi16(_mm_and_si128(high, notAscii), zero);
        unsigned others =
            ~unsigned(_mm_movemask_epi8(_mm_packs_epi16(asciiLow, asciiHigh))) & 0xFFFFu;
        for (; others != 0; others &= others - 1) one(i + __builtin_ctz(others));
    }
#endif
    for (; i < n; ++i) one(i);
    return out + n;
}

}  // namespace

char* EncodeOrZeroTo(QStringView text, char* out) {
    return EncodeText<false>(text, out, nullptr);
}

char* EncodeTo(QStringView text, char* out, bool* lossless) {
    bool missing = false;
    char* const end = EncodeText<true>(text, out, &missing);
    if (lossless) *lossless = !missing;
    return end;
}

QByteArray Encode(QStringView text, bool* lossless) {
    QByteArray out(text.size(), Qt::Uninitialized);
    EncodeTo(text, out.data(), lossless);
    return out;
}

}  // namespace cp1250
