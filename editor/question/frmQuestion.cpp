#include "editor/question/frmQuestion.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <limits>

#include "editor/platform/Fonts.h"
#include "editor/platform/LineBox.h"
#include "editor/record/SharedRecord.h"
#include "editor/record/Twips.h"

namespace {

const QString kUsed = QStringLiteral("USED");

// A uniform draw in [0, 1) with 53 random bits, from two outputs of the generator.
double Uniform(std::mt19937& generator) {
    const std::uint32_t a = generator() >> 5;
    const std::uint32_t b = generator() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

// 1..n, each with equal chance.
int Draw(std::mt19937& generator, int n) {
    return int(Uniform(generator) * n) + 1;
}

void ShowPlainMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, EditorTitle(), text, QMessageBox::NoButton, owner);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// The question text as the dialog's two boxes show it: before its first ";", and
// after it without the closing ";". A text without ";" is all first line.
std::pair<QString, QString> SplitQuestion(const QString& question) {
    const qsizetype semicolon = question.indexOf(QLatin1Char(';'));
    if (semicolon < 0) return {question, QString()};
    QString second = question.mid(semicolon + 1);
    if (second.endsWith(QLatin1Char(';'))) second.chop(1);
    return {question.left(semicolon), second};
}

}  // namespace

std::mt19937& frmQuestion::Generator() {
    static std::mt19937 generator;
    return generator;
}

void frmQuestion::ResetGenerator() {
    Generator() = std::mt19937();
}

std::array<int, 5> frmQuestion::DrawPlacement() {
    std::mt19937& generator = Generator();
    std::array<QString, 4> tags;  // the wrong-answer boxes' marks, [1..3]
    std::array<int, 5> placement{};
    placement[0] = Draw(generator, 4);
    for (int s = 1; s <= 4; ++s) {
        if (s == placement[0]) continue;
        int k = 0;
        do {
            k = Draw(generator, 3);
        } while (tags[size_t(k)] == kUsed);
        placement[size_t(s)] = k;
        tags[size_t(k)] = kUsed;
    }
    return placement;
}

