#include "bank/check/TextFit.h"

#include <algorithm>
#include <limits>

#include "bank/QuestionArea.h"
#include "platform/Cp1250.h"

namespace {

// A margin for kerning and for the layout's rounding of the whole text; a text
// whose characters' widths add up to its room less this needs no layout.
constexpr int kSlack = 2;

// The printable Latin letters and signs (U+0020-007E, U+00A0-017F but the soft
// hyphen), in which nearly every question is written: each is measured, so that a
// text of them alone has a bound by its length. Written without branches, so that
// AllPlain's loop looks at many characters at once.
constexpr bool Plain(char16_t u) {
    return bool(unsigned(char16_t(u - 0x20) < 0x5F) |
                (unsigned(char16_t(u - 0xA0) < 0xE0) & unsigned(u != 0xAD)));
}

bool AllPlain(QStringView text) {
    unsigned other = 0;
    for (const QChar c : text) other |= unsigned(!Plain(c.unicode()));
    return other == 0;
}

}  // namespace

TextFit::TextFit() {
    for (Advances* a : {&small_, &large_}) {
        const int size =
            a == &small_ ? questionarea::SmallestFontSize : questionarea::OrderingItemFontSize;
        const auto measure = [a, size](QChar c) {
            if (c.unicode() >= a->width.size()) return;
            const int w = questionarea::TextWidthAt(size, QStringView(&c, 1));
            a->width[c.unicode()] = static_cast<unsigned char>(std::clamp(w, 0, 255));
            a->widest = std::max(a->widest, w);
        };
        for (int b = 0; b < 256; ++b) measure(cp1250::DecodeByte(static_cast<unsigned char>(b)));
        for (char16_t u = 0; u < 0x180; ++u)
            if (Plain(u) && !a->width[u]) measure(QChar(u));
        for (size_t u = 0; u < a->width.size(); ++u)
            a->cost[u] = static_cast<unsigned char>(
                std::min((a->width[u] ? a->width[u] : a->widest) + 1, 255));
        for (char16_t u = 0; u < 0x180; ++u)
            if (Plain(u)) a->plainCost = std::max(a->plainCost, int(a->cost[u]));
    }
}

int TextFit::Room(TextBox box) {
    switch (box) {
        case TextBox::QuestionLine:
            return questionarea::LineRoom(ScreenWidth);
        case TextBox::Answer:
            return questionarea::AnswerRoom(ScreenWidth);
        case TextBox::OrderingItem:
            return questionarea::OrderingItemRoom(ScreenWidth);
    }
    return 0;
}

int TextFit::FontSize(TextBox box) {
    return box == TextBox::OrderingItem ? questionarea::OrderingItemFontSize
                                        : questionarea::SmallestFontSize;
}

const TextFit::Advances& TextFit::AdvancesFor(TextBox box) const {
    return box == TextBox::OrderingItem ? large_ : small_;
}

int TextFit::Width(TextBox box, QStringView text) const {
    // A text far wider than its room is measured only until it is past it: a field of
    // millions of characters would take seconds, and its width would overflow. Its
    // first pieces are measured one after another until they reach past the room; a
    // text that fits, or nearly does, is measured whole.
    const int room = Room(box);
    const qsizetype piece = 4 * qsizetype(room);
    if (text.size() <= piece) return questionarea::TextWidthAt(FontSize(box), text);
    long long width = 0;
    for (qsizetype at = 0; at < text.size() && width <= room; at += piece)
        width += questionarea::TextWidthAt(FontSize(box), text.mid(at, piece));
    return int(std::min<long long>(width, std::numeric_limits<int>::max()));
}

bool TextFit::Fits(TextBox box, QStringView text) const {
    const int room = Room(box);
    const Advances& a = AdvancesFor(box);
    // Quick bound: the characters' own widths, each rounded, so one more pixel each;
    // the widest for any not in the table.
    const int outside = a.widest + 1;
    // No character adds more than that, no plain one more than the plain ones' most:
    // a text short enough fits without a look at each character's width.
    if (kSlack + text.size() * outside <= room) return true;
    if (kSlack + text.size() * a.plainCost <= room && AllPlain(text)) return true;
    // Summed eight characters at a time, looking at the room after each eight: the
    // sums of a block do not wait on each other or on a branch.
    const auto costOf = [&a, outside](char16_t u) {
        return u < a.cost.size() ? unsigned(a.cost[u]) : unsigned(outside);
    };
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    long long sum = kSlack;
    for (; end - p >= 8 && sum <= room; p += 8) {
        unsigned block = 0;
        for (int k = 0; k < 8; ++k) block += costOf(p[k]);
        sum += block;
    }
    for (; p < end && sum <= room; ++p) sum += costOf(*p);
    if (sum <= room) return true;
    return Width(box, text) <= room;
}
