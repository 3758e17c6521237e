// The file commands through frmMain: the questions of "new" and "open" with every
// answer, saving that fails without losing anything, what reading tells the user,
// the dialogs' options, the command line, and a whole round trip through the
// commands with the real question dialog typed into by the test.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bank/EditorWriter.h"
#include "editor/question/frmQuestion.h"
#include "editor/record/SharedRecord.h"
#include "editor/tests/FormFixture.h"
#include "platform/Cp1250.h"
#include "platform/QtPrinters.h"

namespace {

using Rows = std::vector<std::pair<int, QString>>;

// The prompts and titles are compared exactly, so any change to the form's wording fails these
// tests.
const QString kNewPrompt =
    QStringLiteral("A jelenlegi kérdéslista most törlődni fog. Kívánja menteni?");
const QString kOpenPrompt = QStringLiteral(
    "A fájl megnyitásával törli a jelenlegi kérdéseket. Kívánja előtte menteni azokat?");
const QString kSaveTitle = QStringLiteral("Kérdésfájl mentése");
const QString kOpenTitle = QStringLiteral("Kérdésfájl megnyitása");

// Each pair is (level, column 1), and column 1 holds the two question lines joined with ';' as
// Question builds them.
const Rows kListRows{{1, "egy;;"}, {2, "kettő;;"}, {3, "három;;"}};
// The rows the fixture's question file reads back as, in list order.
const Rows kFileRows{{4, "négy;a fájlból;"}, {7, "hét;;"}};

// An unreadable or missing file gives an empty array, so the comparisons treat it as having no
// bytes.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal assertion here returns only from this helper, not from the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A loaded editor with three rows, and a folder with a question file of two rows.
struct FileFixture : FormFixture {
    FileFixture() {
        // The dialogs start in the program folder, so pointing it at the temporary folder lets
        // DialogOptions check initialFolder against it.
        host.programFolder = folder.path();
        // A separate model builds the file's rows, so the fixture's own editor list stays empty.
        QuestionListModel other;
        other.PutQuestion(Question(4, "négy", "a fájlból"));
        other.PutQuestion(Question(7, "hét"));
        // Entries 0 and 8 of the ladder are changed so that reading this file visibly changes
        // gLevels; After::FromFile checks for exactly these two values.
        auto ladder = gLevels;
        ladder[0] = QStringLiteral("8|semmi");
        ladder[8] = QStringLiteral("nyolcadik");
        WriteFile(existing, WriteQuestionFile(ladder, other.Rows()).bytes);
        // Because blocker is a plain file, any path under it, such as blocker/x.qst, cannot be
        // created, and that is what makes "@bad" fail.
        WriteFile(blocker, "not a folder");
    }
    void FillList() { AddRows({Question(1, "egy"), Question(2, "kettő"), Question(3, "három")}); }
    // "@file" is the question file, "@save" a new file, "@bad" a file that cannot be
    // written (its folder is a file), "" a cancelled dialog.
    QString Resolve(const QString& token) const {
        if (token == QLatin1String("@file")) return existing;
        if (token == QLatin1String("@save")) return saved;
        if (token == QLatin1String("@bad")) return blocker + "/x.qst";
        // Any other token, including the empty one for a cancelled dialog, is used as the path
        // unchanged.
        return token;
    }
    // The titles come back in the order the dialogs were shown, so the cases check the sequence,
    // not just which dialogs appeared.
    std::vector<QString> DialogTitles() const {
        std::vector<QString> titles;
        for (const FileDialogOptions& d : host.fileDialogs) titles.push_back(d.title);
        return titles;
    }

