/*
 * Builds the full-style about window on top of AboutForm: the logo sits on a dark panel, a
 * description label sits beside it, and a contact button opens a popup menu. The menu holds the
 * maker's web address and mailbox. The constructor creates the controls with empty menu texts, and
 * Form_Load fills them in before the shared measure-and-place steps run. Choosing a menu entry
 * passes its text, or a "mailto:" address, to Launch.
 */
#include "about/forms/frmFull.h"

#include <QMenu>
#include <QPushButton>

#include "about/com/LibraryInfo.h"
#include "about/com/modMain.h"

frmFull::frmFull(QWidget* owner, AboutServices services)
    : AboutForm(owner, std::move(services), FullBandPicture()) {
    picBG = new QWidget(this);
    // The panel paints its own background in the form palette's Dark colour; without auto-fill the
    // colour set below would not show.
    picBG->setAutoFillBackground(true);
    QPalette panel = picBG->palette();
    panel.setColor(QPalette::Window, palette().color(QPalette::Dark));
    picBG->setPalette(panel);
    // Reparenting puts the logo inside the panel, so it moves with the panel and is drawn over its
    // background.
    imgLogo->setParent(picBG);
    const QFont arial = DesignFont(DesignFamily::Arial, 14.25);
    lblShadowTitle->setFont(arial);
    lblTitle->setFont(arial);
    lblVersion->setText(QStringLiteral("Version"));
    lblDesc = new QLabel(this);
    lblDesc->setTextFormat(Qt::PlainText);
    lblDesc->setWordWrap(true);
    lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDesc->setText(QStringLiteral("Alkalmazás leírása"));
    cmdWeb = new QPushButton(QStringLiteral("Elérhetőség"), this);
    cmdWeb->setAutoDefault(false);
    mnuWEB = new QMenu(QStringLiteral("WEB"), this);
    // The menu texts stay empty until Form_Load sets them to the maker's addresses.
    mnuURL = mnuWEB->addAction(QString());
    mnuMail = mnuWEB->addAction(QString());

    connect(cmdWeb, &QPushButton::clicked, this, &frmFull::cmdWeb_Click);
    connect(mnuURL, &QAction::triggered, this, &frmFull::mnuURL_Click);
    connect(mnuMail, &QAction::triggered, this, &frmFull::mnuMail_Click);
    setTabOrder(cmdOK, cmdWeb);
    setTabOrder(cmdWeb, lblLA);
    SetReadingOrder({imgBand, picBG, lblTitle, lblVersion, lblAbout, lblDesc, lblLicenc, lblLA,
                     lblDisclaimer, cmdOK, cmdWeb});
}

void frmFull::Form_Load() {
    LoadCaptionAndTitles();
    LoadVersion();
    LoadLogo();
    mnuURL->setText(MakerUrl());
    mnuMail->setText(MakerMail());
    LoadDescription(lblDesc);
    LoadDisclaimerAndAboutLine();

    // The callback starts again from a default FullLayout on each run. The description's height
    // comes from its wrapped text at its design width, while AdjustLayout is given the
    // disclaimer's wrapped height as its width-to-height measure.
    LayOutOnScreen(layout_, lblDesc, &FullLayout::lblDesc, [this] {
        layout_ = FullLayout{};
        MeasureShared(layout_);
        AutoSize(lblVersion, layout_.lblVersion);
        layout_.lblDesc.height = WrappedHeight(lblDesc, layout_.lblDesc.width);
        AdjustLayout(layout_, [this](double width) { return WrappedHeight(lblDisclaimer, width); });
    });
    Place(picBG, scale_, layout_.picBG);
    Place(lblDesc, scale_, layout_.lblDesc);
    Place(cmdWeb, scale_, layout_.cmdWeb);
    FinishLayout(layout_);
}

std::vector<DesignLine> frmFull::Lines() const {
    const QColor grey(0x80, 0x80, 0x80);
    // Entries 3 and 2 of Line1 come first, followed by the separate shadow and separator lines.
    return {{layout_.Line1[3], Qt::white, 3, false},
            {layout_.Line1[2], grey, 2, true},
            {layout_.lineShadow, grey, 2, false},
            {layout_.lineSep, Qt::white, 1, false}};
}

void frmFull::cmdWeb_Click() {
    // cmdWeb is a direct child of the form, so its x and y are form coordinates; the menu opens
    // under the button's bottom-left corner after mapping to screen coordinates.
    const QPoint corner(cmdWeb->x(), cmdWeb->y() + cmdWeb->height());
    mnuWEB->popup(mapToGlobal(corner));
}

void frmFull::mnuURL_Click() {
    Launch(mnuURL->text());
}

void frmFull::mnuMail_Click() {
    Launch(QStringLiteral("mailto:") + mnuMail->text());
}
