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

QString frmMain::AskForFile(FileDialogOptions::Kind kind, const QString& title) {
    FileDialogOptions options;
    options.kind = kind;
    options.title = title;
    options.initialFolder = InitialFolder();
    options.defaultExtension = QStringLiteral("qst");
    options.filter = kFilter;
    return host_.ShowFileDialog(options);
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
    const QString path =
        AskForFile(FileDialogOptions::Open, QStringLiteral("Kérdésfájl megnyitása"));
    if (path.isEmpty()) return;
    OpenFile(path);
}

void frmMain::OpenFile(const QString& path) {
    QFile file(path);
    const auto failed = [&](const char* what) {
        Tell(QStringLiteral("A(z) „%1” fájl %2:\r\n%3")
                 .arg(QDir::toNativeSeparators(path), QString::fromUtf8(what), file.errorString()),
             MsgIcon::Critical);
    };
    if (!file.open(QIODevice::ReadOnly)) return failed("nem nyitható meg");
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return failed("nem olvasható");
    QuestionFileContents contents = ReadQuestionFile(bytes);
    if (contents.Rejected()) return Tell(contents.error, MsgIcon::Critical);
    ApplyLadder(contents, gLevels);
    lvQst.AppendRows(std::move(contents.questions));
    lvQst.SortList();
    const QString notice = ReadNotice(contents);
    if (!notice.isEmpty()) Tell(notice, MsgIcon::Exclamation);
}

frmMain::SaveResult frmMain::FileSave() {
    const QString path = AskForFile(FileDialogOptions::Save, QStringLiteral("Kérdésfájl mentése"));
    if (path.isEmpty()) return SaveResult::Cancelled;

    const QuestionFileBytes file = WriteQuestionFile(gLevels, lvQst);
    QString error = file.error;
    if (error.isEmpty()) error = SaveBytes(path, file.bytes);
    if (error.isEmpty()) return SaveResult::Saved;
    Tell(error, MsgIcon::Critical);
    return SaveResult::Failed;
}
