/*
 * Provides the design's fonts, the pictures and hand cursor from the library's resources, the
 * LinkLabel and ShadowLabel widgets with their accessibility interfaces, and helpers that paint
 * design lines and place controls through a TwipsScale. LinkLabel turns a left press and release
 * inside it, or Return, Enter or Space, into Clicked. Its accessible counterpart posts the same
 * signal to run later. The first InstallAccessibility call registers the accessibility factory,
 * and the factory is removed when its static object is destroyed.
 */
#include "about/forms/Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBitmap>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

QFont DesignFont(DesignFamily family, double points) {
    QFont font;
    switch (family) {
        case DesignFamily::Tahoma:
            // A list of families: the first one installed is used.
            font.setFamilies(
                {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
            break;
        case DesignFamily::Arial:
            font.setFamilies({QStringLiteral("Liberation Sans")});
            break;
        case DesignFamily::CourierNew:
            font.setFamilies({QStringLiteral("Liberation Mono")});
            font.setStyleHint(QFont::Monospace);
            break;
    }
    font.setPointSizeF(points);
    return font;
}

QPixmap FreeBandPicture() {
    return QPixmap(QStringLiteral(":/about/band_free.png"));
}

QPixmap FullBandPicture() {
    return QPixmap(QStringLiteral(":/about/band_full.png"));
}

QPixmap DefaultLogo() {
    return QPixmap(QStringLiteral(":/about/logo.png"));
}

QCursor HandCursor() {
    const QBitmap shape(QStringLiteral(":/about/hand.png"));
    const QBitmap mask(QStringLiteral(":/about/hand_mask.png"));
    return QCursor(shape, mask, 5, 0);
}

// The texts shown come from callers: characters, never markup.
LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setCursor(HandCursor());
    // With tracking on, mouseMoveEvent, and so MouseMoved, fires without a button held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::SetUnderline(bool underline) {
    QFont changed = font();
    changed.setUnderline(underline);
    setFont(changed);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved();
    event->accept();
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms the click; any other button disarms it.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The press and the release must both use the left button, and the release must land over the
    // label, so dragging off the label cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // The handler may close the window this label is on: nothing of it is touched after.
    if (click) emit Clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            event->accept();
            emit Clicked();
            return;
        default:
            QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // The focus frame is drawn over the label's text only while it has focus.
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

ShadowLabel::ShadowLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

namespace {

class LinkAccessible : public QAccessibleWidget {
  public:
    explicit LinkAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Link) {
        addControllingSignal(QStringLiteral("Clicked()"));
    }
    QString text(QAccessible::Text t) const override {
        // An empty accessible name falls back to the label's visible text.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Queued, as a button's press is: the link may open a modal window, and the screen
    // reader waits for this call to return.
    void doAction(const QString& action) override {
        if (action != pressAction()) return;
        QMetaObject::invokeMethod(
            static_cast<LinkLabel*>(widget()),
            [link = QPointer<LinkLabel>(static_cast<LinkLabel*>(widget()))] {
                // The QPointer skips the emit if the label is destroyed before the queued call
                // runs.
                if (link) emit link->Clicked();
            },
            Qt::QueuedConnection);
    }
};

class HiddenAccessible : public QAccessibleWidget {
  public:
    explicit HiddenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Marked invisible so that the title is not read twice, once from its shadow.
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Returning null for other classes leaves them to Qt's own interfaces.
    if (className == QLatin1String("LinkLabel")) return new LinkAccessible(widget);
    if (className == QLatin1String("ShadowLabel")) return new HiddenAccessible(widget);
    return nullptr;
}

}  // namespace

// Taken out again when the library is unloaded: the caller's Qt would otherwise go on
// asking a factory whose code is gone.
struct AccessibilityFactory {
    AccessibilityFactory() { QAccessible::installFactory(AccessibleFor); }
    ~AccessibilityFactory() { QAccessible::removeFactory(AccessibleFor); }
};

void InstallAccessibility() {
    // A function-local static, so the factory is installed once and removed by its destructor at
    // static destruction.
    static AccessibilityFactory factory;
}

void PaintLines(QWidget* window, const TwipsScale& scale, const std::vector<DesignLine>& lines) {
    QPainter painter(window);
    for (const DesignLine& l : lines) {
        // Only y1 is read: each line is drawn level, as a filled rectangle from x1 to x2.
        const int x1 = scale.Pixels(l.line.x1), x2 = scale.Pixels(l.line.x2);
        const int y = scale.Pixels(l.line.y1);
        // Worked: width 3 at y 100 fills rows 99 to 101 when centred; an inside line fills rows
        // 100 to 102.
        const int top = l.inside ? y : y - (l.width - 1) / 2;
        painter.fillRect(QRect(QPoint(x1, top), QPoint(x2, top + l.width - 1)), l.colour);
    }
}

void Place(QWidget* control, const TwipsScale& scale, const TwipRect& rect) {
    control->setGeometry(scale.Rect(rect));
}
