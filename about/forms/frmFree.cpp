#include "frmFree.h"

#include <QMouseEvent>
#include <QPushButton>

#include "FormTexts.h"
#include "LibraryInfo.h"
#include "modMain.h"
#include "modProperties.h"

namespace {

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
    lblTitle->raise();
    lblDescription = new QLabel(this);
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
    setTabOrder(cmdOK, cmdProp);
    setTabOrder(cmdProp, lblURL);
    setTabOrder(lblURL, lblMail);
    setTabOrder(lblMail, lblLA);
}

void frmFree::Form_Load() {
    LoadCaptionAndTitles();
    LoadVersion();
    lblDescription->setText(modMain().AppDescription);
    LoadLogo();
    lblURL->setText(MakerUrl());
    lblMail->setText(MakerMail());
    LoadDisclaimerAndAboutLine();

    layout_ = FreeLayout{};
    AutoSize(lblTitle, layout_.lblTitle);
    AutoSize(lblShadowTitle, layout_.lblShadowTitle);
    AutoSize(lblAbout, layout_.lblAbout);
    AutoSize(lblURL, layout_.lblURL);
    AutoSize(lblMail, layout_.lblMail);
    FitLicence(layout_.lblLicenc, layout_.lblLA);
    layout_.lblDescription.height = WrappedHeight(lblDescription, layout_.lblDescription.width);
    layout_.lblDisclaimer.height = WrappedHeight(lblDisclaimer, layout_.lblDisclaimer.width);
    AdjustLayout(layout_, [this](double width) { return WrappedHeight(lblDescription, width); });
    // The warning's width may have changed with the window's.
    layout_.lblDisclaimer.height = WrappedHeight(lblDisclaimer, layout_.lblDisclaimer.width);
    ApplyLayout();
    cmdOK->setFocus();
}

void frmFree::ApplyLayout() {
    const FreeLayout& f = layout_;
    Place(imgBand, scale_, f.imgBand);
    Place(imgLogo, scale_, f.imgLogo);
    Place(lblShadowTitle, scale_, f.lblShadowTitle);
    Place(lblTitle, scale_, f.lblTitle);
    Place(lblVersion, scale_, f.lblVersion);
    Place(lblAbout, scale_, f.lblAbout);
    Place(lblDescription, scale_, f.lblDescription);
    Place(lblURL, scale_, f.lblURL);
    Place(lblMail, scale_, f.lblMail);
    Place(lblLicenc, scale_, f.lblLicenc);
    Place(lblLA, scale_, f.lblLA);
    Place(lblDisclaimer, scale_, f.lblDisclaimer);
    Place(cmdOK, scale_, f.cmdOK);
    Place(cmdProp, scale_, f.cmdProp);
    SetClientSize(f.ClientWidth(), f.ClientHeight());
}

std::vector<DesignLine> frmFree::Lines() const {
    const QColor grey(0x80, 0x80, 0x80);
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

void frmFree::Form_MouseMove() {
    if (!hover_) return;
    lblURL->SetUnderline(false);
    lblMail->SetUnderline(false);
    hover_ = false;
}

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
    const ModMain& state = modMain();
    ShowFileProperties(ProgramFilePath(state.AppPath, state.AppEXEName), this,
                       *services_.fileManager);
}
