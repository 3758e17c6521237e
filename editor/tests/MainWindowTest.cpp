// The real main window on the offscreen platform: its geometry at 96 dpi and when
// it is narrowed, the Delete key from any control, the list's item event, the
// pane's buttons, keyboard access and what a screen reader sees.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QtTest/QTest>

#include "editor/platform/CommandPane.h"
#include "editor/platform/PictureBox.h"
#include "editor/record/SharedRecord.h"
#include "editor/tests/WindowFixture.h"
#include "platform/QtPrinters.h"

namespace {

const QString kRemoveMessage = QStringLiteral("A törléshez jelöljön ki egy kérdést!");
const QString kEditMessage = QStringLiteral("A szerkesztéshez jelöljön ki egy kérdést!");

void Release(QWidget* target, int key, bool autoRepeat = false) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &release);
}

PaneItemButton* ButtonOf(const WindowFixture& f, int group, const char* key) {
    return f.window.vbTaskPane()->ButtonOf(
        *f.form->vbTaskPane.Group(group)->Item(QString::fromLatin1(key)));
}

// Catches the strip, the pane or the list out of place, or the window not centred.
TEST(MainWindowGeometry, OpensAtTheDesignedSizeCentred) {
    WindowFixture f;
    EXPECT_EQ(f.window.size(), QSize(766, 338));
    EXPECT_EQ(f.window.picLogo()->geometry(), QRect(0, 0, 23, 338));
    EXPECT_EQ(f.window.vbTaskPane()->geometry(), QRect(23, 0, 185, 338));
    EXPECT_EQ(f.window.ListArea()->geometry(), QRect(208, 0, 558, 338));
    // The search box above the list and the status line under it, all as wide.
    const QRect search = f.window.txtSearch()->geometry(), list = f.window.lvQst()->geometry(),
                status = f.window.StatusBar()->geometry();
    EXPECT_EQ(search.top(), 0);
    EXPECT_EQ(list.top(), search.bottom() + 1);
    EXPECT_EQ(status.top(), list.bottom() + 1);
    EXPECT_EQ(status.bottom(), 337);
    for (const QRect& r : {search, list, status}) EXPECT_EQ(r.width(), 558);
    EXPECT_GE(status.height(), QFontMetrics(f.window.lblStatus()->font()).height());
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((f.window.geometry().center() - centre).manhattanLength(), 2);
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Zorvik Kérdésszerkesztő"));
    EXPECT_FALSE(f.window.windowIcon().isNull());
    EXPECT_EQ(f.window.font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(f.window.font().bold());
}

// Catches the list's width following the window below 3500 twips, or not again above.
TEST(MainWindowGeometry, NarrowingKeepsTheListsWidth) {
    WindowFixture f;
    f.window.resize(200, 300);
    QApplication::processEvents();
    EXPECT_EQ(f.window.ListArea()->geometry(), QRect(208, 0, 558, 300));
    EXPECT_EQ(f.window.picLogo()->geometry(), QRect(0, 0, 23, 300));
    EXPECT_EQ(f.window.vbTaskPane()->geometry(), QRect(23, 0, 185, 300));
    f.window.resize(700, 400);
    QApplication::processEvents();
    EXPECT_EQ(f.window.ListArea()->geometry(), QRect(208, 0, 492, 400));
}

// Catches a strip not painted in the window, or not repainted at its new height.
TEST(MainWindowGeometry, StripIsPaintedAtEverySize) {
    WindowFixture f;
    for (int height : {338, 600}) {
        f.window.resize(766, height);
        QApplication::processEvents();
        const QImage strip = f.window.picLogo()->grab().toImage();
        ASSERT_EQ(strip.height(), height);
        EXPECT_EQ(QColor(strip.pixel(0, height - 1)), QColor(0, 0, 0)) << height;
        EXPECT_EQ(QColor(strip.pixel(0, 0)).blue(), 199) << height;
    }
}

// Catches Delete seen only by some controls, seen twice, seen on auto-repeat, or seen
// in another window.
TEST(MainWindowKeys, DeleteFromAnyControlRunsRemoveOnce) {
    WindowFixture f;
    QWidget* targets[] = {f.window.lvQst(), ButtonOf(f, 2, "open"),
                          f.window.vbTaskPane()->HeaderOf(3), &f.window};
    int expected = 0;
    for (QWidget* target : targets) {
        Release(target, Qt::Key_Delete);
        ++expected;
        ASSERT_EQ(int(f.window.messages.size()), expected) << target->metaObject()->className();
        EXPECT_EQ(f.window.messages.back().prompt, kRemoveMessage);
    }
    Release(f.window.lvQst(), Qt::Key_Delete, true);
    EXPECT_EQ(int(f.window.messages.size()), expected) << "auto-repeat";
    Release(f.window.lvQst(), Qt::Key_Backspace);
    EXPECT_EQ(int(f.window.messages.size()), expected) << "another key";
    QLineEdit elsewhere;
    elsewhere.show();
    Release(&elsewhere, Qt::Key_Delete);
    EXPECT_EQ(int(f.window.messages.size()), expected) << "another window";
}

// Catches Enter or a double-click on the list not raising the item event, or a
// double-click on an empty area raising it.
TEST(MainWindowKeys, ItemEventFromEnterAndDoubleClick) {
    WindowFixture f;
    f.AddRows(3);
    QTableView* list = f.window.lvQst();
    Release(list, Qt::Key_Return);
    ASSERT_EQ(f.window.messages.size(), 1u);
    EXPECT_EQ(f.window.messages[0].prompt, kEditMessage);
    EXPECT_EQ(f.window.questionDialogs, 0);

    list->selectRow(1);
    Release(list, Qt::Key_Enter);
    EXPECT_EQ(f.window.questionDialogs, 1);

    QApplication::processEvents();
    const QRect cell = list->visualRect(list->model()->index(2, 1));
    ASSERT_TRUE(list->viewport()->rect().contains(cell.center())) << cell.y();
    // A double-click as the window system delivers it: a click, then the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f.window.questionDialogs, 2);
    const QPoint empty(5, list->viewport()->height() - 5);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(f.window.questionDialogs, 2) << "no row under the mouse";
    EXPECT_EQ(f.window.messages.size(), 1u);
}

// Catches pane buttons not dispatching, or the keyboard not reaching them.
TEST(MainWindowPane, ButtonsRunTheirCommands) {
    WindowFixture f;
    ButtonOf(f, 2, "setlevel")->click();
    EXPECT_EQ(f.window.levelDialogs, 1);
    PaneItemButton* about = ButtonOf(f, 3, "about");
    about->setFocus();
    Release(about, Qt::Key_Return);
    ASSERT_NE(f.window.about, nullptr);
    EXPECT_EQ(f.window.about->calls.size(), 1u);
    EXPECT_EQ(f.window.about->owner, &f.window);
    PaneItemButton* save = ButtonOf(f, 2, "save");
    Release(save, Qt::Key_Space);
    EXPECT_EQ(f.window.fileDialogs.size(), 1u);
    ButtonOf(f, 3, "exit")->click();
    QApplication::processEvents();
    EXPECT_FALSE(f.window.isVisible()) << "exit closes at once";
    EXPECT_TRUE(f.window.messages.empty()) << "without a question";
}

// Catches a group that cannot fold, or items still reachable while folded.
TEST(MainWindowPane, GroupsFoldAndUnfold) {
    WindowFixture f;
    PaneGroupHeader* header = f.window.vbTaskPane()->HeaderOf(1);
    PaneItemButton* add = ButtonOf(f, 1, "add");
    ASSERT_TRUE(add->isVisible());
    EXPECT_EQ(header->accessibleDescription(), QStringLiteral("Kinyitva"));
    header->click();
    EXPECT_FALSE(add->isVisible());
    EXPECT_FALSE(f.form->vbTaskPane.Group(1)->Expanded());
    EXPECT_EQ(header->accessibleDescription(), QStringLiteral("Összecsukva"));
    Release(header, Qt::Key_Space);
    EXPECT_TRUE(add->isVisible());
    EXPECT_EQ(header->accessibleDescription(), QStringLiteral("Kinyitva"));
}

// Catches a control that Tab cannot reach, or the list or the search box before the pane.
TEST(MainWindowAccess, TabWalksThePaneThenTheList) {
    WindowFixture f;
    std::vector<QString> stops;
    QWidget* start = f.window.vbTaskPane()->HeaderOf(1);
    QWidget* at = start;
    do {
        if (at->isVisible() && at->focusPolicy() & Qt::TabFocus && at->window() == &f.window)
            stops.push_back(at->accessibleName().isEmpty()
                                ? static_cast<QAbstractButton*>(at)->text()
                                : at->accessibleName());
        at = at->nextInFocusChain();
    } while (at != start);
    const std::vector<QString> expected = {"Kérdésműveletek",
                                           "Új kérdés",
                                           "Szerkesztés",
                                           "Törlés",
                                           "Kérdéssorműveletek",
                                           "Új kérdéssor",
                                           "Megnyitás",
                                           "Mentés",
                                           "Mentés, mint...",
                                           "Szintek...",
                                           "Ellenőrzés",
                                           "Importálás...",
                                           "Exportálás...",
                                           "Programműveletek",
                                           "Névjegy",
                                           "Kilépés",
                                           "Keresés a kérdések között",
                                           "Kérdések"};
    EXPECT_EQ(stops, expected);
}

// Catches the window opening with the focus in the list instead of on the pane,
// which comes first in the tab order.
TEST(MainWindowAccess, OpensWithTheFocusOnThePane) {
    WindowFixture f;
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    EXPECT_EQ(QApplication::focusWidget(), f.window.vbTaskPane()->HeaderOf(1));
}

// Catches pane items a screen reader would not see as buttons named by their caption,
// or a list whose cells it cannot read.
TEST(MainWindowAccess, ScreenReaderSeesButtonsAndATable) {
    WindowFixture f;
    f.AddRows(2);
    for (int g = 1; g <= 3; ++g) {
        const ExplorerBarGroup& group = *f.form->vbTaskPane.Group(g);
        for (int i = 0; i < group.ItemCount(); ++i) {
            const ExplorerBarItem& item = group.ItemAt(i);
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(f.window.vbTaskPane()->ButtonOf(item));
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->role(), QAccessible::Button) << item.Key().toStdString();
            EXPECT_EQ(face->text(QAccessible::Name), item.Caption());
            EXPECT_EQ(face->text(QAccessible::Description), item.ToolTipText());
        }
    }
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.window.lvQst());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::Table);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Kérdések"));
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 6);
    QAccessibleInterface* cell = table->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Kérdés 1 második sor"));
}

// Catches the main window reaching a screen reader as a plain filler instead of a
// window named by its caption, so moving to it announces nothing useful.
TEST(MainWindowAccess, ScreenReaderSeesTheMainWindowAsAWindow) {
    WindowFixture f;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&f.window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Zorvik Kérdésszerkesztő"));
    EXPECT_EQ(window->childCount(), 3) << "the strip, the pane and the list's area";
}

}  // namespace
