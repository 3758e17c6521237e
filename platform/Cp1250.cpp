#include "Cp1250.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "Cp1250Encoders.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CP1250_WIDE_ENCODER 1
#endif

namespace cp1250 {
namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    // Indexed by every UTF-16 unit, so a lookup needs no bounds check; 0 = not in
    // the code page (except for U+0000 itself).
    std::array<unsigned char, 0x10000> fromUnicode{};
    // fromUnicode from U+0080 to U+017F, where every letter of the Latin alphabets
    // the code page serves lies: the wide encoder looks them up in registers.
    alignas(64) std::array<unsigned char, 256> latin{};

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
    for (size_t i = 0; i < latin.size(); ++i) latin[i] = fromUnicode[0x80 + i];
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
Q_ALWAYS_INLINE void EncodeOne(const unsigned char* map, char16_t c, char* out, bool* missing) {
    unsigned char b = map[c];
    if (markMissing && b == 0 && c != 0) {
        b = '?';
        *missing = true;
    }
    *out = char(b);
}

// Whether a byte written is one of those counted.
Q_ALWAYS_INLINE int IsCounted(const CountedBytes& counted, char b) {
    return int(b == counted.a) | int(b == counted.b) | int(b == counted.c) | int(b == counted.d);
}

// `counted`, when given, has the bytes written that are among them added to `count`.
template <bool markMissing>
Q_ALWAYS_INLINE char* EncodeNarrowText(QStringView text, char* out, bool* missing,
                                       const CountedBytes* counted = nullptr,
                                       qsizetype* count = nullptr) {
    // Held in a local: the bytes written could alias the table.
    const unsigned char* map = tables().fromUnicode.data();
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#ifdef __SSE2__
    // ASCII encodes to itself: sixteen characters at a time narrow to bytes, and the
    // few others are looked up afterwards.
    const __m128i notAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    qsizetype hits = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 8));
        const __m128i packed = _mm_packus_epi16(low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
        // One bit per character that is not ASCII.
        const __m128i asciiLow = _mm_cmpeq_epi16(_mm_and_si128(low, notAscii), zero);
        const __m128i asciiHigh = _mm_cmpeq_epi16(_mm_and_si128(high, notAscii), zero);
        unsigned others =
            ~unsigned(_mm_movemask_epi8(_mm_packs_epi16(asciiLow, asciiHigh))) & 0xFFFFu;
        const bool allAscii = others == 0;
        for (; others != 0; others &= others - 1) {
            const qsizetype j = i + __builtin_ctz(others);
            EncodeOne<markMissing>(map, src[j], out + j, missing);
        }
        if (counted) {
            // The block as written: the lookups above changed some of its bytes.
            const __m128i block =
                allAscii ? packed : _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            const __m128i found = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(counted->a)),
                             _mm_cmpeq_epi8(block, _mm_set1_epi8(counted->b))),
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(counted->c)),
                             _mm_cmpeq_epi8(block, _mm_set1_epi8(counted->d))));
            hits += __builtin_popcount(unsigned(_mm_movemask_epi8(found)));
        }
    }
#else
    qsizetype hits = 0;
#endif
    for (; i < n; ++i) {
        EncodeOne<markMissing>(map, src[i], out + i, missing);
        if (counted) hits += IsCounted(*counted, out[i]);
    }
    if (counted) *count += hits;
    return out + n;
}

