// The real main window's new ways in: the search box over the list (Ctrl+F, Esc,
// the status line, edit and remove acting on the row shown), the shortcuts for
// save, undo and redo, the close prompt through the window's own close, a file
// dropped on it, and the size, place and column widths kept between runs.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>
#include <functional>

#include "bank/EditorWriter.h"
#include "editor/list/QuestionFilterModel.h"
#include "editor/record/SharedRecord.h"
#include "editor/tests/WindowFixture.h"
#include "platform/QtPrinters.h"

namespace {

const QString kTitle = QStringLiteral("Zorvik Kérdésszerkesztő");

void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

// The question text of a list row as the view shows it.
QString ShownQuestion(const WindowFixture& f, int shownRow) {
    return f.window.lvQst()->model()->index(shownRow, 1).data().toString();
}

}  // namespace

// Catches a search that hides rows by hand instead of filtering, a status line that
// does not count, or Esc and Ctrl+F not doing their part.
TEST(MainWindowSearch, FiltersCountsAndEmpties) {
    WindowFixture f;
    f.AddRows(45);  // "Kérdés 1" .. "Kérdés 45"
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    EXPECT_EQ(f.window.lblStatus()->text(), QStringLiteral("45 kérdés"));
    Press(&f.window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.window.txtSearch());
    EXPECT_EQ(f.window.txtSearch()->placeholderText(), QStringLiteral("Keresés"));
    QTest::keyClicks(f.window.txtSearch(), QStringLiteral("KERDES 4"));
    // "Kérdés 4" and "Kérdés 40" .. "Kérdés 45".
    EXPECT_EQ(f.window.lvQst()->model()->rowCount(), 7);
    EXPECT_EQ(f.window.lblStatus()->text(), QStringLiteral("7 / 45 kérdés"));
    EXPECT_EQ(f.window.lvQst()->model(), f.window.Filter()) << "the view shows the proxy";
    for (int r = 1; r < 7; ++r)
        EXPECT_LE(
            f.form->lvQst
                .Row(f.window.Filter()->mapToSource(f.window.Filter()->index(r - 1, 0)).row())
                .level,
            f.form->lvQst.Row(f.window.Filter()->mapToSource(f.window.Filter()->index(r, 0)).row())
                .level)
            << "the list's level order is kept";
    // Delete in the box edits the text; it does not ask to remove a question.
    Press(f.window.txtSearch(), Qt::Key_Home);
    Press(f.window.txtSearch(), Qt::Key_Delete);
    EXPECT_EQ(f.window.txtSearch()->text(), QStringLiteral("ERDES 4"));
    EXPECT_TRUE(f.window.messages.empty());
    Press(f.window.txtSearch(), Qt::Key_Escape);
    EXPECT_EQ(f.window.txtSearch()->text(), QString());
    EXPECT_EQ(f.window.lvQst()->model()->rowCount(), 45);
    EXPECT_EQ(f.window.lblStatus()->text(), QStringLiteral("45 kérdés"));
    EXPECT_TRUE(f.window.isVisible()) << "Esc in the box does not close anything";
}

