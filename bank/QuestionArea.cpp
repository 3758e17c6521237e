#include "bank/QuestionArea.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace questionarea {

int OrderingSolutionLeft(int W) {
    return int(std::lround(W * 390.0 / 640.0));
}

int OrderingItemRoom(int W) {
    return W - (OrderingSolutionLeft(W) + 40);
}

QFont FontAt(int points) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setStyleHint(QFont::SansSerif);
    // Windows rounds points * 96 / 72 to the nearest pixel (MulDiv).
    font.setPixelSize(std::max(1, (points * 96 + 36) / 72));
    return font;
}

int TextWidthAt(int points, QStringView text) {
    // One set of metrics per size: making them asks the font system.
    static std::map<int, std::unique_ptr<QFontMetrics>> metrics;
    std::unique_ptr<QFontMetrics>& m = metrics[points];
    if (!m) m = std::make_unique<QFontMetrics>(FontAt(points));
    return m->horizontalAdvance(text.toString());
}

}  // namespace questionarea
