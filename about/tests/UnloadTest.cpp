// What keeps the library loaded: DllCanUnloadNow answers "no" while each kind of use is
// alive, and "yes" again once that use is gone.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "about/forms/AboutForms.h"
#include "about/forms/frmLicense.h"
#include "about/services/PropertiesWindow.h"
#include "about/services/modProperties.h"
#include "about/tests/AboutTestSupport.h"
#include "platform/component/qt/ComQt.h"

namespace {

// Takes the factory through the exported entry point, as a host would. A failed call is recorded
// by EXPECT_EQ but does not stop the caller.
comqt::ComPtr<ComClassFactory> Factory() {
    comqt::ComPtr<ComClassFactory> factory;
    EXPECT_EQ(DllGetClassObject(&CLSID_myAbout, &IID_ComClassFactory, factory.Receive()), COM_S_OK);
    return factory;
}

// Creates one object through a factory that is local to this function, so the returned object is
// meant to be the only thing that keeps the library in use.
comqt::ComPtr<_myAbout> NewObject() {
    comqt::ComPtr<_myAbout> about;
    auto factory = Factory();
    EXPECT_EQ(factory->vtbl->CreateInstance(factory.get(), nullptr, &IID__myAbout, about.Receive()),
              COM_S_OK);
    return about;
}

// Calls ShowAbout with fixed texts and version 1.0.0. Every argument goes by address, the icon
// pointer and the modal flag included, and the last argument is null.
ComStatus Show(_myAbout* about, esLicenseType type, ComBool modal, ComPicture* icon) {
    comqt::OwnedComString title(QStringLiteral("Quizwright")), path(QStringLiteral("/opt")),
        exe(QStringLiteral("quizwright")), text(QStringLiteral("Leírás."));
    int16_t major = 1, minor = 0, revision = 0;
    return about->vtbl->ShowAbout(about, &type, title.Ptr(), &major, &minor, &revision, path.Ptr(),
                                  exe.Ptr(), &icon, text.Ptr(), &modal, nullptr);
}

// Lets a window closed a moment ago reach its deferred deletion.
void SettleWindows() {
    // A deletion handled in one round can post further events or deletions, so several rounds let
    // a window that was just closed be fully gone before DllCanUnloadNow is asked.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The fixture's fakes, handed to the cases of the table.
class Unload : public AboutFixture {
  public:
    // These accessors hand the fixture's fakes to the table's lambdas, which are not members of
    // the fixture.
    AboutServices& Services() { return services; }
    FakeFileManager& FileManager() { return fileManager; }
    QString File(const QString& name) { return WriteFile(name, "x"); }
};

// One kind of use: `take` starts it and returns with it alive (checked inside, where a
// window is modal), `end` ends it.
struct UseCase {
    const char* name;
    // Runs one use from its start to its end. It must call whileAlive while the use is still
    // alive; otherwise the test fails on the checked flag.
    std::function<void(Unload&, const std::function<void()>& whileAlive)> use;
};
void PrintTo(const UseCase& c, std::ostream* os) {
    *os << c.name;
}

class LibraryUse : public Unload, public ::testing::WithParamInterface<UseCase> {};

// Catches a "yes" while something of the library is still in use, which would let a
// host unload code that runs later, or a "no" that stays once the use has ended.
TEST_P(LibraryUse, KeepsTheLibraryLoadedUntilItEnds) {
    // This precondition catches anything left over from an earlier test that still holds the
    // library.
    ASSERT_EQ(DllCanUnloadNow(), COM_S_OK);
    bool checked = false;
    // The "no" is checked inside the use rather than after it, because a modal window can only be
    // inspected while its loop is running.
    GetParam().use(*this, [&] {
        EXPECT_EQ(DllCanUnloadNow(), COM_S_FALSE);
        checked = true;
    });
    // Windows closed at the end of a use are deleted later, so the "yes" is asked for only after
    // they have settled.
    SettleWindows();
    EXPECT_TRUE(checked);
    EXPECT_EQ(DllCanUnloadNow(), COM_S_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, LibraryUse,
    ::testing::Values(UseCase{"Object",
                              [](Unload&, const std::function<void()>& alive) {
                                  auto about = NewObject();
                                  alive();
                              }},
                      UseCase{"FactoryReference",
                              [](Unload&, const std::function<void()>& alive) {
                                  auto factory = Factory();
                                  alive();
                              }},
                      UseCase{"Lock",
                              [](Unload&, const std::function<void()>& alive) {
                                  auto factory = Factory();
                                  // The lock is taken and the factory released before alive(), so
                                  // only the lock holds the library at that point. Unlocking needs
                                  // a fresh factory because the first one is gone.
                                  factory->vtbl->LockServer(factory.get(), 1);
                                  factory.Reset();
                                  alive();
                                  factory = Factory();
                                  factory->vtbl->LockServer(factory.get(), 0);
                              }},
                      UseCase{"ModelessAboutWindowAfterTheObject",
                              [](Unload&, const std::function<void()>& alive) {
                                  // The object is a temporary released at the end of this
                                  // statement, so by alive() only the modeless window it opened is
                                  // left.
                                  ASSERT_EQ(Show(NewObject().get(), esFull, COM_FALSE, nullptr),
                                            COM_S_OK);
                                  // Looks up the window that the released object left open; null
                                  // means no such window is open.
                                  ASSERT_NE(OpenAboutForm(esFull), nullptr);
                                  alive();
                                  OpenAboutForm(esFull)->reject();
                              }},
                      UseCase{"LicenceWindow",
                              [](Unload& fixture, const std::function<void()>& alive) {
                                  // Looked at once its modal loop runs (it reads its texts first).
                                  QTimer poll;
                                  // ShowLicenseForm blocks in its modal loop, so this timer runs
                                  // every 10 ms inside that loop and does nothing until the form
                                  // exists and is visible.
                                  QObject::connect(&poll, &QTimer::timeout, [&] {
                                      frmLicense* form = OpenLicenseForm();
                                      if (!form || !form->isVisible()) return;
                                      // The timer is stopped first so that alive() runs only once,
                                      // even if reject() lets another tick through.
                                      poll.stop();
                                      alive();
                                      form->reject();
                                  });
                                  poll.start(10);
                                  // Returns only after reject() in the timer handler ends the
                                  // modal loop.
                                  ShowLicenseForm(nullptr, fixture.Services());
                              }},
                      UseCase{"CallersIconInTheSharedState",
                              [](Unload&, const std::function<void()>& alive) {
                                  // This icon ends up held in the shared state after the object
                                  // has been released.
                                  QImage image(16, 16, QImage::Format_ARGB32);
                                  image.fill(Qt::green);
                                  ASSERT_EQ(Show(NewObject().get(), esLicenseType(0), COM_FALSE,
                                                 comqt::MakeComPicture(image).get()),
                                            COM_S_OK);
                                  alive();
                                  // A second Show from a new object with a null icon replaces the
                                  // held icon, and that is what ends this use.
                                  ASSERT_EQ(
                                      Show(NewObject().get(), esLicenseType(0), COM_FALSE, nullptr),
                                      COM_S_OK);
                              }},
                      UseCase{"OurPropertiesSheet",
                              [](Unload& fixture, const std::function<void()>& alive) {
                                  // The fake file manager is set to refuse, so the sheet looked
                                  // for below is expected to be the library's own
                                  // PropertiesWindow.
                                  fixture.FileManager().accepts = false;
                                  const QString path = fixture.File(QStringLiteral("quizwright"));
                                  ASSERT_GT(
                                      ShowFileProperties(path, nullptr, fixture.FileManager()), 32);
                                  PropertiesWindow* sheet = nullptr;
                                  // Takes the last PropertiesWindow among the top-level widgets.
                                  // Null means no sheet of the library's own was opened.
                                  for (QWidget* w : QApplication::topLevelWidgets())
                                      if (auto* p = qobject_cast<PropertiesWindow*>(w)) sheet = p;
                                  ASSERT_NE(sheet, nullptr);
                                  alive();
                                  // Closing the sheet ends the use; its deletion happens in
                                  // SettleWindows.
                                  sheet->close();
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
