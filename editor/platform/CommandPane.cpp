/*
 * Builds and paints the widgets that show an ExplorerBar as a task pane. CommandPane::Rebuild
 * turns each group into a PaneGroupHeader above a GroupBody of PaneItemButtons, all on a
 * PaneBackground, then swaps that content into the scroll area. An item's click goes to
 * ExplorerBar::Click; a header's click flips the group's Expanded flag, hides or shows its body
 * and repaints the header. The widgets hold references to the bar, its groups and its items, so
 * the bar must outlive the content built from it.
 */
#include "editor/platform/CommandPane.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "editor/platform/ExplorerBar.h"
#include "editor/platform/Fonts.h"
#include "editor/platform/ImageList.h"
#include "editor/platform/OleColor.h"

namespace {

// The classic blue task-pane look.
const QColor kHeaderLeft(0xFF, 0xFF, 0xFF);
const QColor kHeaderRight(0xC6, 0xD3, 0xF7);
const QColor kBody(0xD6, 0xDF, 0xF7);
const QColor kBodyEdge(0xFF, 0xFF, 0xFF);
const QColor kText(0x21, 0x5D, 0xC6);
const QColor kHotText(0x42, 0x8E, 0xFF);
const QColor kChevronEdge(0xB0, 0xC0, 0xE8);

// The three groups with all their items fit the designed window's height (338
// pixels) without scrolling.
constexpr int kOuterMargin = 6;
constexpr int kGroupGap = 5;
constexpr int kHeaderHeight = 22;
constexpr int kItemHeight = 17;
constexpr int kBodyMargin = 3;
constexpr int kIconGap = 6;

QFont PaneFont(bool bold) {
    return TahomaFont(8.25, bold);
}

// Shrinking the rectangle by one pixel at the right and bottom keeps the one-pixel pen inside the
// given area.
void DrawFocusFrame(QPainter& painter, const QRect& area, const QColor& colour) {
    QPen pen(colour, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

// What the pane's items and group titles have in common: a text that is also their
// name for a screen reader, focus by Tab and by click, and a hover look.
void SetUpPaneButton(QAbstractButton& button, const QString& text, bool bold) {
    button.setText(text);
    button.setFont(PaneFont(bold));
    button.setFocusPolicy(Qt::StrongFocus);
    button.setCursor(Qt::PointingHandCursor);
    button.setAttribute(Qt::WA_Hover);
    button.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Activates a button from the keyboard with Enter as well as Space.
bool ClickOnEnter(QAbstractButton& button, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // A held Enter clicks once; its repeats are swallowed rather than passed on.
    if (event->isAutoRepeat()) return true;
    button.click();
    return true;
}

// The area behind the groups: a vertical gradient between the bar's two colours.
class PaneBackground : public QWidget {
  public:
    PaneBackground(const ExplorerBar& bar, QWidget* parent) : QWidget(parent), bar_(bar) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        // The bar's colours are read at each paint, so a change to them shows at the next repaint.
        gradient.setColorAt(0, olecolor::Translate(bar_.BackColorStart));
        gradient.setColorAt(1, olecolor::Translate(bar_.BackColorEnd));
        painter.fillRect(rect(), gradient);
    }

  private:
    const ExplorerBar& bar_;
};

// The panel that holds one group's items.
class GroupBody : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kBody);
        painter.setPen(kBodyEdge);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

PaneItemButton::PaneItemButton(const ExplorerBar& bar, const ExplorerBarItem& item, QWidget* parent)
    : QAbstractButton(parent), bar_(bar), item_(item) {
    SetUpPaneButton(*this, item.Caption(), false);
    setToolTip(item.ToolTipText());
    setAccessibleDescription(item.ToolTipText());
}

QSize PaneItemButton::sizeHint() const {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // A 16-pixel icon, the gap, the text and 4 pixels of padding: a 60-pixel caption asks for 86
    // by 17.
    return QSize(16 + kIconGap + textWidth + 4, kItemHeight);
}

void PaneItemButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int iconTop = (height() - 16) / 2;
    if (const ImageList* images = bar_.Images()) {
        // An index below 0 or past the list gives a null image, and then only the text is drawn.
        const QImage icon = images->Image(item_.IconIndex());
        if (!icon.isNull()) painter.drawImage(QPoint(0, iconTop), icon);
    }
    const bool hot = underMouse() || isDown();
    QFont font = this->font();
    font.setUnderline(hot);
    painter.setFont(font);
    painter.setPen(hot ? kHotText : kText);
    const int textLeft = 16 + kIconGap;
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // The text area hugs the caption and is cut to the widget's width, so the focus frame
    // surrounds the words rather than the whole row.
    const QRect textArea(textLeft, 0, qMin(textWidth + 4, width() - textLeft), height());
    painter.drawText(textArea.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) DrawFocusFrame(painter, textArea.adjusted(0, 1, 0, -1), kText);
}

void PaneItemButton::keyPressEvent(QKeyEvent* event) {
    if (!ClickOnEnter(*this, event)) QAbstractButton::keyPressEvent(event);
}

PaneGroupHeader::PaneGroupHeader(ExplorerBarGroup& group, QWidget* parent)
    : QAbstractButton(parent), group_(group) {
    SetUpPaneButton(*this, group.Title(), true);
    setToolTip(QStringLiteral("A csoport összecsukása vagy kinyitása"));
    ShowState();
}

QSize PaneGroupHeader::sizeHint() const {
    return QSize(fontMetrics().horizontalAdvance(text()) + 40, kHeaderHeight);
}

void PaneGroupHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect());
    QPainterPath shape;
    const qreal r = 4;
    // The outline has rounded top corners of radius 4 and square bottom corners.
    shape.moveTo(area.left(), area.bottom() + 1);
    shape.lineTo(area.left(), area.top() + r);
    shape.quadTo(area.left(), area.top(), area.left() + r, area.top());
    shape.lineTo(area.right() + 1 - r, area.top());
    shape.quadTo(area.right() + 1, area.top(), area.right() + 1, area.top() + r);
    shape.lineTo(area.right() + 1, area.bottom() + 1);
    shape.closeSubpath();
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, kHeaderLeft);
    gradient.setColorAt(1, kHeaderRight);
    painter.fillPath(shape, gradient);

    const bool hot = underMouse() || isDown();
    const QColor ink = hot ? kHotText : kText;
    // The fold button: a round knob with a double chevron, up when open.
    const QRectF knob(width() - 22, (height() - 17) / 2.0, 17, 17);
    // The knob is 17 pixels square and sits 5 pixels in from the right edge, centred vertically.
    painter.setPen(QPen(kChevronEdge, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF c = knob.center();
    // A dir of -1 puts each chevron's middle point above its ends, so the pair points up for an
    // open group and down for a closed one.
    const qreal dir = group_.Expanded() ? -1 : 1;
    for (qreal offset : {-2.0, 2.0}) {
        const qreal y = c.y() + offset;
        QPolygonF chevron;
        chevron << QPointF(c.x() - 3.5, y - 1.75 * dir) << QPointF(c.x(), y + 1.75 * dir)
                << QPointF(c.x() + 3.5, y - 1.75 * dir);
        painter.drawPolyline(chevron);
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setPen(ink);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // Capping the caption at width() - 34 stops it short of the knob.
    const QRect textArea(8, 0, qMin(textWidth + 4, width() - 34), height());
    painter.drawText(textArea.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) DrawFocusFrame(painter, textArea.adjusted(0, 3, 0, -3), ink);
}

void PaneGroupHeader::ShowState() {
    // A screen reader hears the group's name and whether its items are shown.
    setAccessibleDescription(group_.Expanded() ? QStringLiteral("Kinyitva")
                                               : QStringLiteral("Összecsukva"));
    // update repaints the chevron for the new state.
    update();
}

void PaneGroupHeader::keyPressEvent(QKeyEvent* event) {
    if (!ClickOnEnter(*this, event)) QAbstractButton::keyPressEvent(event);
}

CommandPane::CommandPane(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width with no horizontal scrolling, and the scroll area
    // itself takes no focus, so Tab lands on the buttons.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Műveletek"));
    setBackgroundRole(QPalette::Shadow);
}

void CommandPane::SetBar(ExplorerBar* bar) {
    bar_ = bar;
    Rebuild();
}

void CommandPane::Rebuild() {
    // The lists are emptied first because the old content and its buttons are deleted below and
    // must not be reached through them.
    buttons_.clear();
    headers_.clear();
    if (!bar_) {
        delete takeWidget();
        return;
    }
    // The new content is built in full before it replaces the old one.
    auto* content = new PaneBackground(*bar_, this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kOuterMargin, kOuterMargin, kOuterMargin, kOuterMargin);
    column->setSpacing(0);
    // Groups count from 1, as ExplorerBar::Group takes them.
    for (int g = 1; g <= bar_->GroupCount(); ++g) {
        ExplorerBarGroup& group = *bar_->Group(g);
        if (g > 1) column->addSpacing(kGroupGap);
        auto* header = new PaneGroupHeader(group, content);
        auto* body = new GroupBody(content);
        body->setAccessibleName(group.Title());
        auto* items = new QVBoxLayout(body);
        items->setContentsMargins(10, kBodyMargin, 6, kBodyMargin);
        items->setSpacing(1);
        for (int i = 0; i < group.ItemCount(); ++i) {
            auto* button = new PaneItemButton(*bar_, group.ItemAt(i), body);
            // The item is taken from the button at click time and reported through the bar, which
            // calls ItemClick when one is set.
            connect(button, &QAbstractButton::clicked, this,
                    [this, button] { bar_->Click(button->Item()); });
            items->addWidget(button);
            buttons_.push_back(button);
        }
        body->setVisible(group.Expanded());
        // The group is captured by reference; the bar keeps each group in its own allocation, so
        // adding groups does not move it.
        connect(header, &QAbstractButton::clicked, this, [&group, body, header] {
            group.SetExpanded(!group.Expanded());
            body->setVisible(group.Expanded());
            header->ShowState();
        });
        column->addWidget(header);
        column->addWidget(body);
        headers_.push_back(header);
    }
    // The stretch keeps the groups at the top when they are shorter than the viewport.
    column->addStretch(1);
    // Deleting the old content also deletes its buttons and headers, which ends their connections.
    delete takeWidget();
    setWidget(content);
}

// Matches by the item's address, so two items that share a key still find their own buttons.
PaneItemButton* CommandPane::ButtonOf(const ExplorerBarItem& item) const {
    for (PaneItemButton* button : buttons_)
        if (&button->Item() == &item) return button;
    return nullptr;
}

PaneGroupHeader* CommandPane::HeaderOf(int groupPosition) const {
    // Positions count from 1; 0 or anything past the last group gives null.
    if (groupPosition < 1 || groupPosition > int(headers_.size())) return nullptr;
    return headers_[std::size_t(groupPosition - 1)];
}

void CommandPane::keyPressEvent(QKeyEvent* event) {
    // Up and Down walk the pane like Shift+Tab and Tab.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        QWidget* focus = focusWidget();
        // Only when focus is inside the pane; otherwise the scroll area handles the keys and
        // scrolls the view.
        if (focus && isAncestorOf(focus)) {
            // true moves to the next widget, as Tab does, and false to the previous one.
            focusNextPrevChild(event->key() == Qt::Key_Down);
            return;
        }
    }
    QScrollArea::keyPressEvent(event);
}
