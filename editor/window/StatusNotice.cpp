/*
 * Makes a status line's changes reach a screen reader. Show sets the text and raises an ObjectShow
 * event, and the factory gives each StatusNotice a notification interface whose name is its
 * current text.
 */
#include "editor/window/StatusNotice.h"

#include <QAccessibleWidget>

namespace {

class StatusNoticeAccessible : public QAccessibleWidget {
  public:
    explicit StatusNoticeAccessible(StatusNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

}  // namespace

void StatusNotice::Show(const QString& text) {
    // The same text again raises no event, so nothing is read out twice.
    if (text == this->text()) return;
    setText(text);
    if (!QAccessible::isActive() || text.isEmpty()) return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* StatusNoticeAccessibleFactory(const QString&, QObject* object) {
    if (auto* notice = dynamic_cast<StatusNotice*>(object))
        return new StatusNoticeAccessible(notice);
    return nullptr;
}
