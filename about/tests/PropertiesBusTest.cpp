// The properties request on a real (private) session bus, answered by a scripted file
// manager: the call never waits for the answer, and exactly one sheet shows, the file
// manager's or, after a refusal or silence, ours.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include "About.h"
#include "about/com/ServerUse.h"
#include "about/services/PropertiesWindow.h"
#include "about/services/modProperties.h"
#include "about/tests/AboutTestSupport.h"

namespace {

enum class Answer { Takes, Refuses, Silent, Absent };

// org.freedesktop.FileManager1 as a file manager might answer it.
class ScriptedFileManager : public QDBusVirtualObject {
  public:
    explicit ScriptedFileManager(Answer answer) : answer_(answer) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("ShowItemProperties")) return false;
        requests << message.arguments().value(0).toStringList();
        if (answer_ == Answer::Takes) connection.send(message.createReply());
        if (answer_ == Answer::Refuses)
            connection.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("nem")));
        return true;
    }
    QStringList requests;

  private:
    Answer answer_;
};

int SheetsOpen() {
    int sheets = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<PropertiesWindow*>(w) && w->isVisible()) ++sheets;
    return sheets;
}

struct BusCase {
    const char* name;
    Answer answer;
    int ourSheets;  // 0: the file manager's sheet is the one shown
};
void PrintTo(const BusCase& c, std::ostream* os) {
    *os << c.name;
}

class PropertiesOnTheBus : public ::testing::TestWithParam<BusCase> {
  protected:
    static constexpr int kTimeoutMs = 500;

    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps.sh)";
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon_.waitForStarted(10000));
        QByteArray address;
        while (!address.contains('\n') && daemon_.waitForReadyRead(10000))
            address += daemon_.readAllStandardOutput();
        address = address.trimmed();
        ASSERT_FALSE(address.isEmpty());
        peer_ = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("peer"));
        client_ =
            QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("client"));
        ASSERT_TRUE(peer_.isConnected() && client_.isConnected());
        ASSERT_TRUE(file_.open());
        ASSERT_EQ(SheetsOpen(), 0);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<PropertiesWindow*>(w)) delete w;
        QDBusConnection::disconnectFromBus(QStringLiteral("peer"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    // Lets the bus and the event loop run until `done` or a long wait has passed.
    template <typename Done>
    static bool RunUntil(Done done, int ms = 10000) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    QProcess daemon_;
    QDBusConnection peer_{QString()}, client_{QString()};
    QTemporaryFile file_;
};

// Catches a blocking bus call, a sheet of ours besides the file manager's, none after a
// refusal or silence, or two.
TEST_P(PropertiesOnTheBus, ExactlyOneSheetAndNoWait) {
    const BusCase& c = GetParam();
    ScriptedFileManager scripted(c.answer);
    if (c.answer != Answer::Absent) {
        ASSERT_TRUE(peer_.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        ASSERT_TRUE(peer_.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"),
                                                &scripted));
    }
    FreedesktopFileManager fileManager(QStringLiteral("client"), kTimeoutMs);
    ASSERT_EQ(DllCanUnloadNow(), COM_S_OK);

    EXPECT_GT(ShowFileProperties(file_.fileName(), nullptr, fileManager), 32);
    // Back before the file manager (on this very thread) could even see the request.
    EXPECT_TRUE(scripted.requests.isEmpty());
    EXPECT_EQ(SheetsOpen(), 0);
    EXPECT_EQ(DllCanUnloadNow(), COM_S_FALSE) << "a call waiting for its answer";

    // Settled: the answer (or the time-out) taken, and a sheet of ours shown if one is due.
    ASSERT_TRUE(RunUntil([&] { return DllCanUnloadNow() == COM_S_OK || SheetsOpen() > 0; }));
    RunUntil([] { return false; }, 2 * kTimeoutMs);  // room for a late second sheet
    EXPECT_EQ(SheetsOpen(), c.ourSheets);
    if (c.answer != Answer::Absent) {
        ASSERT_EQ(scripted.requests.size(), 1);
        EXPECT_EQ(scripted.requests.front(),
                  QUrl::fromLocalFile(QFileInfo(file_.fileName()).absoluteFilePath())
                      .toString(QUrl::FullyEncoded));
    }
    if (c.answer != Answer::Absent)
        peer_.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
}

INSTANTIATE_TEST_SUITE_P(Answers, PropertiesOnTheBus,
                         ::testing::Values(BusCase{"FileManagerTakesIt", Answer::Takes, 0},
                                           BusCase{"FileManagerRefuses", Answer::Refuses, 1},
                                           BusCase{"FileManagerIsSilent", Answer::Silent, 1},
                                           BusCase{"NoFileManager", Answer::Absent, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
