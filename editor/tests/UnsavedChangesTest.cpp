// The record of unsaved changes through frmMain: the close prompt in every state,
// the "*" of the caption through changes, saves and undo, saving in place, and
// the warning about questions above the ladder.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "bank/EditorWriter.h"
#include "editor/record/SharedRecord.h"
#include "editor/tests/FormFixture.h"
#include "platform/QtPrinters.h"

namespace {

const QString kClosePrompt = QStringLiteral("Mented a változásokat?");
const QString kTitle = QStringLiteral("Zorvik Kérdésszerkesztő");

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Fixture : FormFixture {
    Fixture() {
        host.programFolder = folder.path();
        QFile blocking(blocker);
        if (blocking.open(QIODevice::WriteOnly)) blocking.write("not a folder");
    }
    // One question added through the dialog: a change.
    void AddOne(int level = 1, const QString& text = QStringLiteral("új")) {
        DialogAccepts(Question(level, text));
        form->AddQuestion();
    }
    int Prompts(const QString& text) const {
        int n = 0;
        for (const ShownMessage& m : host.messages) n += m.prompt == text ? 1 : 0;
        return n;
    }
    QTemporaryDir folder;
    QString saved = folder.filePath("mentett.qst");
    QString blocker = folder.filePath("blocker");
};

enum class Before { Nothing, Changed, ChangedAndSaved, ChangedThenUndone };

struct CloseCase {
    const char* name;
    Before before;
    std::vector<MsgResult> answers;  // to the prompt, then to anything after it
    std::vector<QString> files;      // "@save", "@bad", or "" for a cancelled dialog
    bool prompted;
    bool closed;
    bool written;  // the list is in the save file afterwards
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class Closing : public ::testing::TestWithParam<CloseCase> {};

}  // namespace

// Catches a close that loses unsaved questions, asks when nothing changed, closes
// after "Mégse" or after a save that failed or was cancelled, or stays open after
// a good save or "Nem".
TEST_P(Closing, AsksOnlyWhenSomethingWouldBeLost) {
    const CloseCase& c = GetParam();
    Fixture f;
    if (c.before != Before::Nothing) f.AddOne();
    if (c.before == Before::ChangedAndSaved) {
        f.host.files.push_back(f.saved);
        ASSERT_EQ(f.form->FileSave(), frmMain::SaveResult::Saved);
        QFile::remove(f.saved);
    }
    if (c.before == Before::ChangedThenUndone) f.form->undoStack.undo();
    f.host.answers.assign(c.answers.begin(), c.answers.end());
    for (const QString& file : c.files)
        f.host.files.push_back(file == "@save"  ? f.saved
                               : file == "@bad" ? f.blocker + "/x.qst"
                                                : file);

    f.form->ExitProgram();

    EXPECT_EQ(f.Prompts(kClosePrompt), c.prompted ? 1 : 0);
    EXPECT_EQ(f.host.closed, c.closed);
    EXPECT_EQ(QFile::exists(f.saved), c.written);
    EXPECT_FALSE(f.host.unansweredBox);
    if (c.prompted) {
        const ShownMessage& box = f.host.messages.front();
        EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(box.title, kTitle);
    }
    // Whatever happened, nothing typed is lost: the question is in the list or the file.
    if (c.before == Before::Changed && !c.written) {
        EXPECT_EQ(f.form->lvQst.Count(), 1);
    }
    EXPECT_EQ(f.form->IsModified(), c.before == Before::Changed && !c.written);
}

INSTANTIATE_TEST_SUITE_P(
    States, Closing,
    ::testing::Values(
        CloseCase{"NothingChanged", Before::Nothing, {}, {}, false, true, false},
        CloseCase{"ChangedAndSavedBefore", Before::ChangedAndSaved, {}, {}, false, true, false},
        CloseCase{"ChangedThenUndone", Before::ChangedThenUndone, {}, {}, false, true, false},
        CloseCase{
            "ChangedYesSaves", Before::Changed, {MsgResult::Yes}, {"@save"}, true, true, true},
        CloseCase{"ChangedNoCloses", Before::Changed, {MsgResult::No}, {}, true, true, false},
        CloseCase{
            "ChangedCancelStays", Before::Changed, {MsgResult::Cancel}, {}, true, false, false},
        CloseCase{"ChangedYesThenDialogCancelled",
                  Before::Changed,
                  {MsgResult::Yes},
                  {""},
                  true,
                  false,
                  false},
        CloseCase{"ChangedYesThenSaveFails",
                  Before::Changed,
                  {MsgResult::Yes},
                  {"@bad"},
                  true,
                  false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches "Igen" at the close saving somewhere else than "Mentés" would: with a file
// known it is written in place, without a dialog.
TEST(Closing, YesSavesInPlaceWhenTheFileIsKnown) {
    Fixture f;
    f.AddOne();
    f.host.files.push_back(f.saved);
    ASSERT_EQ(f.form->FileSave(), frmMain::SaveResult::Saved);
    f.AddOne(2, QStringLiteral("második"));
    f.host.answers.push_back(MsgResult::Yes);
    f.form->ExitProgram();
    EXPECT_TRUE(f.host.closed);
    EXPECT_EQ(f.host.fileDialogs.size(), 1u) << "only the first save asked for a file";
    EXPECT_EQ(Bytes(f.saved), WriteQuestionFile(gLevels, f.form->lvQst.Rows()).bytes);
}

// Catches the "*" of the caption out of step with the record of changes: after
// changes, saves, undo back to the save, undo past it, and "Új kérdéssor".
TEST(UnsavedMark, FollowsChangesSavesAndUndo) {
    Fixture f;
    const QString clean = kTitle, dirty = "*" + kTitle;
    EXPECT_EQ(f.form->Caption(), clean);
    f.AddOne();
    EXPECT_EQ(f.form->Caption(), dirty);
    f.form->undoStack.undo();
    EXPECT_EQ(f.form->Caption(), clean) << "undone back to the start";
    f.form->undoStack.redo();
    EXPECT_EQ(f.form->Caption(), dirty);
    f.host.files.push_back(f.saved);
    ASSERT_EQ(f.form->FileSaveInPlace(), frmMain::SaveResult::Saved);
    EXPECT_EQ(f.form->Caption(), clean);
    f.form->undoStack.undo();
    EXPECT_EQ(f.form->Caption(), dirty) << "undone past the save";
    f.form->undoStack.redo();
    EXPECT_EQ(f.form->Caption(), clean) << "redone back to the save";

    // The ladder is part of what is saved.
    f.host.levelDialog = [] { gLevels[3] = QStringLiteral("harmadik"); };
    f.form->ShowLevels();
    EXPECT_EQ(f.form->Caption(), dirty);
    f.form->undoStack.undo();
    EXPECT_EQ(gLevels[3], DefaultPrizes()[3]);
    EXPECT_EQ(f.form->Caption(), clean);
    // A levels dialog left without a change is no change.
    f.host.levelDialog = [] {};
    f.form->ShowLevels();
    EXPECT_EQ(f.form->Caption(), clean);

    f.AddOne(2);
    f.host.answers.push_back(MsgResult::No);
    f.form->NewList();
    EXPECT_EQ(f.form->lvQst.Count(), 0);
    EXPECT_EQ(f.form->Caption(), clean) << "a new list is unchanged";
    EXPECT_TRUE(f.form->CurrentFile().isEmpty());
    f.form->undoStack.undo();
    EXPECT_EQ(f.form->lvQst.Count(), 2) << "clearing is undone";
    EXPECT_EQ(f.form->Caption(), dirty);
    EXPECT_GT(f.host.documentChanges, 0);
}

// Catches "Mentés" asking for a file it knows, writing elsewhere, or not asking the
// first time; and a file that cannot be written left as the current one.
TEST(SaveInPlace, WritesTheFileLastOpenedOrSaved) {
    Fixture f;
    f.AddOne();
    f.host.files.push_back(f.saved);
    ASSERT_EQ(f.form->FileSaveInPlace(), frmMain::SaveResult::Saved);
    EXPECT_EQ(f.host.fileDialogs.size(), 1u);
    EXPECT_EQ(f.form->CurrentFile(), f.saved);

    f.AddOne(5, QStringLiteral("ötödik"));
    ASSERT_EQ(f.form->FileSaveInPlace(), frmMain::SaveResult::Saved);
    EXPECT_EQ(f.host.fileDialogs.size(), 1u) << "no dialog the second time";
    EXPECT_EQ(Bytes(f.saved), WriteQuestionFile(gLevels, f.form->lvQst.Rows()).bytes);

    // The pane's item runs it too.
    f.AddOne(6, QStringLiteral("hatodik"));
    f.form->vbTaskPane_ItemClick(*f.form->vbTaskPane.Group(2)->Item(QStringLiteral("quicksave")));
    EXPECT_EQ(Bytes(f.saved), WriteQuestionFile(gLevels, f.form->lvQst.Rows()).bytes);
    EXPECT_FALSE(f.form->IsModified());

    // Opened files are saved in place as well.
    f.host.answers.push_back(MsgResult::No);
    f.host.files.push_back(f.saved);
    f.form->FileOpen();
    EXPECT_EQ(f.form->lvQst.Count(), 3);
    EXPECT_FALSE(f.form->IsModified());
    f.form->undoStack.undo();
    EXPECT_EQ(f.form->lvQst.Count(), 3) << "an open is not undone";

    // A save that fails (the file's folder became a file) keeps the list modified.
    ASSERT_TRUE(QFile::remove(f.saved));
    ASSERT_TRUE(QFile::copy(f.blocker, f.saved));
    const QString lost = f.saved + "/x.qst";
    f.host.files.push_back(lost);
    f.AddOne(7, QStringLiteral("hetedik"));
    ASSERT_EQ(f.form->FileSave(), frmMain::SaveResult::Failed);
    EXPECT_TRUE(f.form->IsModified());
    EXPECT_EQ(f.form->CurrentFile(), f.saved) << "the file that failed is not the current one";
}

// Catches questions above the ladder saved without a word, or a "Nem" that saves
// all the same; the warning counts them and comes before the file dialog.
TEST(AboveTheLadder, WarnsBeforeSaving) {
    const struct {
        const char* name;
        MsgResult answer;
        bool saved;
    } cases[] = {{"Yes", MsgResult::Yes, true}, {"No", MsgResult::No, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.AddRows({Question(2, "a"), Question(6, "b"), Question(9, "c"), Question(6, "d")});
        gLevels[0] = QStringLiteral("5|0 Ft");
        f.host.answers.push_back(c.answer);
        f.host.files.push_back(f.saved);
        f.form->FileSave();
        ASSERT_FALSE(f.host.messages.empty());
        EXPECT_EQ(f.host.messages[0].prompt,
                  QStringLiteral("3 kérdés a nyereménylétra fölött van; a játék nem kérdezi "
                                 "őket. Mented így is?"));
        EXPECT_EQ(f.host.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(QFile::exists(f.saved), c.saved);
        EXPECT_EQ(f.host.fileDialogs.size(), c.saved ? 1u : 0u);
    }
    // Within the ladder there is nothing to say.
    Fixture f;
    f.AddRows({Question(1, "a"), Question(15, "b")});
    f.host.files.push_back(f.saved);
    EXPECT_EQ(f.form->FileSave(), frmMain::SaveResult::Saved);
    EXPECT_TRUE(f.host.messages.empty());
}

// Catches a dropped file opened without the questions "Megnyitás" asks first.
TEST(Dropping, OpensAsOpenDoes) {
    Fixture f;
    QuestionListModel other;
    other.PutQuestion(Question(3, "fájlból"));
    const QString path = f.folder.filePath("ejtett.qst");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WriteQuestionFile(gLevels, other.Rows()).bytes);
    }
    f.AddOne();
    f.host.answers.push_back(MsgResult::Cancel);
    f.form->OpenDropped(path);
    EXPECT_EQ(f.Rows(), (std::vector<std::pair<int, QString>>{{1, "új;;"}})) << "Mégse keeps it";
    f.host.answers.push_back(MsgResult::No);
    f.form->OpenDropped(path);
    EXPECT_EQ(f.Rows(), (std::vector<std::pair<int, QString>>{{3, "fájlból;;"}}));
    EXPECT_EQ(f.form->CurrentFile(), path);
    EXPECT_FALSE(f.form->IsModified());
    EXPECT_TRUE(f.host.fileDialogs.empty());
    EXPECT_FALSE(f.host.unansweredBox);
}
