// The file commands "new", "open" and "save": their questions, the file dialogs,
// and the messages of reading and writing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "EditorHost.h"
#include "QuestionFile.h"
#include "SharedRecord.h"
#include "frmMain.h"

namespace {

const QString kFilter = QStringLiteral("Kérdéssor (*.qst)|*qst|Minden fájl|*.*");

}  // namespace

QString frmMain::InitialFolder() const {
    const QString folder = host_.ProgramFolder();
    const QFileInfo info(folder);
    if (info.isDir() && info.isWritable()) return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool frmMain::SaveFirst() {
    return FileSave() != SaveResult::Failed;
}

void frmMain::NewList() {
    if (lvQst.Count() == 0) return;
    const MsgResult answer =
        host_.MsgBox(QStringLiteral("A jelenlegi kérdéslista most törlődni fog. Kívánja menteni?"),
                     MsgButtons::YesNo, MsgIcon::Question, EditorTitle());
    // A save that failed keeps the list; a cancelled save dialog empties it all the same.
    if (answer == MsgResult::Yes && !SaveFirst()) return;
    lvQst.Clear();
}

void frmMain::FileOpen() {
    if (lvQst.Count() > 0) {
        const MsgResult answer = host_.MsgBox(
            QStringLiteral("A fájl megnyitásával törli a jelenlegi kérdéseket. Kívánja előtte "
                           "menteni azokat?"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("FIGYELEM!"));
        if (answer == MsgResult::Cancel) return;
        if (answer == MsgResult::Yes && !SaveFirst()) return;
        lvQst.Clear();
    }
    FileDialogOptions options;
    options.kind = FileDialogOptions::Open;
    options.title = QStringLiteral("Kérdésfájl megnyitása");
    options.initialFolder = InitialFolder();
    options.defaultExtension = QStringLiteral("qst");
    options.filter = kFilter;
    const QString path = host_.ShowFileDialog(options);
    if (path.isEmpty()) return;
    OpenFile(path);
}

void frmMain::OpenFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        host_.MsgBox(QStringLiteral("A(z) „%1” fájl nem nyitható meg:\r\n%2")
                         .arg(QDir::toNativeSeparators(path), file.errorString()),
                     MsgButtons::OK, MsgIcon::Critical, EditorTitle());
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        host_.MsgBox(QStringLiteral("A(z) „%1” fájl nem olvasható:\r\n%2")
                         .arg(QDir::toNativeSeparators(path), file.errorString()),
                     MsgButtons::OK, MsgIcon::Critical, EditorTitle());
        return;
    }
    const QuestionFileContents contents = ReadQuestionFile(bytes);
    if (contents.Rejected()) {
        host_.MsgBox(contents.error, MsgButtons::OK, MsgIcon::Critical, EditorTitle());
        return;
    }
    ApplyLadder(contents, gLevels);
    lvQst.AppendQuestions(contents.questions);
    lvQst.SortList();
    const QString notice = ReadNotice(contents);
    if (!notice.isEmpty())
        host_.MsgBox(notice, MsgButtons::OK, MsgIcon::Exclamation, EditorTitle());
}

frmMain::SaveResult frmMain::FileSave() {
    FileDialogOptions options;
    options.kind = FileDialogOptions::Save;
    options.title = QStringLiteral("Kérdésfájl mentése");
    options.initialFolder = InitialFolder();
    options.defaultExtension = QStringLiteral("qst");
    options.filter = kFilter;
    const QString path = host_.ShowFileDialog(options);
    if (path.isEmpty()) return SaveResult::Cancelled;

    const QuestionFileBytes file = WriteQuestionFile(gLevels, lvQst);
    QString error = file.error;
    if (error.isEmpty()) error = SaveBytes(path, file.bytes);
    if (error.isEmpty()) return SaveResult::Saved;
    host_.MsgBox(error, MsgButtons::OK, MsgIcon::Critical, EditorTitle());
    return SaveResult::Failed;
}
