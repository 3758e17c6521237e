#pragma once
// What the editor's main window needs from the machine it runs on: message
// boxes, the file dialogs, its two dialogs, the about class and the geometry of
// its controls. The real host is the Qt main window; tests use a scripted host.
#include <QIcon>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class AboutComponent;
class PictureSurface;
class QWidget;

enum class MsgButtons { OK, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// The values the forms runtime gives its answers.
enum class MsgResult { OK = 1, Cancel = 2, Yes = 6, No = 7 };

struct FileDialogOptions {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString title;
    QString initialFolder;
    QString defaultExtension;
    // Pairs of a description and a pattern, all separated by "|".
    QString filter;
};

// One finding of the check as the findings panel lists it.
struct ListFinding {
    QString text;  // where, how serious and what, in Hungarian
    int row = -1;  // the list's row it is about (0-based); -1 when none
};

class EditorHost {
  public:
    virtual ~EditorHost() = default;

    // A modal message box; the first button is the default.
    virtual MsgResult MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                             const QString& title) = 0;
    // The chosen file's full path, or empty when the user cancels.
    virtual QString ShowFileDialog(const FileDialogOptions& options) = 0;
    // The question dialog and the prize levels dialog, modal, owned by the main
    // window; they answer through the shared record.
    virtual void ShowQuestionDialog() = 0;
    virtual void ShowLevelDialog() = 0;

    // The main window, as an owner for the about class's windows (null in tests).
    virtual QWidget* Form() = 0;
    virtual QSize ClientSize() const = 0;
    virtual qreal LogicalDpiX() const = 0;
    virtual void SetLogoWidth(int pixels) = 0;
    virtual QRect ListGeometry() const = 0;
    virtual void SetListGeometry(const QRect& area) = 0;
    virtual PictureSurface& LogoPicture() = 0;
    // The list's selected row (0-based), or -1.
    virtual int SelectedRow() const = 0;
    virtual void EnsureRowVisible(int row) = 0;
    virtual void CloseWindow() = 0;
    // The list, the ladder, the current file or the record of changes changed: the
    // window shows the new caption and status.
    virtual void DocumentChanged() = 0;
    // Shows the check's findings in the panel under the list.
    virtual void ShowFindings(const std::vector<ListFinding>& findings) = 0;

    // The folder that holds the program, its file name without extension, the
    // main window's icon, the command-line arguments without the program's name.
    virtual QString ProgramFolder() const = 0;
    virtual QString ProgramName() const = 0;
    virtual QIcon WindowIcon() const = 0;
    virtual QStringList Arguments() const = 0;

    // A new instance of the about class; null with the reason in `error` when it
    // cannot be created.
    virtual std::unique_ptr<AboutComponent> CreateAbout(QString* error) = 0;
};
