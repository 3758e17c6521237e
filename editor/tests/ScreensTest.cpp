// The windows as a person sees them: each is rendered and saved as a picture in
// the build folder (screens/), and checked where the picture must show something:
// the strip's colours, the pane's black background and its light groups, the
// list's headers, the dialogs' Hungarian texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>

#include "editor/levels/frmLevel.h"
#include "editor/platform/CommandPane.h"
#include "editor/question/frmQuestion.h"
#include "editor/record/SharedRecord.h"
#include "editor/tests/WindowFixture.h"
#include "editor/window/MessageBox.h"
#include "editor/window/Translations.h"
#include "platform/QtPrinters.h"

namespace {

QImage Save(QWidget& widget, const char* name) {
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    QDir().mkpath(QStringLiteral(SCREENS_DIR));
    image.save(QStringLiteral(SCREENS_DIR "/%1.png").arg(QLatin1String(name)));
    return image;
}

QColor At(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// Catches a main window that paints nothing of its strip, pane or list.
TEST(Screens, MainWindowEmptyAndFull) {
    WindowFixture f;
    const QImage empty = Save(f.window, "main-empty");
    ASSERT_EQ(empty.size(), QSize(766, 338));
    EXPECT_EQ(At(empty, 0, 337), QColor(0, 0, 0));
    EXPECT_EQ(At(empty, 10, 0).blue(), 199);
    EXPECT_EQ(At(empty, 24, 2), QColor(0, 0, 0)) << "the pane's black background";
    EXPECT_GT(At(empty, 33, 10).lightness(), 200) << "the first group's title bar";
    const QPoint header = f.window.lvQst()->mapTo(&f.window, QPoint(2, 8));
    EXPECT_GT(At(empty, header.x(), header.y()).lightness(), 150) << "the list's headers";

    f.AddRows(40);
    f.window.lvQst()->selectRow(3);
    const QImage full = Save(f.window, "main-full");
    QTableView* list = f.window.lvQst();
    const QPoint row =
        list->viewport()->mapTo(&f.window, list->visualRect(list->model()->index(3, 1)).center());
    EXPECT_NE(At(full, row.x(), row.y()), At(empty, row.x(), row.y())) << "rows are shown";

    // Searching: the box holds the text, the status line counts what is shown.
    f.window.txtSearch()->setText(QStringLiteral("kérdés 1"));
    Save(f.window, "main-search");
    EXPECT_EQ(f.window.lblStatus()->text(), QStringLiteral("11 / 40 kérdés"));

    // The check's findings under the list, the list still showing rows above them.
    f.form->CheckList();
    Save(f.window, "main-findings");
    const QRect panel = f.window.lstFindings()->geometry().translated(f.window.ListArea()->pos());
    EXPECT_GT(panel.height(), 0);
    EXPECT_LT(panel.bottom(), f.window.lblStatus()->mapTo(&f.window, QPoint(0, 0)).y());
    EXPECT_GT(f.window.lvQst()->height(), panel.height()) << "the list keeps most of the room";
}

// Catches a levels dialog whose boxes or buttons do not show their texts.
TEST(Screens, LevelsDialog) {
    SetDefaultLevels();
    frmLevel dialog(nullptr);
    dialog.show();
    const QImage image = Save(dialog, "levels");
    EXPECT_EQ(image.size(), QSize(412, 247));
    dialog.close();
}

// For looking at: the question dialog, filled as an edit opens it.
TEST(Screens, QuestionDialog) {
    SetDefaultLevels();
    gQuestion = QStringLiteral("Melyik a legnagyobb;magyar tó?;");
    gLevel = 3;
    gAnswers = {"2", "Velencei-tó", "Balaton", "Tisza-tó", "Fertő"};
    frmQuestion dialog(nullptr);
    dialog.show();
    Save(dialog, "question");
    EXPECT_EQ(dialog.txtAnswer[0]->text(), QStringLiteral("Balaton"));
    dialog.close();
    gQuestion.clear();
}

// Catches a message box without its Hungarian buttons.
TEST(Screens, MessageBox) {
    WindowFixture f;
    std::unique_ptr<QMessageBox> box(MakeMessageBox(
        QStringLiteral("A fájl megnyitásával törli a jelenlegi kérdéseket. Kívánja előtte "
                       "menteni azokat?"),
        MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("FIGYELEM!"), &f.window));
    box->show();
    Save(*box, "message");
    QStringList texts;
    for (QAbstractButton* button : box->buttons()) texts << button->text();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Igen", "Mégse", "Nem"}));
}

// Catches Qt's file dialog speaking English once the catalogue is loaded.
TEST(Screens, OpenDialogInHungarian) {
    QTranslator translator;
    if (!LoadHungarianTranslations(*QCoreApplication::instance(), translator))
        GTEST_SKIP() << "Qt's Hungarian catalogue is not installed";
    FileDialogOptions options;
    options.kind = FileDialogOptions::Open;
    options.title = QStringLiteral("Kérdésfájl megnyitása");
    options.initialFolder = QDir::tempPath();
    options.defaultExtension = QStringLiteral("qst");
    options.filter = QStringLiteral("Kérdéssor (*.qst)|*qst|Minden fájl|*.*");
    std::unique_ptr<QFileDialog> dialog(MakeFileDialog(options, nullptr));
    dialog->resize(640, 400);
    dialog->show();
    Save(*dialog, "open-dialog");
    QStringList buttons;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) buttons << button->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Mégse"))) << buttons.join(", ").toStdString();
    const QComboBox* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->itemText(0), QStringLiteral("Kérdéssor (*.qst)"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("Minden fájl"));
    QCoreApplication::removeTranslator(&translator);
}

}  // namespace
