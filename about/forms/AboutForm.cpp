/*
 * Builds the about dialog. The constructor creates every control with placeholder texts, and the
 * Load methods fill them from this thread's ModMain and the library's texts. Sizes and places are
 * worked out in twips and converted to and from pixels through scale_. AutoSize, WrappedHeight and
 * FitLicence measure controls, while FitTitle and FitWrapped shorten texts that would not fit
 * within MaxClientSize. SetClientSize fixes the final size and centres the dialog; OK accepts it,
 * and the licence link opens the licence window with the same services.
 */
#include "about/forms/AboutForm.h"

#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "about/com/LibraryInfo.h"
#include "about/com/modMain.h"
#include "about/forms/AboutForms.h"
#include "about/forms/FormTexts.h"
#include "about/services/mShellExecute.h"
#include "about/services/modProperties.h"

namespace {

// The lead of the licence sentence: the words that stand before the link.
const QString kLicenceLead = QStringLiteral("A termék használatára jogosult a");
// Passed as ShellLaunch's show argument whenever Launch opens a target.
constexpr int32_t kShowDefault = 10;
// However long a caller's texts, no window shows more of them than this (UTF-16 units):
// beyond it they cannot fit on any screen, and measuring them would only cost time.
constexpr qsizetype kMaxTitleLength = 2048;
constexpr qsizetype kMaxDescriptionLength = 65536;
// Room for the window manager's title bar and borders around the client area (pixels).
const QSize kFrameAllowance(16, 48);

// Plain text: titles and descriptions come from callers and are shown as written.
QLabel* NewLabel(QWidget* parent, const QFont& font, bool wrap) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

AboutServices DefaultServices() {
    // The live desktop shell and file manager, together with the library's own folder.
    return AboutServices{&TheDesktopShell(), &TheFileManager(), LibraryFolder()};
}

// scale_ is taken from the owner, so twip sizes follow that window's screen. services_ supplies
// the shell used by Launch and is passed on to the licence window.
AboutForm::AboutForm(QWidget* owner, AboutServices services, const QPixmap& band)
    : QDialog(owner), services_(std::move(services)), scale_(TwipsScale::For(owner)) {
    InstallAccessibility();
    // A fixed dialog frame with a caption but no control menu, close, minimise or
    // maximise box: OK, Enter and Esc close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // One font serves the dialog and every label made by NewLabel.
    const QFont tahoma = DesignFont(DesignFamily::Tahoma, 8.25);
    setFont(tahoma);

    // With scaled contents, the band and the logo stretch to whatever rectangles the layout gives
    // them.
    imgBand = new QLabel(this);
    imgBand->setScaledContents(true);
    imgBand->setPixmap(band);
    imgBand->setAccessibleName(QStringLiteral("Zorvik"));
    imgLogo = new QLabel(this);
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(DefaultLogo());
    imgLogo->setAccessibleName(QStringLiteral("A program logója"));

    // The shadow copy of the title takes the palette's Dark colour.
    lblShadowTitle = new ShadowLabel(this);
    lblShadowTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette shadow = lblShadowTitle->palette();
    shadow.setColor(QPalette::WindowText, palette().color(QPalette::Dark));
    lblShadowTitle->setPalette(shadow);
    lblTitle = NewLabel(this, tahoma, false);
    // Placeholder texts, replaced by the Load methods.
    lblTitle->setText(QStringLiteral("Alkalmazás neve"));
    lblVersion = NewLabel(this, tahoma, false);
    lblVersion->setText(QStringLiteral("Verzió 1.00.0000"));
    lblAbout = NewLabel(this, tahoma, false);
    lblAbout->setText(QStringLiteral("About.dll"));

    lblLicenc = NewLabel(this, tahoma, true);
    lblLicenc->setText(
        QStringLiteral("A termék használatára jogosult a feltételeinek betartásával."));
    // The link is underlined and coloured like a hyperlink; its Clicked signal opens the licence
    // window.
    lblLA = new LinkLabel(this);
    QFont underlined = tahoma;
    underlined.setUnderline(true);
    lblLA->setFont(underlined);
    lblLA->setText(QStringLiteral("licencszerződés"));
    QPalette darkBlue = lblLA->palette();
    darkBlue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
    lblLA->setPalette(darkBlue);
    lblDisclaimer = NewLabel(this, tahoma, true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is activated by Enter.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &AboutForm::cmdOK_Click);
    connect(lblLA, &LinkLabel::Clicked, this, &AboutForm::lblLA_Click);
}

void AboutForm::LoadCaptionAndTitles() {
    setWindowTitle(QStringLiteral("Névjegy"));
    // The title and its shadow get the same shortened text, so they stay matched.
    const QString title = Shortened(modMain().AppTitle, kMaxTitleLength);
    lblTitle->setText(title);
    lblShadowTitle->setText(title);
}

void AboutForm::LoadDescription(QLabel* description) {
    description->setText(Shortened(modMain().AppDescription, kMaxDescriptionLength));
}

void AboutForm::LoadVersion() {
    const ModMain& state = modMain();
    lblVersion->setText(VersionLine(state.AppMajor, state.AppMinor, state.AppRevision));
}

// A missing or unreadable icon leaves the built-in logo in place.
void AboutForm::LoadLogo() {
    const QImage icon = comqt::ImageFromComPicture(modMain().AppIcon.get());
    if (!icon.isNull()) imgLogo->setPixmap(QPixmap::fromImage(icon));
}

void AboutForm::LoadDisclaimerAndAboutLine() {
    lblDisclaimer->setText(DisclaimerText());
    lblAbout->setText(AboutLine());
}

// Only the size changes, and the rectangle's position is kept; the pixel sizes from sizeHint are
// converted to twips.
void AboutForm::AutoSize(QLabel* label, TwipRect& rect) const {
    const QSize size = label->sizeHint();
    rect.width = scale_.Twips(size.width());
    rect.height = scale_.Twips(size.height());
}

double AboutForm::WrappedHeight(QLabel* label, double width) const {
    // An empty label still reserves one line of height.
    if (label->text().isEmpty()) return scale_.Twips(label->fontMetrics().height());
    return scale_.Twips(label->heightForWidth(scale_.Pixels(width)));
}

// FitLicenceSentence places the link after the lead words, given the lead's width and a space's
// width in twips. The licence height is then measured at the width it chose.
void AboutForm::FitLicence(TwipRect& licenc, TwipRect& la) const {
    const QFontMetrics metrics = lblLicenc->fontMetrics();
    // One pixel of slack, so rounding never pushes the lead's last word to line two.
    FitLicenceSentence(licenc, la, scale_.Twips(metrics.horizontalAdvance(kLicenceLead) + 1),
                       scale_.Twips(metrics.horizontalAdvance(QLatin1Char(' '))));
    licenc.height = WrappedHeight(lblLicenc, licenc.width);
    AutoSize(lblLA, la);
}

QSizeF AboutForm::MaxClientSize() const {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : this->screen();
    // With no screen, the size is left effectively unbounded.
    if (!screen) return {1e9, 1e9};
    // The client may use the owner's screen, less the room kept for the frame and title bar.
    const QSize area = screen->availableGeometry().size() - kFrameAllowance;
    return {scale_.Twips(area.width()), scale_.Twips(area.height())};
}

void AboutForm::FitTitle(double titleLeft, double maxClientWidth) {
    // Keeps 300 twips free beside the title; for example, with maxClientWidth 9000 and titleLeft
    // 1200, room is 7500 twips.
    const double room = maxClientWidth - titleLeft - 300;
    // A title that fits is left unchanged.
    if (scale_.Twips(lblTitle->sizeHint().width()) <= room) return;
    const QString title = lblTitle->text();
    const QString shown =
        lblTitle->fontMetrics().elidedText(title, Qt::ElideRight, scale_.Pixels(room) - 1);
    lblTitle->setText(shown);
    lblShadowTitle->setText(shown);
    // The full title stays available as the tooltip and the accessible name.
    lblTitle->setToolTip(title);
    lblTitle->setAccessibleName(title);
}

void AboutForm::FitWrapped(QLabel* label, double width, double height) {
    const int pixels = scale_.Pixels(width), most = scale_.Pixels(height);
    const QString text = label->text();
    // A text that already fits the given width and height is kept whole.
    if (label->heightForWidth(pixels) <= most) return;
    // The longest beginning of the text that fits, found by halving.
    qsizetype fits = 1, tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        label->setText(Shortened(text, middle));
        (label->heightForWidth(pixels) <= most ? fits : tooLong) = middle;
    }
    label->setText(Shortened(text, fits));
    // Screen readers still get the whole text.
    label->setAccessibleName(text);
}

