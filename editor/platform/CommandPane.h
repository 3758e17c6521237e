#pragma once
// The command pane on screen: an explorer-style task pane that shows an
// ExplorerBar. Each group is a titled header that folds its items away, above a
// panel of items; each item is a button with its icon and caption that reports
// its click to the bar. Everything is reachable with Tab and the arrow keys, and
// a screen reader sees buttons named by their captions.
#include <QAbstractButton>
#include <QScrollArea>
#include <vector>

class ExplorerBar;
class ExplorerBarGroup;
class ExplorerBarItem;

class PaneItemButton : public QAbstractButton {
  public:
    PaneItemButton(const ExplorerBar& bar, const ExplorerBarItem& item, QWidget* parent);
    const ExplorerBarItem& Item() const { return item_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    const ExplorerBar& bar_;
    const ExplorerBarItem& item_;
};

class PaneGroupHeader : public QAbstractButton {
  public:
    PaneGroupHeader(ExplorerBarGroup& group, QWidget* parent);
    QSize sizeHint() const override;
    // Shows whether the group is open, on screen and to a screen reader.
    void ShowState();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ExplorerBarGroup& group_;
};

class CommandPane : public QScrollArea {
  public:
    explicit CommandPane(QWidget* parent = nullptr);

    // Shows this bar's groups and items; call again after the bar has changed.
    void SetBar(ExplorerBar* bar);
    ExplorerBar* Bar() const { return bar_; }
    // The button of an item, or null (for tests and for focus handling).
    PaneItemButton* ButtonOf(const ExplorerBarItem& item) const;
    PaneGroupHeader* HeaderOf(int groupPosition) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Rebuild();

    ExplorerBar* bar_ = nullptr;
    std::vector<PaneItemButton*> buttons_;
    std::vector<PaneGroupHeader*> headers_;
};
