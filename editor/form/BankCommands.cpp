// The commands that hand the list to the question file tool's code: "Ellenőrzés"
// (its checks), "Importálás..." and "Exportálás..." (its tables: .ods, .xlsx, CSV). The list goes
// to them as the bytes saving would write, so they see what the game will read.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "bank/EditorWriter.h"
#include "bank/check/BankCheck.h"
#include "bank/table/BankCsv.h"
#include "bank/table/BankSheets.h"
#include "editor/form/EditCommands.h"
#include "editor/form/frmMain.h"
#include "editor/platform/EditorHost.h"
#include "editor/record/SharedRecord.h"

namespace {

// Refused rows are listed up to this many in one message; the rest are counted.
constexpr int kListedRowErrors = 8;

}  // namespace

// Writes the ladder, the rows and the kept ordering questions as saving does. A refusal is
// reported here, so the callers only test the bytes for emptiness and then stop without a message
// of their own.
QByteArray frmMain::ListBytes() {
    const QuestionFileBytes file = WriteQuestionFile(gLevels, lvQst.Rows(), ordering_);
    if (file.Refused()) Tell(file.error, MsgIcon::Critical);
    return file.bytes;
}

void frmMain::CheckList() {
    const QByteArray bytes = ListBytes();
    if (bytes.isEmpty()) return;
    // CheckBank gets the file's own name, or névtelen.qst while the list has no file yet.
    const QString name = currentFile_.isEmpty() ? QStringLiteral("névtelen.qst")
                                                : QFileInfo(currentFile_).fileName();
    const CheckReport report = CheckBank(bytes, name);
    // The n-th question of the bytes is the n-th row of the list: the writer writes the
    // rows in their order, which is level order.
    QuestionFileTrace trace;
    // The trace lists, in row order, the line of the bytes on which each question stands; this is
    // what turns a finding's questionLine into a row.
    ReadQuestionFile(bytes, &trace);
    std::vector<ListFinding> findings;
    for (const Finding& finding : report.findings) {
        ListFinding shown;
        // The line prefix is added only for findings with a positive line.
        shown.text =
            (finding.line > 0 ? QStringLiteral("%1. sor: ").arg(finding.line) : QString()) +
            SeverityWord(finding.severity) + QStringLiteral(": ") + finding.message;
        // Example: with trace lines {3, 9, 15} and questionLine 9, the finding points at row 1. A
        // questionLine of 0 or below, or one not in the trace, leaves the row as ListFinding
        // starts it.
        const auto at =
            std::find(trace.questions.begin(), trace.questions.end(), finding.questionLine);
        if (finding.questionLine > 0 && at != trace.questions.end())
            shown.row = int(at - trace.questions.begin());
        findings.push_back(shown);
    }
    // An empty report still shows one line, with row -1, so the user sees that the check ran.
    if (findings.empty())
        findings.push_back({QStringLiteral("Nincs hiba, figyelmeztetés vagy megjegyzés."), -1});
    host_.ShowFindings(findings);
}

void frmMain::ExportTableFile() {
    const QByteArray bytes = ListBytes();
    if (bytes.isEmpty()) return;
    // The dialog opens only after the bytes were written, so a refused list never asks for a path.
    const QString path =
        AskForFile(FileDialogOptions::Save, QStringLiteral("Exportálás táblázatba"), true);
    if (path.isEmpty()) return;
    const QuestionFileContents contents = ReadQuestionFile(bytes);
    QString why;
    // The path picks the writer. .ods and .xlsx have their own, and any other name is written as
    // CSV, which gives no reason. An empty table is a failure and shows why; otherwise SaveBytes'
    // message decides, and it is empty on success.
    const TableFormat format = TableFormatOf(path);
    const QByteArray table = format == TableFormat::Ods    ? ExportOds(contents, &why)
                             : format == TableFormat::Xlsx ? ExportXlsx(contents, &why)
                                                           : ExportCsv(contents);
    const QString error =
        table.isEmpty() ? why : SaveBytes(path, table, QStringLiteral("A táblázat"));
    if (!error.isEmpty()) Tell(error, MsgIcon::Critical);
}

