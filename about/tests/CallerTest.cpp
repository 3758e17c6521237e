// A Qt program that uses the built About.so as the editor will: created through the
// runtime with the library beside the program as fallback, owned by the program's
// window, shown modally and modelessly on the program's own QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "About.h"
#include "platform/QtPrinters.h"
#include "platform/component/qt/ComQt.h"

namespace {

class Caller : public ::testing::Test {
  protected:
    void SetUp() override {
        // An empty registry: the class comes from the fallback library.
        ASSERT_TRUE(data_.isValid());
        qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", data_.path().toLocal8Bit());
    }
    comqt::ComPtr<_myAbout> Create() {
        comqt::ComPtr<_myAbout> about;
        const ComStatus status = comqt::CreateInstance(CLSID_myAbout, IID__myAbout,
                                                       QStringLiteral(ABOUT_LIBRARY_PATH), &about);
        EXPECT_EQ(status, COM_S_OK) << comqt::TakeErrorMessage(status).toStdString();
        return about;
    }
    static QWidget* AboutWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Névjegy")) return w;
        return nullptr;
    }
    static ComStatus Show(_myAbout* about, esLicenseType type, ComBool* modal, ComPicture* icon) {
        comqt::OwnedComString title(QStringLiteral("Quizwright")), path(QStringLiteral("/opt")),
            exe(QStringLiteral("quizwright")), text(QStringLiteral("Kérdésszerkesztő."));
        int16_t major = 1, minor = 0, revision = 3;
        return about->vtbl->ShowAbout(about, &type, title.Ptr(), &major, &minor, &revision,
                                      path.Ptr(), exe.Ptr(), &icon, text.Ptr(), modal, nullptr);
    }

  private:
    QTemporaryDir data_;
};

// Catches a library that cannot use the caller's application object, or an owned modal
// window that does not return once closed.
TEST_F(Caller, EditorsAboutCommand) {
    auto about = Create();
    ASSERT_TRUE(about);
    QWidget main;
    main.setWindowTitle(QStringLiteral("Quizwright"));
    main.resize(640, 480);
    main.show();
    auto owner = comqt::MakeComWindow(&main);
    ASSERT_EQ(about->vtbl->putref_ownerForm(about.get(), owner.get()), COM_S_OK);
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(0, 160, 0));
    auto picture = comqt::MakeComPicture(icon);

    QWidget* shown = nullptr;
    QTimer::singleShot(50, [&] {
        shown = AboutWindow();
        if (shown) static_cast<QDialog*>(shown)->accept();
    });
    ComBool modal = COM_TRUE;
    ASSERT_EQ(Show(about.get(), esFreeware, &modal, picture.get()), COM_S_OK);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(AboutWindow(), nullptr);  // closed and gone
}

// Catches a modeless window that is not left open, or one that does not show the
// program's title.
TEST_F(Caller, ModelessWindowStaysOpen) {
    auto about = Create();
    ASSERT_TRUE(about);
    ComBool modeless = COM_FALSE;
    ASSERT_EQ(Show(about.get(), esFull, &modeless, nullptr), COM_S_OK);
    QWidget* window = AboutWindow();
    ASSERT_NE(window, nullptr);
    bool titled = false;
    for (QLabel* label : window->findChildren<QLabel*>())
        titled = titled || label->text() == QStringLiteral("Quizwright");
    EXPECT_TRUE(titled);
    delete window;
}

// Catches a missing fallback library reported without a readable reason.
TEST_F(Caller, MissingLibraryGivesAMessage) {
    comqt::ComPtr<_myAbout> about;
    const ComStatus status = comqt::CreateInstance(CLSID_myAbout, IID__myAbout,
                                                   QStringLiteral("/nonexistent/About.so"), &about);
    EXPECT_EQ(status, COM_E_MODNOTFOUND);
    EXPECT_TRUE(comqt::TakeErrorMessage(status).contains(QStringLiteral("/nonexistent/About.so")));
}

}  // namespace
