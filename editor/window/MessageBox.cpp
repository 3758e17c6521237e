/*
 * Turns the editor's message and file requests into Qt dialogs. ButtonsOf and IconOf map the
 * editor's button sets and icons onto Qt's. MakeMessageBox labels each button and stores its
 * MsgResult on it, so ShowMessageBox can read the answer back from the clicked button. NameFilters
 * rewrites the pipe-separated filter string for MakeFileDialog, and both Show functions own the
 * dialog they build and delete it once exec returns.
 */
#include "editor/window/MessageBox.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// One button of a box: Qt's standard button, its Hungarian label as UTF-8, and the answer it
// stands for.
struct BoxButton {
    QMessageBox::StandardButton button;
    const char* text;
    MsgResult result;
};

// Buttons are added in list order and the first one becomes the default; any set other than YesNo
// and YesNoCancel gets the single OK.
std::vector<BoxButton> ButtonsOf(MsgButtons buttons) {
    const BoxButton ok{QMessageBox::Ok, "OK", MsgResult::OK};
    const BoxButton yes{QMessageBox::Yes, "Igen", MsgResult::Yes};
    const BoxButton no{QMessageBox::No, "Nem", MsgResult::No};
    const BoxButton cancel{QMessageBox::Cancel, "Mégse", MsgResult::Cancel};
    switch (buttons) {
        case MsgButtons::YesNo:
            return {yes, no};
        case MsgButtons::YesNoCancel:
            return {yes, no, cancel};
        case MsgButtons::OK:
        default:
            return {ok};
    }
}

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
        default:
            return QMessageBox::NoIcon;
    }
}

// A box with Yes and No has no answer for Esc or its close box: both are ignored,
// so that neither can stand for "No" and throw questions away.
class EditorMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;
    // False only for a YesNo box, as set by MakeMessageBox; Esc and the close box then do nothing.
    bool mayEscape = true;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!mayEscape && event->key() == Qt::Key_Escape) return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // Only a close with no button clicked is ignored; once a button was clicked the close goes
        // through.
        if (!mayEscape && !clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

}  // namespace

QMessageBox* MakeMessageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                            const QString& title, QWidget* owner) {
    auto* box = new EditorMessageBox(owner);
    box->setWindowTitle(title);
    box->setIcon(IconOf(icon));
    // Plain text, so a character such as < in a prompt shows as typed.
    box->setTextFormat(Qt::PlainText);
    QString text = prompt;
    // Prompts written with CR LF line ends are turned into LF ones before they are shown.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setText(text);
    bool first = true;
    for (const BoxButton& entry : ButtonsOf(buttons)) {
        QPushButton* button = box->addButton(entry.button);
        button->setText(QString::fromUtf8(entry.text));
        // The answer is kept on the button as an int, so ShowMessageBox can turn the clicked
        // button straight back into a MsgResult.
        button->setProperty("msgResult", int(entry.result));
        if (first) box->setDefaultButton(button);
        first = false;
        // Cancel, where present, answers Esc, and in an OK box the lone OK does; a YesNo box gets
        // no escape button.
        if (entry.button == QMessageBox::Cancel || buttons == MsgButtons::OK)
            box->setEscapeButton(button);
    }
    box->mayEscape = buttons != MsgButtons::YesNo;
    return box;
}

MsgResult ShowMessageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                         const QString& title, QWidget* owner) {
    std::unique_ptr<QMessageBox> box(MakeMessageBox(prompt, buttons, icon, title, owner));
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    // With no button clicked, a YesNoCancel box answers Cancel and any other box answers OK.
    if (clicked) return MsgResult(clicked->property("msgResult").toInt());
    return buttons == MsgButtons::YesNoCancel ? MsgResult::Cancel : MsgResult::OK;
}

QStringList NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs and an odd last part with no pattern is dropped. For example,
    // "Text|*.txt;*.csv|All|*.*" gives "Text (*.txt *.csv)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" means every file where it comes from; here only names with a dot match it.
        QString pattern = parts[i + 1];
        if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        filters << parts[i] + QStringLiteral(" (") +
                       pattern.replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QFileDialog* MakeFileDialog(const FileDialogOptions& options, QWidget* owner) {
    auto* dialog = new QFileDialog(owner, options.title, options.initialFolder);
    // Qt's own dialog: it shows our filters and texts as they are, with or without a portal.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The filter list shows only the descriptions, not the patterns in brackets.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setNameFilters(NameFilters(options.filter));
    // The dialog appends this to a typed name that has no extension.
    dialog->setDefaultSuffix(options.defaultExtension);
    if (options.kind == FileDialogOptions::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // Choosing an existing file replaces it without a question, as the editor always did.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    return dialog;
}

QString ShowFileDialog(const FileDialogOptions& options, QWidget* owner) {
    std::unique_ptr<QFileDialog> dialog(MakeFileDialog(options, owner));
    // An empty string means the dialog was cancelled or no file was chosen.
    if (dialog->exec() != QDialog::Accepted) return {};
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
