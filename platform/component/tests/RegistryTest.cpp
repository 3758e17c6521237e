// The registry files: where entries go, what a write keeps, what a lookup finds.
#include <QFileInfo>
#include <QProcess>

#include "platform/component/tests/RuntimeFixture.h"

namespace {

const ComGuid kClass = {
    0x35A5565A, 0xCB26, 0x4A03, {0xB1, 0x78, 0xCF, 0xE8, 0x63, 0x5D, 0x85, 0xA8}};

QString FindLibrary(const ComGuid& clsid) {
    comqt::OwnedComString path;
    const ComStatus status = ComRegistryFindLibrary(&clsid, path.Receive());
    return status == COM_S_OK ? path.ToQString() : QStringLiteral("<not registered>");
}

const QByteArray kForeignFile =
    "# hand-written note\n"
    "[Class {AAAAAAAA-0000-0000-0000-000000000001}]\n"
    "Library = /opt/other/Other.so\n"
    "Note = kept as written   \n"
    "\n"
    "[Class {35A5565A-CB26-4A03-B178-CFE8635D85A8}]\n"
    "Library = /old/About.so\n";

using Registry = RegistryFolders;

// Catches a write that drops or rewrites entries it was not asked to touch.
TEST_F(Registry, WriteReplacesItsSectionAndKeepsTheRest) {
    WriteText(RegistryFile(user), kForeignFile);
    RegisterClass(user, kClass, QStringLiteral("/new/About.so"));
    const QString text = ReadText(RegistryFile(user));
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("# hand-written note\n[Class {AAAAAAAA-0000-0000-"
                                       "0000-000000000001}]\nLibrary = /opt/other/"
                                       "Other.so\nNote = kept as written   \n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("/old/About.so")));
    EXPECT_EQ(text.count(QStringLiteral("CB26-4A03")), 1);
    EXPECT_EQ(FindLibrary(kClass), QStringLiteral("/new/About.so"));
}

// Catches a remove that takes more (or less) than the named sections.
TEST_F(Registry, RemoveTakesExactlyTheNamedSections) {
    WriteText(RegistryFile(user), kForeignFile);
    const char* keys[] = {"class {35a5565a-cb26-4a03-b178-cfe8635d85a8}", "Interface {none}"};
    ASSERT_EQ(ComRegistryRemove(user.toUtf8().constData(), keys, 2), COM_S_OK);
    const QString text = ReadText(RegistryFile(user));
    EXPECT_TRUE(text.contains(QStringLiteral("/opt/other/Other.so")));
    EXPECT_TRUE(text.contains(QStringLiteral("Note = kept as written")));
    EXPECT_FALSE(text.contains(QStringLiteral("CB26")));
    EXPECT_EQ(FindLibrary(kClass), QStringLiteral("<not registered>"));
}

struct ForeignTextCase {
    const char* name;
    QByteArray foreign;  // what another program wrote, as it wrote it
};
void PrintTo(const ForeignTextCase& c, std::ostream* os) {
    *os << c.name;
}

class RegistryForeignText : public RegistryFolders,
                            public ::testing::WithParamInterface<ForeignTextCase> {};

// Catches a rewrite that keeps another program's text only where it stood mid-file:
// dropping or changing a last line without a line end, a CR of a CR LF line, or a line
// after several rewrites in a row. Our section stands first, last and absent.
TEST_P(RegistryForeignText, ComesOutByteForByteAfterEveryRewrite) {
    const QByteArray foreign = GetParam().foreign;
    const QByteArray ours = "[Class {35A5565A-CB26-4A03-B178-CFE8635D85A8}]\nLibrary = /old.so\n\n";
    for (const QByteArray& start : {foreign, ours + foreign, foreign + "\n" + ours}) {
        WriteText(RegistryFile(user), start);
        for (int round = 1; round <= 4; ++round) {
            const QString library = QStringLiteral("/r%1/About.so").arg(round);
            RegisterClass(user, kClass, library);
            QFile file(RegistryFile(user));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            ASSERT_TRUE(text.contains(foreign)) << "round " << round << ", started as:\n"
                                                << start.toStdString() << "\nnow:\n"
                                                << text.toStdString();
            EXPECT_EQ(FindLibrary(kClass), library);
        }
        const char* keys[] = {"Class {35A5565A-CB26-4A03-B178-CFE8635D85A8}"};
        ASSERT_EQ(ComRegistryRemove(user.toUtf8().constData(), keys, 1), COM_S_OK);
        QFile file(RegistryFile(user));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.contains(foreign)) << "after the removal:\n" << text.toStdString();
        EXPECT_FALSE(text.contains("CB26")) << "after the removal:\n" << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RegistryForeignText,
    ::testing::Values(
        ForeignTextCase{"SectionWithFinalLineEnd",
                        "[Class {AAAAAAAA-0000-0000-0000-000000000001}]\nLibrary = /o.so\n"},
        ForeignTextCase{"SectionWithoutFinalLineEnd",
                        "[Class {AAAAAAAA-0000-0000-0000-000000000001}]\nLibrary = /o.so"},
        ForeignTextCase{"CrLfLines", "[Other]\r\nNote = one \r\n\r\n# two\r\n"},
        ForeignTextCase{"CommentWithoutFinalLineEnd", "# only a note, trailing blanks   "},
        ForeignTextCase{"BlankLinesAtTheEnd", "[Other]\nA = 1\n\n\n"},
        ForeignTextCase{"ByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF# Z"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a library's DllRegisterServer writes: a class, its interface and its type library.
const char kClassKey[] = "Class {35A5565A-CB26-4A03-B178-CFE8635D85A8}";
const char kInterfaceKey[] = "Interface {67E2DCFC-4CC5-46D2-BCE8-9D5F578C6F1A}";
const char kTypeLibKey[] = "TypeLib {E948381E-086E-423D-847D-2F2F064BE96A} 7.5";

void RegisterLibrary(const QString& folder) {
    const ComRegistryValue classValues[] = {{"Name", "myAbout"}, {"Library", "/l/About.so"}};
    const ComRegistryValue interfaceValues[] = {{"Name", "_myAbout"}};
    const ComRegistryValue typeLibValues[] = {{"Name", "About"}, {"Library", "/l/About.so"}};
    const ComRegistryEntry entries[] = {{kClassKey, classValues, 2},
                                        {kInterfaceKey, interfaceValues, 1},
                                        {kTypeLibKey, typeLibValues, 2}};
    ASSERT_EQ(ComRegistryWrite(folder.toUtf8().constData(), entries, 3), COM_S_OK);
}

void UnregisterLibrary(const QString& folder) {
    const char* keys[] = {kClassKey, kInterfaceKey, kTypeLibKey};
    ASSERT_EQ(ComRegistryRemove(folder.toUtf8().constData(), keys, 3), COM_S_OK);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct CycleCase {
    const char* name;
    QByteArray start;         // null: no file yet
    QByteArray unregistered;  // the file after every register and unregister
    bool crLf;                // the file's line ends, which every line written must take
};
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}

class RegistryCycles : public RegistryFolders, public ::testing::WithParamInterface<CycleCase> {};

// Catches a rewrite that gives its own lines LF ends in a CR LF file, and blank lines that
// pile up with every unregister and register (every package upgrade does both).
TEST_P(RegistryCycles, KeepTheLineEndsAndAddNoBlankLine) {
    const CycleCase& c = GetParam();
    const QString path = RegistryFile(system1);
    if (!c.start.isNull()) WriteText(path, c.start);
    QByteArray registeredFirst;
    for (int cycle = 1; cycle <= 5; ++cycle) {
        RegisterLibrary(system1);
        const QByteArray registered = ReadBytes(path);
        if (c.crLf)
            EXPECT_EQ(registered.count("\n"), registered.count("\r\n"))
                << "cycle " << cycle << ":\n"
                << registered.toStdString();
        else
            EXPECT_FALSE(registered.contains('\r')) << registered.toStdString();
        if (cycle == 1) registeredFirst = registered;
        EXPECT_EQ(registered, registeredFirst) << "registered in cycle " << cycle;
        UnregisterLibrary(system1);
        EXPECT_EQ(ReadBytes(path), c.unregistered) << "unregistered in cycle " << cycle;
    }
}

const QByteArray kOther = "[Class {AAAAAAAA-0000-0000-0000-000000000001}]";

// Another program's text comes out as it went in, but for a line end after its last line
// and one blank line that parts it from the sections written after it.
INSTANTIATE_TEST_SUITE_P(
    Files, RegistryCycles,
    ::testing::Values(
        CycleCase{"NoFileYet", QByteArray(),
                  "# Zorvik component registry: one section per class, interface and type "
                  "library.\n\n",
                  false},
        CycleCase{"LfFile", "# notes\n" + kOther + "\nLibrary = /o.so\n",
                  "# notes\n" + kOther + "\nLibrary = /o.so\n\n", false},
        CycleCase{"CrLfFile", "# notes\r\n" + kOther + "\r\nLibrary = /o.so\r\n",
                  "# notes\r\n" + kOther + "\r\nLibrary = /o.so\r\n\r\n", true},
        CycleCase{"CrLfFileWithoutFinalLineEnd", "# notes\r\n" + kOther + "\r\nLibrary = /o.so",
                  "# notes\r\n" + kOther + "\r\nLibrary = /o.so\r\n\r\n", true},
        CycleCase{"CrLfFileWithByteOrderMark",
                  "\xEF\xBB\xBF" + kOther + "\r\nLibrary = /o.so\r\n\r\n# after\r\n",
                  "\xEF\xBB\xBF" + kOther + "\r\nLibrary = /o.so\r\n\r\n# after\r\n\r\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LookupCase {
    const char* name;
    const char* userLibrary;  // null: no entry in that folder
    const char* system1Library;
    const char* system2Library;
    const char* expected;
};
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class RegistryLookup : public RegistryFolders, public ::testing::WithParamInterface<LookupCase> {};

// Catches the wrong search order (system before user) or a lookup that stops early.
TEST_P(RegistryLookup, UserFirstThenEachSystemFolder) {
    const LookupCase& c = GetParam();
    if (c.userLibrary) RegisterClass(user, kClass, QString::fromUtf8(c.userLibrary));
    if (c.system1Library) RegisterClass(system1, kClass, QString::fromUtf8(c.system1Library));
    if (c.system2Library) RegisterClass(system2, kClass, QString::fromUtf8(c.system2Library));
    EXPECT_EQ(FindLibrary(kClass), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RegistryLookup,
    ::testing::Values(LookupCase{"UserWins", "/u/A.so", "/s1/A.so", "/s2/A.so", "/u/A.so"},
                      LookupCase{"FirstSystem", nullptr, "/s1/A.so", "/s2/A.so", "/s1/A.so"},
                      LookupCase{"SecondSystem", nullptr, nullptr, "/s2/A.so", "/s2/A.so"},
                      LookupCase{"Nowhere", nullptr, nullptr, nullptr, "<not registered>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a write with a null folder that ignores the installer's redirection.
TEST_F(Registry, NullFolderFollowsTheRedirectionVariable) {
    RegisterClass(QString(), kClass, QStringLiteral("/u/A.so"));
    EXPECT_TRUE(QFileInfo::exists(RegistryFile(user)));
    qputenv(COM_REGISTRY_DATA_DIR_VARIABLE, QFile::encodeName(system1));
    RegisterClass(QString(), kClass, QStringLiteral("/s1/A.so"));
    EXPECT_TRUE(ReadText(RegistryFile(system1)).contains(QStringLiteral("/s1/A.so")));
    EXPECT_FALSE(ReadText(RegistryFile(user)).contains(QStringLiteral("/s1/A.so")));
}

struct BadEntryCase {
    const char* name;
    const char* key;
    const char* valueName;
    const char* value;
};
void PrintTo(const BadEntryCase& c, std::ostream* os) {
    *os << c.name;
}

class RegistryBadEntry : public RegistryFolders,
                         public ::testing::WithParamInterface<BadEntryCase> {};

// Catches entries that would break the file's line format for every other entry.
TEST_P(RegistryBadEntry, IsRefusedAndTheFileStaysAsItWas) {
    WriteText(RegistryFile(user), kForeignFile);
    const ComRegistryValue value = {GetParam().valueName, GetParam().value};
    const ComRegistryEntry entry = {GetParam().key, &value, 1};
    EXPECT_EQ(ComRegistryWrite(user.toUtf8().constData(), &entry, 1), COM_E_INVALIDARG);
    EXPECT_EQ(ReadText(RegistryFile(user)).toUtf8(), kForeignFile);
    EXPECT_FALSE(TakeError().second.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RegistryBadEntry,
    ::testing::Values(BadEntryCase{"NewlineInValue", "Class {X}", "Library", "/a\n[Class {Y}]"},
                      BadEntryCase{"NewlineInKey", "Class {X}\nLibrary = /evil", "Name", "v"},
                      BadEntryCase{"BracketInKey", "Class {X}]", "Name", "v"},
                      BadEntryCase{"EqualsInName", "Class {X}", "Lib=rary", "v"},
                      BadEntryCase{"EmptyName", "Class {X}", "", "v"},
                      BadEntryCase{"NullValue", "Class {X}", "Name", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a write that replaces a file it could not read as text, losing its entries:
// a byte that is no UTF-8, or a character cut off at the very end of the file.
TEST_F(Registry, UnreadableFileIsNeverOverwritten) {
    for (const QByteArray& notUtf8 : {QByteArray("[Class {A}]\nLibrary = /opt/\xE9kezet.so\n"),
                                      QByteArray("[Class {A}]\nLibrary = /opt/\xC3")}) {
        WriteText(RegistryFile(user), notUtf8);
        const ComRegistryValue value = {"Library", "/x.so"};
        const ComRegistryEntry entry = {"Class {B}", &value, 1};
        EXPECT_EQ(ComRegistryWrite(user.toUtf8().constData(), &entry, 1), COM_E_FAIL);
        QFile file(RegistryFile(user));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), notUtf8);
        EXPECT_TRUE(TakeError().second.contains(QStringLiteral("UTF-8")));
    }
}

// Catches a lookup that gives up at a broken user file instead of reading the system's.
TEST_F(Registry, BrokenUserFileDoesNotHideSystemEntries) {
    WriteText(RegistryFile(user), QByteArray("\xFF\xFE garbage"));
    RegisterClass(system1, kClass, QStringLiteral("/s1/A.so"));
    EXPECT_EQ(FindLibrary(kClass), QStringLiteral("/s1/A.so"));
}

// Catches a registration tool that ignores its --data-dir or misreports a missing library.
TEST_F(Registry, ToolReportsAMissingLibraryInHungarian) {
    QProcess tool;
    tool.start(QStringLiteral(COMREG_PATH),
               {QStringLiteral("--data-dir"), system1, QStringLiteral("register"),
                QStringLiteral("/nonexistent/About.so")});
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(tool.readAllStandardError())
                    .contains(QStringLiteral("nem tölthető be")));
    EXPECT_FALSE(QFileInfo::exists(RegistryFile(system1)));
}

struct ListCase {
    const char* name;
    QByteArray file;  // null: no registry file
    QByteArray listed;
    int exitCode;
};
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class RegistryList : public RegistryFolders, public ::testing::WithParamInterface<ListCase> {};

// Catches an installer's view of the registry that differs from the runtime's: a section
// behind a byte order mark or an indented header taken for nothing (and the file deleted
// with another component's entry in it), or a file the runtime cannot read taken for empty.
TEST_P(RegistryList, ToolListsTheSectionsTheRuntimeReads) {
    const ListCase& c = GetParam();
    if (!c.file.isNull()) WriteText(RegistryFile(system1), c.file);
    QProcess tool;
    tool.start(QStringLiteral(COMREG_PATH),
               {QStringLiteral("--data-dir"), system1, QStringLiteral("list")});
    ASSERT_TRUE(tool.waitForFinished(10000));
    const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
    EXPECT_EQ(tool.exitCode(), c.exitCode) << errors.toStdString();
    EXPECT_EQ(tool.readAllStandardOutput(), c.listed);
    if (c.exitCode != 0) {
        EXPECT_TRUE(errors.contains(QStringLiteral("UTF-8"))) << errors.toStdString();
    }
    if (c.file.isNull()) {
        EXPECT_FALSE(QFileInfo::exists(RegistryFile(system1)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RegistryList,
    ::testing::Values(ListCase{"NoFile", QByteArray(), "", 0},
                      ListCase{"OnlyNotesAndBlankLines", "# a note\n\n   \n[]\n", "", 0},
                      ListCase{"SectionsInFileOrder",
                               "[Class {B}]\nLibrary = /b.so\n[Interface {A}]\n",
                               "Class {B}\nInterface {A}\n", 0},
                      ListCase{"ByteOrderMarkBeforeTheHeader",
                               "\xEF\xBB\xBF[Class {B}]\nLibrary = /b.so\n", "Class {B}\n", 0},
                      ListCase{"IndentedHeaderWithCrLf",
                               "# x\r\n  [ Class {B} ]  \r\nLibrary = /b.so\r\n", "Class {B}\n", 0},
                      ListCase{"NotUtf8", "[Class {B}]\nLibrary = /\xE9.so\n", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