    // The folder must be declared before the paths below, because members are initialised in
    // declaration order and those paths call folder.filePath.
    QTemporaryDir folder;
    QString existing = folder.filePath("kerdesek.qst");
    QString saved = folder.filePath("mentett.qst");
    QString blocker = folder.filePath("blocker");
};

// FromFile means the list and ladder came from kerdesek.qst. Emptied means an empty list with the
// ladder as before. ListKept means nothing changed.
enum class After { ListKept, Emptied, FromFile };

// Each case queues answers and file tokens, then states the dialog titles expected in order and
// whether mentett.qst was written. It also states whether a Critical box appeared.
struct PromptCase {
    const char* name;
    bool open;  // "open", else "new"
    bool listFilled;
    std::vector<MsgResult> answers;
    std::vector<QString> files;
    std::vector<QString> dialogs;
    After after;
    bool savedWritten;
    bool failureShown;
};

// gtest prints a parameter through this overload, so failures show the case name instead of raw
// bytes.
void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.name;
}

class Prompts : public ::testing::TestWithParam<PromptCase> {};

// Catches a wrong answer mapping: Cancel changing something, No keeping the list, a
// failed save emptying it, a cancelled save keeping it, or a prompt on an empty list.
TEST_P(Prompts, EveryAnswerDoesWhatItSays) {
    const PromptCase& c = GetParam();
    FileFixture f;
    if (c.listFilled) f.FillList();
    // Answers must be queued before the command runs, because MsgBox takes them from the front as
    // each box appears.
    f.host.answers.assign(c.answers.begin(), c.answers.end());
    for (const QString& token : c.files) f.host.files.push_back(f.Resolve(token));
    // The ladder is captured beforehand so the ListKept and Emptied cases can prove it did not
    // move.
    const auto levelsBefore = gLevels;
    if (c.open)
        f.form->FileOpen();
    else
        f.form->NewList();

    // If a box asks for an answer the case did not queue, this flag catches the extra prompt. The
    // next check catches the reverse, a queued answer that was never asked for.
    EXPECT_FALSE(f.host.unansweredBox);
    EXPECT_TRUE(f.host.answers.empty()) << "every scripted answer was asked for";
    EXPECT_EQ(f.DialogTitles(), c.dialogs);
    // The first message is checked only when the list had rows, because an empty list gets no save
    // prompt before "new" or "open".
    if (c.listFilled) {
        ASSERT_FALSE(f.host.messages.empty());
        const ShownMessage& prompt = f.host.messages[0];
        EXPECT_EQ(prompt.prompt, c.open ? kOpenPrompt : kNewPrompt);
        // "Open" offers three buttons and "new" only two, so Cancel can be tested only for "open".
        EXPECT_EQ(prompt.buttons, c.open ? MsgButtons::YesNoCancel : MsgButtons::YesNo);
        EXPECT_EQ(prompt.icon, MsgIcon::Question);
        EXPECT_EQ(prompt.title, c.open ? QStringLiteral("FIGYELEM!") : EditorTitle());
    }
    // A failed save is recognised by a Critical icon on any message, not just the first.
    const bool failure =
        std::any_of(f.host.messages.begin(), f.host.messages.end(),
                    [](const ShownMessage& m) { return m.icon == MsgIcon::Critical; });
    EXPECT_EQ(failure, c.failureShown);
    switch (c.after) {
        case After::ListKept:
            EXPECT_EQ(f.Rows(), kListRows);
            EXPECT_EQ(gLevels, levelsBefore);
            break;
        case After::Emptied:
            EXPECT_EQ(f.Rows(), Rows{});
            EXPECT_EQ(gLevels, levelsBefore) << "emptying the list keeps the ladder";
            break;
        case After::FromFile:
            EXPECT_EQ(f.Rows(), kFileRows);
            EXPECT_EQ(gLevels[0], QStringLiteral("8|semmi"));
            EXPECT_EQ(gLevels[8], QStringLiteral("nyolcadik"));
            break;
    }
    // mentett.qst exists only when a save to "@save" succeeded. Reading it back checks that it
    // holds the three rows as they were before the list was cleared.
    EXPECT_EQ(QFile::exists(f.saved), c.savedWritten);
    if (c.savedWritten) {
        const QuestionFileContents back = ReadQuestionFile(Bytes(f.saved));
        EXPECT_EQ(back.questions.size(), 3u) << "the saved file holds the list as it was";
    }
}

