#include "editor/window/MainWindow.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/window/AboutLibrary.h"
#include "editor/platform/CommandPane.h"
#include "editor/icons/EditorIcons.h"
#include "editor/platform/LineBox.h"
#include "editor/window/MessageBox.h"
#include "editor/platform/PictureBox.h"
#include "editor/list/QuestionFilterModel.h"
#include "editor/list/QuestionListView.h"
#include "editor/record/SharedRecord.h"
#include "editor/window/StatusNotice.h"
#include "editor/record/Twips.h"
#include "editor/levels/frmLevel.h"
#include "editor/form/frmMain.h"
#include "editor/question/frmQuestion.h"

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

// The one question file a drag brings, or empty.
QString DroppedQuestionFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).suffix().compare(QLatin1String("qst"), Qt::CaseInsensitive) == 0
               ? path
               : QString();
}

// What an undone or redone command did, as a phrase after "Visszavonva:".
QString UndoPhrase(const QString& command) {
    static const std::pair<const char*, const char*> phrases[] = {
        {"Új kérdés", "új kérdés"},
        {"Szerkesztés", "kérdés szerkesztése"},
        {"Törlés", "kérdés törlése"},
        {"Szintek", "a szintek módosítása"},
    };
    for (const auto& [text, phrase] : phrases)
        if (command == QString::fromUtf8(text)) return QString::fromUtf8(phrase);
    return command.isEmpty() ? command : command.at(0).toLower() + command.mid(1);
}

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kColumnsKey = QStringLiteral("list/columns");

}  // namespace

MainWindow::MainWindow(QStringList arguments)
    : arguments_(std::move(arguments)),
      picLogo_(new PictureBox(this)),
      pane_(new CommandPane(this)),
      listArea_(new QWidget(this)),
      search_(new LineBox(listArea_)),
      list_(new QTableView(listArea_)),
      findings_(new QListWidget(listArea_)),
      statusBar_(new QStatusBar(listArea_)),
      status_(new StatusNotice(statusBar_)),
      message_(new StatusNotice(statusBar_)),
      filter_(new QuestionFilterModel(this)) {
    static const bool accessibleAsWindow =
        (QAccessible::installFactory(MainWindowAccessible),
         QAccessible::installFactory(StatusNoticeAccessibleFactory), true);
    Q_UNUSED(accessibleAsWindow);
    setWindowTitle(EditorTitle());
    setWindowIcon(ProgramIcon());
    setFont(ArialFont(true));
    setAcceptDrops(true);

    picLogo_->setFont(ArialFont(false));
    picLogo_->SetForeColor(Qt::white);
    picLogo_->setFocusPolicy(Qt::NoFocus);
    picLogo_->setAccessibleName(frmMain::LogoNotice());
    picLogo_->setGeometry(0, 0, TwipsToPixels(315, logicalDpiX()), height());

    // The search box, the list and its status line share the list's place, one
    // above the other, in the list's regular font.
    QFont regular = font();
    regular.setWeight(QFont::Normal);
    listArea_->setFont(regular);
    auto* column = new QVBoxLayout(listArea_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(search_);
    column->addWidget(list_, 1);
    column->addWidget(findings_);
    column->addWidget(statusBar_);

    search_->setPlaceholderText(QStringLiteral("Keresés"));
    search_->setAccessibleName(QStringLiteral("Keresés a kérdések között"));
    search_->setToolTip(
        QStringLiteral("Keresés a kérdések és a válaszok szövegében (Ctrl+F); "
                       "az Esc kiüríti"));
    search_->setClearButtonEnabled(true);
    // A file dragged over the box opens as one dragged over the window.
    search_->setAcceptDrops(false);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        filter_->SetSearchText(text);
        UpdateStatus();
    });
    // Enter goes from the search to what it found.
    connect(search_, &QLineEdit::returnPressed, this,
            [this] { list_->setFocus(Qt::TabFocusReason); });

    list_->setAccessibleName(QStringLiteral("Kérdések"));
    findings_->setAccessibleName(QStringLiteral("Az ellenőrzés eredménye"));
    findings_->setToolTip(
        QStringLiteral("Enter vagy dupla kattintás: a kérdés kijelölése a listában"));
    findings_->setWordWrap(false);
    findings_->setTextElideMode(Qt::ElideRight);
    findings_->setFixedHeight(QFontMetrics(regular).height() * 4 + 8);
    findings_->hide();
    connect(findings_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { GoToFinding(findings_->row(item)); });
    listArea_->setAccessibleName(QStringLiteral("Kérdéslista"));
    // The status bar's lines are named by their text, so it is read, not a fixed name.
    statusBar_->setSizeGripEnabled(false);
    statusBar_->setAccessibleName(QStringLiteral("Állapot"));
    statusBar_->addWidget(status_, 1);
    statusBar_->addWidget(message_);
    for (QLabel* line : {static_cast<QLabel*>(status_), static_cast<QLabel*>(message_)}) {
        line->setContentsMargins(4, 1, 4, 1);
        line->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    messageTimer_.setSingleShot(true);
    messageTimer_.setInterval(8000);
    connect(&messageTimer_, &QTimer::timeout, this, [this] { message_->Show(QString()); });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(filter_, signal, this, &MainWindow::UpdateStatus);
    connect(filter_, &QAbstractItemModel::modelReset, this, &MainWindow::UpdateStatus);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &MainWindow::UpdateStatus);

    // Key preview: the window sees every key before the control with the focus.
    qApp->installEventFilter(this);
    connect(list_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (form_ && index.isValid()) form_->lvQst_ItemDblClick();
    });
    AddShortcuts();
}

