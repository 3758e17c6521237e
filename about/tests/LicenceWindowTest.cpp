// The licence window: its three cases, fresh texts at every opening, missing files, and
// windows closed while the texts are still being read.
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <memory>

#include "about/forms/AboutForms.h"
#include "about/forms/frmFree.h"
#include "about/forms/frmLicense.h"
#include "about/tests/AboutTestSupport.h"

namespace {

struct LicenceCase {
    const char* name;
    bool ownFile;
    bool noCommon;
    bool secondButton;
    const char* firstCaption;
    const char* box0;
    const char* box1;
};
void PrintTo(const LicenceCase& c, std::ostream* os) {
    *os << c.name;
}

class LicenceCases : public AboutFixture, public ::testing::WithParamInterface<LicenceCase> {};

// Catches the wrong text in a box, the wrong buttons, a general text read although the
// caller asked to leave it out, or NoCommonEULA kept without a file of the caller's.
TEST_P(LicenceCases, ShowTheRightTextsAndButtons) {
    const LicenceCase& c = GetParam();
    if (c.ownFile) modMain().LicenseFile = WriteFile(QStringLiteral("own.txt"), "Own terms\n");
    modMain().NoCommonEULA = c.noCommon;
    auto form = std::make_unique<frmLicense>(nullptr, services);
    ASSERT_TRUE(form->Form_Load());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Licencszerződés"));
    EXPECT_TRUE(form->optLicense[0]->isVisibleTo(form.get()));
    EXPECT_EQ(form->optLicense[1]->isVisibleTo(form.get()), c.secondButton);
    EXPECT_EQ(form->optLicense[0]->text(), QString::fromUtf8(c.firstCaption));
    EXPECT_EQ(form->txtLicense[0]->toPlainText(), QString::fromUtf8(c.box0));
    EXPECT_EQ(form->txtLicense[1]->toPlainText(), QString::fromUtf8(c.box1));
    EXPECT_EQ(form->FrontBox(), 0);
    EXPECT_TRUE(form->optLicense[0]->isChecked());
    EXPECT_EQ(modMain().NoCommonEULA, c.ownFile && c.noCommon);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LicenceCases,
    ::testing::Values(
        LicenceCase{"GeneralOnly", false, false, false, "Általános licencszerződés",
                    "General line 1\nGeneral line 2\n", ""},
        LicenceCase{"NoFileClearsNoCommon", false, true, false, "Általános licencszerződés",
                    "General line 1\nGeneral line 2\n", ""},
        LicenceCase{"GeneralAndOwn", true, false, true, "Általános licencszerződés",
                    "General line 1\nGeneral line 2\n", "Own terms\n"},
        LicenceCase{"OwnOnly", true, true, false, "Egyedi licencszerződés", "Own terms\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class LicenceWindow : public AboutFixture {
  protected:
    // A licence window loaded with `own` as the caller's licence text, and shown.
    std::unique_ptr<frmLicense> ShowWithOwnLicence(const QByteArray& own) {
        modMain().LicenseFile = WriteFile(QStringLiteral("own.txt"), own);
        auto form = std::make_unique<frmLicense>(nullptr, services);
        EXPECT_TRUE(form->Form_Load());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
};

// Catches toggle buttons that do not switch the text in front, or both staying pressed.
TEST_F(LicenceWindow, ToggleButtonsSwitchTheBoxes) {
    auto form = ShowWithOwnLicence("Own terms\n");
    QTest::mouseClick(form->optLicense[1], Qt::LeftButton);
    EXPECT_EQ(form->FrontBox(), 1);
    EXPECT_TRUE(form->txtLicense[1]->isVisible());
    EXPECT_FALSE(form->txtLicense[0]->isVisible());
    EXPECT_TRUE(form->txtLicense[1]->hasFocus());
    EXPECT_TRUE(form->optLicense[1]->isChecked());
    EXPECT_FALSE(form->optLicense[0]->isChecked());
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    QTest::mouseClick(form->optLicense[0], Qt::LeftButton);
    form->grab().save(QStringLiteral(SCREENSHOT_DIR "/frmLicense.png"));
    EXPECT_EQ(form->FrontBox(), 0);
}

// Catches the two licence choices announced as independent check boxes: they are one
// group of options, only one of them chosen.
TEST_F(LicenceWindow, ScreenReadersHearOneChoiceOfTwo) {
    auto form = ShowWithOwnLicence("Own terms\n");
    QTest::mouseClick(form->optLicense[1], Qt::LeftButton);
    const char* names[] = {"Általános licencszerződés", "Egyedi licencszerződés"};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* option = QAccessible::queryAccessibleInterface(form->optLicense[i]);
        EXPECT_EQ(option->role(), QAccessible::RadioButton) << i;
        EXPECT_EQ(option->text(QAccessible::Name), QString::fromUtf8(names[i]));
        EXPECT_EQ(bool(option->state().checked), i == 1);
    }
}

// Catches a paragraph kept on one line that runs out of the box, so it can only be read
// by scrolling sideways line after line.
TEST_F(LicenceWindow, LongLinesWrapAtTheBoxsWidth) {
    const QByteArray paragraph = QByteArray("A program szabadon használható. ").repeated(20);
    auto form = ShowWithOwnLicence(paragraph + "\r\n");
    QTest::mouseClick(form->optLicense[1], Qt::LeftButton);
    QPlainTextEdit* box = form->txtLicense[1];
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8(paragraph + "\n"));
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(box->document()->firstBlock().layout()->lineCount(), 3);
}

// Catches a missing or undecodable general licence that breaks the window.
TEST_F(LicenceWindow, MissingGeneralLicenceGivesAnEmptyBox) {
    services.libraryFolder = FolderPath() + QStringLiteral("/nowhere/");
    auto form = std::make_unique<frmLicense>(nullptr, services);
    ASSERT_TRUE(form->Form_Load());
    EXPECT_TRUE(form->txtLicense[0]->toPlainText().isEmpty());
    form->show();
    QTest::mouseClick(form->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

// Catches texts appended to what an earlier opening read (doubled) or kept from it.
TEST_F(LicenceWindow, SecondOpeningReadsTheFilesAfresh) {
    auto about = std::make_unique<frmFree>(nullptr, services);
    about->Form_Load();
    about->show();
    QStringList seen;
    OnNextModal(
        [&](QWidget* w) { seen << static_cast<frmLicense*>(w)->txtLicense[0]->toPlainText(); });
    about->lblLA->setFocus();
    QTest::keyClick(about->lblLA, Qt::Key_Space);
    WriteFile(QStringLiteral("License.txt"), "Changed\n");
    OnNextModal(
        [&](QWidget* w) { seen << static_cast<frmLicense*>(w)->txtLicense[0]->toPlainText(); });
    QTest::keyClick(about->lblLA, Qt::Key_Space);
    EXPECT_EQ(seen, QStringList({QStringLiteral("General line 1\nGeneral line 2\n"),
                                 QStringLiteral("Changed\n")}));
    EXPECT_EQ(OpenLicenseForm(), nullptr);
    EXPECT_TRUE(about->isVisible());
}

// Catches a window opened over the about window (or a crash) after the about window was
// closed and destroyed while the licence was still being read.
TEST_F(LicenceWindow, AboutWindowDestroyedWhileReading) {
    QByteArray big;
    for (int i = 0; i < 2000; ++i) big += "Line of the general licence\r\n";
    WriteFile(QStringLiteral("License.txt"), big);
    QPointer<frmFree> about = new frmFree(nullptr, services);
    about->Form_Load();
    about->show();
    QTimer::singleShot(0, [&] { delete about.data(); });
    ShowLicenseForm(about, services);
    EXPECT_TRUE(about.isNull());
    EXPECT_EQ(OpenLicenseForm(), nullptr);
}

// Catches reading that goes on into a licence window destroyed under it.
TEST_F(LicenceWindow, LicenceWindowDestroyedWhileReading) {
    QByteArray big;
    for (int i = 0; i < 2000; ++i) big += "Line\n";
    WriteFile(QStringLiteral("License.txt"), big);
    QPointer<frmLicense> form = new frmLicense(nullptr, services);
    QTimer::singleShot(0, [&] { delete form.data(); });
    EXPECT_FALSE(form->Form_Load());
    EXPECT_TRUE(form.isNull());
}

// Catches the about window's OK, pressed while the licence is read, leaving a licence
// window over a closed about window.
TEST_F(LicenceWindow, AboutWindowClosedWhileReading) {
    QByteArray big;
    for (int i = 0; i < 2000; ++i) big += "Line\n";
    WriteFile(QStringLiteral("License.txt"), big);
    auto about = std::make_unique<frmFree>(nullptr, services);
    about->Form_Load();
    about->show();
    QTimer::singleShot(0, [&] { about->cmdOK->click(); });
    ShowLicenseForm(about.get(), services);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(OpenLicenseForm(), nullptr);
}

}  // namespace
