#pragma once
// A host that answers frmMain from a script: message boxes and file dialogs get
// the answers the test queued, the two dialogs run what the test put in their
// place, and everything frmMain asked for is recorded. The list's selection is a
// persistent index, so it follows its row through sorting as a view's does.
#include <QFont>
#include <QImage>
#include <QPersistentModelIndex>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

#include "editor/platform/AboutComponent.h"
#include "editor/platform/EditorHost.h"
#include "editor/platform/PictureBox.h"

class QuestionListModel;

// A picture surface that is only a picture.
class ImageSurface : public PictureSurface {
  public:
    explicit ImageSurface(QSize size = QSize(23, 338));

    void Resize(QSize size);
    QImage image;
    QFont font;
    QColor foreColor = Qt::white;
    int dpi = 96;
    int refreshes = 0;

    QImage* DeviceContext() override { return image.isNull() ? nullptr : &image; }
    QSize OuterSize() const override { return size_; }
    int InnerWidth() const override { return size_.width(); }
    QFont Font() const override { return font; }
    QColor ForeColor() const override { return foreColor; }
    void SetForeColor(const QColor& colour) override { foreColor = colour; }
    int LineHeight() const override;
    int LogicalDpiY() const override { return dpi; }
    void Refresh() override { ++refreshes; }

  private:
    QSize size_;
};

// Records what the editor hands the about class.
class FakeAbout : public AboutComponent {
  public:
    void SetOwnerForm(QWidget* form) override {
        owner = form;
        ++ownerWrites;
    }
    QString ShowAbout(const AboutArguments& arguments) override {
        calls.push_back(arguments);
        return failure;
    }
    QWidget* owner = nullptr;
    int ownerWrites = 0;
    std::vector<AboutArguments> calls;
    QString failure;  // what ShowAbout reports; empty for success
};

struct ShownMessage {
    QString prompt;
    MsgButtons buttons;
    MsgIcon icon;
    QString title;
};

class EditorTestHost : public EditorHost {
  public:
    EditorTestHost();

    // --- the script
    std::deque<MsgResult> answers;  // one per message box with more than an OK button
    std::deque<QString> files;      // one per file dialog; empty means cancelled
    // Runs in place of the question dialog; by default it leaves with "Mégse".
    std::function<void()> questionDialog;
    std::function<void()> levelDialog;
    // What CreateAbout gives; by default a FakeAbout that `about` then points to.
    std::function<std::unique_ptr<AboutComponent>(QString*)> createAbout;
    // Asked whether the window may close, as the window asks frmMain; by default yes.
    std::function<bool()> mayClose;

    // --- what happened
    std::vector<ShownMessage> messages;
    std::vector<FileDialogOptions> fileDialogs;
    int questionDialogs = 0;
    int levelDialogs = 0;
    std::vector<int> scrolledTo;
    bool closed = false;
    int closeRequests = 0;
    int documentChanges = 0;
    std::vector<ListFinding> findings;  // what the findings panel shows
    FakeAbout* about = nullptr;
    bool unansweredBox = false;  // a box asked for an answer the script did not have

    // --- the window
    QSize client{766, 338};
    qreal dpi = 96;
    int logoWidth = 0;
    QRect list;
    ImageSurface logo;
    QPersistentModelIndex selected;
    QString programFolder;
    QString programName = QStringLiteral("quizwright");
    QIcon icon;
    QStringList arguments;
    QWidget form;  // stands for the main window as the about windows' owner

    void Select(const QuestionListModel& model, int row);

    // EditorHost
    MsgResult MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                     const QString& title) override;
    QString ShowFileDialog(const FileDialogOptions& options) override;
    void ShowQuestionDialog() override;
    void ShowLevelDialog() override;
    QWidget* Form() override { return &form; }
    QSize ClientSize() const override { return client; }
    qreal LogicalDpiX() const override { return dpi; }
    void SetLogoWidth(int pixels) override { logoWidth = pixels; }
    QRect ListGeometry() const override { return list; }
    void SetListGeometry(const QRect& area) override { list = area; }
    PictureSurface& LogoPicture() override { return logo; }
    int SelectedRow() const override { return selected.isValid() ? selected.row() : -1; }
    void EnsureRowVisible(int row) override { scrolledTo.push_back(row); }
    void CloseWindow() override {
        ++closeRequests;
        closed = !mayClose || mayClose();
    }
    void DocumentChanged() override { ++documentChanges; }
    void ShowFindings(const std::vector<ListFinding>& shown) override { findings = shown; }
    QString ProgramFolder() const override { return programFolder; }
    QString ProgramName() const override { return programName; }
    QIcon WindowIcon() const override { return icon; }
    QStringList Arguments() const override { return arguments; }
    std::unique_ptr<AboutComponent> CreateAbout(QString* error) override;
};
