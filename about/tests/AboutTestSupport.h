#pragma once
// Fakes of the desktop and a private library folder for the windows' tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <vector>

#include "about/com/modMain.h"
#include "about/forms/AboutForm.h"
#include "about/services/mShellExecute.h"
#include "about/services/modProperties.h"
#include "platform/QtPrinters.h"

inline  // Runs `inspect` on the next modal window once it is open, then closes it with its OK.
    void
    OnNextModal(std::function<void(QWidget*)> inspect) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        inspect(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->accept();
    });
    poll->start();
}

// Records every request and answers with `result`.
class FakeShell : public ShellProvider {
  public:
    int32_t Execute(const ShellRequest& request) override {
        requests.push_back(request);
        return result;
    }
    std::vector<ShellRequest> requests;
    int32_t result = 42;
};

class FakeFileManager : public FileManagerBus {
  public:
    void ShowItemProperties(const QString& absolutePath,
                            std::function<void(bool)> answered) override {
        paths.push_back(absolutePath);
        answered(accepts);
    }
    std::vector<QString> paths;
    bool accepts = true;
};

// A fresh shared state and a library folder holding `License.txt`.
class AboutFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        modMain() = ModMain{};
        modMain().AppTitle = QStringLiteral("Quizwright");
        modMain().AppMajor = 1;
        modMain().AppDescription = QStringLiteral("Kérdésszerkesztő a Vagyonka játékhoz.");
        services.shell = &shell;
        services.fileManager = &fileManager;
        services.libraryFolder = folder_.path() + QLatin1Char('/');
        WriteFile(QStringLiteral("License.txt"), "General line 1\r\nGeneral line 2\r\n");
    }
    void TearDown() override { modMain() = ModMain{}; }

    // Writes `bytes` into the library folder; returns the file's path.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folder_.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString FolderPath() const { return folder_.path(); }

    FakeShell shell;
    FakeFileManager fileManager;
    AboutServices services;

  private:
    QTemporaryDir folder_;
};
