#pragma once
// The about window of the full layout: the logo on a panel, and the maker's addresses
// behind a contact button with a popup menu.
#include "about/forms/AboutForm.h"

class QAction;
class QMenu;

class frmFull : public AboutForm {
    Q_OBJECT
  public:
    frmFull(QWidget* owner, AboutServices services);
    void Form_Load() override;

    const FullLayout& Layout() const { return layout_; }

    QWidget* picBG;
    QLabel* lblDesc;
    QPushButton* cmdWeb;
    QMenu* mnuWEB;
    QAction* mnuURL;
    QAction* mnuMail;

  protected:
    std::vector<DesignLine> Lines() const override;

  private:
    void cmdWeb_Click();
    void mnuURL_Click();
    void mnuMail_Click();

    FullLayout layout_;
};
