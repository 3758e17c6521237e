#include "frmFull.h"

#include <QMenu>
#include <QPushButton>

#include "LibraryInfo.h"
#include "modMain.h"

frmFull::frmFull(QWidget* owner, AboutServices services)
    : AboutForm(owner, std::move(services), FullBandPicture()) {
    picBG = new QWidget(this);
    picBG->setAutoFillBackground(true);
    QPalette panel = picBG->palette();
    panel.setColor(QPalette::Window, palette().color(QPalette::Dark));
    picBG->setPalette(panel);
    imgLogo->setParent(picBG);
    const QFont arial = DesignFont(DesignFamily::Arial, 14.25);
    lblShadowTitle->setFont(arial);
    lblTitle->setFont(arial);
    lblTitle->raise();
    lblVersion->setText(QStringLiteral("Version"));
    lblDesc = new QLabel(this);
    lblDesc->setWordWrap(true);
    lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDesc->setText(QStringLiteral("Alkalmazás leírása"));
    cmdWeb = new QPushButton(QStringLiteral("Elérhetőség"), this);
    cmdWeb->setAutoDefault(false);
    mnuWEB = new QMenu(QStringLiteral("WEB"), this);
    mnuURL = mnuWEB->addAction(QString());
    mnuMail = mnuWEB->addAction(QString());

    connect(cmdWeb, &QPushButton::clicked, this, &frmFull::cmdWeb_Click);
    connect(mnuURL, &QAction::triggered, this, &frmFull::mnuURL_Click);
    connect(mnuMail, &QAction::triggered, this, &frmFull::mnuMail_Click);
    setTabOrder(cmdOK, cmdWeb);
    setTabOrder(cmdWeb, lblLA);
}

void frmFull::Form_Load() {
    LoadCaptionAndTitles();
    LoadVersion();
    LoadLogo();
    mnuURL->setText(MakerUrl());
    mnuMail->setText(MakerMail());
    lblDesc->setText(modMain().AppDescription);
    LoadDisclaimerAndAboutLine();

    layout_ = FullLayout{};
    AutoSize(lblTitle, layout_.lblTitle);
    AutoSize(lblShadowTitle, layout_.lblShadowTitle);
    AutoSize(lblVersion, layout_.lblVersion);
    AutoSize(lblAbout, layout_.lblAbout);
    FitLicence(layout_.lblLicenc, layout_.lblLA);
    layout_.lblDesc.height = WrappedHeight(lblDesc, layout_.lblDesc.width);
    layout_.lblDisclaimer.height = WrappedHeight(lblDisclaimer, layout_.lblDisclaimer.width);
    AdjustLayout(layout_);
    layout_.lblDisclaimer.height = WrappedHeight(lblDisclaimer, layout_.lblDisclaimer.width);
    ApplyLayout();
    cmdOK->setFocus();
}

void frmFull::ApplyLayout() {
    const FullLayout& f = layout_;
    Place(imgBand, scale_, f.imgBand);
    Place(picBG, scale_, f.picBG);
    Place(imgLogo, scale_, f.imgLogo);
    Place(lblShadowTitle, scale_, f.lblShadowTitle);
    Place(lblTitle, scale_, f.lblTitle);
    Place(lblVersion, scale_, f.lblVersion);
    Place(lblAbout, scale_, f.lblAbout);
    Place(lblDesc, scale_, f.lblDesc);
    Place(lblLicenc, scale_, f.lblLicenc);
    Place(lblLA, scale_, f.lblLA);
    Place(lblDisclaimer, scale_, f.lblDisclaimer);
    Place(cmdOK, scale_, f.cmdOK);
    Place(cmdWeb, scale_, f.cmdWeb);
    SetClientSize(f.ClientWidth(), f.ClientHeight());
}

std::vector<DesignLine> frmFull::Lines() const {
    const QColor grey(0x80, 0x80, 0x80);
    return {{layout_.Line1[3], Qt::white, 3, false},
            {layout_.Line1[2], grey, 2, true},
            {layout_.lineShadow, grey, 2, false},
            {layout_.lineSep, Qt::white, 1, false}};
}

void frmFull::cmdWeb_Click() {
    const QPoint corner(cmdWeb->x(), cmdWeb->y() + cmdWeb->height());
    mnuWEB->popup(mapToGlobal(corner));
}

void frmFull::mnuURL_Click() {
    Launch(mnuURL->text());
}

void frmFull::mnuMail_Click() {
    Launch(QStringLiteral("mailto:") + mnuMail->text());
}