// Catches edit and remove acting on the list's row at the shown row's number instead
// of the row shown: through the filter, the selected visible row is the one.
TEST(MainWindowSearch, EditAndRemoveActOnTheRowShown) {
    WindowFixture f;
    f.AddRows(30);
    f.window.txtSearch()->setText(QStringLiteral("kérdés 2"));  // 2, 20..29
    ASSERT_EQ(f.window.lvQst()->model()->rowCount(), 11);
    f.window.lvQst()->selectRow(5);
    const QString shown = ShownQuestion(f, 5);
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Kérdés 2"))) << shown.toStdString();

    gQuestion.clear();
    f.form->EditQuestion();
    EXPECT_EQ(f.window.questionDialogs, 1);
    EXPECT_EQ(gQuestion, shown) << "the dialog got the row shown";

    f.window.answer = MsgResult::Yes;
    f.form->RemoveQuestion();
    ASSERT_EQ(f.window.messages.size(), 1u);
    EXPECT_TRUE(f.window.messages[0].prompt.endsWith(shown)) << "asked about the row shown";
    EXPECT_EQ(f.form->lvQst.Count(), 29);
    for (const QuestionRow& row : f.form->lvQst.Rows())
        EXPECT_NE(row.Cell(1), shown) << "the row shown was removed";
    EXPECT_EQ(f.window.lvQst()->model()->rowCount(), 10);
    EXPECT_EQ(f.window.lblStatus()->text(), QStringLiteral("10 / 29 kérdés"));

    // Undo brings it back, and the filter shows it again.
    Press(f.window.lvQst(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.form->lvQst.Count(), 30);
    EXPECT_EQ(f.window.lvQst()->model()->rowCount(), 11);
    Press(f.window.lvQst(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.form->lvQst.Count(), 29);
    Press(f.window.lvQst(), Qt::Key_Z, Qt::ControlModifier);
    Press(f.window.lvQst(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.form->lvQst.Count(), 29) << "Ctrl+Shift+Z redoes too";
}

// Catches the caption not showing an unsaved change, Ctrl+S not saving in place, or
// the window's own close not asking (and closing after "Mégse").
TEST(MainWindowClose, AsksThroughTheWindowsClose) {
    WindowFixture f;
    f.AddRows(2);
    EXPECT_EQ(f.window.windowTitle(), kTitle);
    f.window.lvQst()->selectRow(0);
    f.window.answer = MsgResult::Yes;
    f.form->RemoveQuestion();
    EXPECT_EQ(f.window.windowTitle(), "*" + kTitle);
    f.window.messages.clear();
    f.window.answer = MsgResult::Cancel;
    f.window.close();
    QApplication::processEvents();
    EXPECT_TRUE(f.window.isVisible()) << "\"Mégse\" keeps the window";
    ASSERT_EQ(f.window.messages.size(), 1u);
    EXPECT_EQ(f.window.messages[0].prompt, QStringLiteral("Mented a változásokat?"));
    EXPECT_EQ(f.window.messages[0].buttons, MsgButtons::YesNoCancel);

    f.window.answer = MsgResult::No;
    f.window.close();
    QApplication::processEvents();
    EXPECT_FALSE(f.window.isVisible()) << "\"Nem\" closes";
}

// Catches Ctrl+S not reaching "Mentés": without a file it asks for one.
TEST(MainWindowClose, CtrlSSaves) {
    WindowFixture f;
    Press(f.window.lvQst(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(f.window.fileDialogs.size(), 1u);
    EXPECT_EQ(f.window.fileDialogs[0], QStringLiteral("Kérdésfájl mentése"));
}

// Catches a drag of anything but one question file accepted, or a dropped file not
// opened as "Megnyitás" opens it.
TEST(MainWindowDrop, OpensOneQuestionFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ejtett.QST"));
    QuestionListModel other;
    QuestionFields q;
    q.level = 2;
    q.question = QStringLiteral("Ejtett;;");
    q.answers = {"1", "a", "b", "c", "d"};
    other.PutQuestion(q);
    SetDefaultLevels();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WriteQuestionFile(gLevels, other.Rows()).bytes);
    }
    WindowFixture f;
    const struct {
        const char* name;
        QList<QUrl> urls;
        bool accepted;
    } cases[] = {
        {"QuestionFile", {QUrl::fromLocalFile(path)}, true},
        {"OtherFile", {QUrl::fromLocalFile(folder.filePath("kep.png"))}, false},
        {"TwoFiles", {QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}, false},
        {"NotLocal", {QUrl(QStringLiteral("https://example.com/a.qst"))}, false},
    };
    for (const auto& c : cases) {
        QMimeData data;
        data.setUrls(c.urls);
        QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&f.window, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.name;
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDropEvent drop(QPointF(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window, &drop);
    QApplication::processEvents();
    ASSERT_EQ(f.form->lvQst.Count(), 1);
    EXPECT_EQ(f.form->lvQst.Row(0).Cell(1), QStringLiteral("Ejtett;;"));
    EXPECT_EQ(f.form->CurrentFile(), path);
}

// Catches a window that forgets its size, place or column widths, or that opens at
// another size than the designed one the first time.
TEST(MainWindowSettings, RemembersSizePlaceAndColumns) {
    QTemporaryDir folder;
    const QString settings = folder.filePath(QStringLiteral("quizwright.conf"));
    QRect geometry;
    int questionWidth = 0;
    {
        WindowFixture f;
        f.window.close();
        f.window.UseSettingsFile(settings);
        f.window.ShowCentred();
        EXPECT_EQ(f.window.size(), QSize(766, 338)) << "the first time";
        f.window.setGeometry(QRect(40, 50, 900, 500));
        f.window.lvQst()->horizontalHeader()->resizeSection(1, 333);
        QApplication::processEvents();
        geometry = f.window.geometry();
        questionWidth = f.window.lvQst()->horizontalHeader()->sectionSize(1);
        f.window.close();
        ASSERT_FALSE(f.window.isVisible());
    }
    ASSERT_TRUE(QFile::exists(settings));
    WindowFixture again;
    again.window.close();
    again.window.UseSettingsFile(settings);
    again.window.ShowCentred();
    QApplication::processEvents();
    EXPECT_EQ(again.window.geometry(), geometry);
    EXPECT_EQ(again.window.lvQst()->horizontalHeader()->sectionSize(1), questionWidth);
    EXPECT_EQ(again.window.lvQst()->horizontalHeader()->sectionSize(1), 333);
}

// Catches a list reached from the search with nothing selected, so Enter on the one
// row found would only say "select a question".
TEST(MainWindowSearch, EnterInTheSearchSelectsWhatItFound) {
    WindowFixture f;
    f.AddRows(20);
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    f.window.txtSearch()->setFocus();
    QTest::keyClicks(f.window.txtSearch(), QStringLiteral("kerdes 17"));
    Press(f.window.txtSearch(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.window.lvQst());
    ASSERT_EQ(f.window.SelectedRow() >= 0, true);
    EXPECT_EQ(f.form->lvQst.Row(f.window.SelectedRow()).Cell(1),
              QStringLiteral("Kérdés 17;második sor;"));
    Press(f.window.lvQst(), Qt::Key_Return);
    EXPECT_EQ(f.window.questionDialogs, 1);
    EXPECT_TRUE(f.window.messages.empty());
}

// Catches a finding that does not select its question, one hidden by the search left
// hidden, or a panel a keyboard user cannot reach and put away.
TEST(MainWindowFindings, ActivatingAFindingSelectsItsQuestion) {
    WindowFixture f;
    f.AddRows(30);
    EXPECT_FALSE(f.window.lstFindings()->isVisible()) << "hidden until a check";
    f.window.txtSearch()->setText(QStringLiteral("kérdés 1"));
    f.form->CheckList();
    ASSERT_TRUE(f.window.lstFindings()->isVisible());
    EXPECT_EQ(f.window.lstFindings()->accessibleName(), QStringLiteral("Az ellenőrzés eredménye"));
    ASSERT_GT(f.window.lstFindings()->count(), 0);

    f.window.ShowFindings({{QStringLiteral("első"), 25}, {QStringLiteral("egész fájl"), -1}});
    ASSERT_EQ(f.window.lstFindings()->count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f.window.lstFindings());
    Press(f.window.lstFindings(), Qt::Key_Return);
    EXPECT_EQ(f.window.SelectedRow(), 25);
    EXPECT_EQ(f.window.txtSearch()->text(), QString()) << "row 25 was hidden by the search";
    // A finding about the file as a whole selects nothing else.
    f.window.lstFindings()->setCurrentRow(1);
    Press(f.window.lstFindings(), Qt::Key_Return);
    EXPECT_EQ(f.window.SelectedRow(), 25);
    Press(f.window.lstFindings(), Qt::Key_Escape);
    EXPECT_FALSE(f.window.lstFindings()->isVisible());
}

namespace {

// The status bar's lines as a screen reader meets them: "role: name", in order.
QStringList StatusLines(const WindowFixture& f) {
    QStringList lines;
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f.window.StatusBar());
    if (!bar || bar->role() != QAccessible::StatusBar) return {QStringLiteral("no status bar")};
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* line = bar->child(i);
        lines << QStringLiteral("%1: %2")
                     .arg(line->role() == QAccessible::Notification ? "notification" : "other")
                     .arg(line->text(QAccessible::Name));
    }
    return lines;
}

struct TellCase {
    const char* name;
    std::function<void(WindowFixture&)> act;
    const char* message;
};

class StatusTells : public ::testing::TestWithParam<TellCase> {};

}  // namespace

// Catches a status hidden behind a fixed name, or not a notification in a status bar
// (what Orca reads out without moving the focus), and an undo, a redo or a save that
// says nothing, or says something when it did nothing.
TEST_P(StatusTells, WhatWasDone) {
    const TellCase& c = GetParam();
    WindowFixture f;
    f.AddRows(3);
    f.window.lvQst()->setFocus();
    f.window.lvQst()->selectRow(1);
    f.window.answer = MsgResult::Yes;
    f.form->RemoveQuestion();
    c.act(f);
    const QStringList expected = {
        QStringLiteral("notification: ") + f.form->StatusText(f.form->lvQst.Count()),
        QStringLiteral("notification: ") + QString::fromUtf8(c.message)};
    EXPECT_EQ(StatusLines(f), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StatusTells,
    ::testing::Values(TellCase{"Nothing", [](WindowFixture&) {}, ""},
                      TellCase{"Undo",
                               [](WindowFixture& f) {
                                   Press(f.window.lvQst(), Qt::Key_Z, Qt::ControlModifier);
                               },
                               "Visszavonva: kérdés törlése"},
                      TellCase{"Redo",
                               [](WindowFixture& f) {
                                   Press(f.window.lvQst(), Qt::Key_Z, Qt::ControlModifier);
                                   Press(f.window.lvQst(), Qt::Key_Y, Qt::ControlModifier);
                               },
                               "Újra elvégezve: kérdés törlése"},
                      TellCase{"UndoWithNothingLeft",
                               [](WindowFixture& f) {
                                   Press(f.window.lvQst(), Qt::Key_Z, Qt::ControlModifier);
                                   f.window.lblMessage()->clear();
                                   Press(f.window.lvQst(), Qt::Key_Z, Qt::ControlModifier);
                               },
                               ""},
                      TellCase{"SaveInPlace",
                               [](WindowFixture& f) {
                                   const QString path =
                                       f.window.settingsFolder.filePath("lista.qst");
                                   {
                                       QFile file(path);
                                       ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                       file.write(WriteQuestionFile(gLevels, f.form->lvQst.Rows()).bytes);
                                   }
                                   f.window.answer = MsgResult::No;
                                   f.form->OpenDropped(path);
                                   f.window.lvQst()->selectRow(0);
                                   f.window.answer = MsgResult::Yes;
                                   f.form->RemoveQuestion();
                                   ASSERT_TRUE(f.form->IsModified());
                                   Press(f.window.lvQst(), Qt::Key_S, Qt::ControlModifier);
                               },
                               "Mentve: lista.qst"}),
    [](const auto& info) { return std::string(info.param.name); });