void MainWindow::AddShortcuts() {
    const auto add = [this](QKeySequence keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    add(QKeySequence::Save, [this] {
        if (form_) TellIfSaved([this] { form_->FileSaveInPlace(); });
    });
    add(QKeySequence::Find, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
        if (!form_ || !form_->undoStack.canUndo()) return;
        const QString done = form_->undoStack.undoText();
        form_->undoStack.undo();
        TellDone(QStringLiteral("Visszavonva: ") + UndoPhrase(done));
    });
    for (QKeySequence redo :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        add(redo, [this] {
            if (!form_ || !form_->undoStack.canRedo()) return;
            const QString done = form_->undoStack.redoText();
            form_->undoStack.redo();
            TellDone(QStringLiteral("Újra elvégezve: ") + UndoPhrase(done));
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
        if (form_) TellIfSaved([this, &item] { form_->vbTaskPane_ItemClick(item); });
    };
    filter_->setSourceModel(&form->lvQst);
    SetUpQuestionListView(list_, filter_);
    // The list has a regular font of its own; unset, its weight would come from the
    // window's bold font.
    QFont listFont = list_->font();
    listFont.setWeight(QFont::Normal);
    list_->setFont(listFont);
    DocumentChanged();
}

void MainWindow::ShowCentred() {
    // The pane shows what the window's load put into the bar.
    if (form_) pane_->SetBar(&form_->vbTaskPane);
    // The pane comes before the list in the tab order, so it has the focus at start.
    // Its buttons were made after the list: left alone, the list would take it.
    if (QWidget* first = pane_->HeaderOf(1)) first->setFocus();
    if (!RestoreSettings()) {
        const QSize client(TwipsToPixels(kClientWidthTwips, logicalDpiX()),
                           TwipsToPixels(kClientHeightTwips, logicalDpiY()));
        resize(client);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, client,
                                            screen->availableGeometry()));
    }
    show();
}

