/*
 * Gives each test its own temporary tree holding a user data folder and two system folders, and
 * points XDG_DATA_HOME and XDG_DATA_DIRS at them in SetUp, so registry calls read and write only
 * there. The static helpers plant or read raw registry files, register one class entry and take
 * the thread's error record. root_ owns the tree and removes it when the fixture is destroyed.
 */
#pragma once
// A private set of XDG data folders for each test: the user's and two system folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "platform/QtPrinters.h"
#include "platform/component/ComRegistry.h"
#include "platform/component/qt/ComQt.h"

class RegistryFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        user = root_.filePath(QStringLiteral("user"));
        system1 = root_.filePath(QStringLiteral("system1"));
        system2 = root_.filePath(QStringLiteral("system2"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(user));
        // system1 is listed before system2, so a search in XDG_DATA_DIRS order tries system1
        // first.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(system1 + QLatin1Char(':') + system2));
        // An earlier test may leave the redirection set, which would send null-folder writes
        // elsewhere.
        qunsetenv(COM_REGISTRY_DATA_DIR_VARIABLE);
        ComClearErrorInfo();
    }

    static QString RegistryFile(const QString& folder) {
        return QDir(folder).filePath(QStringLiteral("zorvik/components.reg"));
    }
    static QString ReadText(const QString& path) {
        QFile file(path);
        // A missing file reads as an empty string.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }
    static void WriteText(const QString& path, const QByteArray& bytes) {
        // Makes any missing parent folders first; the bytes go in unchanged, so tests can plant CR
        // LF or non-UTF-8 text.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Registers `library` for `clsid` in `folder`'s registry.
    static void RegisterClass(const QString& folder, const ComGuid& clsid, const QString& library) {
        char guid[COM_GUID_TEXT_SIZE];
        ComGuidToText(&clsid, guid);
        // The key is "Class " and the braced GUID text.
        const QByteArray key = QByteArray("Class ") + guid;
        const QByteArray path = library.toUtf8();
        const ComRegistryValue values[] = {{"Library", path.constData()},
                                           {"ThreadingModel", "Apartment"}};
        const ComRegistryEntry entry = {key.constData(), values, 2};
        ASSERT_EQ(ComRegistryWrite(folder.toUtf8().constData(), &entry, 1), COM_S_OK);
    }
    // This thread's error record: {source, description}; both empty when there is none.
    static std::pair<QString, QString> TakeError() {
        comqt::OwnedComString source, description;
        ComGetErrorInfo(source.Receive(), description.Receive());
        return {source.ToQString(), description.ToQString()};
    }

    QString user, system1, system2;

  private:
    QTemporaryDir root_;
};
