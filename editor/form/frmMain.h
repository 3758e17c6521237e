#pragma once
// The editor's main window as logic: the pane's contents, the dispatch of its
// commands, the layout rule and the commands themselves. It reaches message
// boxes, file dialogs, the two dialogs, the about class and the geometry of its
// controls only through EditorHost, so tests drive it from a script.
#include <QRect>
#include <QString>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <memory>

#include "bank/EditorWriter.h"
#include "editor/list/QuestionListModel.h"
#include "editor/platform/EditorHost.h"
#include "editor/platform/ExplorerBar.h"
#include "editor/platform/ImageList.h"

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
    // "Mentés, mint...": asks for the file.
    SaveResult FileSave();
    // "Mentés": to the file last opened or saved; without one, as "Mentés, mint...".
    SaveResult FileSaveInPlace();
    // "Ellenőrzés": the checks of the question file tool on the list as it stands,
    // without saving, shown in the findings panel.
    void CheckList();
    // "Importálás...": questions from a table (.ods, .xlsx or CSV), added to the list
    // or in its place. "Exportálás...": the list as such a table, in the format its
    // name's extension asks for.
    void ImportTableFile();
    void ExportTableFile();
    // A file dropped on the window: opened as "open" opens the chosen one.
    void OpenDropped(const QString& path);

    // --- the record of changes
    // True when the list or the ladder changed since the last "new", open or save.
    bool IsModified() const { return !undoStack.isClean(); }
    // The window's caption: the application's title, after "*" while modified.
    QString Caption() const;
    // The status line: the questions shown of all, and what else the list keeps.
    QString StatusText(int shownRows) const;
    // The ordering questions of the file opened, written back on saving; the editor
    // does not edit them. Empty for a list that came from no file or from a file
    // without any: saving then writes the fixed one.
    const std::vector<OrderingQuestion>& KeptOrdering() const { return ordering_; }
    // The file that "Mentés" writes; empty when none.
    const QString& CurrentFile() const { return currentFile_; }
    // The window is about to close: asks to save a modified list. False when the
    // window must stay open ("Mégse", or a save that failed or was cancelled).
    bool Form_QueryUnload();

    // --- window commands
    void ShowLevels();
    void ShowAbout();
    void ExitProgram();

    // Controls and components, as the window's design names them.
    ExplorerBar vbTaskPane;
    ImageList ilsIcons;
    QuestionListModel lvQst;
    // Every change to the list and the ladder; its clean state is the saved mark.
    QUndoStack undoStack;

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
    // Saves for "new" and "open" when the user wants to save first; false when the
    // save failed and the command must stop.
    bool SaveFirst();
    // The common part of "open" and a drop: the prompts, then `choose` names the file.
    void OpenAfterPrompt(const std::function<QString()>& choose);
    // Writes the list to `path`; on success it becomes the current file, unmodified.
    SaveResult SaveTo(const QString& path);
    // Questions above the ladder's levels are never asked: true when the user saves
    // all the same, or there are none.
    bool ConfirmAboveLadder();
    // The list and its file forgotten: what "new" and an open leave behind.
    void MarkUnmodified(const QString& file);
    // The question fields of the shared record.
    static QuestionFields RecordFields();
    // A message with only "OK", under the application's title.
    void Tell(const QString& text, MsgIcon icon);
    // The selected row; without one, tells the user `message` and gives -1.
    int SelectedRowOrTell(const QString& message);
    // The open or save dialog with the options every file command uses.
    QString AskForFile(FileDialogOptions::Kind kind, const QString& title, bool table = false);
    // The bytes the list would be saved as; empty after telling why it cannot be.
    QByteArray ListBytes();

    EditorHost& host_;
    QString currentFile_;
    std::vector<OrderingQuestion> ordering_;
    std::unique_ptr<cLogo> logo_;
    std::unique_ptr<AboutComponent> about_;
    QString aboutError_;
};

// The list's place in a client area (pixels): from its left edge to the right edge
// and the bottom; narrower than 3500 twips, the list keeps `currentWidth`.
QRect ListPlace(QSize client, qreal logicalDpiX, int currentWidth);
