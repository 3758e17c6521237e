// A caller that loads About.so by hand and unloads it the moment DllCanUnloadNow says
// "yes", as a component host that frees unused libraries does. It lets go of the object,
// its owner and its icon while a modeless about window is still open; the library must
// say "no" until that window is gone, and nothing of it may be left to run afterwards.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include "About.h"
#include "platform/QtPrinters.h"
#include "platform/component/qt/ComQt.h"

namespace {

// Whether `address` lies in the library loaded from `path`.
bool InLibrary(const void* address, const QString& path) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return false;
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath() ==
           QFileInfo(path).canonicalFilePath();
}

// The library's windows still alive, found by where their class lives.
int LibraryWidgets(const QString& path) {
    int count = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (InLibrary(w->metaObject(), path)) ++count;
    return count;
}

ComStatus Show(_myAbout* about, ComPicture* icon, esLicenseType type) {
    comqt::OwnedComString title(QStringLiteral("Gazda")), path(QStringLiteral("/opt")),
        exe(QStringLiteral("gazda")), text(QStringLiteral("Leírás."));
    int16_t major = 1, minor = 0, revision = 0;
    ComBool modal = COM_FALSE;
    return about->vtbl->ShowAbout(about, &type, title.Ptr(), &major, &minor, &revision, path.Ptr(),
                                  exe.Ptr(), &icon, text.Ptr(), &modal, nullptr);
}

comqt::ComPtr<_myAbout> Create(ComGetClassObjectFunction getClassObject) {
    comqt::ComPtr<ComClassFactory> factory;
    comqt::ComPtr<_myAbout> about;
    EXPECT_EQ(getClassObject(&CLSID_myAbout, &IID_ComClassFactory, factory.Receive()), COM_S_OK);
    if (!factory) return about;
    EXPECT_EQ(factory->vtbl->CreateInstance(factory.get(), nullptr, &IID__myAbout, about.Receive()),
              COM_S_OK);
    return about;
}

// Catches a "yes" while a modeless window (or the caller's icon) is still in the
// library's hands, and anything of the library left to run once it has said "yes".
TEST(UnloadingCaller, UnloadsOnlyWhenNothingOfTheLibraryIsLeft) {
    const QString path = QStringLiteral(ABOUT_LIBRARY_PATH);
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto getClassObject =
        reinterpret_cast<ComGetClassObjectFunction>(dlsym(library, "DllGetClassObject"));
    auto canUnloadNow =
        reinterpret_cast<ComCanUnloadNowFunction>(dlsym(library, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject && canUnloadNow);
    ASSERT_EQ(canUnloadNow(), COM_S_OK);

    QWidget program;
    program.setWindowTitle(QStringLiteral("Gazda"));
    program.show();
    {
        auto about = Create(getClassObject);
        ASSERT_TRUE(about);
        auto owner = comqt::MakeComWindow(&program);
        ASSERT_EQ(about->vtbl->putref_ownerForm(about.get(), owner.get()), COM_S_OK);
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        auto icon = comqt::MakeComPicture(image);
        ASSERT_EQ(Show(about.get(), icon.get(), esFreeware), COM_S_OK);
    }  // the caller keeps nothing: object, owner and icon released
    ASSERT_GT(LibraryWidgets(path), 0) << "the modeless window should still be open";
    EXPECT_EQ(canUnloadNow(), COM_S_FALSE) << "a window and the icon are still in use";

    // Another object lets go of the icon; the open window alone keeps the library.
    ASSERT_EQ(Show(Create(getClassObject).get(), nullptr, esLicenseType(0)), COM_S_OK);
    EXPECT_EQ(canUnloadNow(), COM_S_FALSE) << "the window is still open";

    // The user closes the window; the host polls as it would from its message loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && InLibrary(w->metaObject(), path)) static_cast<QDialog*>(w)->reject();
    QElapsedTimer clock;
    clock.start();
    while (canUnloadNow() != COM_S_OK && clock.elapsed() < 10000) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(canUnloadNow(), COM_S_OK);
    EXPECT_EQ(LibraryWidgets(path), 0) << "said yes with a window of its own alive";
    ASSERT_EQ(dlclose(library), 0);

    // The host goes on: new windows, their accessibility, events. Were anything of the
    // library left (a window, a timer, a factory) this would run unloaded code.
    QWidget later;
    QLabel label(QStringLiteral("Tovább"), &later);
    later.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Tovább"));
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

}  // namespace
