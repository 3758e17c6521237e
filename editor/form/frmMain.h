#pragma once
// The editor's main window as logic: the pane's contents, the dispatch of its
// commands, the layout rule and the commands themselves. It reaches message
// boxes, file dialogs, the two dialogs, the about class and the geometry of its
// controls only through EditorHost, so tests drive it from a script.
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

#include "EditorHost.h"
#include "ExplorerBar.h"
#include "ImageList.h"
#include "QuestionListModel.h"

class AboutComponent;
class cLogo;

class frmMain {
  public:
    explicit frmMain(EditorHost& host);
    ~frmMain();
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // --- window and load
    void Form_Load();
    void Form_Resize();
    void picLogo_Resize();
    // Opens the file named on the command line, if any, as "open" would.
    void OpenCommandLineFile();
    // The position (from 0) of the image with this key in ilsIcons; -1 when there is none.
    std::int16_t GetItemIndex(const QString& sKey) const;

    // --- dispatch
    void vbTaskPane_ItemClick(const ExplorerBarItem& itm);
    // Key release seen by the window before its controls; KeyCode is the virtual key code.
    void Form_KeyUp(int KeyCode, int Shift);
    // The list's item event (a double-click or Enter on a row).
    void lvQst_ItemDblClick();

    // --- list commands
    void AddQuestion();
    void EditQuestion();
    void RemoveQuestion();

    // --- file commands
    enum class SaveResult { Saved, Cancelled, Failed };
    void NewList();
    void FileOpen();
    SaveResult FileSave();

    // --- window commands
    void ShowLevels();
    void ShowAbout();
    void ExitProgram();

    // Controls and components, as the window's design names them.
    ExplorerBar vbTaskPane;
    ImageList ilsIcons;
    QuestionListModel lvQst;

    cLogo* Logo() const { return logo_.get(); }
    AboutComponent* About() const { return about_.get(); }
    // Why the about class could not be created; empty when it was.
    const QString& AboutError() const { return aboutError_; }

    // Version numbers the about window shows.
    static constexpr std::int16_t AppMajor = 2;
    static constexpr std::int16_t AppMinor = 0;
    static constexpr std::int16_t AppRevision = 30;
    static const QString& AppDescription();
    // The logo strip's one-line notice.
    static const QString& LogoNotice();

  private:
    void BuildPane();
    // Reads a question file into the emptied list and the ladder, with its messages.
    void OpenFile(const QString& path);
    // The file dialog's starting folder: the program's folder when it is writable.
    QString InitialFolder() const;
    // Runs FileSave for "new" and "open" when the user wants to save first; false when
    // the save failed and the command must stop.
    bool SaveFirst();
    // The question fields of the shared record.
    static QuestionFields RecordFields();
    // A message with only "OK", under the application's title.
    void Tell(const QString& text, MsgIcon icon);
    // The selected row; without one, tells the user `message` and gives -1.
    int SelectedRowOrTell(const QString& message);
    // The open or save dialog with the options every file command uses.
    QString AskForFile(FileDialogOptions::Kind kind, const QString& title);

    EditorHost& host_;
    std::unique_ptr<cLogo> logo_;
    std::unique_ptr<AboutComponent> about_;
    QString aboutError_;
};

// The list's place in a client area (pixels): from its left edge to the right edge
// and the bottom; narrower than 3500 twips, the list keeps `currentWidth`.
QRect ListPlace(QSize client, qreal logicalDpiX, int currentWidth);
