/*
 * Gives every LineBox its own accessible interface, installed as a Qt accessibility factory, and
 * delays the box's focus-in handling. The interface reports text, selection, caret and character
 * rectangles straight from the widget. It cuts text into characters, words or sentences with
 * QTextBoundaryFinder and treats lines, paragraphs and unknown boundaries as the whole text. Edits
 * made through it go through setText and are ignored while the box is read-only. focusInEvent runs
 * the base handling one event-loop turn later, and turns Tab, Backtab and shortcut reasons into
 * OtherFocusReason so that QLineEdit does not select all the text.
 */
#include "editor/platform/LineBox.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QTextBoundaryFinder>
#include <QTimer>

namespace {

// A line box's text as screen readers read it: Qt's own for a line edit, but one line is
// the whole text.
class LineBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
  public:
    // The role is EditableText, so assistive tools treat the object as an editable field.
    explicit LineBoxAccessible(LineBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // One object serves the widget, text and editable-text roles, so each cast returns this with
    // the matching base pointer; other interfaces fall back to the widget's.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Box()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !Box()->isReadOnly()) Box()->setText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Box()->isReadOnly();
        s.readOnly = Box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // --- the text
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, so only index 0 can report one. QLineEdit gives
        // only the start, so the end is the start plus the selected length: start 3 with "abc"
        // selected gives 3 to 6.
        if (index != 0 || !Box()->hasSelectedText()) return;
        *start = Box()->selectionStart();
        *end = *start + int(Box()->selectedText().size());
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    // QLineEdit takes a start and a length, not an end.
    void addSelection(int start, int end) override { Box()->setSelection(start, end - start); }
    void removeSelection(int) override { Box()->deselect(); }
    void setSelection(int, int start, int end) override { addSelection(start, end); }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString all = Box()->text();
        // An end that is negative or past the text means "to the end": "hello" with (1, -1) gives
        // "ello". A start at or after the end gives an empty string.
        if (end < 0 || end > all.size()) end = int(all.size());
        return start < 0 || start >= end ? QString() : all.mid(start, end - start);
    }
    int characterCount() const override { return int(Box()->text().size()); }
    QRect characterRect(int offset) const override {
        // The text's place in the box, measured in its font from where it is drawn.
        const QString all = Box()->text();
        if (offset < 0 || offset >= all.size()) return {};
        const QFontMetrics metrics(Box()->font());
        const QRect area = Box()->contentsRect().adjusted(2, 0, -2, 0);
        // x is the width of all the text before the offset: offset 2 in "abc" measures "ab".
        const int x = area.left() + metrics.horizontalAdvance(all.left(offset));
        const QRect local(x, area.top(), metrics.horizontalAdvance(all.at(offset)), area.height());
        // The accessibility API expects screen coordinates, so the local rectangle is mapped to
        // global.
        return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The point arrives in screen coordinates and is mapped back before asking the line edit.
        return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return Piece(offset, type, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        int s = 0, e = 0;
        Piece(offset, type, &s, &e);
        // Finds the piece that holds the offset, then the piece that ends just before it. In "ab
        // cd" by words, offset 3 lies in "cd" (start 3), so the piece at offset 2, " ", is
        // returned.
        if (s > 0) return Piece(s - 1, type, start, end);
        *start = *end = -1;
        return {};
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        int s = 0, e = 0;
        Piece(offset, type, &s, &e);
        // The piece after is the one starting where this one ends; at the end of the text there is
        // none, and start and end become -1.
        if (e < characterCount()) return Piece(e, type, start, end);
        *start = *end = -1;
        return {};
    }

    // --- editing
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (Box()->isReadOnly()) return;
        QString all = Box()->text();
        all.replace(start, end - start, text);
        Box()->setText(all);
    }

  private:
    // widget() is the LineBox given to the constructor.
    LineBox* Box() const { return static_cast<LineBox*>(widget()); }

    // The character, word or sentence around `offset`; a line, a paragraph or no
    // boundary is the whole text.
    QString Piece(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const {
        const QString all = Box()->text();
        const int n = int(all.size());
        *start = *end = -1;
        // An offset equal to the length is the caret after the last character. It is accepted and
        // clamped to that character on the next line; empty text yields -1, -1.
        if (n == 0 || offset < 0 || offset > n) return {};
        if (offset == n) offset = n - 1;
        QTextBoundaryFinder::BoundaryType kind;
        switch (type) {
            case QAccessible::CharBoundary:
                kind = QTextBoundaryFinder::Grapheme;
                break;
            case QAccessible::WordBoundary:
                kind = QTextBoundaryFinder::Word;
                break;
            case QAccessible::SentenceBoundary:
                kind = QTextBoundaryFinder::Sentence;
                break;
            default:
                *start = 0;
                *end = n;
                return all;
        }
        QTextBoundaryFinder finder(kind, all);
        finder.setPosition(offset);
        // An offset inside a piece steps back to the piece's start. For "hello world" by words,
        // offset 3 goes back to 0, and the next boundary is 5, giving "hello".
        if (!finder.isAtBoundary() || finder.position() == n) finder.toPreviousBoundary();
        *start = int(finder.position());
        *end = int(finder.toNextBoundary());
        // toNextBoundary returns -1 when there is no later boundary; the piece then runs to the
        // end.
        if (*end < 0) *end = n;
        return all.mid(*start, *end - *start);
    }
};

QAccessibleInterface* LineBoxAccessibleFactory(const QString&, QObject* object) {
    // Only LineBox objects get this interface; returning nullptr lets Qt try its other factories.
    if (auto* box = dynamic_cast<LineBox*>(object)) return new LineBoxAccessible(box);
    return nullptr;
}

}  // namespace

LineBox::LineBox(QWidget* parent) : QLineEdit(parent) {
    // The static initialiser runs only on the first construction, so the factory is installed
    // once. The comma operator yields true to initialise it.
    static const bool installed = (QAccessible::installFactory(LineBoxAccessibleFactory), true);
    Q_UNUSED(installed);
}

void LineBox::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // The event object does not outlive this call, so the reason is captured by value. With this
    // as the context, the timer is dropped if the box is destroyed first.
    QTimer::singleShot(0, this, [this, reason] {
        // The focus may have moved on before the timer fires; the late focus-in is then skipped.
        if (!hasFocus()) return;
        const bool selectsAll = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                reason == Qt::ShortcutFocusReason;
        QFocusEvent in(QEvent::FocusIn, selectsAll ? Qt::OtherFocusReason : reason);
        QLineEdit::focusInEvent(&in);
    });
}
