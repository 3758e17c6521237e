// The real about class through the component runtime, as the editor creates it:
// from the library beside the program, and what the editor is told when that
// library is missing or broken.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "editor/window/AboutLibrary.h"
#include "platform/QtPrinters.h"

namespace {

// Keeps the user's and the system's component registries out of the test.
class AboutLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_DATA_DIRS")};
        qputenv("XDG_DATA_HOME", registry_.filePath("home").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", registry_.filePath("system").toLocal8Bit());
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", saved_.first);
        qputenv("XDG_DATA_DIRS", saved_.second);
    }
    QTemporaryDir registry_;
    std::pair<QByteArray, QByteArray> saved_;
};

// Catches a missing or broken library crashing the editor or failing without a reason.
TEST_F(AboutLibrary, MissingOrBrokenLibraryGivesAReason) {
    QTemporaryDir empty;
    QTemporaryDir broken;
    QFile fake(broken.filePath("About.so"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("this is not a library");
    fake.close();
    for (const QString& folder : {empty.path(), broken.path()}) {
        QString error;
        const std::unique_ptr<AboutComponent> about = CreateAboutComponent(folder, &error);
        EXPECT_EQ(about, nullptr) << folder.toStdString();
        EXPECT_FALSE(error.isEmpty()) << folder.toStdString();
    }
}

// Catches the class not created from the library beside the program, the owner not
// handed over, or the arguments not reaching it.
TEST_F(AboutLibrary, ClassBesideTheProgramShowsItsWindowOwnedByTheEditor) {
    QString error;
    const std::unique_ptr<AboutComponent> about =
        CreateAboutComponent(QUIZWRIGHT_READY_DIR, &error);
    ASSERT_NE(about, nullptr) << error.toStdString();
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("owner"));
    owner.show();
    about->SetOwnerForm(&owner);

    AboutArguments arguments;
    arguments.AppTitle = QStringLiteral("Zorvik Kérdésszerkesztő");
    arguments.AppMajor = 2;
    arguments.AppRevision = 30;
    arguments.AppPath = QUIZWRIGHT_READY_DIR;
    arguments.AppEXEName = QStringLiteral("quizwright");
    arguments.AppDescription = QStringLiteral("Kérdésszerkesztő a Vagyonka! játékhoz");
    arguments.lType = 0;  // no window: the call only stores the arguments
    EXPECT_EQ(about->ShowAbout(arguments), QString());

    const QWidgetList before = QApplication::topLevelWidgets();
    arguments.lType = 1;
    arguments.fModal = false;  // returns at once, so the test can look at the window
    EXPECT_EQ(about->ShowAbout(arguments), QString());
    QApplication::processEvents();
    QWidget* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !before.contains(widget)) shown = widget;
    ASSERT_NE(shown, nullptr) << "no about window";
    EXPECT_EQ(shown->parentWidget(), &owner) << "owned by the editor's window";
    shown->close();
    QApplication::processEvents();
}

}  // namespace
