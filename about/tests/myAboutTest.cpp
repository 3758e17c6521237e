// The class in a Qt program: showing windows modally and modelessly through the default
// instances, the owner window, and registration through the comreg tool.
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "AboutForms.h"
#include "AboutTestSupport.h"
#include "ComQt.h"
#include "LibraryInfo.h"
#include "frmFree.h"

namespace {

class MyAbout : public AboutFixture {
  protected:
    void SetUp() override {
        AboutFixture::SetUp();
        comqt::ComPtr<ComClassFactory> factory;
        ASSERT_EQ(DllGetClassObject(&CLSID_myAbout, &IID_ComClassFactory, factory.Receive()),
                  COM_S_OK);
        ASSERT_EQ(
            factory->vtbl->CreateInstance(factory.get(), nullptr, &IID__myAbout, about.Receive()),
            COM_S_OK);
        ComClearErrorInfo();
    }
    void TearDown() override {
        for (esLicenseType type : {esFreeware, esFull}) delete OpenAboutForm(type);
        about.Reset();
        AboutFixture::TearDown();
    }
    ComStatus Show(esLicenseType type, const QString& title, ComBool* modal) {
        comqt::OwnedComString t(title), path(QStringLiteral("/opt/zorvik")),
            exe(QStringLiteral("quizwright")), description(QStringLiteral("Leírás."));
        int16_t major = 2, minor = 1, revision = 7;
        ComPicture* icon = nullptr;
        return about->vtbl->ShowAbout(about.get(), &type, t.Ptr(), &major, &minor, &revision,
                                      path.Ptr(), exe.Ptr(), &icon, description.Ptr(), modal,
                                      nullptr);
    }

    comqt::ComPtr<_myAbout> about;
};

ComBool gModeless = COM_FALSE;

// Catches a second modeless show that opens another window or refreshes the first one's
// texts, and a modal show of an open window that does not fail with a reason.
TEST_F(MyAbout, OpenWindowIsBroughtForwardNotReloaded) {
    ASSERT_EQ(Show(esFreeware, QStringLiteral("Első"), &gModeless), COM_S_OK);
    AboutForm* first = OpenAboutForm(esFreeware);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->lblTitle->text(), QStringLiteral("Első"));
    ASSERT_EQ(Show(esFreeware, QStringLiteral("Második"), &gModeless), COM_S_OK);
    EXPECT_EQ(OpenAboutForm(esFreeware), first);
    EXPECT_EQ(first->lblTitle->text(), QStringLiteral("Első"));
    EXPECT_EQ(modMain().AppTitle, QStringLiteral("Második"));

    ComBool modal = COM_TRUE;
    EXPECT_EQ(Show(esFreeware, QStringLiteral("Harmadik"), &modal), COM_E_EXCEPTION);
    EXPECT_FALSE(
        comqt::TakeErrorMessage(COM_E_EXCEPTION).startsWith(QStringLiteral("A komponens")));
    EXPECT_EQ(modMain().AppTitle, QStringLiteral("Harmadik"));  // the copied values stay
    // The other layout is a window of its own.
    ASSERT_EQ(Show(esFull, QStringLiteral("Teljes"), &gModeless), COM_S_OK);
    EXPECT_NE(OpenAboutForm(esFull), nullptr);
}

// Catches a modal show that returns before the window is closed, or a window that
// survives its closing (the next show would not load afresh).
TEST_F(MyAbout, ModalShowReturnsAfterTheWindowCloses) {
    bool wasOpen = false;
    OnNextModal([&](QWidget* w) {
        wasOpen = qobject_cast<frmFree*>(w) != nullptr && OpenAboutForm(esFreeware) == w;
    });
    EXPECT_EQ(Show(esFreeware, QStringLiteral("Modális"), nullptr), COM_S_OK);  // fModal left out
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(OpenAboutForm(esFreeware), nullptr);
}

// Catches an owner that is not used, or one whose destruction leaves a dangling pointer.
TEST_F(MyAbout, OwnerWindowIsHeldSafely) {
    auto owner = std::make_unique<QWidget>();
    owner->resize(400, 300);
    owner->show();
    comqt::ComPtr<ComWindow> window = comqt::MakeComWindow(owner.get());
    ASSERT_EQ(about->vtbl->putref_ownerForm(about.get(), window.get()), COM_S_OK);
    ASSERT_EQ(Show(esFull, QStringLiteral("Tulajdonos"), &gModeless), COM_S_OK);
    QPointer<AboutForm> form = OpenAboutForm(esFull);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->parentWidget(), owner.get());
    owner.reset();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(OpenAboutForm(esFull), nullptr);
    ASSERT_EQ(Show(esFull, QStringLiteral("Tulajdonos nélkül"), &gModeless), COM_S_OK);
    ASSERT_NE(OpenAboutForm(esFull), nullptr);
    EXPECT_EQ(OpenAboutForm(esFull)->parentWidget(), nullptr);
}

// Catches FilePath taken from the working folder instead of the code's own file.
TEST_F(MyAbout, FilePathIsTheLibrarysFolder) {
    comqt::OwnedComString path;
    ASSERT_EQ(about->vtbl->get_FilePath(about.get(), path.Receive()), COM_S_OK);
    EXPECT_EQ(path.ToQString(), LibraryFolder());
    EXPECT_TRUE(path.ToQString().endsWith(QLatin1Char('/')));
}

// Catches a registration tool that does not reach the library's own registration, or
// leaves its entries behind on unregistering.
TEST(Comreg, RegistersAndUnregistersTheBuiltLibrary) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zorvik/components.reg"));
    const QString library = QFileInfo(QStringLiteral(ABOUT_LIBRARY_PATH)).absoluteFilePath();
    auto run = [&](const QStringList& arguments) {
        QProcess tool;
        tool.start(QStringLiteral(COMREG_PATH), arguments);
        EXPECT_TRUE(tool.waitForFinished(20000));
        return tool.exitCode();
    };
    EXPECT_EQ(run({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("register"), library}),
              0);
    QFile reg(file);
    ASSERT_TRUE(reg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(reg.readAll());
    reg.close();
    EXPECT_TRUE(text.contains(QStringLiteral("Library = ") + library)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("HelpString = Zorvik Névjegy Panel (Shared File)")));
    EXPECT_EQ(
        run({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("unregister"), library}), 0);
    ASSERT_TRUE(reg.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(reg.readAll()).contains(QStringLiteral("35A5565A")));
}

}  // namespace
