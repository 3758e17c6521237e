#include "CsvField.h"

#include <csv.h>

#include <algorithm>
#include <cstdint>
#include <string>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace {

constexpr char kQuote = '"';

}  // namespace

bool HoldsQuote(QStringView text) {
    // Looked for without branches, so the compiler looks at many characters at once.
    unsigned quotes = 0;
    for (const QChar c : text) quotes |= unsigned(c.unicode() == char16_t(kQuote));
    return quotes != 0;
}

char* QuoteCsvField(char* at, size_t size, bool holdsQuote) {
    char* const body = at + 1;
    if (!holdsQuote) {
        *at = kQuote;
        body[size] = kQuote;
        return body + size + 1;
    }
    const std::string bytes(body, size);
    return at + csv_write2(at, 2 * size + 2, bytes.data(), size, kQuote);
}

namespace {

// The characters at `src`, one at a time: false at a surrogate (left to Qt's encoder).
bool Utf8OneByOne(const char16_t* src, qsizetype n, char*& at, unsigned& quotes) {
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = src[i];
        quotes |= unsigned(u == char16_t(kQuote));
        if (u < 0x800) {
            // One byte or two, written without a branch: Hungarian text mixes both.
            const bool two = u >= 0x80;
            at[0] = two ? char(0xC0 | (u >> 6)) : char(u);
            at[1] = char(0x80 | (u & 0x3F));
            at += 1 + int(two);
        } else if (u >= 0xD800 && u < 0xE000) {
            return false;
        } else {
            *at++ = char(0xE0 | (u >> 12));
            *at++ = char(0x80 | ((u >> 6) & 0x3F));
            *at++ = char(0x80 | (u & 0x3F));
        }
    }
    return true;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CSV_WIDE_UTF8 1
// GCC 12's own intrinsics start some results from a deliberately undefined register.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Thirty-two characters at a time: each becomes the two bytes of its two-byte form
// (an ASCII character its own byte and a byte to drop), and one instruction packs
// the bytes kept together. A block with a character of three bytes or a surrogate
// goes one character at a time; the last block is loaded and stored under a mask.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi2"))) bool Utf8Wide(const char16_t* src,
                                                                           qsizetype n, char*& at,
                                                                           unsigned& quotes) {
    const __m512i from80 = _mm512_set1_epi16(0x80);
    const __m512i from800 = _mm512_set1_epi16(0x800);
    const __m512i quote = _mm512_set1_epi16(kQuote);
    const __m512i leadMark = _mm512_set1_epi16(0xC0);
    const __m512i contMark = _mm512_set1_epi16(0x80);
    const __m512i low6 = _mm512_set1_epi16(0x3F);
    __mmask32 quoted = 0;
    for (qsizetype i = 0; i < n; i += 32) {
        const qsizetype left = n - i;
        const __mmask32 lanes = left >= 32 ? ~__mmask32(0) : (__mmask32(1) << left) - 1;
        const __m512i chars = _mm512_maskz_loadu_epi16(lanes, src + i);
        if (_mm512_cmpge_epu16_mask(chars, from800) != 0) {
            if (!Utf8OneByOne(src + i, std::min<qsizetype>(left, 32), at, quotes)) return false;
            continue;
        }
        quoted |= _mm512_mask_cmpeq_epi16_mask(lanes, chars, quote);
        const __mmask32 ascii = _mm512_cmplt_epu16_mask(chars, from80);
        const __m512i lead = _mm512_or_si512(leadMark, _mm512_srli_epi16(chars, 6));
        const __m512i first = _mm512_mask_mov_epi16(lead, ascii, chars);
        const __m512i second = _mm512_or_si512(contMark, _mm512_and_si512(chars, low6));
        const __m512i pairs = _mm512_or_si512(first, _mm512_slli_epi16(second, 8));
        // A character's first byte is kept while it is in the text, its second when
        // it is not ASCII.
        const std::uint64_t keep = _pdep_u64(lanes, 0x5555555555555555ull) |
                                   _pdep_u64(lanes & ~ascii, 0xAAAAAAAAAAAAAAAAull);
        const __m512i packed = _mm512_maskz_compress_epi8(keep, pairs);
        const int count = __builtin_popcountll(keep);
        const __mmask64 written = count == 64 ? ~__mmask64(0) : (__mmask64(1) << count) - 1;
        _mm512_mask_storeu_epi8(at, written, packed);
        at += count;
    }
    quotes |= unsigned(quoted != 0);
    return true;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool WideUtf8Runs() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("bmi2");
}
#endif

}  // namespace

