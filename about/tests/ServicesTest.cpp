// The platform services: the system's name, ShellLaunch and its failure table, the
// desktop opener and the properties sheet.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>

#include "about/services/PropertiesWindow.h"
#include "about/services/winPlatform.h"
#include "about/tests/AboutTestSupport.h"

namespace {

// Fields mirror OsVersionRecord, so each row is one record and the name it must give.
struct VersionCase {
    const char* name;
    uint32_t platform, major, minor, build;
    const char* servicePack;
    const char* expected;
};
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.name;
}

class VersionName : public ::testing::TestWithParam<VersionCase> {};

// Catches a wrong branch, a build number taken without masking its high bits, or a
// service-pack test that looks at the wrong characters.
TEST_P(VersionName, NamesTheRecord) {
    const VersionCase& c = GetParam();
    OsVersionRecord record;
    record.platformId = c.platform;
    record.majorVersion = c.major;
    record.minorVersion = c.minor;
    record.buildNumber = c.build;
    // strncpy pads the rest of the field with zero bytes after a shorter source, so " B" ends
    // right after its second character.
    std::strncpy(record.servicePack, c.servicePack, sizeof record.servicePack - 1);
    EXPECT_EQ(WindowsVersionName(record), QString::fromUtf8(c.expected));
}

// On platform 1 the minor version picks the name. Minor 0 gets OSR2 when the pack's second
// character is an upper-case B or the build is 1111, and (4<<24)|1111 must mask down to 1111.
// Minor 10 with build 2222 is SE, and an unknown minor gives an empty name. On platform 2, major 5
// adds the build number, major 4 and 6 give "NT major.minor", and other platforms give just
// "major.minor".
INSTANTIATE_TEST_SUITE_P(
    Records, VersionName,
    ::testing::Values(
        VersionCase{"Win95", 1, 4, 0, 950, " A", "Windows 95"},
        VersionCase{"Win95B", 1, 4, 0, 950, " B", "Windows 95 OSR2"},
        VersionCase{"Win95BLowerCase", 1, 4, 0, 950, " b", "Windows 95"},
        VersionCase{"Win95Build1111", 1, 4, 0, 1111, " C", "Windows 95 OSR2"},
        VersionCase{"Win95Build1111HighBits", 1, 4, 0, (4u << 24) | 1111, "", "Windows 95 OSR2"},
        VersionCase{"Win98HighBits", 1, 4, 10, (4u << 24) | (10u << 16) | 1998, "", "Windows 98"},
        VersionCase{"Win98SE", 1, 4, 10, 2222, "", "Windows 98 SE"},
        VersionCase{"WinME", 1, 4, 90, 3000, "", "Windows ME"},
        VersionCase{"Platform1UnknownMinor", 1, 4, 3, 1, "", ""},
        VersionCase{"XP", 2, 5, 1, 2600, "Service Pack 2", "Windows XP (build 2600)"},
        VersionCase{"Server2003", 2, 5, 2, 3790, "", "Windows XP (build 3790)"},
        VersionCase{"Win2000", 2, 5, 0, 2195, "", "Windows 2000 (build 2195)"},
        VersionCase{"NT4", 2, 4, 0, 1381, "", "Windows NT 4.0"},
        VersionCase{"NT61", 2, 6, 1, 7601, "", "Windows NT 6.1"},
        VersionCase{"Win32s", 0, 1, 30, 0, "", "Windows 1.30"},
        VersionCase{"OtherPlatform", 3, 10, 0, 0, "", "Windows 10.0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct OsReleaseCase {
    const char* name;
    const char* text;
    const char* expected;
};
void PrintTo(const OsReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class OsRelease : public ::testing::TestWithParam<OsReleaseCase> {};

// Catches quotes left on the name, escapes kept, or another key taken for PRETTY_NAME.
TEST_P(OsRelease, PrettyNameIsUnquoted) {
    EXPECT_EQ(PrettyNameFromOsRelease(GetParam().text), QString::fromUtf8(GetParam().expected));
}

// The key must start its line, so XPRETTY_NAME is not taken. A missing key gives empty, and
// backslashes escape the next character.
INSTANTIATE_TEST_SUITE_P(
    Files, OsRelease,
    ::testing::Values(
        OsReleaseCase{"Debian",
                      "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
                      "Debian GNU/Linux 12 (bookworm)"},
        OsReleaseCase{"SingleQuotes", "PRETTY_NAME='Arch Linux'\n", "Arch Linux"},
        OsReleaseCase{"Unquoted", "ID=x\nPRETTY_NAME=Plain\n", "Plain"},
        OsReleaseCase{"Escapes", "PRETTY_NAME=\"Say \\\"hi\\\" \\\\o/\"\n", "Say \"hi\" \\o/"},
        OsReleaseCase{"Missing", "NAME=Foo\nVERSION=1\n", ""},
        OsReleaseCase{"NotAPrefix", "XPRETTY_NAME=\"no\"\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a name that is not the running system's own (or is empty).
TEST(OsRelease, RunningSystemNameIsTheFilesName) {
    QFile file(QStringLiteral("/etc/os-release"));
    const QString name = RunningSystemName();
    EXPECT_FALSE(name.isEmpty());
    // The exact comparison is made only when the file can be read and holds a PRETTY_NAME.
    // Otherwise only a non-empty name is required.
    if (file.open(QIODevice::ReadOnly)) {
        const QString pretty = PrettyNameFromOsRelease(file.readAll());
        if (!pretty.isEmpty()) {
            EXPECT_EQ(name, pretty);
        }
    }
}

// For accepted rows ShellLaunch returns true and must not touch failure. For the others, number
// and description are what it must write.
struct FailureCase {
    int32_t result;
    bool accepted;
    int32_t number;
    const char* description;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << "result " << c.result;
}

class ShellFailureTable : public ::testing::TestWithParam<FailureCase> {};

// Catches a wrong number, a mistyped message, a lost source or a success misread.
TEST_P(ShellFailureTable, MapsTheResult) {
    const FailureCase& c = GetParam();
    FakeShell shell;
    shell.result = c.result;
    ShellFailure failure;
    // 12345 is a marker: if it survives an accepted result, ShellLaunch left the failure alone.
    failure.number = 12345;
    const bool accepted = ShellLaunch(shell, QStringLiteral("https://www.zorvik.example/"), 10,
                                      QString(), QString(), QStringLiteral("open"), 0, &failure);
    EXPECT_EQ(accepted, c.accepted);
    if (c.accepted) {
        EXPECT_EQ(failure.number, 12345);  // untouched
        return;
    }
    EXPECT_EQ(failure.number, c.number);
    EXPECT_EQ(failure.description, QString::fromUtf8(c.description));
    EXPECT_EQ(failure.source, QStringLiteral("About.GShell"));
}

constexpr int32_t kBase = -2147220456;
// Expected word for word for result 1, the only failure row without a text of its own.
const char kGeneric[] =
    "An error occurred occurred whilst trying to open or print the selected file.";

// Results 0 to 32 are failures; 33, 42 and -1 are accepted. Several results share a number with
// different texts: 0 and 8 give 7, 5 and 26 give 75, 29 and 30 give 285. Results 1, 27 and 31 give
// kBase plus the result itself, for example 27 gives kBase + 27.
INSTANTIATE_TEST_SUITE_P(
    Results, ShellFailureTable,
    ::testing::Values(
        FailureCase{0, false, 7, "Out of memory"}, FailureCase{1, false, kBase + 1, kGeneric},
        FailureCase{2, false, 53, "File not found"}, FailureCase{3, false, 76, "Path not found"},
        FailureCase{5, false, 75, "Path/file access error"},
        FailureCase{8, false, 7, "Out of memory"},
        FailureCase{11, false, -2147220445, "The executable file is invalid or corrupt"},
        FailureCase{26, false, 75, "A sharing violation occurred."},
        FailureCase{27, false, kBase + 27,
                    "This file type does not have a valid file association."},
        FailureCase{28, false, 286,
                    "The file could not be opened due to time out.  Please try again in a "
                    "moment."},
        FailureCase{29, false, 285,
                    "The file could not be opened because the DDE transaction failed.  Please try "
                    "again in a moment."},
        FailureCase{30, false, 285,
                    "The file could not be opened because the target application is busy.  "
                    "Please try again in a moment."},
        FailureCase{31, false, kBase + 31, "No application is associated with this file type."},
        FailureCase{32, false, 48, "The specified dynamic-link library was not found."},
        FailureCase{33, true, 0, ""}, FailureCase{42, true, 0, ""}, FailureCase{-1, true, 0, ""}));

struct RequestCase {
    const char* name;
    const char* target;
    int32_t show;
    const char* parameters;
    const char* directory;
    int32_t expectedShow;
};
void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellRequestRules : public ::testing::TestWithParam<RequestCase> {};

// Catches the show command passed through where the shell must be asked for a normal
// (1) or hidden (0) window, or parameters and folder dropped when they were given.
TEST_P(ShellRequestRules, ShowCommandAndArguments) {
    // Owner 7 is passed and no failure record is given, so only the request the shell received is
    // checked.
    const RequestCase& c = GetParam();
    FakeShell shell;
    ShellLaunch(shell, QString::fromUtf8(c.target), c.show, QString::fromUtf8(c.parameters),
                QString::fromUtf8(c.directory), QStringLiteral("open"), 7);
    ASSERT_EQ(shell.requests.size(), 1u);
    const ShellRequest& r = shell.requests.front();
    EXPECT_EQ(r.showCommand, c.expectedShow);
    EXPECT_EQ(r.parameters, QString::fromUtf8(c.parameters));
    EXPECT_EQ(r.directory, QString::fromUtf8(c.directory));
    EXPECT_EQ(r.file, QString::fromUtf8(c.target));
    EXPECT_EQ(r.operation, QStringLiteral("open"));
    EXPECT_EQ(r.owner, 7u);
}

// A show command of 10 becomes 1 when neither parameters nor a folder are given. An .exe target in
// any letter case with parameters becomes 0. A non-exe target with parameters keeps 3, and a
// folder alone keeps 10.
INSTANTIATE_TEST_SUITE_P(
    Requests, ShellRequestRules,
    ::testing::Values(RequestCase{"PlainLinkShownNormally", "https://x.example/", 10, "", "", 1},
                      RequestCase{"ExeWithoutParametersStillNormal", "setup.exe", 10, "", "", 1},
                      RequestCase{"ExeAnyCaseWithParametersHidden", "C:\\Tools\\Setup.ExE", 10,
                                  "/quiet", "", 0},
                      RequestCase{"ParametersKeepTheShowCommand", "readme.txt", 3, "-n", "", 3},
                      RequestCase{"FolderKeepsTheShowCommand", "readme.txt", 10, "", "/tmp", 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop opener, with a stand-in opener program that records its arguments.
class DesktopShellTest : public ::testing::Test {
  protected:
    // Writes a sh script that appends each argument on its own line to the log, whose path is
    // quoted into it through %1. The owner-execute permission lets the shell run it.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        log_ = dir_.filePath(QStringLiteral("args.log"));
        opener_ = dir_.filePath(QStringLiteral("opener"));
        QFile script(opener_);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; "
                                    "done\n")
                         .arg(log_)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The opener runs detached: wait for its record.
    QString LoggedArguments() {
        // Polls for up to 200 × 10 ms = 2 s for the log to appear. It then waits 20 ms more so the
        // script can finish writing after creating the file, and returns empty when no log exists.
        for (int i = 0; i < 200 && !QFileInfo::exists(log_); ++i) QThread::msleep(10);
        QThread::msleep(20);
        QFile file(log_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QString opener_, log_;

  private:
    // Private, and removed with the fixture, which takes the script and the log with it.
    QTemporaryDir dir_;
};

// Catches an address mangled on its way to the opener or passed through a shell.
TEST_F(DesktopShellTest, AddressGoesToTheOpenerAsOneArgument) {
    DesktopShell shell(opener_);
    const QString mail = QStringLiteral("mailto:info@zorvik.example");
    // 42 is the success value the test expects from Execute. The log must then hold the address as
    // one whole line.
    EXPECT_EQ(shell.Execute({0, QStringLiteral("open"), mail, {}, {}, 1}), 42);
    EXPECT_EQ(LoggedArguments(), mail + QLatin1Char('\n'));
}

// Catches shell metacharacters in a target that reach a command line.
TEST_F(DesktopShellTest, MetacharactersAreNeverRun) {
    DesktopShell shell(opener_);
    const QString planted = Path(QStringLiteral("planted"));
    // The planted path contains '/', so the whole target is read as a file in a folder named after
    // its first part, which does not exist.
    const QString target = QStringLiteral("x; touch %1 #").arg(planted);
    // Taken as a file name in a folder that does not exist: path not found.
    EXPECT_EQ(shell.Execute({0, QStringLiteral("open"), target, {}, {}, 1}), 3);
    // Gives any process that was started time to act before checking that nothing was created and
    // that the opener never wrote.
    QThread::msleep(50);
    EXPECT_FALSE(QFileInfo::exists(planted));
    EXPECT_FALSE(QFileInfo::exists(log_));
}

// Catches a relative file name that the opener could take for an option.
TEST_F(DesktopShellTest, LocalFileGoesAsItsAbsolutePath) {
    // A file named "-n" in the test folder. Passed with that folder as the directory, it must
    // reach the opener as an absolute path starting with '/'.
    QFile file(Path(QStringLiteral("-n")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    DesktopShell shell(opener_);
    EXPECT_EQ(shell.Execute({0, QString(), QStringLiteral("-n"), {}, Path(QString()), 1}), 42);
    EXPECT_EQ(LoggedArguments(), QFileInfo(file).absoluteFilePath() + QLatin1Char('\n'));
}

struct OpenerFailure {
    const char* name;
    const char* file;  // relative to the test folder unless it has a scheme
    const char* operation;
    bool missingOpener;
    int32_t expected;
};
void PrintTo(const OpenerFailure& c, std::ostream* os) {
    *os << c.name;
}

class DesktopShellFailures : public DesktopShellTest,
                             public ::testing::WithParamInterface<OpenerFailure> {};

// Catches failures reported as success, or mapped onto the wrong shell code.
TEST_P(DesktopShellFailures, MapOntoShellCodes) {
    const OpenerFailure& c = GetParam();
    DesktopShell shell(c.missingOpener ? Path(QStringLiteral("no-such-opener")) : opener_);
    // A ':' marks a scheme such as https, which is passed as it is. Any other name is joined to
    // the test folder.
    const QString file = QString::fromUtf8(c.file).contains(QLatin1Char(':'))
                             ? QString::fromUtf8(c.file)
                             : Path(QString::fromUtf8(c.file));
    EXPECT_EQ(shell.Execute({0, QString::fromUtf8(c.operation), file, {}, {}, 1}), c.expected);
}

// A missing file gives 2, a missing folder 3, and a verb the opener cannot do or an opener that
// does not exist gives 31.
INSTANTIATE_TEST_SUITE_P(
    Failures, DesktopShellFailures,
    ::testing::Values(OpenerFailure{"NoSuchFile", "missing.txt", "open", false, 2},
                      OpenerFailure{"NoSuchFolder", "nofolder/missing.txt", "open", false, 3},
                      OpenerFailure{"VerbWeCannotDo", "https://x.example/", "print", false, 31},
                      OpenerFailure{"NoOpener", "https://x.example/", "open", true, 31}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a properties request for a missing file that shows something anyway.
TEST(FileProperties, MissingFileShowsNothing) {
    FakeFileManager fileManager;
    const int before = QApplication::topLevelWidgets().size();
    // A missing folder gives 3 and a missing file in an existing folder gives 2. In both cases the
    // file manager is never asked and no window is added.
    EXPECT_EQ(ShowFileProperties(QStringLiteral("/nonexistent-folder/x"), nullptr, fileManager), 3);
    EXPECT_EQ(ShowFileProperties(QStringLiteral("/tmp/surely-not-here-4711"), nullptr, fileManager),
              2);
    EXPECT_TRUE(fileManager.paths.empty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

// Catches the file manager bypassed, or our own window shown besides its sheet.
TEST(FileProperties, FileManagerFirstThenOurWindow) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quizwright"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();
    FakeFileManager fileManager;
    // The file manager accepts by default, so the call succeeds (over 32) and no window of ours
    // may exist.
    EXPECT_GT(ShowFileProperties(path, nullptr, fileManager), 32);
    ASSERT_EQ(fileManager.paths.size(), 1u);
    EXPECT_EQ(fileManager.paths.front(), path);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<PropertiesWindow*>(w), nullptr);

    // Once the file manager refuses, our own window must appear, filled from the 2048-byte file.
    fileManager.accepts = false;
    EXPECT_GT(ShowFileProperties(path, nullptr, fileManager), 32);
    PropertiesWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PropertiesWindow*>(w)) window = p;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Value(QStringLiteral("Név:")), QStringLiteral("quizwright"));
    EXPECT_EQ(window->Value(QStringLiteral("Mappa:")), dir.path());
    QString size = window->Value(QStringLiteral("Méret:"));
    // Both no-break and ordinary spaces are removed, so digit grouping in the size text cannot
    // change the comparison.
    size.remove(QChar(0x00A0)).remove(QLatin1Char(' '));
    EXPECT_TRUE(size.endsWith(QStringLiteral("(2048bájt)"))) << size.toStdString();
    EXPECT_TRUE(window->Value(QStringLiteral("Jogosultságok:")).startsWith(QStringLiteral("rw-")));
    window->grab().save(QStringLiteral(SCREENSHOT_DIR "/properties.png"));
    // The window is a top-level widget with no owner, so the test deletes it.
    delete window;
}

// Catches a properties window that grows past the screen for a long path (its OK
// button out of reach) or cuts the path short instead of letting it scroll.
TEST(FileProperties, LongPathKeepsTheWindowOnTheScreen) {
    QTemporaryDir dir;
    QString folder = dir.path();
    // Four nested 200-character folders plus a 200-character name give a path of over 1000
    // characters.
    for (int i = 0; i < 4; ++i) {
        folder += QLatin1Char('/') + QString(200, QLatin1Char('m'));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    const QString path = folder + QLatin1Char('/') + QString(200, QLatin1Char('w'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    PropertiesWindow window{QFileInfo(path), nullptr};
    EXPECT_LE(window.width(), window.screen()->availableGeometry().width());
    EXPECT_EQ(window.Value(QStringLiteral("Mappa:")), folder);
    EXPECT_EQ(window.Value(QStringLiteral("Név:")), QString(200, QLatin1Char('w')));
}

struct TypeCase {
    const char* name;
    const char* mimeType;  // null: a type the database does not know
    bool folder;
    const char* expected;  // null: the type's own description, whatever the language
};
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}

class FileTypeText : public ::testing::TestWithParam<TypeCase> {};

// Catches an empty type row when the system has no description for the file's type.
TEST_P(FileTypeText, IsNeverEmpty) {
    const TypeCase& c = GetParam();
    // A null mimeType gives a default QMimeType, which has no description.
    const QMimeType type =
        c.mimeType ? QMimeDatabase().mimeTypeForName(QLatin1String(c.mimeType)) : QMimeType();
    const QString text = PropertiesWindow::TypeText(type, c.folder);
    EXPECT_FALSE(text.isEmpty());
    // Known types are compared with their own description, which depends on the system language.
    if (c.expected) {
        EXPECT_EQ(text, QString::fromUtf8(c.expected));
    } else {
        EXPECT_EQ(text, type.comment());
    }
}

// An unknown type must fall back to "ismeretlen", and a folder must read "Mappa".
INSTANTIATE_TEST_SUITE_P(Types, FileTypeText,
                         ::testing::Values(TypeCase{"Known", "text/plain", false, nullptr},
                                           TypeCase{"Unknown", nullptr, false, "ismeretlen"},
                                           TypeCase{"Folder", "inode/directory", true, "Mappa"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
