#include "CsvField.h"

#include <csv.h>

#include <string>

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

char* Utf8Into(QStringView text, char* at, bool* holdsQuote) {
    unsigned quotes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        quotes |= unsigned(u == char16_t(kQuote));
        if (u < 0x800) {
            // One byte or two, written without a branch: Hungarian text mixes both.
            const bool two = u >= 0x80;
            at[0] = two ? char(0xC0 | (u >> 6)) : char(u);
            at[1] = char(0x80 | (u & 0x3F));
            at += 1 + int(two);
        } else if (u >= 0xD800 && u < 0xE000) {
            *holdsQuote = HoldsQuote(text);
            return nullptr;
        } else {
            *at++ = char(0xE0 | (u >> 12));
            *at++ = char(0x80 | ((u >> 6) & 0x3F));
            *at++ = char(0x80 | (u & 0x3F));
        }
    }
    *holdsQuote = quotes != 0;
    return at;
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

}  // namespace

char16_t* DecodeUtf8(QByteArrayView bytes, char16_t* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    if (p == end) return out;
    char16_t* shortEnd = out;
    if (DecodeShortForms(p, bytes.size(), &shortEnd)) return shortEnd;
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