bool HasWideUtf8() {
#ifdef CSV_WIDE_UTF8
    static const bool wide = WideUtf8Runs();
    return wide;
#else
    return false;
#endif
}

char* Utf8IntoOneByOne(QStringView text, char* at, bool* holdsQuote) {
    unsigned quotes = 0;
    if (!Utf8OneByOne(text.utf16(), text.size(), at, quotes)) {
        *holdsQuote = HoldsQuote(text);
        return nullptr;
    }
    *holdsQuote = quotes != 0;
    return at;
}

char* Utf8Into(QStringView text, char* at, bool* holdsQuote) {
#ifdef CSV_WIDE_UTF8
    if (HasWideUtf8()) {
        unsigned quotes = 0;
        if (!Utf8Wide(text.utf16(), text.size(), at, quotes)) {
            *holdsQuote = HoldsQuote(text);
            return nullptr;
        }
        *holdsQuote = quotes != 0;
        return at;
    }
#endif
    return Utf8IntoOneByOne(text, at, holdsQuote);
}

namespace {

bool Continuation(unsigned b) {
    return (b & 0xC0) == 0x80;
}

// One-byte and two-byte characters only, which Hungarian text mixes at random. Taken
// byte by byte rather than character by character: each byte that starts a character
// writes it and moves on, a continuation byte is written over, so nothing waits on
// how long the character before was. False when the bytes hold anything else.
bool DecodeShortForms(const unsigned char* p, qsizetype n, char16_t** out) {
    char16_t* o = *out;
    unsigned bad = unsigned(Continuation(p[0]));
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned b = p[i];
        const unsigned next = i + 1 < n ? p[i + 1] : 0;
        const bool lead = b - 0xC2 < 0x1E;  // 0xC2..0xDF
        bad |= unsigned(b >= 0xE0) | unsigned(b - 0xC0 < 2) | unsigned(lead != Continuation(next));
        const unsigned pick = 0u - unsigned(lead);  // all ones for a lead byte
        *o = char16_t(((((b & 0x1F) << 6) | (next & 0x3F)) & pick) | (b & ~pick));
        o += !Continuation(b);
    }
    *out = o;
    return bad == 0;
}

