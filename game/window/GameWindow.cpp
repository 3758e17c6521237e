/*
 * Draws the game into an off-screen frame and shows it, forwards mouse, keyboard, resize and close
 * events to the form, and serves the game's host calls. RenderFrame is the one path for painting:
 * it runs the given paint on `frame_` and then passes the form's screen elements to the
 * accessibility side. paintEvent only copies that frame to the window, redrawing it first when the
 * size has changed. Events reach the form only once SetForm has given one and while `terminated_`
 * is unset. Keys that move the screen reader's focus (arrows, Tab) or press a walked-to button
 * (Enter) are handled here; any other key goes to the game through ToPlayerKey.
 */
#include "game/window/GameWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "game/form/TForm1.h"
#include "game/platform/Canvas.h"
#include "game/platform/sound/WavePlayer.h"
#include "game/window/GameAccessible.h"

// A precise timer ticks every IntervalMs; OnTimer is checked on each tick, so it may be set or
// cleared after construction.
QtGameTimer::QtGameTimer() {
    timer_.setInterval(IntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (OnTimer) OnTimer();
    });
}

// Enabling a timer that is already running leaves it alone, so the time to its next tick is not
// reset.
void QtGameTimer::SetEnabled(bool enabled) {
    if (!enabled)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

GameWindow::GameWindow(QStringList arguments)
    : arguments_(std::move(arguments)), player_(std::make_unique<WavePlayer>()) {
    setWindowTitle(QStringLiteral("Vagyonka!"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
}

GameWindow::~GameWindow() = default;

MediaPlayer& GameWindow::Player() {
    return *player_;
}

void GameWindow::ShowFullScreen(QScreen* screen) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    // A window manager keeps a full-screen window where it is: it is moved as a normal one.
    if (isFullScreen()) showNormal();
    // Without a window manager a full-screen request alone keeps the default size.
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    showFullScreen();
    raise();
    activateWindow();
}

QString GameWindow::ChooseOpenFile(const QString& filter, const QString&) {
    // "Description|pattern" becomes Qt's "Description (pattern)"; ours already names its pattern.
    const QString description = filter.section(QLatin1Char('|'), 0, 0);
    // Before the window is shown, the dialog gets no parent and stands on its own.
    return QFileDialog::getOpenFileName(isVisible() ? this : nullptr,
                                        QStringLiteral("Kérdésfájl megnyitása"), QString(),
                                        description);
}

void GameWindow::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vagyonka"), text, QMessageBox::Ok,
                    isVisible() ? this : nullptr);
    box.exec();
}

// A zero-sized window leaves both the frame and the screen elements as they were. The frame is
// reallocated only when the size changes, so a paint draws over what the previous one left.
void GameWindow::RenderFrame(const std::function<void(Canvas&)>& paint) {
    if (width() <= 0 || height() <= 0) return;
    if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_RGB32);
    {
        QPainter painter(&frame_);
        Canvas canvas(painter, frame_.size());
        paint(canvas);
    }
    // The painter is ended by leaving the block above, so the frame is finished before screen
    // readers hear of the new elements.
    if (form_) UpdateScreenElements(*this, form_->ScreenElements());
}

void GameWindow::PressFromScreenReader(PressTarget target) {
    if (form_ && !terminated_) form_->Press(target);
}

void GameWindow::PaintNow(const std::function<void(Canvas&)>& paint) {
    // repaint shows the frame at once rather than on a later turn of the event loop.
    RenderFrame(paint);
    if (isVisible()) repaint();
}