std::unique_ptr<QSettings> MainWindow::OpenSettings() const {
    if (!settingsFile_.isEmpty())
        return std::make_unique<QSettings>(settingsFile_, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Zorvik"), QStringLiteral("Quizwright"));
}

bool MainWindow::RestoreSettings() {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    list_->horizontalHeader()->restoreState(settings->value(kColumnsKey).toByteArray());
    return restoreGeometry(settings->value(kGeometryKey).toByteArray());
}

void MainWindow::SaveSettings() const {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    settings->setValue(kGeometryKey, saveGeometry());
    settings->setValue(kColumnsKey, list_->horizontalHeader()->saveState());
}

void MainWindow::DocumentChanged() {
    if (!form_) return;
    setWindowTitle(form_->Caption());
    UpdateStatus();
}

void MainWindow::ShowFindings(const std::vector<ListFinding>& findings) {
    findings_->clear();
    findingRows_.clear();
    const QAbstractItemModel* list = filter_->sourceModel();
    for (const ListFinding& finding : findings) {
        auto* item = new QListWidgetItem(finding.text, findings_);
        item->setToolTip(finding.text);
        findingRows_.emplace_back(list && finding.row >= 0 ? list->index(finding.row, 0)
                                                           : QModelIndex());
    }
    findings_->show();
    findings_->setCurrentRow(0);
    findings_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::GoToFinding(int index) {
    if (index < 0 || index >= int(findingRows_.size())) return;
    const QPersistentModelIndex row = findingRows_[size_t(index)];
    if (!row.isValid()) return;
    QModelIndex shown = filter_->mapFromSource(row);
    // A question the search hides is shown by emptying the search.
    if (!shown.isValid()) {
        search_->clear();
        shown = filter_->mapFromSource(row);
    }
    list_->selectRow(shown.row());
    list_->scrollTo(shown);
    list_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::UpdateStatus() {
    if (form_) status_->Show(form_->StatusText(filter_->rowCount()));
}

QWidget* MainWindow::StatusBar() const {
    return statusBar_;
}

void MainWindow::TellIfSaved(const std::function<void()>& command) {
    const bool unsaved = form_->IsModified();
    command();
    if (form_ && unsaved && !form_->IsModified())
        TellDone(QStringLiteral("Mentve: ") + QFileInfo(form_->CurrentFile()).fileName());
}

void MainWindow::TellDone(const QString& text) {
    // Shown for a while beside the count, and read out even when it repeats.
    message_->Show(QString());
    message_->Show(text);
    messageTimer_.start();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (form_ && !form_->Form_QueryUnload()) return event->ignore();
    SaveSettings();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (form_ && !DroppedQuestionFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedQuestionFile(event->mimeData());
    if (!form_ || path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended, so its questions do not keep the dragging
    // program waiting.
    QTimer::singleShot(0, this, [this, path] {
        if (form_) form_->OpenDropped(path);
    });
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
    return listArea_->geometry();
}

void MainWindow::SetListGeometry(const QRect& area) {
    listArea_->setGeometry(area);
}

PictureSurface& MainWindow::LogoPicture() {
    return *picLogo_;
}

int MainWindow::SelectedRow() const {
    const QItemSelectionModel* selection = list_->selectionModel();
    if (!selection) return -1;
    // The view shows the filter's rows; the commands act on the list's.
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : filter_->mapToSource(rows.first()).row();
}

void MainWindow::EnsureRowVisible(int row) {
    const QAbstractItemModel* list = filter_->sourceModel();
    if (!list || row < 0) return;
    const QModelIndex shown = filter_->mapFromSource(list->index(row, 0));
    if (shown.isValid()) list_->scrollTo(shown);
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

void MainWindow::SelectCurrentRow() {
    QItemSelectionModel* selection = list_->selectionModel();
    if (!selection || filter_->rowCount() == 0) return;
    if (!selection->hasSelection()) {
        const QModelIndex current = list_->currentIndex();
        list_->selectRow(current.isValid() ? current.row() : 0);
    }
    TellCurrentRow();
}

void MainWindow::TellCurrentRow() {
    // A screen reader told only that the table got the focus says its size; told that
    // the current cell did, it reads the row.
    const QModelIndex current = list_->currentIndex();
    if (!QAccessible::isActive() || !current.isValid() || !list_->hasFocus()) return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list_);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    QAccessibleInterface* cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    if (!cell) return;
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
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
    // Esc in the findings panel puts it away.
    if (watched == findings_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        findings_->hide();
        list_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Esc empties the search box and leaves the window's other keys alone.
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        search_->clear();
        return true;
    }
    // In the search box, Delete deletes text, not the selected question.
    if (watched == search_) return false;
    // Reached with the keyboard, the list selects the row it shows as current, so Enter
    // and Delete act on it even when there is no other row to arrow to.
    if (watched == list_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            QTimer::singleShot(0, this, [this] { SelectCurrentRow(); });
        else
            QTimer::singleShot(0, this, [this] { TellCurrentRow(); });
        return false;
    }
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
