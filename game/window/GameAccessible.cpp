/*
 * Exposes the painted game screen to screen readers through Qt accessibility. The factory gives a
 * GameWindow a GameWindowAccessible whose children are two moment objects followed by one object
 * per current screen element. Children are made on first request, registered with QAccessible,
 * cached by element id or slot, and deleted in the window interface's destructor. Each child reads
 * its data from the window on every call, so it reflects the latest list. UpdateScreenElements
 * stores each new list, schedules TellMoment once on the event loop, and raises created,
 * destroyed, name, description and state events by comparing the old and new lists.
 * FocusScreenElement moves the window's focus and reports it to the matching child.
 */
#include "game/window/GameAccessible.h"

#include <QAccessibleActionInterface>
#include <QPointer>
#include <QTimer>

#include "game/window/GameWindow.h"

namespace {

// One painted element. It looks its element up in the window each time, so it always
// tells what the screen shows now. It stays valid while the window lives: a screen reader
// may still ask about an element the screen no longer shows, which then has no name and
// is not showing.
class PaintedElementAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // Only the id is kept; the element itself is looked up again on each call.
    PaintedElementAccessible(GameWindow* window, ScreenElement::Id id) : window_(window), id_(id) {}

    // The child stays valid as long as the window exists, even when its element is gone.
    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // Only Name and Description carry text; other kinds are empty.
    QString text(QAccessible::Text t) const override {
        const ScreenElement* e = Element();
        if (!e) return {};
        switch (t) {
            case QAccessible::Name:
                return e->name;
            case QAccessible::Description:
                return e->description;
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const ScreenElement* e = Element();
        if (!e || !window_) return {};
        // Element rects are in window coordinates, and accessibility rects are in screen
        // coordinates.
        return QRect(window_->mapToGlobal(e->rect.topLeft()), e->rect.size());
    }
    QAccessible::Role role() const override {
        const ScreenElement* e = Element();
        // Buttons get the Button role; every other kind is static text.
        return e && e->kind == ScreenElement::Kind::Button ? QAccessible::Button
                                                           : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const ScreenElement* e = Element();
        // A gone element reports invisible and offscreen, so readers pass over it.
        if (!e) {
            s.invisible = true;
            s.offscreen = true;
            return s;
        }
        s.focusable = true;
        // window_ is set here, since Element returns non-null only while the window exists.
        s.focused = window_->FocusedElement() == id_;
        s.readOnly = e->kind == ScreenElement::Kind::Text;
        s.disabled = !e->enabled;
        // Only the four answer boxes are selectable, and their selected flag comes from the
        // element.
        s.selectable = e->kind == ScreenElement::Kind::Button &&
                       e->target >= PressTarget::AnswerA && e->target <= PressTarget::AnswerD;
        s.selected = e->selected;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Only buttons expose the action interface, so text elements have no press action.
        const ScreenElement* e = Element();
        if (type == QAccessible::ActionInterface && e && e->kind == ScreenElement::Kind::Button)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        const ScreenElement* e = Element();
        // Any other action name, or a gone element, does nothing.
        if (action != pressAction() || !e || !window_) return;
        // Later, from the event loop: a press may wait for Space in a nested loop, and the
        // screen reader's call must not wait with it.
        const PressTarget target = e->target;
        QPointer<GameWindow> window = window_;
        QMetaObject::invokeMethod(
            window_.data(),
            [window, target] {
                if (window) window->PressFromScreenReader(target);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override {
        const ScreenElement* e = Element();
        if (!e) return {};
        // Each target reports the one key named for it; None reports no key.
        switch (e->target) {
            case PressTarget::Ordering:
                return {QStringLiteral("S")};
            case PressTarget::NewGame:
                return {QStringLiteral("U")};
            case PressTarget::Quit:
                return {QStringLiteral("K")};
            case PressTarget::Computer:
                return {QStringLiteral("F1")};
            case PressTarget::Phone:
                return {QStringLiteral("F2")};
            case PressTarget::Audience:
                return {QStringLiteral("F3")};
            case PressTarget::AnswerA:
                return {QStringLiteral("A")};
            case PressTarget::AnswerB:
                return {QStringLiteral("B")};
            case PressTarget::AnswerC:
                return {QStringLiteral("C")};
            case PressTarget::AnswerD:
                return {QStringLiteral("D")};
            case PressTarget::Yes:
                return {QStringLiteral("I")};
            case PressTarget::No:
                return {QStringLiteral("N")};
            case PressTarget::None:
                break;
        }
        return {};
    }

  private:
    const ScreenElement* Element() const {
        if (!window_) return nullptr;
        // This is a linear search by id. The returned pointer is good only until the window's list
        // is replaced.
        for (const ScreenElement& e : window_->Elements())
            if (e.id == id_) return &e;
        return nullptr;
    }

    QPointer<GameWindow> window_;
    ScreenElement::Id id_;
};

// The moment: what the player was last told, as its name. Its role is one a screen reader
// says no role word for, so only the words are heard.
class MomentAccessible : public QAccessibleInterface {
  public:
    MomentAccessible(GameWindow* window, int slot) : window_(window), slot_(slot) {}

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // Only the moment whose slot is the window's current one has words; the other is empty and
        // hidden.
        return Holds() && t == QAccessible::Name ? window_->Moment() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // A moment covers the whole window.
        return window_ ? QRect(window_->mapToGlobal(QPoint()), window_->size()) : QRect();
    }
    // A filler to AT-SPI: Orca speaks its name and no role word.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!Holds()) {
            s.invisible = true;
            s.offscreen = true;
            return s;
        }
        s.focusable = true;
        // A moment holds the focus while no screen element does.
        s.focused = window_->FocusedElement() == ScreenElement::NoElement;
        s.readOnly = true;
        return s;
    }

  private:
    bool Holds() const { return window_ && window_->MomentSlot() == slot_; }

    QPointer<GameWindow> window_;
    int slot_;
};

GameWindowAccessible* AccessibleOf(GameWindow& window) {
    // This yields the interface the factory made for the window, or null if the window has a
    // different kind.
    return dynamic_cast<GameWindowAccessible*>(QAccessible::queryAccessibleInterface(&window));
}

}  // namespace