frmQuestion::frmQuestion(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    showMessage = [this](const QString& text) { ShowPlainMessage(this, text); };
    setWindowTitle(QStringLiteral("Kérdés szerkesztése"));
    setFont(TahomaFont(8.25));
    const qreal dpi = logicalDpiX();
    const auto place = [dpi](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), TwipsToPixels(width, dpi),
                       TwipsToPixels(height, dpi));
    };
    setFixedSize(TwipsToPixels(6060, dpi), TwipsToPixels(3555, dpi));

    lblElso = new QLabel(QStringLiteral("A kérdés első sora :"), this);
    place(lblElso, 120, 120, 5775, 255);
    txtSor1 = new LineBox(this);
    place(txtSor1, 120, 360, 5775, 315);
    Label1 = new QLabel(QStringLiteral("A kérdés második sora :"), this);
    place(Label1, 120, 840, 5775, 255);
    txtSor2 = new LineBox(this);
    place(txtSor2, 120, 1080, 5775, 315);
    lblGood = new QLabel(QStringLiteral("&Helyes válasz :"), this);
    place(lblGood, 120, 1560, 1080, 195);
    lblWrong = new QLabel(QStringLiteral("&Rossz válaszok :"), this);
    place(lblWrong, 120, 2160, 1185, 195);
    for (int i = 0; i < 4; ++i) txtAnswer[size_t(i)] = new LineBox(this);
    // A text read from a file may be longer than a line box takes by default; it must
    // come back whole.
    for (QLineEdit* box :
         {txtSor1, txtSor2, txtAnswer[0], txtAnswer[1], txtAnswer[2], txtAnswer[3]})
        box->setMaxLength(std::numeric_limits<int>::max());
    place(txtAnswer[0], 120, 1800, 3000, 315);
    place(txtAnswer[1], 120, 2400, 3000, 315);
    place(txtAnswer[2], 120, 2760, 3000, 315);
    place(txtAnswer[3], 120, 3120, 3000, 315);
    lblSzint = new QLabel(QStringLiteral("&Szint :"), this);
    place(lblSzint, 3360, 1560, 2535, 255);
    cboLevels = new QComboBox(this);
    cboLevels->setEditable(false);
    place(cboLevels, 3360, 1800, 2535, 315);
    cboLevels->resize(cboLevels->width(),
                      std::max(cboLevels->height(), cboLevels->sizeHint().height()));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    place(cmdOK, 3360, 3120, 1215, 375);
    cmdCancel = new QPushButton(QStringLiteral("Mégse"), this);
    place(cmdCancel, 4680, 3120, 1215, 375);

    // Labels sized to their text: their design width was measured in another font.
    for (QLabel* label : {lblGood, lblWrong}) label->adjustSize();
    for (QLabel* label : {lblElso, Label1, lblGood, lblWrong, lblSzint})
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    lblElso->setBuddy(txtSor1);
    Label1->setBuddy(txtSor2);
    lblGood->setBuddy(txtAnswer[0]);
    lblWrong->setBuddy(txtAnswer[1]);
    lblSzint->setBuddy(cboLevels);
    txtSor1->setAccessibleName(QStringLiteral("A kérdés első sora"));
    txtSor2->setAccessibleName(QStringLiteral("A kérdés második sora"));
    txtAnswer[0]->setAccessibleName(QStringLiteral("Helyes válasz"));
    txtAnswer[1]->setAccessibleName(QStringLiteral("Első rossz válasz"));
    txtAnswer[2]->setAccessibleName(QStringLiteral("Második rossz válasz"));
    txtAnswer[3]->setAccessibleName(QStringLiteral("Harmadik rossz válasz"));
    // The level box is named by its label; its own name is the level it holds.

    // Enter in a box is "OK", the dialog's default button; Esc and the window's close
    // are "Mégse" (reject). A screen reader names the default button.
    for (QPushButton* button : {cmdOK, cmdCancel}) button->setAutoDefault(false);
    cmdOK->setDefault(true);
    // The labels are read without the design's " :" and access-key marks.
    for (QLabel* label : {lblElso, Label1, lblGood, lblWrong, lblSzint}) {
        QString name = label->text();
        name.remove(QLatin1Char('&'));
        if (name.endsWith(QStringLiteral(" :"))) name.chop(2);
        label->setAccessibleName(name);
    }
    // Orca reads a combo box's value through AT-SPI's selection, which Qt 6.4 does not
    // offer, so the level is heard in the box's label: "Szint: 5 000 Ft".
    connect(cboLevels, &QComboBox::currentIndexChanged, this, [this](int index) {
        lblSzint->setAccessibleName(index < 0
                                        ? QStringLiteral("Szint")
                                        : QStringLiteral("Szint: ") + cboLevels->currentText());
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmQuestion::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmQuestion::cmdCancel_Click);

    QWidget* order[] = {txtSor1,      txtSor2,   txtAnswer[0], txtAnswer[1], txtAnswer[2],
                        txtAnswer[3], cboLevels, cmdOK,        cmdCancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    txtSor1->setFocus();

    FormLoad();
}

void frmQuestion::ShowModal(QWidget* owner) {
    frmQuestion dialog(owner);
    // Centred on the screen, as the owner's screen shows it.
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame(QPoint(), dialog.size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
    dialog.exec();
}

void frmQuestion::FormLoad() {
    cboLevels->clear();
    const int count = std::min(LevelCountOf(gLevels[0]), 15);
    if (count > 0) {
        const qsizetype bar = gLevels[0].indexOf(QLatin1Char('|'));
        cboLevels->addItem(bar < 0 ? gLevels[0] : gLevels[0].mid(bar + 1));
        for (int i = 1; i <= count; ++i) cboLevels->addItem(gLevels[size_t(i)]);
    }
    cboLevels->setCurrentIndex(-1);
    if (gQuestion.isEmpty()) return;

    const auto [first, second] = SplitQuestion(gQuestion);
    txtSor1->setText(first);
    txtSor2->setText(second);
    // A level the ladder no longer reaches selects nothing.
    cboLevels->setCurrentIndex(gLevel < cboLevels->count() ? int(gLevel) : -1);
    const int p = LeadingInteger(gAnswers[0]);
    if (p >= 0 && p <= 4) txtAnswer[0]->setText(gAnswers[size_t(p)]);
    if (p < 1 || p > 4) return;
    int box = 1;
    for (int s = 1; s <= 4; ++s)
        if (s != p) txtAnswer[size_t(box++)]->setText(gAnswers[size_t(s)]);
}

void frmQuestion::cmdOK_Click() {
    // A ";" ends a field in the file: in the first line or an answer it would
    // shift every field after it. The second line may hold one (the file keeps it).
    const std::pair<QLineEdit*, QString> fields[] = {
        {txtSor1, QStringLiteral("A kérdés első sora")},
        {txtAnswer[0], QStringLiteral("A helyes válasz")},
        {txtAnswer[1], QStringLiteral("Az első rossz válasz")},
        {txtAnswer[2], QStringLiteral("A második rossz válasz")},
        {txtAnswer[3], QStringLiteral("A harmadik rossz válasz")},
    };
    for (const auto& [box, name] : fields) {
        if (!box->text().contains(QLatin1Char(';'))) continue;
        showMessage(name + QStringLiteral(" nem tartalmazhat pontosvesszőt (;), mert a "
                                          "kérdésfájlban az választja el a mezőket."));
        box->setFocus();
        return;
    }

    gCancel = 0;
    gQuestion = txtSor1->text() + QLatin1Char(';') + txtSor2->text() + QLatin1Char(';');
    const int level = cboLevels->currentIndex();
    if (level <= 0) {
        showMessage(QStringLiteral("Ezt a szintet nem lehet választani."));
        cboLevels->setFocus();  // where the user goes on, as after a ";" refusal
        return;
    }
    gLevel = std::uint8_t(level);

    const std::array<int, 5> placement = DrawPlacement();
    gAnswers[0] = QString::number(placement[0]);
    for (int s = 1; s <= 4; ++s)
        gAnswers[size_t(s)] = txtAnswer[size_t(placement[size_t(s)])]->text();
    accept();
}

void frmQuestion::cmdCancel_Click() {
    gCancel = 1;
    QDialog::reject();
}

void frmQuestion::reject() {
    cmdCancel_Click();
}

void frmQuestion::keyPressEvent(QKeyEvent* event) {
    // A focused button takes Enter, as Space would; elsewhere Enter is the default "OK".
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (enter && button && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat()) button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
