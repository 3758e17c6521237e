#pragma once
// The game window as screen readers see it: the painted elements of the screen shown,
// each an accessible child that can be pressed as a click would, in the way Qt's own
// painted tab bar exposes its tabs. Changes are told by events, so a screen reader reads
// a new question without the player moving anywhere.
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
    GameWindow* Window() const;

  private:
    mutable std::map<ScreenElement::Id, QAccessible::Id> children_;
};

// Replaces the window's elements by those of the screen just painted and tells screen
// readers what went, what came, what was renamed or changed its state, and which element
// to read out.
void UpdateScreenElements(GameWindow& window, std::vector<ScreenElement> next);
