#pragma once
// The licence-agreement window: the general licence kept beside the library and, when
// the calling program names one, its own licence, each behind a toggle button.
#include <QDialog>
#include <array>

#include "about/forms/AboutForm.h"

class QButtonGroup;
class QPlainTextEdit;
class QPushButton;

class frmLicense : public QDialog {
    Q_OBJECT
  public:
    frmLicense(QWidget* owner, AboutServices services);

    // The licence loading steps. False when the window was destroyed while the files
    // were read (messages are processed between lines); `this` is then gone.
    bool Form_Load();

    // The box in front.
    int FrontBox() const { return front_; }

    std::array<QPushButton*, 2> optLicense;
    std::array<QPlainTextEdit*, 2> txtLicense;
    QPushButton* cmdClose;

  private:
    void optLicense_Click(int index);
    void cmdClose_Click();
    bool ReadInto(int box, const QString& path);
    void BringToFront(int box);

    ServerUse inUse_;
    AboutServices services_;
    QButtonGroup* group_;
    int front_ = 0;
};
