#pragma once
// frmMain on the real machine: a thin Qt window with the logo strip, the command
// pane and the question list, which forwards its events to the frmMain logic and
// provides the services it needs.
#include <QStringList>
#include <QWidget>

#include "EditorHost.h"

class CommandPane;
class PictureBox;
class QTableView;
class frmMain;

class MainWindow : public QWidget, public EditorHost {
  public:
    explicit MainWindow(QStringList arguments);
    ~MainWindow() override;

    // Attaches the logic: the pane shows its bar and the list its model.
    void SetForm(frmMain* form);
    // Shows the window centred on the screen with its designed client size.
    void ShowCentred();

    PictureBox* picLogo() const { return picLogo_; }
    CommandPane* vbTaskPane() const { return pane_; }
    QTableView* lvQst() const { return list_; }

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
    QString ProgramFolder() const override;
    QString ProgramName() const override;
    QIcon WindowIcon() const override { return windowIcon(); }
    QStringList Arguments() const override { return arguments_; }
    std::unique_ptr<AboutComponent> CreateAbout(QString* error) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The strip and the pane are docked to the left edge and follow the height.
    void Dock();

    QStringList arguments_;
    PictureBox* picLogo_;
    CommandPane* pane_;
    QTableView* list_;
    frmMain* form_ = nullptr;
};
