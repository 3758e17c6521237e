#pragma once
// A line box that a screen reader reads as it is, once, when it gets the focus.
//  - A plain QLineEdit tells screen readers that its caret moved (and its text was
//    selected) before Qt tells them that it got the focus; Orca 43 then takes it as the
//    focus without a word, and Tab or Ctrl+F into it says nothing. This box does its
//    focus-in work one turn of the event loop later, after Qt has told the focus.
//  - Reached by Tab, a QLineEdit selects all its text, which Orca reads a second time
//    ("kijelölve") and again as the box is left ("Nincs kijelölve"); this one does not.
//  - Qt 6.4 answers a screen reader's "the line at this offset" without the line's last
//    character, which Orca reads as the box's text; this box's accessible interface
//    answers with the whole line.
#include <QLineEdit>

class LineBox : public QLineEdit {
  public:
    explicit LineBox(QWidget* parent = nullptr);

  protected:
    void focusInEvent(QFocusEvent* event) override;
};
