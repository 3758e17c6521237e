#pragma once
// The real main window with frmMain attached, loaded and shown on the offscreen
// platform; its message boxes and dialogs are recorded instead of shown.
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "editor/form/frmMain.h"
#include "editor/tests/EditorTestHost.h"
#include "editor/window/MainWindow.h"

class RecordingWindow : public MainWindow {
  public:
    // Its size, position and column widths are kept in a folder of its own, so no
    // test meets what another left or what the user's own editor keeps.
    RecordingWindow() : MainWindow({}) {
        UseSettingsFile(settingsFolder.filePath(QStringLiteral("quizwright.conf")));
    }

    MsgResult MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                     const QString& title) override {
        messages.push_back({prompt, buttons, icon, title});
        return answer;
    }
    QString ShowFileDialog(const FileDialogOptions& options) override {
        fileDialogs.push_back(options.title);
        return {};
    }
    void ShowQuestionDialog() override { ++questionDialogs; }
    void ShowLevelDialog() override { ++levelDialogs; }
    std::unique_ptr<AboutComponent> CreateAbout(QString*) override {
        auto fake = std::make_unique<FakeAbout>();
        about = fake.get();
        return fake;
    }

    std::vector<ShownMessage> messages;
    std::vector<QString> fileDialogs;
    int questionDialogs = 0;
    int levelDialogs = 0;
    MsgResult answer = MsgResult::No;
    QTemporaryDir settingsFolder;
    FakeAbout* about = nullptr;
};

struct WindowFixture {
    WindowFixture();
    ~WindowFixture();
    // Appends rows and sorts them.
    void AddRows(int count);

    RecordingWindow window;
    std::unique_ptr<frmMain> form;
};