void GameWindow::paintEvent(QPaintEvent*) {
    // After a resize the old frame no longer fits, so the form paints a new one before it is
    // shown; with no frame yet the window is black.
    if (frame_.size() != size() && form_)
        RenderFrame([this](Canvas& canvas) { form_->FormPaint(canvas); });
    QPainter painter(this);
    if (frame_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(0, 0, frame_);
}

void GameWindow::resizeEvent(QResizeEvent*) {
    if (form_ && !terminated_) form_->FormResize();
}

void GameWindow::mousePressEvent(QMouseEvent* event) {
    if (form_ && !terminated_) form_->FormMouseDown(event->pos().x(), event->pos().y());
}

// The keypad's digits count whether Num Lock is on or off.
PlayerKey ToPlayerKey(const QKeyEvent& event) {
    // Example: with Num Lock off, keypad 1 arrives as Key_End with KeypadModifier and becomes '1';
    // with it on, the text "1" gives the same. The table covers only 1 to 4. Keys without text
    // give a null character.
    PlayerKey key;
    switch (event.key()) {
        case Qt::Key_Escape:
            key.character = QChar(27);
            return key;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key.character = QChar(u'\r');
            return key;
        case Qt::Key_Backspace:
            key.character = QChar(u'\b');
            return key;
        case Qt::Key_F1:
            key.function = PlayerKey::F1;
            return key;
        case Qt::Key_F2:
            key.function = PlayerKey::F2;
            return key;
        case Qt::Key_F3:
            key.function = PlayerKey::F3;
            return key;
        default:
            break;
    }
    if (event.modifiers() & Qt::KeypadModifier) {
        const std::pair<int, char16_t> keypad[] = {{Qt::Key_End, u'1'},
                                                   {Qt::Key_Down, u'2'},
                                                   {Qt::Key_PageDown, u'3'},
                                                   {Qt::Key_Left, u'4'}};
        for (const auto& [qtKey, digit] : keypad)
            if (event.key() == qtKey) key.character = QChar(digit);
        if (!key.character.isNull()) return key;
    }
    const QString text = event.text();
    if (!text.isEmpty()) key.character = text.at(0);
    return key;
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
    // Arrows are checked before Enter, and Enter before the game's own key handling.
    if (!form_ || terminated_) return;
    // The arrows walk as Tab does; the keypad's stand for digits (see ToPlayerKey).
    if (!(event->modifiers() & Qt::KeypadModifier)) {
        switch (event->key()) {
            case Qt::Key_Right:
            case Qt::Key_Down:
                return Walk(1);
            case Qt::Key_Left:
            case Qt::Key_Up:
                return Walk(-1);
            default:
                break;
        }
    }
    // Enter on a button walked to presses it, as a click on its box would.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An auto-repeated Enter is not a press. Without an enabled button under the focus, Enter
    // reaches the game as '\r'.
    if (enter && !event->isAutoRepeat()) {
        for (const ScreenElement& e : elements_)
            if (e.id == focused_ && e.kind == ScreenElement::Kind::Button && e.enabled)
                return form_->Press(e.target);
    }
    form_->PlayerKeyDown(ToPlayerKey(*event));
}

void GameWindow::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Qt tells screen readers the window got the focus; then the moment (or the element
    // walked to) takes it, after that, so the reader speaks it and not only the window.
    QTimer::singleShot(0, this, [this] { FocusScreenElement(*this, focused_); });
}

bool GameWindow::focusNextPrevChild(bool next) {
    // Returning true keeps Tab inside the window instead of letting Qt move widget focus.
    Walk(next ? 1 : -1);
    return true;
}

void GameWindow::Walk(int step) {
    // The moment, then the elements, round again.
    std::vector<ScreenElement::Id> order{ScreenElement::NoElement};
    for (const ScreenElement& e : elements_) order.push_back(e.id);
    const auto at = std::find(order.begin(), order.end(), focused_);
    const int n = int(order.size());
    // If the focused element has gone from the screen, the walk starts from the moment. Example:
    // elements 7 and 9 with the focus on 9 give order [NoElement, 7, 9], from = 2; step 1 gives (3
    // % 3 + 3) % 3 = 0, the moment; step -1 from 0 gives (-1 % 3 + 3) % 3 = 2, element 9.
    const int from = at == order.end() ? 0 : int(at - order.begin());
    FocusScreenElement(*this, order[size_t(((from + step) % n + n) % n)]);
}

void GameWindow::closeEvent(QCloseEvent* event) {
    // FormClose runs at most once, and from then on every forwarding handler ignores its event.
    if (form_ && !terminated_) form_->FormClose();
    terminated_ = true;
    event->accept();
}

void GameWindow::ProcessMessages() {
    // Blocks until at least one event has come, then handles what is waiting.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void GameWindow::Terminate() {
    // The flag is set before quitting, so events still delivered are no longer forwarded.
    terminated_ = true;
    QCoreApplication::quit();
}
