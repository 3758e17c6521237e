/*
 * Builds a read-only properties sheet for one file as a form of labelled, read-only line edits
 * covering name, folder, type, size, dates and permissions. The static helpers SizeText,
 * PermissionsText, TypeText and DateText turn the file's facts into the shown texts and can be
 * called alone. Value reads a row back by its caption. The window deletes itself when closed.
 */
#include "about/services/PropertiesWindow.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

PropertiesWindow::PropertiesWindow(const QFileInfo& file, QWidget* owner) : QDialog(owner) {
    // Once closed, the window is deleted, so any pointer kept by a caller is left dangling.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("%1 – Adatlap").arg(file.fileName()));
    auto* form = new QFormLayout;
    // A box shows its whole value when the screen has room for it; a longer one (a deep
    // folder, say) scrolls inside its box instead of widening the window past the screen.
    const QScreen* screen = owner ? owner->screen() : this->screen();
    // If no screen is known, 640 pixels caps a box's minimum width.
    const int widest = screen ? screen->availableGeometry().width() / 2 : 640;
    auto addRow = [&](const QString& label, const QString& value) {
        auto* box = new QLineEdit(value, this);
        box->setReadOnly(true);
        box->setCursorPosition(0);
        // Example: a value 300 pixels wide on a 1920-pixel-wide screen gets a minimum of 316; one
        // 1200 pixels wide is held to 960 and scrolls.
        box->setMinimumWidth(std::min(box->fontMetrics().horizontalAdvance(value) + 16, widest));
        auto* caption = new QLabel(label, this);
        caption->setBuddy(box);
        // A caption such as "Mé&ret:" becomes the accessible name "Méret".
        box->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        form->addRow(caption, box);
    };
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    addRow(QStringLiteral("&Név:"), file.fileName());
    addRow(QStringLiteral("&Mappa:"), file.absolutePath());
    addRow(QStringLiteral("&Típus:"), TypeText(type, file.isDir()));
    addRow(QStringLiteral("Mé&ret:"), SizeText(file.size()));
    addRow(QStringLiteral("&Létrehozva:"), DateText(file.birthTime()));
    addRow(QStringLiteral("Mó&dosítva:"), DateText(file.lastModified()));
    addRow(QStringLiteral("Meg&nyitva:"), DateText(file.lastRead()));
    addRow(QStringLiteral("&Jogosultságok:"),
           QStringLiteral("%1 (tulajdonos: %2, csoport: %3)")
               .arg(PermissionsText(file.permissions()), file.owner(), file.group()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    // OK and Escape both close the window, which then deletes itself.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The size hint is taken after all rows exist, so it includes each box's minimum width, and
    // the window cannot be resized afterwards.
    setFixedSize(sizeHint());
}

QString PropertiesWindow::Value(const QString& label) const {
    // Only '&' is stripped from the caption, so the label must keep its colon. For example,
    // "Méret:" matches "Mé&ret:". An unknown label gives an empty string.
    for (const QLabel* caption : findChildren<QLabel*>())
        if (caption->text().remove(QLatin1Char('&')) == label)
            if (auto* box = qobject_cast<QLineEdit*>(caption->buddy())) return box->text();
    return QString();
}

QString PropertiesWindow::SizeText(qint64 bytes) {
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    const QString exact = QStringLiteral("%1 bájt").arg(hungarian.toString(bytes));
    // Below 1024 bytes only the exact count is shown. From 1024 up, the 1024-based size with one
    // decimal comes first, with the exact count in brackets.
    if (bytes < 1024) return exact;
    return QStringLiteral("%1 (%2)").arg(
        hungarian.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat), exact);
}

QString PropertiesWindow::PermissionsText(QFile::Permissions permissions) {
    const QFile::Permission flags[] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                       QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                       QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
    const char letters[] = "rwxrwxrwx";
    QString text;
    // The flags and letters share one order, owner then group then others. For example, owner read
    // and write with group and others read gives "rw-r--r--".
    for (int i = 0; i < 9; ++i)
        text += permissions.testFlag(flags[i]) ? QLatin1Char(letters[i]) : QLatin1Char('-');
    return text;
}

QString PropertiesWindow::TypeText(const QMimeType& type, bool folder) {
    // A folder is named as such before any type lookup.
    if (folder) return QStringLiteral("Mappa");
    // Without the system's type database there is no description, at most a name.
    if (!type.comment().isEmpty()) return type.comment();
    return type.isValid() ? type.name() : QStringLiteral("ismeretlen");
}

QString PropertiesWindow::DateText(const QDateTime& when) {
    // An invalid time, such as a creation time the file system does not record, shows as unknown.
    if (!when.isValid()) return QStringLiteral("ismeretlen");
    return when.toLocalTime().toString(QStringLiteral("yyyy. MM. dd. HH:mm:ss"));
}
