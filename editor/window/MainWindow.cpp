#include "MainWindow.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include "AboutLibrary.h"
#include "CommandPane.h"
#include "EditorIcons.h"
#include "MessageBox.h"
#include "PictureBox.h"
#include "QuestionListView.h"
#include "SharedRecord.h"
#include "Twips.h"
#include "frmLevel.h"
#include "frmMain.h"
#include "frmQuestion.h"

namespace {

constexpr int kPaneWidthTwips = 2775;
constexpr int kClientWidthTwips = 11490;
constexpr int kClientHeightTwips = 5070;

QFont ArialFont(bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(bold);
    return font;
}

// Qt takes a window of a widget class it does not know for a plain area (a "filler"
// to a screen reader); the editor's main window is a window named by its caption.
QAccessibleInterface* MainWindowAccessible(const QString& className, QObject* object) {
    auto* window = dynamic_cast<MainWindow*>(object);
    if (!window || className != QLatin1String("QWidget")) return nullptr;
    return new QAccessibleWidget(window, QAccessible::Window);
}

}  // namespace

MainWindow::MainWindow(QStringList arguments)
    : arguments_(std::move(arguments)),
      picLogo_(new PictureBox(this)),
      pane_(new CommandPane(this)),
      list_(new QTableView(this)) {
    static const bool accessibleAsWindow =
        (QAccessible::installFactory(MainWindowAccessible), true);
    Q_UNUSED(accessibleAsWindow);
    setWindowTitle(EditorTitle());
    setWindowIcon(ProgramIcon());
    setFont(ArialFont(true));

    picLogo_->setFont(ArialFont(false));
    picLogo_->SetForeColor(Qt::white);
    picLogo_->setFocusPolicy(Qt::NoFocus);
    picLogo_->setAccessibleName(frmMain::LogoNotice());
    picLogo_->setGeometry(0, 0, TwipsToPixels(315, logicalDpiX()), height());

    list_->setAccessibleName(QStringLiteral("Kérdések"));

    // Key preview: the window sees every key before the control with the focus.
    qApp->installEventFilter(this);
    connect(list_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (form_ && index.isValid()) form_->lvQst_ItemDblClick();
    });
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
}

void MainWindow::SetForm(frmMain* form) {
    form_ = form;
    if (!form) return;
    picLogo_->OnResize = [this] {
        if (form_) form_->picLogo_Resize();
    };
    form->vbTaskPane.ItemClick = [this](const ExplorerBarItem& item) {
        if (form_) form_->vbTaskPane_ItemClick(item);
    };
    SetUpQuestionListView(list_, &form->lvQst);
    // The list has a regular font of its own; unset, its weight would come from the
    // window's bold font.
    QFont listFont = list_->font();
    listFont.setWeight(QFont::Normal);
    list_->setFont(listFont);
}

void MainWindow::ShowCentred() {
    // The pane shows what the window's load put into the bar.
    if (form_) pane_->SetBar(&form_->vbTaskPane);
    // The pane comes before the list in the tab order, so it has the focus at start.
    // Its buttons were made after the list: left alone, the list would take it.
    if (QWidget* first = pane_->HeaderOf(1)) first->setFocus();
    const QSize client(TwipsToPixels(kClientWidthTwips, logicalDpiX()),
                       TwipsToPixels(kClientHeightTwips, logicalDpiY()));
    resize(client);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, client,
                                        screen->availableGeometry()));
    show();
}

MsgResult MainWindow::MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                             const QString& title) {
    return ShowMessageBox(prompt, buttons, icon, title, isVisible() ? this : nullptr);
}

QString MainWindow::ShowFileDialog(const FileDialogOptions& options) {
    return ::ShowFileDialog(options, this);
}

void MainWindow::ShowQuestionDialog() {
    frmQuestion::ShowModal(this);
}

void MainWindow::ShowLevelDialog() {
    frmLevel::ShowModal(this);
}

void MainWindow::SetLogoWidth(int pixels) {
    picLogo_->resize(pixels, picLogo_->height());
    Dock();
}

QRect MainWindow::ListGeometry() const {
    return list_->geometry();
}

void MainWindow::SetListGeometry(const QRect& area) {
    list_->setGeometry(area);
}

PictureSurface& MainWindow::LogoPicture() {
    return *picLogo_;
}

int MainWindow::SelectedRow() const {
    const QItemSelectionModel* selection = list_->selectionModel();
    if (!selection) return -1;
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void MainWindow::EnsureRowVisible(int row) {
    if (!list_->model() || row < 0) return;
    list_->scrollTo(list_->model()->index(row, 0));
}

QString MainWindow::ProgramFolder() const {
    return QCoreApplication::applicationDirPath();
}

QString MainWindow::ProgramName() const {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

std::unique_ptr<AboutComponent> MainWindow::CreateAbout(QString* error) {
    return CreateAboutComponent(ProgramFolder(), error);
}

void MainWindow::Dock() {
    const int h = height();
    picLogo_->setGeometry(0, 0, picLogo_->width(), h);
    pane_->setGeometry(picLogo_->width(), 0, TwipsToPixels(kPaneWidthTwips, logicalDpiX()), h);
}

void MainWindow::resizeEvent(QResizeEvent*) {
    Dock();
    if (form_) form_->Form_Resize();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!form_) return false;
    // The list's item event: Enter on the list, with or without a row.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!key->isAutoRepeat()) form_->lvQst_ItemDblClick();
            return true;
        }
    }
    if (event->type() != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Delete || key->isAutoRepeat()) return false;
    // Seen once, at the control with the focus; its parents do not see it again.
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) |
                      (modifiers & Qt::ControlModifier ? 2 : 0) |
                      (modifiers & Qt::AltModifier ? 4 : 0);
    form_->Form_KeyUp(46, shift);
    return true;
}
