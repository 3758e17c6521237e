#pragma once
// A line of the editor's status bar that a screen reader reads out when it changes,
// without taking the focus from where the user works. Orca speaks a notification inside
// a status bar as it becomes showing, with no role word; Qt 6.4 has no announcement
// event, and Orca cannot speak the name and description changes Qt 6.4 sends.
#include <QLabel>

class QAccessibleInterface;

class StatusNotice : public QLabel {
  public:
    using QLabel::QLabel;
    // Shows the text; read out when it differs from the one shown.
    void Show(const QString& text);
};

// Gives a StatusNotice its accessible interface: a notification named by its text.
QAccessibleInterface* StatusNoticeAccessibleFactory(const QString& className, QObject* object);
