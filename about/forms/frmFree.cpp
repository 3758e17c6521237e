/*
 * Builds the freeware-style about window on top of AboutForm, adding a description label, two link
 * labels for the maker's web address and mailbox, and a button that opens the calling program's
 * properties sheet. The constructor creates and wires these controls. Form_Load then fills the
 * texts and measures and places everything through the shared AboutForm layout steps. Mouse moves
 * over a link underline it and set hover_; a move over the bare form clears both underlines.
 * Clicks hand the link text, or a "mailto:" address, to Launch.
 */
#include "about/forms/frmFree.h"

#include <QMouseEvent>
#include <QPushButton>

#include "about/com/LibraryInfo.h"
#include "about/com/modMain.h"
#include "about/forms/FormTexts.h"
#include "about/services/modProperties.h"

namespace {

// The link is owned by `parent` through Qt parenting; only its text colour is changed, to pure
// blue, to mark it as a link.
LinkLabel* NewWebLink(QWidget* parent) {
    auto* link = new LinkLabel(parent);
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    link->setPalette(blue);
    return link;
}

}  // namespace

frmFree::frmFree(QWidget* owner, AboutServices services)
    : AboutForm(owner, std::move(services), FreeBandPicture()) {
    lblShadowTitle->setFont(DesignFont(DesignFamily::Tahoma, 18));
    lblTitle->setFont(DesignFont(DesignFamily::Tahoma, 18));
    lblDescription = new QLabel(this);
    lblDescription->setTextFormat(Qt::PlainText);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setText(QStringLiteral("Alkalmazás leírása"));
    lblURL = NewWebLink(this);
    lblMail = NewWebLink(this);
    cmdProp = new QPushButton(QStringLiteral("&Adatlap"), this);
    cmdProp->setAutoDefault(false);

    setMouseTracking(true);
    connect(lblURL, &LinkLabel::MouseMoved, this, [this] { Link_MouseMove(lblURL); });
    connect(lblMail, &LinkLabel::MouseMoved, this, [this] { Link_MouseMove(lblMail); });
    connect(lblURL, &LinkLabel::Clicked, this, &frmFree::lblURL_Click);
    connect(lblMail, &LinkLabel::Clicked, this, &frmFree::lblMail_Click);
    connect(cmdProp, &QPushButton::clicked, this, &frmFree::cmdProp_Click);
    // Tab runs OK, properties button, web link, mail link, then lblLA.
    setTabOrder(cmdOK, cmdProp);
    setTabOrder(cmdProp, lblURL);
    setTabOrder(lblURL, lblMail);
    setTabOrder(lblMail, lblLA);
    SetReadingOrder({imgBand, imgLogo, lblTitle, lblVersion, lblAbout, lblDescription, lblURL,
                     lblMail, lblLicenc, lblLA, lblDisclaimer, cmdOK, cmdProp});
}

void frmFree::Form_Load() {
    LoadCaptionAndTitles();
    LoadVersion();
    LoadDescription(lblDescription);
    LoadLogo();
    lblURL->setText(MakerUrl());
    lblMail->setText(MakerMail());
    LoadDisclaimerAndAboutLine();

    // The callback rebuilds layout_ from default values each time it runs, so no measurement from
    // an earlier pass carries over. The description's height is its wrapped text height at its
    // design width, and AdjustLayout is given the same measure for any other width it tries.
    LayOutOnScreen(layout_, lblDescription, &FreeLayout::lblDescription, [this] {
        layout_ = FreeLayout{};
        MeasureShared(layout_);
        AutoSize(lblURL, layout_.lblURL);
        AutoSize(lblMail, layout_.lblMail);
        layout_.lblDescription.height = WrappedHeight(lblDescription, layout_.lblDescription.width);
        AdjustLayout(layout_,
                     [this](double width) { return WrappedHeight(lblDescription, width); });
    });
    // Placement uses scale_ and the layout_ just computed, so it must come after LayOutOnScreen.
    Place(lblDescription, scale_, layout_.lblDescription);
    Place(lblURL, scale_, layout_.lblURL);
    Place(lblMail, scale_, layout_.lblMail);
    Place(cmdProp, scale_, layout_.cmdProp);
    FinishLayout(layout_);
}

std::vector<DesignLine> frmFree::Lines() const {
    const QColor grey(0x80, 0x80, 0x80);
    // The four Line1 segments are listed from index 3 down to 0.
    return {{layout_.Line1[3], Qt::white, 3, false},
            {layout_.Line1[2], grey, 2, true},
            {layout_.Line1[1], grey, 1, true},
            {layout_.Line1[0], Qt::white, 2, false}};
}

void frmFree::mouseMoveEvent(QMouseEvent* event) {
    // Moves over another control are that control's, not the background's.
    if (!childAt(event->position().toPoint())) Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}

// Runs only for moves over the form itself. The hover_ check makes repeated background moves do
// nothing until a link has been entered again.
void frmFree::Form_MouseMove() {
    if (!hover_) return;
    lblURL->SetUnderline(false);
    lblMail->SetUnderline(false);
    hover_ = false;
}

// While hover_ is set, a move over either link changes nothing; only the first link entered after
// a background move is underlined.
void frmFree::Link_MouseMove(LinkLabel* link) {
    if (hover_) return;
    link->SetUnderline(true);
    hover_ = true;
}

void frmFree::lblURL_Click() {
    Launch(lblURL->text());
}

void frmFree::lblMail_Click() {
    Launch(QStringLiteral("mailto:") + lblMail->text());
}

void frmFree::cmdProp_Click() {
    // The program's file path is built from the shared state's AppPath and AppEXEName.
    const ModMain& state = modMain();
    ShowFileProperties(ProgramFilePath(state.AppPath, state.AppEXEName), this,
                       *services_.fileManager);
}
