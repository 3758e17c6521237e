/*
 * Builds the prize ladder dialog from fixed twip coordinates turned into pixels, fills its sixteen
 * boxes from gLevels and writes them back when "OK" is pressed. gLevels[0] holds "count|prize of
 * level 0", and gLevels[1..15] hold the prizes of levels 1 to 15. Upload and cmdOK_Click both read
 * and write that layout, with the box of level 0 last, at index 15. "Mégse" and Esc set gCancel to
 * -1 and "OK" sets it to 0, while the window's close box leaves both globals untouched.
 */
#include "editor/levels/frmLevel.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <limits>

#include "editor/platform/Fonts.h"
#include "editor/record/SharedRecord.h"
#include "editor/record/Twips.h"

namespace {

// The box that holds the prize of `level` (0..15).
int BoxOfLevel(int level) {
    // Level 0 lives in the last box and level n in box n - 1, e.g. level 1 → box 0, level 15 → box
    // 14, level 0 → box 15.
    return level == 0 ? 15 : level - 1;
}

}  // namespace

frmLevel::frmLevel(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Szintszerkesztő"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(TahomaFont(8.25));
    // The dialog's size is fixed in twips and converted with the logical DPI, so it scales with
    // the display setting instead of staying a fixed pixel size.
    setFixedSize(TwipsToPixels(6180, logicalDpiX()), TwipsToPixels(3705, logicalDpiY()));

    // Levels 1 to 8 on the left, 9 to 15 and then level 0 on the right, eight rows each.
    for (int i = 0; i < 16; ++i) {
        // For example, i = 8 gives level 9 in row 0 of the right column, and i = 15 gives level 0
        // in row 7 of the right column.
        const int level = i == 15 ? 0 : i + 1;
        const int row = i % 8;
        const bool right = i >= 8;
        lblLevel[i] = new QLabel(QStringLiteral("Szint %1 :").arg(level), this);
        txtLevel[i] = new QLineEdit(this);
        // A prize read from a file may be longer than a line box takes by default.
        txtLevel[i]->setMaxLength(std::numeric_limits<int>::max());
        lblLevel[i]->setBuddy(txtLevel[i]);
        // Rows are 360 twips apart; each label sits 30 twips lower than its box so their text
        // lines up.
        const int top = 120 + 360 * row;
        Place(lblLevel[i], right ? 3120 : 120, top + 30, 735, 255);
        Place(txtLevel[i], right ? 3960 : 960, top, 2000, 315);
    }

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::HLine);
    Frame1->setFrameShadow(QFrame::Sunken);
    Place(Frame1, 120, 3120, 6015, 30);

    cmdLoadDefault = new QPushButton(QStringLiteral("&Alapértelmezés betöltése"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Mégse"), this);
    Place(cmdLoadDefault, 120, 3240, 2175, 375);
    Place(cmdOK, 3480, 3240, 1215, 375);
    Place(cmdCancel, 4800, 3240, 1215, 375);
    cmdOK->setDefault(true);

    // Tab order: the boxes of levels 1 to 15 and level 0, "OK", "Mégse", the defaults.
    QWidget* previous = txtLevel[0];
    for (int i = 1; i < 16; ++i) {
        setTabOrder(previous, txtLevel[i]);
        previous = txtLevel[i];
    }
    setTabOrder(previous, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdLoadDefault);

    connect(cmdOK, &QPushButton::clicked, this, &frmLevel::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLevel::cmdCancel_Click);
    connect(cmdLoadDefault, &QPushButton::clicked, this, &frmLevel::cmdLoadDefault_Click);

    // The boxes are filled before the first box takes focus, so the dialog opens on the ladder as
    // it stands.
    Upload();
    txtLevel[0]->setFocus();
}

void frmLevel::Place(QWidget* control, int left, int top, int width, int height) {
    const qreal x = logicalDpiX();
    const qreal y = logicalDpiY();
    control->setGeometry(TwipsToPixels(left, x), TwipsToPixels(top, y), TwipsToPixels(width, x),
                         TwipsToPixels(height, y));
}

void frmLevel::ShowModal(QWidget* owner) {
    // exec blocks until accept or reject, and the dialog is destroyed on return, so gLevels and
    // gCancel are its only results.
    frmLevel dialog(owner);
    dialog.CentreOnScreen();
    dialog.exec();
}

void frmLevel::CentreOnScreen() {
    QScreen* screen = this->screen();
    // Without a screen, the dialog keeps the position Qt gives it.
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void frmLevel::Upload() {
    const QString& head = gLevels[0];
    // The head's count decides how many boxes get a prize. For example, a head of "10|…" fills
    // boxes 0..9 from gLevels[1..10] and empties boxes 10..14.
    const int n = LevelCountOf(head);
    for (int i = 0; i < 15; ++i) txtLevel[i]->setText(i < n ? gLevels[i + 1] : QString());
    const qsizetype bar = head.indexOf(QLatin1Char('|'));
    // Level 0's prize is everything after the first "|"; a head with no "|" is taken whole as that
    // prize.
    txtLevel[15]->setText(bar < 0 ? head : head.mid(bar + 1));
}

void frmLevel::cmdOK_Click() {
    // count stays -1 only when all fifteen boxes hold text, and it then becomes 15. Boxes after
    // the first empty one are not copied, so gLevels entries past the count keep their old text.
    int count = -1;
    for (int i = 0; i < 15; ++i) {
        // Only a box with no text at all ends the ladder; spaces count as a prize.
        if (txtLevel[i]->text().isEmpty()) {
            count = i;
            break;
        }
        gLevels[i + 1] = txtLevel[i]->text();
    }
    if (count == -1) count = 15;
    // For example, boxes 0..4 filled and box 5 empty give "5|" followed by the text of the level 0
    // box.
    gLevels[0] = QString::number(count) + QLatin1Char('|') + txtLevel[15]->text();
    gCancel = 0;
    accept();
}

void frmLevel::cmdCancel_Click() {
    gCancel = -1;
    reject();
}

void frmLevel::cmdLoadDefault_Click() {
    const auto& prizes = DefaultPrizes();
    // DefaultPrizes is indexed by level 0..15, and BoxOfLevel turns each level into its box.
    for (int level = 0; level <= 15; ++level) txtLevel[BoxOfLevel(level)]->setText(prizes[level]);
}

void frmLevel::keyPressEvent(QKeyEvent* event) {
    // Esc is the cancel button's key; only the close box leaves without writing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() emits clicked, so Esc runs cmdCancel_Click exactly as the button does; every
        // other key, Enter on the default "OK" among them, goes to QDialog.
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