QAccessibleInterface* GameAccessibleFactory(const QString&, QObject* object) {
    // Objects that are not a GameWindow get null from this factory.
    if (auto* window = dynamic_cast<GameWindow*>(object)) return new GameWindowAccessible(window);
    return nullptr;
}

GameWindowAccessible::GameWindowAccessible(GameWindow* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

GameWindowAccessible::~GameWindowAccessible() {
    // Every child ever registered is deleted here, whether or not its element is still shown.
    for (const auto& [id, accessibleId] : children_)
        QAccessible::deleteAccessibleInterface(accessibleId);
    for (QAccessible::Id moment : moments_)
        if (moment) QAccessible::deleteAccessibleInterface(moment);
}

QAccessibleInterface* GameWindowAccessible::Moment(int slot) const {
    // An id of 0 marks a slot not yet registered.
    QAccessible::Id& id = moments_[slot];
    if (!id) id = QAccessible::registerAccessibleInterface(new MomentAccessible(Window(), slot));
    return QAccessible::accessibleInterface(id);
}

GameWindow* GameWindowAccessible::Window() const {
    return static_cast<GameWindow*>(widget());
}

QAccessibleInterface* GameWindowAccessible::ChildFor(ScreenElement::Id id) const {
    // The same object is handed out for an id across repaints, so events and the reader's
    // references stay on one object.
    const auto found = children_.find(id);
    if (found != children_.end()) return QAccessible::accessibleInterface(found->second);
    auto* child = new PaintedElementAccessible(Window(), id);
    children_[id] = QAccessible::registerAccessibleInterface(child);
    return child;
}

// The two moments first, then the elements in reading order.
int GameWindowAccessible::childCount() const {
    // Five elements give seven children.
    return 2 + int(Window()->Elements().size());
}

QAccessibleInterface* GameWindowAccessible::child(int index) const {
    // Indexes 0 and 1 are the moments, and element i sits at index i + 2. With five elements,
    // index 6 is elements[4], while 7 and any negative index give null.
    if (index == 0 || index == 1) return Moment(index);
    const std::vector<ScreenElement>& elements = Window()->Elements();
    if (index < 2 || size_t(index) >= elements.size() + 2) return nullptr;
    return ChildFor(elements[size_t(index - 2)].id);
}

int GameWindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Calling Moment here registers a slot if it was not registered yet.
    for (int slot : {0, 1})
        if (child && child == Moment(slot)) return slot;
    const std::vector<ScreenElement>& elements = Window()->Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        // Only elements that already have a child are compared, so a child whose element is no
        // longer shown gives -1.
        const auto found = children_.find(elements[i].id);
        if (found != children_.end() && QAccessible::accessibleInterface(found->second) == child)
            return int(i) + 2;
    }
    return -1;
}