// The expected title sequences: no dialog, save only, open only, or save then open.
const std::vector<QString> kNone;
const std::vector<QString> kSave{kSaveTitle};
const std::vector<QString> kOpen{kOpenTitle};
const std::vector<QString> kSaveOpen{kSaveTitle, kOpenTitle};

// For example, open_yes_save_cancelled_then_cancel answers Yes, then both dialogs return "". The
// list is still emptied and nothing is written. By contrast, open_yes_save_fails stops after the
// save dialog and keeps the list.
INSTANTIATE_TEST_SUITE_P(
    FileCommands, Prompts,
    ::testing::Values(
        PromptCase{"new_empty_list", false, false, {}, {}, kNone, After::Emptied, false, false},
        PromptCase{"new_no", false, true, {MsgResult::No}, {}, kNone, After::Emptied, false, false},
        PromptCase{"new_yes_saved",
                   false,
                   true,
                   {MsgResult::Yes},
                   {"@save"},
                   kSave,
                   After::Emptied,
                   true,
                   false},
        PromptCase{"new_yes_save_cancelled",
                   false,
                   true,
                   {MsgResult::Yes},
                   {""},
                   kSave,
                   After::Emptied,
                   false,
                   false},
        PromptCase{"new_yes_save_fails",
                   false,
                   true,
                   {MsgResult::Yes},
                   {"@bad"},
                   kSave,
                   After::ListKept,
                   false,
                   true},
        PromptCase{
            "open_empty_list", true, false, {}, {"@file"}, kOpen, After::FromFile, false, false},
        PromptCase{"open_cancel",
                   true,
                   true,
                   {MsgResult::Cancel},
                   {},
                   kNone,
                   After::ListKept,
                   false,
                   false},
        PromptCase{"open_no_then_cancel",
                   true,
                   true,
                   {MsgResult::No},
                   {""},
                   kOpen,
                   After::Emptied,
                   false,
                   false},
        PromptCase{"open_no_then_file",
                   true,
                   true,
                   {MsgResult::No},
                   {"@file"},
                   kOpen,
                   After::FromFile,
                   false,
                   false},
        PromptCase{"open_yes_saved_then_file",
                   true,
                   true,
                   {MsgResult::Yes},
                   {"@save", "@file"},
                   kSaveOpen,
                   After::FromFile,
                   true,
                   false},
        PromptCase{"open_yes_save_cancelled_then_cancel",
                   true,
                   true,
                   {MsgResult::Yes},
                   {"", ""},
                   kSaveOpen,
                   After::Emptied,
                   false,
                   false},
        PromptCase{"open_yes_save_fails",
                   true,
                   true,
                   {MsgResult::Yes},
                   {"@bad"},
                   kSave,
                   After::ListKept,
                   false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a failed save reported as success, a message that does not name the file,
// or an old file damaged by the failed attempt.
TEST(FileCommands, FailedSaveLosesNothing) {
    FileFixture f;
    f.FillList();
    // The save dialog returns blocker/x.qst, whose parent is a file, so writing it must fail.
    f.host.files = {f.Resolve("@bad")};
    EXPECT_EQ(f.form->FileSave(), frmMain::SaveResult::Failed);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].icon, MsgIcon::Critical);
    // The message has to name the file, checked here by its last part, x.qst.
    EXPECT_TRUE(f.host.messages[0].prompt.contains(QStringLiteral("x.qst")))
        << f.host.messages[0].prompt.toStdString();
    EXPECT_EQ(f.Rows(), kListRows);
    // The file blocking the path still holds its original bytes, so the failed attempt left it
    // intact.
    EXPECT_EQ(Bytes(f.blocker), QByteArray("not a folder"));
}

// Catches a text the file's code page cannot hold being written as "?".
TEST(FileCommands, TextOutsideTheCodePageIsRefusedByName) {
    FileFixture f;
    // The question holds characters the file's code page cannot represent.
    f.AddRows({Question(1, "Tokió: 東京")});
    const QByteArray before = Bytes(f.existing);
    // The save targets the existing question file, so the test can see whether a refused save
    // touched it.
    f.host.files = {f.existing};
    EXPECT_EQ(f.form->FileSave(), frmMain::SaveResult::Failed);
    ASSERT_EQ(f.host.messages.size(), 1u);
    // The refusal has to quote the text that cannot be written.
    EXPECT_TRUE(f.host.messages[0].prompt.contains(QStringLiteral("東京")))
        << f.host.messages[0].prompt.toStdString();
    EXPECT_EQ(Bytes(f.existing), before) << "the old file is untouched";
    EXPECT_EQ(f.form->lvQst.Count(), 1);
}

// Catches a rejected file changing the ladder (gLevels(0) without its "|").
TEST(FileCommands, RejectedFileKeepsTheLadder) {
    FileFixture f;
    // A distinct first ladder entry makes any overwrite by the rejected file detectable.
    gLevels[0] = QStringLiteral("12|nulla");
    const auto before = gLevels;
    // The reader must reject this file, which is written with plain bytes.
    WriteFile(f.saved, "7\r\n[Nyeremeny]\r\n0 Ft\r\n");
    f.host.files = {f.saved};
    f.form->FileOpen();
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].prompt, QStringLiteral("Hibás fájl."));
    EXPECT_EQ(f.host.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(f.host.messages[0].title, EditorTitle());
    EXPECT_EQ(gLevels, before);
    // Nothing from the rejected file reaches the list.
    EXPECT_EQ(f.form->lvQst.Count(), 0);
}

