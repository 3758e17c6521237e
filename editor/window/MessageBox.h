#pragma once
// Message boxes and file dialogs as the editor shows them on the real machine:
// Hungarian button texts, the first button as the default, and Esc or the close
// box answering only where the box has an answer for them.
#include "editor/platform/EditorHost.h"

class QMessageBox;
class QWidget;

// Builds the box without showing it (tests look at it); the caller runs exec().
QMessageBox* MakeMessageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                            const QString& title, QWidget* owner);
// Shows the box modally and returns the answer.
MsgResult ShowMessageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                         const QString& title, QWidget* owner);

// Qt's file dialog set up from the options (not a desktop portal's).
class QFileDialog;
QFileDialog* MakeFileDialog(const FileDialogOptions& options, QWidget* owner);
QString ShowFileDialog(const FileDialogOptions& options, QWidget* owner);
// "Description|pattern|..." as Qt's name filters.
QStringList NameFilters(const QString& filter);
