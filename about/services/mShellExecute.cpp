/*
 * Opens documents, web addresses and "mailto:" links through a ShellProvider and reports failures
 * in the old shell's number and text form. ShellLaunch adjusts the request and calls the provider.
 * It treats results from 0 to 32 as failures, which ShellFailureFor turns into a number and a
 * description through a lookup table. DesktopShell is the real provider: it checks the target and
 * starts the desktop opener detached with a single argument. TheDesktopShell hands out one such
 * provider per thread.
 */
#include "about/services/mShellExecute.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "about/com/LibraryInfo.h"

namespace {

constexpr int32_t kBase = -2147220456;  // 0x80040418
constexpr int32_t kAccepted = 42;       // any result above 32 means success

// A number of 0 keeps kBase plus the result as the failure number.
struct TableRow {
    int32_t result;
    int32_t number;  // 0: base + result
    const char* description;
};

const TableRow kTable[] = {
    {0, 7, "Out of memory"},
    {2, 53, "File not found"},
    {3, 76, "Path not found"},
    {5, 75, "Path/file access error"},
    {8, 7, "Out of memory"},
    {11, 0, "The executable file is invalid or corrupt"},
    {26, 75, "A sharing violation occurred."},
    {27, 0, "This file type does not have a valid file association."},
    {28, 286, "The file could not be opened due to time out.  Please try again in a moment."},
    {29, 285,
     "The file could not be opened because the DDE transaction failed.  Please try again in a "
     "moment."},
    {30, 285,
     "The file could not be opened because the target application is busy.  Please try again "
     "in a moment."},
    {31, 0, "No application is associated with this file type."},
    {32, 48, "The specified dynamic-link library was not found."},
};

// Shell results the desktop opener answers with.
enum : int32_t {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kAccessDenied = 5,
    kNoAssociation = 31,
};

}  // namespace

ShellFailure ShellFailureFor(int32_t result) {
    ShellFailure failure;
    // Each failure starts with kBase plus the result and a general text. A table row with the same
    // result replaces the text and, when its number is non-zero, the number. For example, 2 gives
    // 53 and "File not found", while 11 keeps kBase + 11.
    failure.source = QStringLiteral("%1.GShell").arg(QLatin1String(kLibraryName));
    failure.number = kBase + result;
    failure.description = QStringLiteral(
        "An error occurred occurred whilst trying to open or print the selected file.");
    for (const TableRow& row : kTable) {
        if (row.result != result) continue;
        if (row.number != 0) failure.number = row.number;
        failure.description = QString::fromLatin1(row.description);
    }
    return failure;
}

bool ShellLaunch(ShellProvider& shell, const QString& target, int32_t showCommand,
                 const QString& parameters, const QString& directory, const QString& operation,
                 uintptr_t owner, ShellFailure* failure) {
    // The check is case-insensitive, so "setup.exe" also sets the show command to 0.
    if (target.toUpper().contains(QStringLiteral(".EXE"))) showCommand = 0;
    ShellRequest request{owner, operation, target, parameters, directory, showCommand};
    // This comes after the ".EXE" check, so a target with no parameters and no folder ends with
    // show command 1 even when it names an executable.
    if (parameters.isEmpty() && directory.isEmpty()) {
        // Without parameters and folder the window is always shown normally.
        request.parameters.clear();
        request.directory.clear();
        request.showCommand = 1;
    }
    const int32_t result = shell.Execute(request);
    // Exactly 32 counts as a failure; negative results count as success.
    if (result < 0 || result > 32) return true;
    if (failure) *failure = ShellFailureFor(result);
    return false;
}

DesktopShell::DesktopShell(QString opener) : opener_(std::move(opener)) {}

namespace {

// A web or mail address: a scheme of two letters or more (a drive letter is a path).
bool IsAddress(const QUrl& url) {
    // "C:/docs/a.txt" parses with the one-letter scheme "C", so it is treated as a path; "file:"
    // URLs are also handled as local files.
    return url.isValid() && url.scheme().size() > 1 &&
           url.scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) != 0;
}

// What to hand the opener for a local file, or a shell failure code.
int32_t CheckLocalFile(const QString& file, const QString& directory, QString* argument) {
    QString path = file;
    const QUrl url(file);
    if (url.isLocalFile()) path = url.toLocalFile();
    if (path.isEmpty()) return kFileNotFound;
    // A relative path is resolved against the request's folder, or the current folder when none is
    // given.
    const QFileInfo info(QDir(directory.isEmpty() ? QDir::currentPath() : directory), path);
    if (!info.exists())
        return QFileInfo(info.absolutePath()).isDir() ? kFileNotFound : kPathNotFound;
    if (!info.isReadable()) return kAccessDenied;
    // An absolute path never starts with "-", so the opener cannot take it for an option.
    *argument = info.absoluteFilePath();
    return kAccepted;
}

}  // namespace

int32_t DesktopShell::Execute(const ShellRequest& request) {
    // Only an empty operation or "open", in any letter case, is handled; anything else, such as
    // "print", answers "no association".
    if (!request.operation.isEmpty() &&
        request.operation.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0)
        return kNoAssociation;
    QString argument;
    const QUrl url(request.file, QUrl::StrictMode);
    if (IsAddress(url)) {
        argument = url.toString(QUrl::FullyEncoded);
    } else {
        const int32_t checked = CheckLocalFile(request.file, request.directory, &argument);
        if (checked != kAccepted) return checked;
    }
    // The opener is looked up on the search path each time. If it is missing, or it fails to
    // start, the result is "no association".
    const QString program = QStandardPaths::findExecutable(opener_);
    if (program.isEmpty()) return kNoAssociation;
    if (!QProcess::startDetached(program, {argument})) return kNoAssociation;
    return kAccepted;
}

ShellProvider& TheDesktopShell() {
    // One opener per thread, made on first use there with the default opener name.
    thread_local DesktopShell shell;
    return shell;
}