// Catches questions left out while reading without a word to the user.
TEST(FileCommands, LeftOutQuestionsAreToldAfterReading) {
    FileFixture f;
    // The file is built with the code page the reader expects. Its section holds three records,
    // one of which must be left out.
    const QByteArray file = cp1250::Encode(
        QStringLiteral("1\r\n[Nyeremenyek]\r\n0 Ft\r\n100 Ft\r\n[0]\r\n0\r\n[1]\r\n3\r\n"
                       "1;jó;;\r\na;b;c;d;\r\n7;rossz;;\r\na;b;c;d;\r\n2;jó is;;\r\na;b;c;d;\r\n"));
    WriteFile(f.saved, file);
    f.host.files = {f.saved};
    f.form->FileOpen();
    // Only the first and third records appear, both at the section's level.
    EXPECT_EQ(f.Rows(), (Rows{{1, "jó;;"}, {1, "jó is;;"}}));
    ASSERT_EQ(f.host.messages.size(), 1u);
    // The wording is not fixed here; the message must equal the reader's own notice for these
    // bytes and start with the count, 1.
    EXPECT_EQ(f.host.messages[0].prompt, ReadNotice(ReadQuestionFile(file)));
    EXPECT_TRUE(f.host.messages[0].prompt.startsWith(QStringLiteral("1 ")));
    // An Exclamation icon, not Critical, because the file still opened.
    EXPECT_EQ(f.host.messages[0].icon, MsgIcon::Exclamation);
}

