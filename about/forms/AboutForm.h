#pragma once
// What frmFree and frmFull share: the banner, logo, titles, version lines, licence
// sentence with its link, the warning and the OK button, and their load steps.
#include <QDialog>
#include <QPushButton>
#include <initializer_list>
#include <utility>
#include <vector>

#include "about/com/ServerUse.h"
#include "about/forms/Controls.h"
#include "about/forms/Layouts.h"

class ShellProvider;
class FileManagerBus;

// What the windows reach outside themselves; tests pass fakes.
struct AboutServices {
    ShellProvider* shell = nullptr;
    FileManagerBus* fileManager = nullptr;
    QString libraryFolder;  // where "License.txt" is, ending in "/"
};

// The real desktop, and this library's folder.
AboutServices DefaultServices();

class AboutForm : public QDialog {
    Q_OBJECT
  public:
    // Runs the window's load steps, reading the shared state, and lays it out.
    virtual void Form_Load() = 0;

    QLabel* imgBand;
    QLabel* imgLogo;
    ShadowLabel* lblShadowTitle;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblAbout;
    QLabel* lblLicenc;
    LinkLabel* lblLA;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;

  private:
    // A modeless window outlives the object that showed it.
    ServerUse inUse_;

  protected:
    AboutForm(QWidget* owner, AboutServices services, const QPixmap& band);

    // Load steps 1 and 2 (caption and titles), 3 (version), 5 (logo), 7 (warning) and
    // 8 (the library's version line); the description of either layout.
    void LoadCaptionAndTitles();
    void LoadDescription(QLabel* description);
    void LoadVersion();
    void LoadLogo();
    void LoadDisclaimerAndAboutLine();

    // Auto-size: a label without word wrap takes its text's size; with word wrap it
    // keeps its width and takes the height its text needs.
    void AutoSize(QLabel* label, TwipRect& rect) const;
    double WrappedHeight(QLabel* label, double width) const;
    // The licence sentence with its link on the first line.
    void FitLicence(TwipRect& licenc, TwipRect& la) const;

    // Runs `layOut`, which measures the controls into `f` and applies AdjustLayout, so
    // that the window fits on its screen however long the caller's texts are: a title
    // that would make the window wider than the screen is cut short first, and when the
    // window is still taller than the screen the description is cut to the lines that
    // fit and laid out again.
    template <typename Layout, typename LayOut>
    void LayOutOnScreen(Layout& f, QLabel* description, TwipRect Layout::*descriptionRect,
                        LayOut layOut) {
        const QSizeF most = MaxClientSize();
        FitTitle(Layout{}.lblTitle.left, most.width());
        layOut();
        if (f.ClientHeight() <= most.height()) return;
        const TwipRect& rect = f.*descriptionRect;
        FitWrapped(description, rect.width, rect.height - (f.ClientHeight() - most.height()));
        layOut();
    }

    // Measures what both layouts share before their AdjustLayout.
    template <typename Layout>
    void MeasureShared(Layout& f) const {
        AutoSize(lblTitle, f.lblTitle);
        AutoSize(lblShadowTitle, f.lblShadowTitle);
        AutoSize(lblAbout, f.lblAbout);
        FitLicence(f.lblLicenc, f.lblLA);
        f.lblDisclaimer.height = WrappedHeight(lblDisclaimer, f.lblDisclaimer.width);
    }
    // After AdjustLayout: the warning wraps at its new width, the shared controls take
    // their places and the window its size.
    template <typename Layout>
    void FinishLayout(Layout& f) {
        f.lblDisclaimer.height = WrappedHeight(lblDisclaimer, f.lblDisclaimer.width);
        for (auto [control, rect] : {std::pair{static_cast<QWidget*>(imgBand), f.imgBand},
                                     {imgLogo, f.imgLogo},
                                     {lblShadowTitle, f.lblShadowTitle},
                                     {lblTitle, f.lblTitle},
                                     {lblVersion, f.lblVersion},
                                     {lblAbout, f.lblAbout},
                                     {lblLicenc, f.lblLicenc},
                                     {lblLA, f.lblLA},
                                     {lblDisclaimer, f.lblDisclaimer},
                                     {cmdOK, f.cmdOK}})
            Place(control, scale_, rect);
        SetClientSize(f.ClientWidth(), f.ClientHeight());
        cmdOK->setFocus();
    }

    // The largest client area (twips) the window may take on its screen, leaving room
    // for the window manager's frame.
    QSizeF MaxClientSize() const;
    // Cuts the title and its shadow short with "…" when the title's right edge plus the
    // margin of 300 would pass `maxClientWidth`; the tool tip and screen readers keep
    // the whole title.
    void FitTitle(double titleLeft, double maxClientWidth);
    // Cuts the label's text short with "…" so that, wrapped at `width`, it is no taller
    // than `height` (twips); screen readers keep the whole text.
    void FitWrapped(QLabel* label, double width, double height);

    // The design's lines, in the order they are painted.
    virtual std::vector<DesignLine> Lines() const = 0;

    // Stacks the controls in the order a screen reader should read them, top to bottom;
    // each lies above the ones before it (the title above its shadow).
    static void SetReadingOrder(std::initializer_list<QWidget*> controls);

    // Opens an address through the shell as every link of these windows does.
    void Launch(const QString& target);
    // Fixes the client size and places the window over its owner or the screen.
    void SetClientSize(double width, double height);

    void lblLA_Click();
    void cmdOK_Click();

    void paintEvent(QPaintEvent* event) override;

    AboutServices services_;
    TwipsScale scale_;
};