QAccessibleInterface* GameWindowAccessible::childAt(int x, int y) const {
    // Screen coordinates are turned into window ones. The first element in list order that
    // contains the point wins.
    const QPoint p = Window()->mapFromGlobal(QPoint(x, y));
    for (const ScreenElement& e : Window()->Elements())
        if (e.rect.contains(p)) return ChildFor(e.id);
    return nullptr;
}

QAccessibleInterface* GameWindowAccessible::focusChild() const {
    // Focus goes to the focused element if it is shown, and otherwise to the current moment.
    const ScreenElement::Id focused = Window()->FocusedElement();
    for (const ScreenElement& e : Window()->Elements())
        if (e.id == focused) return ChildFor(e.id);
    return Moment(Window()->MomentSlot());
}

namespace {

const ScreenElement* Find(const std::vector<ScreenElement>& list, ScreenElement::Id id) {
    for (const ScreenElement& e : list)
        if (e.id == id) return &e;
    return nullptr;
}

// Tells the player what changed since they were last told: the other moment child gets
// the words and the focus, so the screen reader speaks them, and speaks nothing else.
void TellMoment(GameWindow& window) {
    // The flag is cleared first, so the next UpdateScreenElements schedules another call.
    window.momentPending = false;
    // MomentToTell compares what the player was last told with what the screen holds now. An empty
    // result means there is nothing new to say.
    const QString moment = MomentToTell(window.ToldElements(), window.Elements());
    if (!moment.isEmpty()) {
        window.SetMoment(moment, window.Elements());
        // Focus is set to no element, so the focus event goes to the moment child that now holds
        // the words.
        FocusScreenElement(window, ScreenElement::NoElement);
        return;
    }
    // The told list is brought up to date even when there is nothing to say, so later comparisons
    // start from the current screen.
    window.SetToldElements(window.Elements());
    // An element walked to that has gone gives the focus back to the moment.
    if (window.FocusedElement() != ScreenElement::NoElement &&
        !Find(window.Elements(), window.FocusedElement()))
        FocusScreenElement(window, ScreenElement::NoElement);
}

}  // namespace

void FocusScreenElement(GameWindow& window, ScreenElement::Id id) {
    // The focused element is stored even when accessibility is off.
    window.SetFocusedElement(id);
    GameWindowAccessible* accessible = QAccessible::isActive() ? AccessibleOf(window) : nullptr;
    // Events are sent only while accessibility is active and the window has keyboard focus.
    if (!accessible || !window.hasFocus()) return;
    QAccessibleInterface* target = id == ScreenElement::NoElement
                                       ? accessible->Moment(window.MomentSlot())
                                       : accessible->ChildFor(id);
    QAccessibleEvent focus(target, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void UpdateScreenElements(GameWindow& window, std::vector<ScreenElement> next) {
    GameWindowAccessible* accessible = QAccessible::isActive() ? AccessibleOf(window) : nullptr;
    // A copy is kept because SetElements replaces the list that the comparisons below need.
    const std::vector<ScreenElement> before = window.Elements();
    window.SetElements(std::move(next));
    // Several updates in one pass of the event loop lead to a single TellMoment, run when control
    // returns to the loop. Using the window as the timer's context drops the call if the window is
    // destroyed first.
    if (!window.momentPending) {
        window.momentPending = true;
        QTimer::singleShot(0, &window, [&window] { TellMoment(window); });
    }
    if (!accessible) return;

    for (const ScreenElement& e : before) {
        if (Find(window.Elements(), e.id)) continue;
        // ChildFor returns the cached child, or makes one, whose Element lookup now finds nothing.
        QAccessibleEvent gone(accessible->ChildFor(e.id), QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
    }
    for (const ScreenElement& e : window.Elements()) {
        QAccessibleInterface* child = accessible->ChildFor(e.id);
        const ScreenElement* old = Find(before, e.id);
        // A new id gets only ObjectCreated, with no name or state events.
        if (!old) {
            QAccessibleEvent came(child, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&came);
            continue;
        }
        if (old->name != e.name) {
            QAccessibleEvent renamed(child, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
        if (old->description != e.description) {
            QAccessibleEvent described(child, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&described);
        }
        // The state change event marks only the flags that actually changed.
        QAccessible::State changed;
        changed.disabled = old->enabled != e.enabled;
        changed.selected = old->selected != e.selected;
        if (changed.disabled || changed.selected) {
            QAccessibleStateChangeEvent event(child, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}
