#pragma once
// The about window of the freeware layout: links to the maker's web page and mailbox,
// and the calling program's properties sheet.
#include "about/forms/AboutForm.h"

class frmFree : public AboutForm {
    Q_OBJECT
  public:
    frmFree(QWidget* owner, AboutServices services);
    void Form_Load() override;

    // Set while the mouse has entered a link and not yet crossed the background.
    bool HoverFlag() const { return hover_; }
    const FreeLayout& Layout() const { return layout_; }

    QLabel* lblDescription;
    LinkLabel* lblURL;
    LinkLabel* lblMail;
    QPushButton* cmdProp;

  protected:
    std::vector<DesignLine> Lines() const override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void Form_MouseMove();
    void Link_MouseMove(LinkLabel* link);
    void lblURL_Click();
    void lblMail_Click();
    void cmdProp_Click();

    FreeLayout layout_;
    bool hover_ = false;
};
