// Texts the windows build: version lines, the properties path, the library's folder,
// and text files read as UTF-8 or Windows-1250.
#include <QTemporaryDir>

#include "about/com/LibraryInfo.h"
#include "about/forms/FormTexts.h"
#include "about/forms/TextFile.h"
#include "about/tests/AboutTestSupport.h"

namespace {

struct VersionLineCase {
    int major, minor, revision;
    const char* expected;
};
void PrintTo(const VersionLineCase& c, std::ostream* os) {
    *os << c.expected;
}

class VersionLines : public ::testing::TestWithParam<VersionLineCase> {};

// Catches missing padding, digits cut off past the pattern, or a sign inside the zeros.
TEST_P(VersionLines, PadsMinorAndRevision) {
    const VersionLineCase& c = GetParam();
    EXPECT_EQ(VersionLine(c.major, c.minor, c.revision), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionLines,
                         ::testing::Values(VersionLineCase{1, 0, 0, "Verzió 1.00.0000"},
                                           VersionLineCase{1, 5, 12, "Verzió 1.05.0012"},
                                           VersionLineCase{2, 123, 12345, "Verzió 2.123.12345"},
                                           VersionLineCase{-1, -5, -12, "Verzió -1.-05.-0012"},
                                           VersionLineCase{32767, 99, 9999,
                                                           "Verzió 32767.99.9999"}));

// Catches a library version line that drifts from the designed text.
TEST(AboutLineText, IsTheLibrarysVersion) {
    EXPECT_EQ(AboutLine(), QStringLiteral("About.dll verzió : 1.0 (Build 60)"));
}

struct ShortenCase {
    const char* name;
    QString text;
    int maxLength;
    QString expected;
};
void PrintTo(const ShortenCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortenedTexts : public ::testing::TestWithParam<ShortenCase> {};

// Catches a text cut one character too late or too early, a cut without its ellipsis,
// or a cut through the middle of a character written as two code units.
TEST_P(ShortenedTexts, KeepsAtMostTheLimitWithAnEllipsis) {
    const ShortenCase& c = GetParam();
    EXPECT_EQ(Shortened(c.text, c.maxLength), c.expected);
}

const QString kClef = QString::fromUtf16(u"\U0001D11E");  // two UTF-16 code units

INSTANTIATE_TEST_SUITE_P(
    Texts, ShortenedTexts,
    ::testing::Values(
        ShortenCase{"Short", QStringLiteral("abc"), 5, QStringLiteral("abc")},
        ShortenCase{"ExactlyTheLimit", QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
        ShortenCase{"OneOver", QStringLiteral("abcdef"), 5, QStringLiteral("abcd…")},
        ShortenCase{"Empty", QString(), 5, QString()},
        ShortenCase{"PairAtTheCut", QStringLiteral("abc") + kClef + QStringLiteral("xyz"), 5,
                    QStringLiteral("abc…")},
        ShortenCase{"PairBeforeTheCut", QStringLiteral("ab") + kClef + QStringLiteral("xyz"), 5,
                    QStringLiteral("ab") + kClef + QStringLiteral("…")}),
    [](const auto& info) { return std::string(info.param.name); });

struct PathCase {
    const char* appPath;
    const char* exe;
    const char* expected;
};
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.appPath << " + " << c.exe;
}

class PropertiesPath : public ::testing::TestWithParam<PathCase> {};

// Catches a doubled or missing separator between the folder and the file name.
TEST_P(PropertiesPath, JoinsWithOneSeparator) {
    EXPECT_EQ(
        ProgramFilePath(QString::fromUtf8(GetParam().appPath), QString::fromUtf8(GetParam().exe)),
        QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PropertiesPath,
    ::testing::Values(PathCase{"/opt/zorvik", "quizwright", "/opt/zorvik/quizwright"},
                      PathCase{"/opt/zorvik/", "quizwright", "/opt/zorvik/quizwright"},
                      PathCase{"C:\\Zorvik\\", "Quizwright", "C:\\Zorvik\\Quizwright"},
                      PathCase{"/", "quizwright", "/quizwright"}));

struct FolderCase {
    const char* folder;
    const char* expected;
};
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.folder;
}

class LibraryFolders : public ::testing::TestWithParam<FolderCase> {};

// Catches a root folder that gets a second separator, or a folder left without one.
TEST_P(LibraryFolders, EndInOneSeparator) {
    EXPECT_EQ(FolderWithSeparator(QString::fromUtf8(GetParam().folder)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Folders, LibraryFolders,
                         ::testing::Values(FolderCase{"/", "/"},
                                           FolderCase{"/usr/lib/zorvik", "/usr/lib/zorvik/"},
                                           FolderCase{"/usr/lib/zorvik/", "/usr/lib/zorvik/"}));

// Catches a folder taken from the working directory instead of the loaded file.
TEST(LibraryFolderOfCode, IsTheFolderOfTheLoadedFile) {
    const QString folder = LibraryFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(LibraryFilePath().startsWith(folder));
    EXPECT_TRUE(QFileInfo::exists(LibraryFilePath()));
}

struct TextCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextFiles : public ::testing::TestWithParam<TextCase> {};

// Catches Windows-1250 text shown as mojibake, UTF-8 taken for Windows-1250, line ends
// left in the lines, a byte-order mark shown, or an extra empty last line.
TEST_P(TextFiles, ReadAsLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();
    bool ok = false;
    EXPECT_EQ(ReadTextLines(path, &ok), GetParam().lines);
    EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextFiles,
    ::testing::Values(TextCase{"Utf8",
                               "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91\r\ntükör\r\n",
                               {QStringLiteral("Árvíztűrő"), QStringLiteral("tükör")}},
                      TextCase{"Windows1250",
                               "\xC1rv\xEDzt\xFBr\xF5\r\nt\xFCk\xF6r",
                               {QStringLiteral("Árvíztűrő"), QStringLiteral("tükör")}},
                      TextCase{"MixedLineEnds", "a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
                      TextCase{"ByteOrderMark",
                               "\xEF\xBB\xBF"
                               "first\n",
                               {"first"}},
                      TextCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a missing or oversized file read anyway (or reported as read).
TEST(TextFilesFailing, MissingAndTooLargeGiveNothing) {
    bool ok = true;
    EXPECT_TRUE(ReadTextLines(QStringLiteral("/nonexistent/License.txt"), &ok).isEmpty());
    EXPECT_FALSE(ok);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'x'));
    file.close();
    ok = true;
    EXPECT_TRUE(ReadTextLines(path, &ok, 99).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadTextLines(path, &ok, 100).size(), 1);
}

}  // namespace
