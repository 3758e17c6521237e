#include "editor/platform/OleColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace olecolor {
namespace {

// The palette's colour for each system colour entry the controls use.
bool SystemRole(unsigned index, QPalette::ColorGroup* group, QPalette::ColorRole* role) {
    *group = QPalette::Active;
    switch (index) {
        case 4:   // menu
        case 15:  // button face
        case 30:  // menu bar
            *role = index == 15 ? QPalette::Button : QPalette::Window;
            return true;
        case 5:  // window
            *role = QPalette::Base;
            return true;
        case 7:  // menu text
        case 8:  // window text
            *role = QPalette::WindowText;
            return true;
        case 13:  // highlight
        case 29:  // menu highlight
            *role = QPalette::Highlight;
            return true;
        case 14:  // highlight text
            *role = QPalette::HighlightedText;
            return true;
        case 16:  // button shadow
            *role = QPalette::Dark;
            return true;
        case 17:  // grey text
            *group = QPalette::Disabled;
            *role = QPalette::WindowText;
            return true;
        case 18:  // button text
            *role = QPalette::ButtonText;
            return true;
        case 20:  // button highlight
            *role = QPalette::Light;
            return true;
        case 21:  // dark 3-D shadow
            *role = QPalette::Shadow;
            return true;
        case 22:  // 3-D light
            *role = QPalette::Midlight;
            return true;
        case 23:  // tooltip text
            *role = QPalette::ToolTipText;
            return true;
        case 24:  // tooltip background
            *role = QPalette::ToolTipBase;
            return true;
        case 26:  // hot-tracked item
            *role = QPalette::Link;
            return true;
        default:
            return false;
    }
}

}  // namespace

QColor Translate(std::uint32_t value) {
    if (!(value & SystemBit))
        return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    if (!SystemRole(value & 0xFF, &group, &role)) return QColor(0, 0, 0);
    return QGuiApplication::palette().color(group, role).toRgb();
}

}  // namespace olecolor
