#pragma once
// Whether a text fits its box on the game's screen, by the game's own painting
// rules and font: the question area shrinks its font from 10 down to 6 points,
// the ordering solution keeps 10. Needs a QGuiApplication (fonts).
#include <QString>
#include <QStringView>
#include <array>

enum class TextBox {
    QuestionLine,  // one of the question's two lines
    Answer,        // one of the four answers, and an ordering question's items as asked
    OrderingItem,  // an item on the ordering question's solution screen
};

class TextFit {
  public:
    // The screen the check is made for.
    static constexpr int ScreenWidth = 640;
    static constexpr int ScreenHeight = 480;

    TextFit();
    // Whether the text fits its box at the smallest size the game paints it with.
    bool Fits(TextBox box, QStringView text) const;
    // The text's width at that size, and the box's room, in pixels. A text far wider
    // than its room is measured only until it is past it.
    int Width(TextBox box, QStringView text) const;
    static int Room(TextBox box);
    static int FontSize(TextBox box);

  private:
    // Per character of the code page and of printable Latin: the widest its glyph is
    // at the two sizes, to pass over the many texts far from their box's edge without
    // laying them out.
    // `cost` is what a character adds to the quick bound: its width rounded up, the
    // widest for one without a glyph of its own.
    struct Advances {
        std::array<unsigned char, 0x2200> width{};
        std::array<unsigned char, 0x2200> cost{};
        int widest = 0;
        int plainCost = 0;  // the most any printable Latin character adds
    };
    Advances small_;
    Advances large_;
    const Advances& AdvancesFor(TextBox box) const;
};
