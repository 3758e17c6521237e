#pragma once
// A small read-only window with a file's name, folder, type, size, dates and
// permissions, for desktops whose file manager offers no properties sheet.
#include <QDialog>
#include <QFileInfo>

#include "about/com/ServerUse.h"

class QLineEdit;
class QMimeType;

class PropertiesWindow : public QDialog {
    Q_OBJECT
  public:
    PropertiesWindow(const QFileInfo& file, QWidget* owner);

    // The value shown in the row labelled `label` (e.g. "Méret:"), for tests.
    QString Value(const QString& label) const;

    // Texts of the rows, as plain functions of the file's facts.
    static QString SizeText(qint64 bytes);
    static QString PermissionsText(QFile::Permissions permissions);
    static QString DateText(const QDateTime& when);
    static QString TypeText(const QMimeType& type, bool folder);

  private:
    // The sheet may be left open after the about window and the object are gone.
    ServerUse inUse_;
};
