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
