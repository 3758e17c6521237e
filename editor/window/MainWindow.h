#pragma once
// frmMain on the real machine: a thin Qt window with the logo strip, the command
// pane and the question list, which forwards its events to the frmMain logic and
// provides the services it needs.
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "editor/platform/EditorHost.h"
#include "editor/window/StatusNotice.h"

class CommandPane;
class PictureBox;
class QLabel;
class QStatusBar;
class QSettings;
class QLineEdit;
class QListWidget;
class QTableView;
class QuestionFilterModel;
class frmMain;

class MainWindow : public QWidget, public EditorHost {
  public:
    explicit MainWindow(QStringList arguments);
    ~MainWindow() override;

    // Attaches the logic: the pane shows its bar and the list its model.
    void SetForm(frmMain* form);
    // Shows the window where and as large as it was when it last closed, its list's
    // columns as wide; the first time, centred on the screen at its designed size.
    void ShowCentred();
    // Where the size, position and column widths are kept; by default the user's
    // configuration folder. Call before ShowCentred.
    void UseSettingsFile(const QString& path) { settingsFile_ = path; }

    PictureBox* picLogo() const { return picLogo_; }
    CommandPane* vbTaskPane() const { return pane_; }
    QTableView* lvQst() const { return list_; }
    // The search box above the list, the filter between the list and its view, and
    // the status line under it.
    QLineEdit* txtSearch() const { return search_; }
    QuestionFilterModel* Filter() const { return filter_; }
    QLabel* lblStatus() const { return status_; }
    // What an undo, a redo or a save just did, beside the status (empty after a while).
    QLabel* lblMessage() const { return message_; }
    QWidget* StatusBar() const;
    // The check's findings under the list, hidden until a check has run.
    QListWidget* lstFindings() const { return findings_; }
    // The area of the search box, the list and the status line.
    QWidget* ListArea() const { return listArea_; }

    // EditorHost
    MsgResult MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                     const QString& title) override;
    QString ShowFileDialog(const FileDialogOptions& options) override;
    void ShowQuestionDialog() override;
    void ShowLevelDialog() override;
    QWidget* Form() override { return this; }
    QSize ClientSize() const override { return size(); }
    qreal LogicalDpiX() const override { return logicalDpiX(); }
    void SetLogoWidth(int pixels) override;
    QRect ListGeometry() const override;
    void SetListGeometry(const QRect& area) override;
    PictureSurface& LogoPicture() override;
    int SelectedRow() const override;
    void EnsureRowVisible(int row) override;
    void CloseWindow() override { close(); }
    void DocumentChanged() override;
    void ShowFindings(const std::vector<ListFinding>& findings) override;
    QString ProgramFolder() const override;
    QString ProgramName() const override;
    QIcon WindowIcon() const override { return windowIcon(); }
    QStringList Arguments() const override { return arguments_; }
    std::unique_ptr<AboutComponent> CreateAbout(QString* error) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The strip and the pane are docked to the left edge and follow the height.
    void Dock();
    void AddShortcuts();
    void UpdateStatus();
    // Tells a screen reader the list's current cell has the focus, so it reads the row.
    void TellCurrentRow();
    // Shows and reads out what a command just did.
    void TellDone(const QString& text);
    // Runs a command; says so when it saved the list.
    void TellIfSaved(const std::function<void()>& command);
    // Selects the list's current row (or its first) when no row is selected.
    void SelectCurrentRow();
    // Selects and shows the question a finding is about.
    void GoToFinding(int index);
    std::unique_ptr<QSettings> OpenSettings() const;
    void SaveSettings() const;
    // False when there is nothing saved yet.
    bool RestoreSettings();

    QStringList arguments_;
    QString settingsFile_;
    PictureBox* picLogo_;
    CommandPane* pane_;
    QWidget* listArea_;
    QLineEdit* search_;
    QTableView* list_;
    QListWidget* findings_;
    QStatusBar* statusBar_;
    StatusNotice* status_;
    StatusNotice* message_;  // what an undo or redo did, for a while
    QTimer messageTimer_;
    QuestionFilterModel* filter_;
    frmMain* form_ = nullptr;
    // The list's row of each finding, following the row through later edits.
    std::vector<QPersistentModelIndex> findingRows_;
};
