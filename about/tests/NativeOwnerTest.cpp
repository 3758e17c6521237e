// An owner known only by its window system id (a window of another toolkit or program)
// still owns the about window: the window system is told so, and keeps it above.
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <cstring>

#include "about/forms/AboutForms.h"
#include "about/tests/AboutTestSupport.h"
#include "platform/component/qt/ComQt.h"

namespace {

// A window reference that has no widget to give, only an id.
struct IdOnlyWindow : ComWindow {
    // Starts at 1 because that first reference goes to Adopt in WindowById. IdRelease deletes the
    // object when the count drops back to 0.
    std::atomic<uint32_t> refs{1};
    // The window system id of the owner, which IdNativeId reports.
    uint64_t id = 0;
};

// Answers only for the unknown and window interfaces, compared byte for byte. It clears *object
// first so a refused query leaves null, and a granted one adds the reference the caller will later
// release.
ComStatus IdQuery(ComWindow* self, const ComGuid* iid, void** object) {
    if (!object) return COM_E_POINTER;
    *object = nullptr;
    if (!iid || (std::memcmp(iid, &IID_ComUnknown, sizeof *iid) != 0 &&
                 std::memcmp(iid, &IID_ComWindow, sizeof *iid) != 0))
        return COM_E_NOINTERFACE;
    ++static_cast<IdOnlyWindow*>(self)->refs;
    *object = self;
    return COM_S_OK;
}
uint32_t IdAddRef(ComWindow* self) {
    return ++static_cast<IdOnlyWindow*>(self)->refs;
}
// Returns the count after the decrement. Once it reaches 0 the object is gone, so self must not be
// touched again.
uint32_t IdRelease(ComWindow* self) {
    auto* window = static_cast<IdOnlyWindow*>(self);
    const uint32_t left = --window->refs;
    if (left == 0) delete window;
    return left;
}
// This id is the only way the about component can learn who the owner is.
ComStatus IdNativeId(ComWindow* self, uint64_t* id) {
    if (!id) return COM_E_POINTER;
    *id = static_cast<IdOnlyWindow*>(self)->id;
    return COM_S_OK;
}
// Succeeds but gives no widget, so the owner can only be found through IdNativeId.
ComStatus IdWidget(ComWindow*, void** widget) {
    if (!widget) return COM_E_POINTER;
    *widget = nullptr;
    return COM_S_OK;
}
// Aggregate initialisation is positional, so the entries must follow the field order of
// ComWindowVtbl.
const ComWindowVtbl kIdOnlyVtbl = {IdQuery, IdAddRef, IdRelease, IdNativeId, IdWidget};

// Builds a window reference with a count of 1 that the returned pointer takes over.
comqt::ComPtr<ComWindow> WindowById(uint64_t id) {
    auto* window = new IdOnlyWindow;
    window->vtbl = &kIdOnlyVtbl;
    window->id = id;
    return comqt::ComPtr<ComWindow>::Adopt(window);
}

// What the X server holds as the window's owner: "0x..." or empty.
QString TransientForOnTheServer(WId window) {
    // Runs xprop with a 10 s limit and returns empty if it does not finish. Otherwise it keeps the
    // text after the first '#', trimmed, which gives empty when the output has no '#'.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                          QStringLiteral("WM_TRANSIENT_FOR")});
    if (!xprop.waitForFinished(10000)) return {};
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : out.mid(hash + 1).trimmed();
}

class NativeOwner : public AboutFixture, public ::testing::WithParamInterface<bool> {
  protected:
    // Skips the test off X11, because the owner is read back from the X server. It then gets the
    // class factory through the exported entry point and creates the about object through that
    // factory.
    void SetUp() override {
        AboutFixture::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (run through on_xvfb.sh)";
        comqt::ComPtr<ComClassFactory> factory;
        ASSERT_EQ(DllGetClassObject(&CLSID_myAbout, &IID_ComClassFactory, factory.Receive()),
                  COM_S_OK);
        ASSERT_EQ(
            factory->vtbl->CreateInstance(factory.get(), nullptr, &IID__myAbout, about.Receive()),
            COM_S_OK);
    }
    // Deletes any about form still open (the modeless case leaves one) before the about object is
    // released.
    void TearDown() override {
        delete OpenAboutForm(esFreeware);
        about.Reset();
        AboutFixture::TearDown();
    }
    ComStatus Show(ComBool modal) {
        comqt::OwnedComString title(QStringLiteral("Idegen")), path(QStringLiteral("/opt")),
            exe(QStringLiteral("idegen")), text(QStringLiteral("Leírás."));
        // Version 1.0.0 and no icon. The last argument stays null.
        int16_t major = 1, minor = 0, revision = 0;
        esLicenseType type = esFreeware;
        ComPicture* icon = nullptr;
        return about->vtbl->ShowAbout(about.get(), &type, title.Ptr(), &major, &minor, &revision,
                                      path.Ptr(), exe.Ptr(), &icon, text.Ptr(), &modal, nullptr);
    }
    comqt::ComPtr<_myAbout> about;
};

// Catches an owner reference whose native id is ignored because it has no widget: the
// about window would then have no owner and could fall behind the program's window.
TEST_P(NativeOwner, OwnsTheAboutWindowThroughTheWindowSystem) {
    const bool modal = GetParam();
    QWidget program;
    program.setWindowTitle(QStringLiteral("Idegen program"));
    program.resize(400, 300);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program));
    // The program window is exposed before its id is read, so the server already knows the window
    // that will be named as owner.
    const WId id = program.winId();
    ASSERT_EQ(about->vtbl->putref_ownerForm(about.get(), WindowById(id).get()), COM_S_OK);

    QString owner, ownerOnServer;
    // Returns early and leaves the strings empty when no form or native window appears, so the
    // expectations fail instead of dereferencing null.
    const auto look = [&] {
        AboutForm* form = OpenAboutForm(esFreeware);
        if (!form || !form->windowHandle()) return;
        if (!QTest::qWaitForWindowExposed(form)) return;
        if (QWindow* parent = form->windowHandle()->transientParent())
            owner = QString::number(parent->winId(), 16);
        ownerOnServer = TransientForOnTheServer(form->winId());
    };
    // A modal Show runs its own loop and only returns once the form closes. The zero timer fires
    // inside that loop, inspects the form and rejects it so Show can return.
    if (modal) {
        QTimer::singleShot(0, [&] {
            look();
            if (AboutForm* form = OpenAboutForm(esFreeware)) form->reject();
        });
        ASSERT_EQ(Show(COM_TRUE), COM_S_OK);
    } else {
        // A modeless Show returns with the form still open, so it can be inspected afterwards.
        // TearDown deletes it.
        ASSERT_EQ(Show(COM_FALSE), COM_S_OK);
        look();
    }
    const QString expected = QString::number(id, 16);
    EXPECT_EQ(owner, expected);
    EXPECT_EQ(ownerOnServer, QStringLiteral("0x") + expected);
}

INSTANTIATE_TEST_SUITE_P(Shows, NativeOwner, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Modal" : "Modeless"; });

}  // namespace