void frmMain::ImportTableFile() {
    const QString path =
        AskForFile(FileDialogOptions::Open, QStringLiteral("Importálás táblázatból"), true);
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Tell(QStringLiteral("A(z) „%1” fájl nem nyitható meg:\r\n%2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()),
                    MsgIcon::Critical);
    // ImportTable gets only the bytes, never the path or its extension.
    const TableImport import = ImportTable(file.readAll());
    const QString name = QFileInfo(path).fileName();
    if (!import.Ok()) {
        const std::vector<TableRowError> refusals = import.Refusals();
        QStringList lines;
        // At most kListedRowErrors refusals are listed, each with its line when it has one. With
        // 11 refusals, 8 are listed and one more line says 3 more follow.
        for (size_t i = 0; i < refusals.size() && i < size_t(kListedRowErrors); ++i)
            lines << (refusals[i].line > 0 ? QStringLiteral("%1. sor: %2")
                                                 .arg(refusals[i].line)
                                                 .arg(refusals[i].reason)
                                           : refusals[i].reason);
        if (refusals.size() > size_t(kListedRowErrors))
            lines << QStringLiteral("… és még %1 hibás sor.")
                         .arg(refusals.size() - size_t(kListedRowErrors));
        // Refused() picks the message for a file refused as a whole. Otherwise the count of errors
        // is shown, and no row of the table is taken in.
        const QString why =
            import.Refused()
                ? QStringLiteral("A(z) „%1” nem importálható:\r\n\r\n").arg(name)
                : QStringLiteral(
                      "A(z) „%1” %2 hibás sora miatt semmi sem került a listába:\r\n\r\n")
                      .arg(name)
                      .arg(import.errors.size());
        return Tell(why + lines.join(QStringLiteral("\r\n")), MsgIcon::Critical);
    }
    // The accepted rows are written as a question file and read back, so import and open share one
    // reader and give the same notices.
    const QuestionFileBytes written = QuestionFileOf(import);
    if (written.Refused()) return Tell(written.error, MsgIcon::Critical);
    // Read back as "open" reads a file, so the rows are what opening it would give.
    QuestionFileContents read = ReadQuestionFile(written.bytes);

    bool add = false;
    // An empty list with no kept ordering questions is replaced without asking. Otherwise Yes
    // appends, No replaces the rows, ordering questions and ladder, and Cancel changes nothing.
    if (lvQst.Count() > 0 || !ordering_.empty()) {
        const MsgResult answer = host_.MsgBox(
            QStringLiteral("A táblázat %1 kérdését hozzáadja a jelenlegi kérdésekhez?\r\n\r\n"
                           "Igen: hozzáadja; Nem: a jelenlegi kérdéseket, sorkérdéseket és a "
                           "szinteket lecseréli a táblázatéra.")
                .arg(read.questions.size()),
            MsgButtons::YesNoCancel, MsgIcon::Question, EditorTitle());
        if (answer == MsgResult::Cancel) return;
        add = answer == MsgResult::Yes;
    }
    ListState after;
    if (add) {
        // Appending that would pass MaxRows is refused before anything changes.
        if (lvQst.Count() + qsizetype(read.questions.size()) > QuestionListModel::MaxRows)
            return Tell(QStringLiteral("A táblázat %1 kérdése nem fér a listába: legfeljebb %2 "
                                       "kérdést tartalmazhat.")
                            .arg(read.questions.size())
                            .arg(QuestionListModel::MaxRows),
                        MsgIcon::Exclamation);
        after.rows = lvQst.Rows();
        // Imported rows and ordering questions go after the current ones, and the current ladder
        // stays as it is.
        after.rows.insert(after.rows.end(), read.questions.begin(), read.questions.end());
        after.ordering = ordering_;
        after.ordering.insert(after.ordering.end(), read.ordering.begin(), read.ordering.end());
        after.levels = gLevels;
    } else {
        after.rows = std::move(read.questions);
        after.ordering = std::move(read.ordering);
        after.levels = gLevels;
        // Only replacing takes the table's ladder, applied over a copy of the current one.
        ApplyLadder(read, after.levels);
    }
    // The stable sort restores level order while rows of equal level keep their order, so current
    // rows stay ahead of imported rows of the same level.
    std::stable_sort(after.rows.begin(), after.rows.end(),
                     [](const QuestionRow& a, const QuestionRow& b) { return a.level < b.level; });
    // The whole import is one undo step; the command records the current rows, ordering questions
    // and ladder before its redo replaces them.
    undoStack.push(new ReplaceListCommand(QStringLiteral("Importálás"), lvQst, ordering_, gLevels,
                                          std::move(after)));
    // The notice comes from the read-back contents and is shown after the list has changed.
    const QString notice = ReadNotice(read);
    if (!notice.isEmpty()) Tell(notice, MsgIcon::Exclamation);
}
