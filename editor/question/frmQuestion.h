#pragma once
// The question dialog: two lines of question text, the level, the correct answer
// and three wrong ones. It talks to its caller only through the shared record:
// opening fills the boxes from gQuestion, gLevel, gAnswers and gLevels; "OK"
// writes gQuestion, gLevel, gAnswers and gCancel = 0, placing the answers at
// random; "Mégse" (also Esc and the window's close) writes gCancel = 1.
#include <QDialog>
#include <array>
#include <functional>
#include <random>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmQuestion : public QDialog {
    Q_OBJECT
  public:
    // Builds the dialog owned by `owner` and runs the opening steps.
    explicit frmQuestion(QWidget* owner);

    // Shows a new dialog modally over `owner`, returns when it has closed; the
    // dialog is destroyed then. Read gCancel for the outcome.
    static void ShowModal(QWidget* owner);

    // The editor's one generator for the placements. Never seeded, so every run
    // draws the same sequence; tests put it back to its first state.
    static std::mt19937& Generator();
    static void ResetGenerator();
    // One placement as "OK" draws it from Generator(): [0] is the correct answer's
    // display position r (1..4); [s] for s = 1..4 is the box (0..3) whose text goes
    // to position s, box 0 at r and each wrong-answer box exactly once elsewhere.
    static std::array<int, 5> DrawPlacement();

    // Shows a message under the application's title with an "OK" button. Tests
    // replace it to see the message instead of a window.
    std::function<void(const QString& text)> showMessage;

    // The handlers.
    void FormLoad();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblElso;
    QLineEdit* txtSor1;
    QLabel* Label1;
    QLineEdit* txtSor2;
    QLabel* lblGood;
    std::array<QLineEdit*, 4> txtAnswer;
    QLabel* lblWrong;
    QLabel* lblSzint;
    QComboBox* cboLevels;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  protected:
    // Esc and the window's close come here: they count as "Mégse".
    void reject() override;
    // Enter presses the button that has the focus; in a box it does nothing.
    void keyPressEvent(QKeyEvent* event) override;
};
