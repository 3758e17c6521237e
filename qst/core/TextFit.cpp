#include "TextFit.h"

#include <algorithm>

#include "Cp1250.h"
#include "TForm1.h"

namespace {

// A margin for kerning and for the layout's rounding of the whole text; a text
// whose characters' widths add up to its room less this needs no layout.
constexpr int kSlack = 2;

}  // namespace

TextFit::TextFit() {
    for (Advances* a : {&small_, &large_}) {
        const int size =
            a == &small_ ? TForm1::SmallestQuestionFontSize : TForm1::OrderingItemFontSize;
        for (int b = 0; b < 256; ++b) {
            const QChar c = cp1250::DecodeByte(static_cast<unsigned char>(b));
            if (c.unicode() >= a->width.size()) continue;
            const int w = TForm1::TextWidthAt(size, QString(c));
            a->width[c.unicode()] = static_cast<unsigned char>(std::clamp(w, 0, 255));
            a->widest = std::max(a->widest, w);
        }
        for (size_t u = 0; u < a->width.size(); ++u)
            a->cost[u] = static_cast<unsigned char>(
                std::min((a->width[u] ? a->width[u] : a->widest) + 1, 255));
    }
}

int TextFit::Room(TextBox box) {
    switch (box) {
        case TextBox::QuestionLine:
            return TForm1::QuestionLineRoom(ScreenWidth);
        case TextBox::Answer:
            return TForm1::AnswerRoom(ScreenWidth);
        case TextBox::OrderingItem:
            return TForm1::OrderingItemRoom(ScreenWidth);
    }
    return 0;
}

int TextFit::FontSize(TextBox box) {
    return box == TextBox::OrderingItem ? TForm1::OrderingItemFontSize
                                        : TForm1::SmallestQuestionFontSize;
}

const TextFit::Advances& TextFit::AdvancesFor(TextBox box) const {
    return box == TextBox::OrderingItem ? large_ : small_;
}

int TextFit::Width(TextBox box, QStringView text) const {
    return TForm1::TextWidthAt(FontSize(box), text.toString());
}

bool TextFit::Fits(TextBox box, QStringView text) const {
    const int room = Room(box);
    const Advances& a = AdvancesFor(box);
    // Quick bound: the characters' own widths, each rounded, so one more pixel each;
    // the widest for any not in the table.
    const int outside = a.widest + 1;
    // No character adds more than that: a text short enough fits without a look.
    if (kSlack + text.size() * outside <= room) return true;
    long long sum = kSlack;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        sum += u < a.cost.size() ? a.cost[u] : outside;
        if (sum > room) break;
    }
    if (sum <= room) return true;
    return Width(box, text) <= room;
}
