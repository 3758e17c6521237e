// Message boxes and file dialogs as the real window shows them: Hungarian
// buttons, the first one as the default, what Esc and the close box answer, the
// icons, and the file dialog's options.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "editor/window/MessageBox.h"
#include "platform/QtPrinters.h"

namespace {

struct BoxCase {
    const char* name;
    MsgButtons buttons;
    std::vector<QString> texts;
    // The answer Esc gives; nullopt when Esc and the close box do nothing.
    std::optional<QString> escape;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

std::vector<QString> ButtonTexts(const QMessageBox& box) {
    std::vector<QPushButton*> buttons;
    for (QAbstractButton* b : box.buttons()) buttons.push_back(static_cast<QPushButton*>(b));
    // In the order they stand on the box, left to right.
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    std::vector<QString> texts;
    for (QPushButton* b : buttons) texts.push_back(b->text());
    return texts;
}

// Catches English or missing buttons, a default other than the first, and Esc or the
// close box standing for "Nem" on a box that has no cancel.
TEST_P(MessageBoxes, ButtonsDefaultAndEscape) {
    const BoxCase& c = GetParam();
    std::unique_ptr<QMessageBox> box(MakeMessageBox(QStringLiteral("Szöveg\r\n\r\nmásodik"),
                                                    c.buttons, MsgIcon::Question,
                                                    QStringLiteral("FIGYELEM!"), nullptr));
    box->show();
    QApplication::processEvents();
    EXPECT_EQ(ButtonTexts(*box), c.texts);
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), c.texts.front());
    EXPECT_EQ(box->text(), QStringLiteral("Szöveg\n\nmásodik"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("FIGYELEM!"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box.get(), &esc);
    QApplication::processEvents();
    if (c.escape) {
        EXPECT_FALSE(box->isVisible());
        ASSERT_NE(box->clickedButton(), nullptr);
        EXPECT_EQ(box->clickedButton()->text(), *c.escape);
    } else {
        EXPECT_TRUE(box->isVisible()) << "Esc answered a box without a cancel";
        box->close();
        QApplication::processEvents();
        EXPECT_TRUE(box->isVisible()) << "the close box answered it";
        box->defaultButton()->click();
        EXPECT_FALSE(box->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, MessageBoxes,
    ::testing::Values(BoxCase{"ok", MsgButtons::OK, {"OK"}, QStringLiteral("OK")},
                      BoxCase{"yes_no", MsgButtons::YesNo, {"Igen", "Nem"}, std::nullopt},
                      BoxCase{"yes_no_cancel",
                              MsgButtons::YesNoCancel,
                              {"Igen", "Nem", "Mégse"},
                              QStringLiteral("Mégse")}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a design icon shown as another kind.
TEST(Dialogs, IconsOfTheDesign) {
    const std::pair<MsgIcon, QMessageBox::Icon> cases[] = {
        {MsgIcon::None, QMessageBox::NoIcon},
        {MsgIcon::Critical, QMessageBox::Critical},
        {MsgIcon::Question, QMessageBox::Question},
        {MsgIcon::Exclamation, QMessageBox::Warning},
        {MsgIcon::Information, QMessageBox::Information}};
    for (const auto& [icon, expected] : cases) {
        std::unique_ptr<QMessageBox> box(MakeMessageBox(QStringLiteral("x"), MsgButtons::OK, icon,
                                                        QStringLiteral("t"), nullptr));
        EXPECT_EQ(box->icon(), expected);
    }
}

// Catches the filter's pattern lost ("*qst" without its dot) or "*.*" hiding files
// without an extension.
TEST(Dialogs, FilterTextBecomesQtsNameFilters) {
    EXPECT_EQ(NameFilters(QStringLiteral("Kérdéssor (*.qst)|*qst|Minden fájl|*.*")),
              (QStringList{"Kérdéssor (*.qst) (*qst)", "Minden fájl (*)"}));
    EXPECT_EQ(NameFilters(QStringLiteral("Képek|*.bmp;*.png")), QStringList{"Képek (*.bmp *.png)"});
    EXPECT_EQ(NameFilters(QStringLiteral("odd|")), QStringList{"odd ()"});
    EXPECT_EQ(NameFilters(QString()), QStringList{});
}

// Catches the file dialog's title, folder, filters, extension or mode differing from
// what the command asked for, or a read-only file refused for opening.
TEST(Dialogs, FileDialogTakesTheOptions) {
    for (auto kind : {FileDialogOptions::Open, FileDialogOptions::Save}) {
        FileDialogOptions options;
        options.kind = kind;
        options.title = QStringLiteral("Kérdésfájl megnyitása");
        options.initialFolder = QDir::tempPath();
        options.defaultExtension = QStringLiteral("qst");
        options.filter = QStringLiteral("Kérdéssor (*.qst)|*qst|Minden fájl|*.*");
        std::unique_ptr<QFileDialog> dialog(MakeFileDialog(options, nullptr));
        EXPECT_EQ(dialog->windowTitle(), options.title);
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(QDir::tempPath()).absolutePath());
        EXPECT_EQ(dialog->nameFilters(), NameFilters(options.filter));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("qst"));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
        const bool save = kind == FileDialogOptions::Save;
        EXPECT_EQ(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), save);
    }
}

}  // namespace
