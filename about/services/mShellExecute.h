#pragma once
// Asking the desktop to open a document, a web address or a "mailto:" link, with the
// failure numbers and texts callers of the old shell expect.
#include <QString>
#include <cstdint>

// One request to the shell: what ShellExecute would be given.
struct ShellRequest {
    uintptr_t owner = 0;
    QString operation;
    QString file;
    QString parameters;
    QString directory;
    int32_t showCommand = 0;
};

// Whatever opens things: the desktop here, a fake in tests. Answers a shell result code:
// greater than 32 (or negative) on success, 0 to 32 a failure such as 2 "file not found".
class ShellProvider {
  public:
    virtual ~ShellProvider() = default;
    virtual int32_t Execute(const ShellRequest& request) = 0;
};

// The failure record of ShellLaunch.
struct ShellFailure {
    int32_t number = 0;
    QString source;
    QString description;
};

// The failure record for a shell result of 0 to 32.
ShellFailure ShellFailureFor(int32_t result);

// Opens `target` through `shell`. True when the shell accepted it; otherwise false and,
// when `failure` is given, the failure record. Never shows anything.
bool ShellLaunch(ShellProvider& shell, const QString& target, int32_t showCommand,
                 const QString& parameters, const QString& directory, const QString& operation,
                 uintptr_t owner, ShellFailure* failure = nullptr);

// The desktop's opener: web addresses, "mailto:" links and local files go to the default
// application through `opener` (xdg-open), started with an argument list, never a shell.
// Programs are not run and parameters are not passed on.
class DesktopShell : public ShellProvider {
  public:
    explicit DesktopShell(QString opener = QStringLiteral("xdg-open"));
    int32_t Execute(const ShellRequest& request) override;

  private:
    QString opener_;
};

// This thread's desktop opener, for the windows' link handlers.
ShellProvider& TheDesktopShell();
