#pragma once
// The game's question area: the room each text of a question has on a screen W pixels
// wide, the font sizes it is painted at, and the game's font. The game paints by these
// rules, and the checks measure a bank's texts by them before a game.
#include <QFont>
#include <QStringView>

namespace questionarea {

// A question's lines and its answers shrink from the largest size down to the
// smallest until each fits its room; the ordering solution's items keep theirs.
constexpr int LargestFontSize = 10;
constexpr int SmallestFontSize = 6;
constexpr int OrderingItemFontSize = 10;

inline int LineRoom(int W) {
    return W - 60;
}
inline int AnswerRoom(int W) {
    return (W - 100) / 2;
}
// The left edge of the ordering solution's boxes, and an item's room from its text's
// left edge to the screen's right edge.
int OrderingSolutionLeft(int W);
int OrderingItemRoom(int W);

// The game's font at a size in points: Arial bold (Liberation Sans where Arial is
// missing), sized in pixels as at 96 dpi.
QFont FontAt(int points);

// A text's width in the game's font at a size in points, as painting measures it.
// Needs a QGuiApplication.
int TextWidthAt(int points, QStringView text);

}  // namespace questionarea
