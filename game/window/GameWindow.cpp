#include "GameWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "Canvas.h"
#include "TForm1.h"
#include "WavePlayer.h"

QtGameTimer::QtGameTimer() {
    timer_.setInterval(IntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (OnTimer) OnTimer();
    });
}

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

void GameWindow::ShowFullScreen() {
    // Without a window manager a full-screen request alone keeps the default size.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    showFullScreen();
    raise();
    activateWindow();
}

QString GameWindow::ChooseOpenFile(const QString& filter, const QString&) {
    // "Description|pattern" becomes Qt's "Description (pattern)"; ours already names its pattern.
    const QString description = filter.section(QLatin1Char('|'), 0, 0);
    return QFileDialog::getOpenFileName(isVisible() ? this : nullptr,
                                        QStringLiteral("Kérdésfájl megnyitása"), QString(),
                                        description);
}

void GameWindow::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vagyonka"), text, QMessageBox::Ok,
                    isVisible() ? this : nullptr);
    box.exec();
}

void GameWindow::RenderFrame(const std::function<void(Canvas&)>& paint) {
    if (width() <= 0 || height() <= 0) return;
    if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_RGB32);
    QPainter painter(&frame_);
    Canvas canvas(painter, frame_.size());
    paint(canvas);
}

void GameWindow::PaintNow(const std::function<void(Canvas&)>& paint) {
    RenderFrame(paint);
    if (isVisible()) repaint();
}

void GameWindow::paintEvent(QPaintEvent*) {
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

void GameWindow::keyPressEvent(QKeyEvent* event) {
    if (!form_ || terminated_) return;
    if (event->key() == Qt::Key_Escape) {
        form_->FormKeyPress(27);
        return;
    }
    const QString text = event->text();
    if (text.isEmpty()) return;  // keys without a character (arrows, Shift...) are not key presses
    const char16_t c = text.at(0).unicode();
    form_->FormKeyPress(c < 128 ? char(c) : char(0x7F));
}

void GameWindow::closeEvent(QCloseEvent* event) {
    if (form_ && !terminated_) form_->FormClose();
    terminated_ = true;
    event->accept();
}

void GameWindow::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void GameWindow::Terminate() {
    terminated_ = true;
    QCoreApplication::quit();
}