#ifdef CP1250_WIDE_ENCODER
// GCC 12's own intrinsics start some results from a deliberately undefined register.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Thirty-two characters at a time, with no branch on what they are: each narrows to
// its low byte; below U+0080 that is the answer, up to U+017F two table lookups in
// registers give it, and the rare block with a character beyond (a dash, a
// quotation mark) is encoded one character at a time. The last block is loaded
// and stored under a mask, so short texts take the same path.
template <bool markMissing>
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))) char* EncodeWideText(
    QStringView text, char* out, bool* missing, const CountedBytes* counted = nullptr,
    qsizetype* count = nullptr) {
    const Tables& t = tables();
    const unsigned char* map = t.fromUnicode.data();
    const __m512i upper80 = _mm512_load_si512(t.latin.data());         // U+0080..U+00FF
    const __m512i upper100 = _mm512_load_si512(t.latin.data() + 128);  // U+0100..U+017F
    const __m512i upper80b = _mm512_load_si512(t.latin.data() + 64);
    const __m512i upper100b = _mm512_load_si512(t.latin.data() + 192);
    const __m512i from80 = _mm512_set1_epi16(0x80);
    const __m512i from100 = _mm512_set1_epi16(0x100);
    const __m512i from180 = _mm512_set1_epi16(0x180);
    const __m256i question = _mm256_set1_epi8('?');
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    bool lost = false;
    qsizetype hits = 0;
    for (qsizetype i = 0; i < n; i += 32) {
        const qsizetype left = n - i;
        const __mmask32 lanes = left >= 32 ? ~__mmask32(0) : (__mmask32(1) << left) - 1;
        const __m512i chars = left >= 32 ? _mm512_loadu_si512(src + i)
                                         : _mm512_maskz_loadu_epi16(lanes, src + i);
        if (_mm512_cmpge_epu16_mask(chars, from180) != 0) {
            for (qsizetype j = i; j < i + std::min<qsizetype>(left, 32); ++j) {
                EncodeOne<markMissing>(map, src[j], out + j, missing);
                if (counted) hits += IsCounted(*counted, out[j]);
            }
            continue;
        }
        const __mmask32 beyondAscii = _mm512_cmpge_epu16_mask(chars, from80);
        const __mmask32 beyondLatin1 = _mm512_cmpge_epu16_mask(chars, from100);
        const __m256i low = _mm512_cvtepi16_epi8(chars);
        // The lookups take the low seven bits of each byte as the place in the table.
        const __m512i index = _mm512_zextsi256_si512(low);
        const __m256i at80 =
            _mm512_castsi512_si256(_mm512_permutex2var_epi8(upper80, index, upper80b));
        const __m256i at100 =
            _mm512_castsi512_si256(_mm512_permutex2var_epi8(upper100, index, upper100b));
        __m256i bytes = _mm256_mask_blend_epi8(beyondAscii, low, at80);
        bytes = _mm256_mask_blend_epi8(beyondLatin1, bytes, at100);
        if (markMissing) {
            const __mmask32 missed =
                _mm256_cmpeq_epi8_mask(bytes, _mm256_setzero_si256()) & beyondAscii;
            bytes = _mm256_mask_mov_epi8(bytes, missed, question);
            lost |= missed != 0;
        }
        _mm256_mask_storeu_epi8(out + i, lanes, bytes);
        if (counted) {
            const __mmask32 found = _mm256_cmpeq_epi8_mask(bytes, _mm256_set1_epi8(counted->a)) |
                                    _mm256_cmpeq_epi8_mask(bytes, _mm256_set1_epi8(counted->b)) |
                                    _mm256_cmpeq_epi8_mask(bytes, _mm256_set1_epi8(counted->c)) |
                                    _mm256_cmpeq_epi8_mask(bytes, _mm256_set1_epi8(counted->d));
            hits += __builtin_popcount(unsigned(found & lanes));
        }
    }
    if (markMissing && lost) *missing = true;
    if (counted) *count += hits;
    return out + n;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool WideEncoderRuns() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
}
#endif

Q_ALWAYS_INLINE bool UseWide() {
#ifdef CP1250_WIDE_ENCODER
    static const bool wide = WideEncoderRuns();
    return wide;
#else
    return false;
#endif
}

template <bool markMissing>
Q_ALWAYS_INLINE char* EncodeText(QStringView text, char* out, bool* missing,
                                 const CountedBytes* counted = nullptr,
                                 qsizetype* count = nullptr) {
#ifdef CP1250_WIDE_ENCODER
    if (UseWide()) return EncodeWideText<markMissing>(text, out, missing, counted, count);
#endif
    return EncodeNarrowText<markMissing>(text, out, missing, counted, count);
}

}  // namespace

namespace detail {

bool HasWideEncoder() {
    return UseWide();
}

char* EncodeNarrow(QStringView text, char* out, bool* missing) {
    return missing ? EncodeNarrowText<true>(text, out, missing)
                   : EncodeNarrowText<false>(text, out, nullptr);
}

char* EncodeWide(QStringView text, char* out, bool* missing) {
#ifdef CP1250_WIDE_ENCODER
    if (UseWide())
        return missing ? EncodeWideText<true>(text, out, missing)
                       : EncodeWideText<false>(text, out, nullptr);
#endif
    return EncodeNarrow(text, out, missing);
}

char* EncodeNarrowCounting(QStringView text, char* out, CountedBytes counted, qsizetype& count) {
    return EncodeNarrowText<false>(text, out, nullptr, &counted, &count);
}

char* EncodeWideCounting(QStringView text, char* out, CountedBytes counted, qsizetype& count) {
#ifdef CP1250_WIDE_ENCODER
    if (UseWide()) return EncodeWideText<false>(text, out, nullptr, &counted, &count);
#endif
    return EncodeNarrowCounting(text, out, counted, count);
}

}  // namespace detail

char* EncodeOrZeroTo(QStringView text, char* out) {
    return EncodeText<false>(text, out, nullptr);
}

char* EncodeOrZeroTo(QStringView text, char* out, CountedBytes counted, qsizetype& count) {
    return EncodeText<false>(text, out, nullptr, &counted, &count);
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
