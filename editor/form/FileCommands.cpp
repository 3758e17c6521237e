// The file commands "new", "open" and "save": their questions, the file dialogs,
// and the messages of reading and writing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "bank/EditorWriter.h"
#include "editor/form/EditCommands.h"
#include "editor/form/frmMain.h"
#include "editor/platform/EditorHost.h"
#include "editor/record/SharedRecord.h"

namespace {

// Each filter is a list of description and pattern pairs, separated by |, for the host's file
// dialog.
const QString kFilter = QStringLiteral("Kérdéssor (*.qst)|*qst|Minden fájl|*.*");
const QString kTableFilter = QStringLiteral(
    "Táblázat (*.ods; *.xlsx; *.csv)|*.ods;*.xlsx;*.csv|OpenDocument-táblázat (*.ods)|*.ods|"
    "Excel-munkafüzet (*.xlsx)|*.xlsx|CSV-táblázat (*.csv)|*.csv|Minden fájl|*.*");

}  // namespace

// Dialogs start in the program folder only when it is a writable folder; otherwise they start in
// the user's documents folder.
QString frmMain::InitialFolder() const {
    const QString folder = host_.ProgramFolder();
    const QFileInfo info(folder);
    if (info.isDir() && info.isWritable()) return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString frmMain::AskForFile(FileDialogOptions::Kind kind, const QString& title, bool table) {
    FileDialogOptions options;
    options.kind = kind;
    options.title = title;
    options.initialFolder = InitialFolder();
    // A name typed without an extension gets the spreadsheet's own format, where every
    // cell stays text.
    options.defaultExtension = table ? QStringLiteral("ods") : QStringLiteral("qst");
    options.filter = table ? kTableFilter : kFilter;
    return host_.ShowFileDialog(options);
}

// A cancelled save counts as success: only a failed write stops the caller.
bool frmMain::SaveFirst() {
    return FileSaveInPlace() != SaveResult::Failed;
}

// setClean marks the current undo index as the saved one, so undoing or redoing away from it shows
// the list as modified again.
void frmMain::MarkUnmodified(const QString& file) {
    currentFile_ = file;
    undoStack.setClean();
    host_.DocumentChanged();
}

void frmMain::NewList() {
    // With no rows and no kept ordering questions there is nothing to clear, so nothing is asked.
    if (lvQst.Count() == 0 && ordering_.empty()) return;
    const MsgResult answer =
        host_.MsgBox(QStringLiteral("A jelenlegi kérdéslista most törlődni fog. Kívánja menteni?"),
                     MsgButtons::YesNo, MsgIcon::Question, EditorTitle());
    // A save that failed keeps the list; a cancelled save dialog empties it all the same,
    // and undo brings it back.
    if (answer == MsgResult::Yes && !SaveFirst()) return;
    // Clearing keeps the current ladder and is one undo step. MarkUnmodified then makes the empty
    // list the clean state, with no current file.
    undoStack.push(new ReplaceListCommand(QStringLiteral("Új kérdéssor"), lvQst, ordering_, gLevels,
                                          {{}, {}, gLevels}));
    MarkUnmodified(QString());
}

void frmMain::FileOpen() {
    OpenAfterPrompt([this] {
        return AskForFile(FileDialogOptions::Open, QStringLiteral("Kérdésfájl megnyitása"));
    });
}

// The path is captured by reference, which holds because choose is called inside OpenAfterPrompt
// while path still lives.
void frmMain::OpenDropped(const QString& path) {
    OpenAfterPrompt([&path] { return path; });
}

void frmMain::OpenAfterPrompt(const std::function<QString()>& choose) {
    // Only rows trigger the question. When there are rows, the list is cleared as an undo step
    // before the path is chosen, so a cancelled dialog leaves it empty but undoable.
    if (lvQst.Count() > 0) {
        const MsgResult answer = host_.MsgBox(
            QStringLiteral("A fájl megnyitásával törli a jelenlegi kérdéseket. Kívánja előtte "
                           "menteni azokat?"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("FIGYELEM!"));
        if (answer == MsgResult::Cancel) return;
        if (answer == MsgResult::Yes && !SaveFirst()) return;
        undoStack.push(new ReplaceListCommand(QStringLiteral("Megnyitás"), lvQst, ordering_,
                                              gLevels, {{}, {}, gLevels}));
    }
    const QString path = choose();
    if (path.isEmpty()) return;
    OpenFile(path);
}

// Nothing changes until the file is read and accepted; failed() puts the path and QFile's error
// text into one message.
void frmMain::OpenFile(const QString& path) {
    QFile file(path);
    const auto failed = [&](const char* what) {
        Tell(QStringLiteral("A(z) „%1” fájl %2:\r\n%3")
                 .arg(QDir::toNativeSeparators(path), QString::fromUtf8(what), file.errorString()),
             MsgIcon::Critical);
    };
    if (!file.open(QIODevice::ReadOnly)) return failed("nem nyitható meg");
    const QByteArray bytes = file.readAll();
    // The device's error separates a failed read from a short or empty file.
    if (file.error() != QFileDevice::NoError) return failed("nem olvasható");
    QuestionFileContents contents = ReadQuestionFile(bytes);
    if (contents.Rejected()) return Tell(contents.error, MsgIcon::Critical);
    // The file's ladder goes in first, then its rows, sorted into level order, and its ordering
    // questions replace the kept ones.
    ApplyLadder(contents, gLevels);
    lvQst.AppendRows(std::move(contents.questions));
    lvQst.SortList();
    ordering_ = std::move(contents.ordering);
    // What came before the file is not undone into it.
    undoStack.clear();
    // The absolute path makes later quick saves write back to this file whatever the working
    // folder becomes.
    MarkUnmodified(QFileInfo(path).absoluteFilePath());
    const QString notice = ReadNotice(contents);
    if (!notice.isEmpty()) Tell(notice, MsgIcon::Exclamation);
}

bool frmMain::ConfirmAboveLadder() {
    // The level count comes from the ladder's first entry, and rows above it are counted. For
    // example, a count of 12 with rows at levels 13 and 14 gives 2.
    const int levels = LevelCountOf(gLevels[0]);
    int above = 0;
    for (const QuestionRow& row : lvQst.Rows()) above += row.level > levels ? 1 : 0;
    if (above == 0) return true;
    const QString prompt = QStringLiteral(
                               "%1 kérdés a nyereménylétra fölött van; a játék nem kérdezi őket. "
                               "Mented így is?")
                               .arg(above);
    return host_.MsgBox(prompt, MsgButtons::YesNo, MsgIcon::Exclamation, EditorTitle()) ==
           MsgResult::Yes;
}

frmMain::SaveResult frmMain::FileSave() {
    // The ladder question comes before the dialog; answering No there, or cancelling the dialog,
    // both return Cancelled.
    if (!ConfirmAboveLadder()) return SaveResult::Cancelled;
    const QString path = AskForFile(FileDialogOptions::Save, QStringLiteral("Kérdésfájl mentése"));
    if (path.isEmpty()) return SaveResult::Cancelled;
    return SaveTo(path);
}

frmMain::SaveResult frmMain::FileSaveInPlace() {
    // With no current file, quick save asks for a path like save-as.
    if (currentFile_.isEmpty()) return FileSave();
    if (!ConfirmAboveLadder()) return SaveResult::Cancelled;
    return SaveTo(currentFile_);
}

// Only a successful write changes the current file and the clean mark.
frmMain::SaveResult frmMain::SaveTo(const QString& path) {
    const QString error = SaveQuestionFile(path, gLevels, lvQst.Rows(), ordering_);
    if (!error.isEmpty()) {
        Tell(error, MsgIcon::Critical);
        return SaveResult::Failed;
    }
    MarkUnmodified(QFileInfo(path).absoluteFilePath());
    return SaveResult::Saved;
}

// True lets the window close. No closes without saving, and Yes closes only after a successful
// save. A cancelled or failed save, or Cancel, keeps the window open.
bool frmMain::Form_QueryUnload() {
    if (!IsModified()) return true;
    const MsgResult answer =
        host_.MsgBox(QStringLiteral("Mented a változásokat?"), MsgButtons::YesNoCancel,
                     MsgIcon::Question, EditorTitle());
    if (answer == MsgResult::No) return true;
    if (answer == MsgResult::Yes) return FileSaveInPlace() == SaveResult::Saved;
    return false;
}
