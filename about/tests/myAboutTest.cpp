// The class in a Qt program: showing windows modally and modelessly through the default
// instances, the owner window, and registration through the comreg tool.
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "about/com/LibraryInfo.h"
#include "about/forms/AboutForms.h"
#include "about/forms/frmFree.h"
#include "about/forms/frmFull.h"
#include "about/forms/frmLicense.h"
#include "about/tests/AboutTestSupport.h"
#include "platform/component/qt/ComQt.h"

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

// Runs `action` once the application's modal window is one `matches` accepts.
void WhenModal(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> action) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, matches, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !matches(modal)) return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

template <typename Window>
bool Is(QWidget* w) {
    return qobject_cast<Window*>(w) != nullptr;
}

// Catches a crash, or windows left behind, when the caller destroys the owner while the
// modal about window and the licence window over it are open.
TEST_F(MyAbout, OwnerDestroyedUnderModalWindows) {
    QPointer<QWidget> owner = new QWidget;
    owner->resize(400, 300);
    owner->show();
    comqt::ComPtr<ComWindow> window = comqt::MakeComWindow(owner);
    ASSERT_EQ(about->vtbl->putref_ownerForm(about.get(), window.get()), COM_S_OK);
    bool licenceOpened = false;
    WhenModal(Is<frmFree>,
              [](QWidget* w) { QTest::keyClick(static_cast<frmFree*>(w)->lblLA, Qt::Key_Space); });
    WhenModal(Is<frmLicense>, [&](QWidget*) {
        licenceOpened = true;
        delete owner.data();
    });
    ComBool modal = COM_TRUE;
    EXPECT_EQ(Show(esFreeware, QStringLiteral("Tulajdonos"), &modal), COM_S_OK);
    EXPECT_TRUE(licenceOpened);
    EXPECT_TRUE(owner.isNull());
    EXPECT_EQ(OpenAboutForm(esFreeware), nullptr);
    EXPECT_EQ(OpenLicenseForm(), nullptr);
    EXPECT_EQ(comqt::WidgetOf(window.get()), nullptr);
}

// Catches an object that reaches into itself after its last reference was released
// while its modal window was open.
TEST_F(MyAbout, ReleasedWhileItsModalWindowIsOpen) {
    bool released = false;
    WhenModal(Is<frmFull>, [&](QWidget* w) {
        about.Reset();
        released = true;
        static_cast<QDialog*>(w)->accept();
    });
    _myAbout* raw = about.get();
    esLicenseType type = esFull;
    comqt::OwnedComString title(QStringLiteral("Elengedve")), empty;
    int16_t number = 1;
    ComPicture* icon = nullptr;
    EXPECT_EQ(raw->vtbl->ShowAbout(raw, &type, title.Ptr(), &number, &number, &number, empty.Ptr(),
                                   empty.Ptr(), &icon, empty.Ptr(), nullptr, nullptr),
              COM_S_OK);
    EXPECT_TRUE(released);
    EXPECT_EQ(DllCanUnloadNow(), COM_S_OK);
}

// Catches a show from inside an open modal window that opens a second copy of it, or a
// nested window of the other layout that does not return when closed.
TEST_F(MyAbout, ShowsFromInsideAModalWindow) {
    ComStatus sameModal = COM_S_OK, sameModeless = COM_E_FAIL, otherModal = COM_E_FAIL;
    AboutForm* first = nullptr;
    WhenModal(Is<frmFree>, [&](QWidget* w) {
        first = static_cast<AboutForm*>(w);
        ComBool modal = COM_TRUE, modeless = COM_FALSE;
        sameModal = Show(esFreeware, QStringLiteral("Második"), &modal);
        sameModeless = Show(esFreeware, QStringLiteral("Harmadik"), &modeless);
        WhenModal(Is<frmFull>, [](QWidget* full) { static_cast<QDialog*>(full)->accept(); });
        otherModal = Show(esFull, QStringLiteral("Teljes"), &modal);
        static_cast<QDialog*>(w)->accept();
    });
    ComBool modal = COM_TRUE;
    EXPECT_EQ(Show(esFreeware, QStringLiteral("Első"), &modal), COM_S_OK);
    EXPECT_EQ(sameModal, COM_E_EXCEPTION);
    EXPECT_EQ(sameModeless, COM_S_OK);
    EXPECT_EQ(otherModal, COM_S_OK);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(OpenAboutForm(esFreeware), nullptr);
    EXPECT_EQ(OpenAboutForm(esFull), nullptr);
    EXPECT_EQ(modMain().AppTitle, QStringLiteral("Teljes"));
}

// Catches shared state seen across threads, a window attempted (or a crash) on a thread
// without widgets, or live objects miscounted when threads create and release at once.
TEST_F(MyAbout, EachThreadHasItsOwnState) {
    constexpr int kThreads = 4;
    std::vector<std::thread> workers;
    std::vector<int> problems(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &problems] {
            int& bad = problems[t];
            const QString mine = QStringLiteral("Szál %1").arg(t);
            for (int round = 0; round < 50; ++round) {
                comqt::ComPtr<ComClassFactory> factory;
                comqt::ComPtr<_myAbout> object;
                if (DllGetClassObject(&CLSID_myAbout, &IID_ComClassFactory, factory.Receive()) !=
                        COM_S_OK ||
                    factory->vtbl->CreateInstance(factory.get(), nullptr, &IID__myAbout,
                                                  object.Receive()) != COM_S_OK) {
                    ++bad;
                    continue;
                }
                object->vtbl->put_NoCommonEULA(object.get(), t % 2 ? COM_TRUE : COM_FALSE);
                comqt::OwnedComString title(mine), empty;
                int16_t number = static_cast<int16_t>(t);
                ComPicture* icon = nullptr;
                for (esLicenseType type : {0, int(esFreeware)}) {
                    const ComStatus status = object->vtbl->ShowAbout(
                        object.get(), &type, title.Ptr(), &number, &number, &number, empty.Ptr(),
                        empty.Ptr(), &icon, empty.Ptr(), nullptr, nullptr);
                    bad += status != (type == 0 ? COM_S_OK : COM_E_EXCEPTION);
                }
                bad += comqt::TakeErrorMessage(COM_E_EXCEPTION).contains(QStringLiteral("szál"))
                           ? 0
                           : 1;
                ComBool value = 0;
                object->vtbl->get_NoCommonEULA(object.get(), &value);
                bad += value != (t % 2 ? COM_TRUE : COM_FALSE);
                bad += modMain().AppTitle != mine || modMain().AppMajor != t;
                comqt::OwnedComString name;
                bad += object->vtbl->get_WinVersion(object.get(), name.Receive()) != COM_S_OK ||
                       name.ToQString().isEmpty();
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(problems, std::vector<int>(kThreads, 0));
    EXPECT_EQ(modMain().AppTitle, QStringLiteral("Quizwright"));
    EXPECT_FALSE(modMain().NoCommonEULA);
    EXPECT_EQ(OpenAboutForm(esFreeware), nullptr);
    EXPECT_EQ(DllCanUnloadNow(), COM_S_FALSE);  // the fixture's own object
    about.Reset();
    EXPECT_EQ(DllCanUnloadNow(), COM_S_OK);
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
