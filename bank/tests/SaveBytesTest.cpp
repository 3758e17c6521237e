// Writing a file safely: whole or not at all, with a message that says why.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bank/EditorWriter.h"
#include "bank/tests/TestFiles.h"

namespace {

// Runs `body` as an unprivileged user when the tests run as root (root may write
// into any folder), in a child process whose exit code is the result.
bool AsUnprivilegedUser(const std::function<bool()>& body) {
    if (geteuid() != 0) return body();
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
        _exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Catches a save that leaves a half-written file or a temporary file behind.
TEST(SaveBytes, WritesANewFileAndReplacesAnOldOneWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kérdések.qst");
    EXPECT_EQ(SaveBytes(path, "first\r\n"), QString());
    EXPECT_EQ(Contents(path), "first\r\n");
    EXPECT_EQ(SaveBytes(path, "second, longer\r\n"), QString());
    EXPECT_EQ(Contents(path), "second, longer\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kérdések.qst"});
}

// Catches a failed save that loses the old file, reports success, or says nothing of
// the file and the reason: the folder is read-only.
TEST(SaveBytes, ReadOnlyFolderLosesNothingAndSaysSo) {
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString path = dir.filePath("régi.qst");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old questions\r\n");
    }
    QFile::setPermissions(dir.path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const bool ok = AsUnprivilegedUser([&] {
        const QString message = SaveBytes(path, "new questions\r\n");
        const QString fresh = SaveBytes(dir.filePath("új.qst"), "new\r\n");
        return message.contains(path) && message.contains(QString::fromUtf8("jogosultság")) &&
               fresh.contains(QString::fromUtf8("jogosultság")) &&
               Contents(path) == "old questions\r\n" && !QFile::exists(dir.filePath("új.qst"));
    });
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Contents(path), "old questions\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"régi.qst"});
}

// Catches a message-less failure when the folder does not exist at all.
TEST(SaveBytes, MissingFolderIsReported) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nincs/ilyen/mappa.qst");
    const QString message = SaveBytes(path, "x");
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("a mappa nem létezik")))
        << message.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}
