/*
 * Shows the licence texts in a fixed-size dialog laid out in twips. There are two toggle buttons
 * and two read-only text boxes, stacked in the same place, with only the front box visible. The
 * constructor builds and centres the window, with only the first button and first box shown.
 * Form_Load then reads the general licence from the library folder and the caller's own licence
 * file into the boxes, revealing the second button when needed. Clicking a button brings its box
 * to the front.
 */
#include "about/forms/frmLicense.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "about/com/modMain.h"
#include "about/forms/TextFile.h"

namespace {

// Design positions and sizes in twips, converted to pixels through the owner's TwipsScale.
const TwipRect kOption0{120, 120, 2655, 375};
const TwipRect kOption1{2760, 120, 2295, 375};
const TwipRect kBox{120, 480, 9015, 5295};
const TwipRect kClose{7920, 5880, 1215, 375};
constexpr double kClientWidth = 9255, kClientHeight = 6360;

const QString kGeneral = QStringLiteral("Általános licencszerződés");
const QString kOwn = QStringLiteral("Egyedi licencszerződés");

}  // namespace

frmLicense::frmLicense(QWidget* owner, AboutServices services)
    : QDialog(owner), services_(std::move(services)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Licencszerződés"));
    setWindowIcon(QIcon(DefaultLogo()));
    const QFont tahoma = DesignFont(DesignFamily::Tahoma, 8.25);
    setFont(tahoma);
    // The scale comes from the owner, so every twip size below converts the same way as the owning
    // window.
    const TwipsScale scale = TwipsScale::For(owner);

    // The group reports each button's index (0 or 1) through idClicked, which optLicense_Click
    // uses as a box number.
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    const QString captions[] = {kGeneral, kOwn};
    const TwipRect places[] = {kOption0, kOption1};
    for (int i = 0; i < 2; ++i) {
        optLicense[i] = new QPushButton(captions[i], this);
        optLicense[i]->setCheckable(true);
        // One choice of two, as option buttons are: screen readers announce radio buttons.
        optLicense[i]->setAutoExclusive(true);
        optLicense[i]->setAutoDefault(false);
        Place(optLicense[i], scale, places[i]);
        group_->addButton(optLicense[i], i);
        txtLicense[i] = new QPlainTextEdit(this);
        txtLicense[i]->setReadOnly(true);
        txtLicense[i]->setFont(DesignFont(DesignFamily::CourierNew, 9));
        // A multi-line box with only a vertical scroll bar wraps long lines at its width.
        txtLicense[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtLicense[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        txtLicense[i]->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        txtLicense[i]->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        txtLicense[i]->setAccessibleName(captions[i]);
        // Both boxes get the same rectangle, so they overlap and BringToFront decides which one is
        // seen.
        Place(txtLicense[i], scale, kBox);
    }
    optLicense[0]->setChecked(true);
    // The second button stays hidden until Form_Load loads a second licence into box 1.
    optLicense[1]->setVisible(false);
    cmdClose = new QPushButton(QStringLiteral("OK"), this);
    cmdClose->setDefault(true);
    Place(cmdClose, scale, kClose);

    connect(group_, &QButtonGroup::idClicked, this, &frmLicense::optLicense_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmLicense::cmdClose_Click);
    setTabOrder(optLicense[0], optLicense[1]);
    setTabOrder(optLicense[1], txtLicense[0]);
    setTabOrder(txtLicense[0], txtLicense[1]);
    setTabOrder(txtLicense[1], cmdClose);

    // The fixed size must be set before centring, because rect() gives the window's size.
    setFixedSize(scale.Pixels(kClientWidth), scale.Pixels(kClientHeight));
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    BringToFront(0);
}

bool frmLicense::Form_Load() {
    ModMain& state = modMain();
    // With no licence file of the caller's own, the general licence is always loaded, whatever
    // NoCommonEULA was set to.
    if (state.LicenseFile.isEmpty()) state.NoCommonEULA = false;
    const bool noCommon = state.NoCommonEULA;
    const QString own = state.LicenseFile;
    if (!noCommon && !ReadInto(0, services_.libraryFolder + QStringLiteral("License.txt")))
        return false;
    // With NoCommonEULA set, the caller's licence goes into box 0 and button 0 is renamed, so
    // button 1 stays hidden. Otherwise the general licence is in box 0 and the caller's licence
    // goes into box 1, whose button is then shown.
    const int target = noCommon ? 0 : 1;
    if (!own.isEmpty()) {
        if (!ReadInto(target, own)) return false;
        optLicense[target]->setVisible(true);
        if (noCommon) {
            optLicense[0]->setText(kOwn);
            txtLicense[0]->setAccessibleName(kOwn);
        }
    }
    BringToFront(0);
    return true;
}

bool frmLicense::ReadInto(int box, const QString& path) {
    // Messages are processed between lines so a long file does not freeze the program;
    // one of them may close this window (or the about window that owns it).
    QPointer<frmLicense> alive(this);
    // New lines are appended to the text already in the box, and the box is set once at the end
    // instead of once per line.
    QString text = txtLicense[box]->toPlainText();
    for (const QString& line : ReadTextLines(path)) {
        QCoreApplication::processEvents();
        if (!alive) return false;
        text += line + QLatin1Char('\n');
        QCoreApplication::processEvents();
        if (!alive) return false;
    }
    txtLicense[box]->setPlainText(text);
    return true;
}

void frmLicense::BringToFront(int box) {
    front_ = box;
    // Only the front box is seen; the one behind is hidden, so Tab and screen readers
    // do not wander into a text nobody can see.
    txtLicense[box]->setVisible(true);
    txtLicense[box]->raise();
    // `1 - box` relies on box being 0 or 1.
    txtLicense[1 - box]->setVisible(false);
}

void frmLicense::optLicense_Click(int index) {
    BringToFront(index);
    txtLicense[index]->setFocus();
}

void frmLicense::cmdClose_Click() {
    accept();
}