void AboutForm::SetReadingOrder(std::initializer_list<QWidget*> controls) {
    // Screen readers list a window's controls in their stacking order.
    for (QWidget* control : controls) control->raise();
}

// Opens the target with the "open" verb through the shell in services_.
void AboutForm::Launch(const QString& target) {
    ShellLaunch(*services_.shell, target, kShowDefault, QString(), QString(),
                QStringLiteral("open"), 0);
}

void AboutForm::SetClientSize(double width, double height) {
    // The dialog gets a fixed size, so it cannot be resized.
    setFixedSize(scale_.Pixels(width), scale_.Pixels(height));
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // The dialog is centred over the owner's window when that window is visible, otherwise over
    // the screen's available area; when neither applies, the position is left alone.
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen* screen = this->screen())
        area = screen->availableGeometry();
    // rect() is in the dialog's own coordinates, so moving by the area's centre minus rect's
    // centre puts the middle of the dialog on the middle of the area.
    if (area.isValid()) move(area.center() - rect().center());
}

void AboutForm::lblLA_Click() {
    // The licence window gets the same services.
    ShowLicenseForm(this, services_);
}

void AboutForm::cmdOK_Click() {
    accept();
}

void AboutForm::paintEvent(QPaintEvent* event) {
    // The lines are painted after the dialog's own painting, so they lie on top of its background.
    QDialog::paintEvent(event);
    PaintLines(this, scale_, Lines());
}
