#pragma once
// The game window as screen readers see it: the painted elements of the screen shown,
// each an accessible child that can be pressed as a click would, in the way Qt's own
// painted tab bar exposes its tabs, and before them the moment: a child whose name is what
// the player was last told (MomentToTell), holding the focus. A screen reader speaks what
// gets the focus, so each change of the screen is spoken once, whole, without the player
// moving anywhere; Tab and the arrow keys walk from the moment through the elements.
// Qt 6.4 sends a name change with the object where the new name belongs, which Orca cannot
// speak, so a new moment is not a new name: it goes to the other of two moment children,
// which takes the focus. Both stay while the window lives, so no event names a gone one.
#include <QAccessibleWidget>
#include <map>
#include <vector>

#include "game/form/ScreenElements.h"

class GameWindow;

// Hands Qt the game window's accessible interface; installed once at start.
QAccessibleInterface* GameAccessibleFactory(const QString& className, QObject* object);

class GameWindowAccessible : public QAccessibleWidget {
  public:
    explicit GameWindowAccessible(GameWindow* window);
    ~GameWindowAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The child interface of an element, made once and kept while the window lives.
    QAccessibleInterface* ChildFor(ScreenElement::Id id) const;
    // The moment child in `slot` (0 or 1); the other one is empty and not showing.
    QAccessibleInterface* Moment(int slot) const;
    GameWindow* Window() const;

  private:
    mutable std::map<ScreenElement::Id, QAccessible::Id> children_;
    mutable QAccessible::Id moments_[2] = {0, 0};
};

// Replaces the window's elements by those of the screen just painted and tells screen
// readers what came, what was renamed or changed its state. What the player is to hear
// is told a moment later, once for all the paints of one turn of the event loop (a new
// question's lines and its answers come in two paints one after the other).
void UpdateScreenElements(GameWindow& window, std::vector<ScreenElement> next);

// Moves the screen reader's focus to the moment (NoElement) or to an element.
void FocusScreenElement(GameWindow& window, ScreenElement::Id id);
