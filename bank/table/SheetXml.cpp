/*
 * Converts text between the bank's strings and spreadsheet XML. AppendXmlText encodes UTF-16 to
 * UTF-8 by hand into a presized buffer, escaping markup characters and those XML cannot hold.
 * UnescapeSheetText reverses the "_xHHHH_" escapes in place, and ColumnChars sizes a column from
 * its text.
 */
#include "bank/table/SheetXml.h"

#include <algorithm>

namespace {

bool IsHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Whether an "_xHHHH_" starts at `i`.
bool EscapeAt(QStringView text, qsizetype i) {
    if (i + 7 > text.size() || text[i] != u'_' || (text[i + 1] != u'x' && text[i + 1] != u'X') ||
        text[i + 6] != u'_')
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!IsHex(text[k])) return false;
    return true;
}

// Writes exactly seven bytes, the 16-bit unit as four uppercase hex digits, so a tab becomes
// "_x0009_".
char* Escaped(char* at, char16_t c) {
    static const char kHex[] = "0123456789ABCDEF";
    *at++ = '_';
    *at++ = 'x';
    for (int shift = 12; shift >= 0; shift -= 4) *at++ = kHex[(c >> shift) & 0xF];
    *at++ = '_';
    return at;
}

}  // namespace

void AppendXmlText(QByteArray& out, QStringView text, bool whitespace) {
    const qsizetype start = out.size();
    // Seven bytes per UTF-16 unit covers every branch: an escape takes 7, "&amp;" 5, a three-byte
    // sequence 3, and a surrogate pair 4 for its two units.
    out.resize(start + 7 * text.size());  // the longest a character can become
    char* at = out.data() + start;
    const char16_t* const s = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c >= 0x20 && c < 0x80) {
            switch (c) {
                case u'&':
                    at = std::copy_n("&amp;", 5, at);
                    break;
                case u'<':
                    at = std::copy_n("&lt;", 4, at);
                    break;
                case u'>':
                    at = std::copy_n("&gt;", 4, at);
                    break;
                case u'_':
                    // Escaping the underscore keeps the sequence literal: "_x0041_" is written
                    // "_x005F_x0041_", which unescapes back to "_x0041_".
                    at = EscapeAt(text, i) ? Escaped(at, c) : (*at++ = '_', at);
                    break;
                default:
                    *at++ = char(c);
            }
        } else if (c < 0x20) {
            if (whitespace && (c == u'\t' || c == u'\n'))
                *at++ = char(c);
            else
                at = Escaped(at, c);
        } else if (c < 0x800) {
            *at++ = char(0xC0 | (c >> 6));
            *at++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            const char32_t u = QChar::surrogateToUcs4(c, s[++i]);
            *at++ = char(0xF0 | (u >> 18));
            *at++ = char(0x80 | ((u >> 12) & 0x3F));
            *at++ = char(0x80 | ((u >> 6) & 0x3F));
            *at++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            at = Escaped(at, c);
        } else {
            *at++ = char(0xE0 | (c >> 12));
            *at++ = char(0x80 | ((c >> 6) & 0x3F));
            *at++ = char(0x80 | (c & 0x3F));
        }
    }
    out.resize(at - out.data());
}

qsizetype UnescapeSheetText(QChar* text, qsizetype size) {
    const QStringView view(text, size);
    // Characters before the first underscore stay where they are.
    qsizetype from = view.indexOf(u'_');
    if (from < 0) return size;
    qsizetype to = from;
    // The write position never passes the read position, so each write lands on a character
    // already read; "a_x0009_b" becomes "a", a tab, "b" and returns 3. A decoded underscore is not
    // scanned again, since reading jumps past all seven characters.
    while (from < size) {
        if (EscapeAt(view, from)) {
            text[to++] = QChar(char16_t(view.sliced(from + 2, 4).toUShort(nullptr, 16)));
            from += 7;
        } else {
            text[to++] = text[from++];
        }
    }
    return to;
}

int ColumnChars(QStringView text) {
    int longest = 0;
    for (QStringView line : text.tokenize(u'\n')) longest = std::max(longest, int(line.size()));
    // Empty text gives 4.
    return std::clamp(longest, 4, 60);
}