// Catches the dialogs' titles, filter, extension or starting folder differing from the
// design, and a read-only program folder offered for saving.
TEST(FileCommands, DialogOptions) {
    FileFixture f;
    // No files are queued, so both dialogs return "" and only their options are recorded.
    f.form->FileSave();
    f.form->FileOpen();
    ASSERT_EQ(f.host.fileDialogs.size(), 2u);
    const FileDialogOptions& save = f.host.fileDialogs[0];
    const FileDialogOptions& open = f.host.fileDialogs[1];
    EXPECT_EQ(save.kind, FileDialogOptions::Save);
    EXPECT_EQ(open.kind, FileDialogOptions::Open);
    EXPECT_EQ(save.title, kSaveTitle);
    EXPECT_EQ(open.title, kOpenTitle);
    // Save and open share the filter, default extension and starting folder.
    for (const FileDialogOptions* d : {&save, &open}) {
        EXPECT_EQ(d->filter, QStringLiteral("Kérdéssor (*.qst)|*qst|Minden fájl|*.*"));
        EXPECT_EQ(d->defaultExtension, QStringLiteral("qst"));
        EXPECT_EQ(d->initialFolder, f.folder.path());
    }
    // If the program folder does not exist, the next save dialog must start in the user's
    // documents location instead.
    f.host.programFolder = f.folder.filePath("does-not-exist");
    f.form->FileSave();
    EXPECT_EQ(f.host.fileDialogs.back().initialFolder,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

struct CommandLineCase {
    const char* name;
    // Arguments are built from the fixture because the paths live in its temporary folder.
    std::function<QStringList(const FileFixture&)> arguments;
    Rows rows;
    bool failureShown;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// Catches the start-up file not opened, opened with a question, or a name with spaces
// that arrived in pieces not found.
TEST_P(CommandLine, FileNamedAtStartIsOpened) {
    const CommandLineCase& c = GetParam();
    FileFixture f;
    f.host.arguments = c.arguments(f);
    f.form->OpenCommandLineFile();
    EXPECT_EQ(f.Rows(), c.rows);
    // A file named at start-up opens without any dialog.
    EXPECT_TRUE(f.host.fileDialogs.empty());
    // Only the first message is checked for Critical. A successful case must show no message at
    // all, not even a save prompt.
    const bool failure = !f.host.messages.empty() && f.host.messages[0].icon == MsgIcon::Critical;
    EXPECT_EQ(failure, c.failureShown);
    if (!c.failureShown) {
        EXPECT_TRUE(f.host.messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileCommands, CommandLine,
    ::testing::Values(
        CommandLineCase{"none", [](const FileFixture&) { return QStringList(); }, {}, false},
        CommandLineCase{"one", [](const FileFixture& f) { return QStringList{f.existing}; },
                        kFileRows, false},
        CommandLineCase{"in_pieces",
                        [](const FileFixture& f) {
                            // The file is copied to a name containing a space and then passed
                            // split at that space. Expecting kFileRows means the form must join
                            // the two pieces with a space to find it.
                            QFile::copy(f.existing, f.folder.filePath("két szó.qst"));
                            return QStringList{f.folder.filePath("két"), "szó.qst"};
                        },
                        kFileRows, false},
        CommandLineCase{
            "missing",
            [](const FileFixture& f) { return QStringList{f.folder.filePath("nincs.qst")}; },
            {},
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// Types a question into the real question dialog and accepts it.
void TypeQuestion(const QString& line1, const QString& line2, int level, const QString& correct,
                  const std::array<QString, 3>& wrong) {
    frmQuestion dialog(nullptr);
    // Any message from the dialog, such as a validation complaint, fails the test instead of
    // blocking it.
    dialog.showMessage = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    dialog.txtSor1->setText(line1);
    dialog.txtSor2->setText(line2);
    // The level is chosen by combo-box index.
    dialog.cboLevels->setCurrentIndex(level);
    // Slot 0 takes the correct answer and slots 1 to 3 the wrong ones.
    dialog.txtAnswer[0]->setText(correct);
    for (int i = 0; i < 3; ++i)
        dialog.txtAnswer[std::size_t(i) + 1]->setText(wrong[std::size_t(i)]);
    // Runs the dialog's own OK handler, so its checks and its writes back to frmMain apply.
    dialog.cmdOK_Click();
}

struct Typed {
    QString line1, line2;
    int level;
    QString correct;
    std::array<QString, 3> wrong;
};

// Catches anything lost or changed on the way list -> file -> list: levels, texts,
// the correct answer, the wrong answers, a changed ladder, the order within a level.
TEST(FileCommands, RoundTripThroughTheCommands) {
    FileFixture f;
    // The five questions mix levels, share level 1 twice, leave one second line empty and use the
    // top level, 15. This exercises sorting, empty fields and accented letters through the code
    // page.
    const std::vector<Typed> typed = {
        {"Melyik a legnagyobb", "magyar tó?", 2, "Balaton", {"Velencei-tó", "Tisza-tó", "Fertő"}},
        {"Hány lába van", "a póknak?", 1, "8", {"6", "10", "4"}},
        {"Ki írta",
         "az Egri csillagokat?",
         3,
         "Gárdonyi Géza",
         {"Jókai Mór", "Mikszáth", "Móricz"}},
        {"Mi Magyarország fővárosa?", "", 1, "Budapest", {"Debrecen", "Szeged", "Pécs"}},
        {"Őszi ünnep:", "ősz, űr, ő", 15, "Mindenszentek", {"Húsvét", "Pünkösd", "Karácsony"}}};
    std::size_t next = 0;
    // Each AddQuestion call types the next entry. `next` is captured by reference so it advances
    // across calls.
    f.host.questionDialog = [&] {
        const Typed& t = typed[next++];
        TypeQuestion(t.line1, t.line2, t.level, t.correct, t.wrong);
    };
    frmQuestion::ResetGenerator();
    // One AddQuestion per typed entry, in the order listed.
    for (std::size_t i = 0; i < typed.size(); ++i) f.form->AddQuestion();
    ASSERT_EQ(f.form->lvQst.Count(), 5);
    // A changed ladder entry must survive the save and the reload.
    gLevels[3] = QStringLiteral("Harmadik díj");
    const auto ladder = gLevels;
    const std::vector<QuestionRow> before = f.form->lvQst.Rows();

    f.host.files = {f.saved};
    ASSERT_EQ(f.form->FileSave(), frmMain::SaveResult::Saved);
    // Answering No to the prompt clears the list without saving.
    f.host.answers = {MsgResult::No};
    f.form->NewList();
    ASSERT_EQ(f.form->lvQst.Count(), 0);
    // The ladder is reset to defaults so that matching `ladder` after opening proves the file
    // restored it.
    SetDefaultLevels();

    f.host.files = {f.saved};
    f.form->FileOpen();
    // Opening a well-formed file adds no message of its own.
    EXPECT_TRUE(f.host.messages.size() == 1u) << "only the question of \"new\"";
    EXPECT_EQ(gLevels, ladder);
    const std::vector<QuestionRow>& after = f.form->lvQst.Rows();
    ASSERT_EQ(after.size(), before.size());
    // Every cell and the tag of each row must match, so a field that is dropped or swapped is
    // reported with its row and column.
    for (std::size_t i = 0; i < after.size(); ++i) {
        for (int c = 0; c < QuestionRow::ColumnCount; ++c)
            EXPECT_EQ(after[i].Cell(c), before[i].Cell(c)) << "row " << i << ", column " << c;
        EXPECT_EQ(after[i].tag, before[i].tag) << "row " << i;
    }
    // Row 0 is the second question typed, not the fourth, although both are level 1. So within a
    // level, typing order is kept. Column 2 holds the correct answer's text.
    EXPECT_EQ(after[0].Cell(1), QStringLiteral("Hány lába van;a póknak?;"));
    EXPECT_EQ(after[0].Cell(2), QStringLiteral("8"));
    // The level-15 question sorts last.
    EXPECT_EQ(after[4].Cell(0), QStringLiteral("15"));

    // Saving what was opened writes the same bytes again.
    const QString again = f.folder.filePath("ujra.qst");
    f.host.files = {again};
    // Saving the reopened list to a new file must give the same bytes as the first save.
    ASSERT_EQ(f.form->FileSave(), frmMain::SaveResult::Saved);
    EXPECT_EQ(Bytes(again), Bytes(f.saved));
}

}  // namespace
