#pragma once
// The prize levels dialog: the prize texts of levels 1 to 15 and of level 0 in
// sixteen boxes. It reads gLevels when it opens; "OK" writes the ladder back
// (its count is the number of filled boxes before the first empty one),
// "Mégse" (and Esc) sets gCancel to -1, the window's close box writes nothing.
#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLevel : public QDialog {
  public:
    // Builds the dialog owned by `owner` and fills it from gLevels.
    explicit frmLevel(QWidget* owner);

    // Shows a new dialog modally, centred on the screen, and returns when it has closed.
    static void ShowModal(QWidget* owner);

    // Fills the sixteen boxes from gLevels.
    void Upload();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdLoadDefault_Click();

    // txtLevel(i) holds the prize of level i + 1 for i = 0..14; txtLevel(15) level 0.
    std::array<QLineEdit*, 16> txtLevel{};
    std::array<QLabel*, 16> lblLevel{};
    QFrame* Frame1 = nullptr;
    QPushButton* cmdLoadDefault = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Place(QWidget* control, int left, int top, int width, int height);
    void CentreOnScreen();
};