#ifdef CSV_WIDE_UTF8
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// DecodeShortForms, thirty-two bytes at a time: each byte widens to a character,
// a byte that starts a two-byte form takes the next byte in, and one instruction
// packs together the characters of the bytes that are not continuations. A form may
// run across two blocks; the last block is loaded and stored under a mask.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2"))) bool DecodeShortFormsWide(
    const unsigned char* p, qsizetype n, char16_t** out) {
    const __m256i c2 = _mm256_set1_epi8(char(0xC2));
    const __m256i leads = _mm256_set1_epi8(0x1E);  // 0xC2..0xDF
    const __m256i b80 = _mm256_set1_epi8(char(0x80));
    const __m256i conts = _mm256_set1_epi8(0x40);  // 0x80..0xBF
    const __m512i low5 = _mm512_set1_epi16(0x1F);
    const __m512i low6 = _mm512_set1_epi16(0x3F);
    if (n > 0 && unsigned(p[n - 1]) - 0xC2u < 0x1Eu) return false;  // ends on a lead byte
    char16_t* o = *out;
    __mmask32 carried = 0;  // the block before ended on a lead byte
    for (qsizetype i = 0; i < n; i += 32) {
        const qsizetype left = n - i;
        const __mmask32 lanes = left >= 32 ? ~__mmask32(0) : (__mmask32(1) << left) - 1;
        const __mmask32 nextLanes = left > 32 ? ~__mmask32(0) : lanes >> 1;
        const __m256i bytes = _mm256_maskz_loadu_epi8(lanes, p + i);
        const __mmask32 high = _mm256_mask_cmpge_epu8_mask(lanes, bytes, b80);
        if (high == 0 && carried == 0) {  // ASCII only
            _mm512_mask_storeu_epi16(o, lanes, _mm512_cvtepu8_epi16(bytes));
            o += left >= 32 ? 32 : left;
            continue;
        }
        const __mmask32 lead = _mm256_cmplt_epu8_mask(_mm256_sub_epi8(bytes, c2), leads) & lanes;
        const __mmask32 cont = _mm256_cmplt_epu8_mask(_mm256_sub_epi8(bytes, b80), conts) & lanes;
        // Every byte above ASCII a lead or a continuation, every lead followed by a
        // continuation and every continuation following a lead.
        if ((high & ~(lead | cont)) != 0 || cont != (((lead << 1) | carried) & lanes)) return false;
        carried = lead >> 31;
        const __m512i wide = _mm512_cvtepu8_epi16(bytes);
        const __m512i next = _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(nextLanes, p + i + 1));
        const __m512i pairs = _mm512_or_si512(_mm512_slli_epi16(_mm512_and_si512(wide, low5), 6),
                                              _mm512_and_si512(next, low6));
        const __m512i chars = _mm512_mask_mov_epi16(wide, lead, pairs);
        const __mmask32 kept = lanes & ~cont;
        const int count = __builtin_popcount(kept);
        _mm512_mask_storeu_epi16(o, count == 32 ? ~__mmask32(0) : (__mmask32(1) << count) - 1,
                                 _mm512_maskz_compress_epi16(kept, chars));
        o += count;
    }
    *out = o;
    return true;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

bool DecodeShortForms(const unsigned char* p, qsizetype n, char16_t** out, bool wide) {
#ifdef CSV_WIDE_UTF8
    if (wide) return DecodeShortFormsWide(p, n, out);
#endif
    return DecodeShortForms(p, n, out);
}

char16_t* DecodeUtf8With(QByteArrayView bytes, char16_t* out, bool wide) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    if (p == end) return out;
    char16_t* shortEnd = out;
    if (DecodeShortForms(p, bytes.size(), &shortEnd, wide)) return shortEnd;
    const auto continuation = [](unsigned b) { return Continuation(b); };
    while (p < end) {
        const unsigned b = p[0];
        if (b < 0x80) {
            *out++ = char16_t(b);
            ++p;
            continue;
        }
        const qsizetype left = end - p;
        if (b >= 0xC2 && b < 0xE0 && left >= 2 && continuation(p[1])) {
            *out++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            continue;
        }
        // Three bytes, neither too long a form nor a surrogate.
        if (b >= 0xE0 && b < 0xF0 && left >= 3 && continuation(p[1]) && continuation(p[2]) &&
            !(b == 0xE0 && p[1] < 0xA0) && !(b == 0xED && p[1] >= 0xA0)) {
            *out++ = char16_t(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
            continue;
        }
        return nullptr;
    }
    return out;
}

}  // namespace

char16_t* DecodeUtf8(QByteArrayView bytes, char16_t* out) {
    return DecodeUtf8With(bytes, out, HasWideUtf8());
}

char16_t* DecodeUtf8OneByOne(QByteArrayView bytes, char16_t* out) {
    return DecodeUtf8With(bytes, out, false);
}
