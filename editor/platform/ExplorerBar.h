#pragma once
// Our stand-in for the explorer bar control: titled groups of clickable items,
// each with a key, a caption, an icon from an image list and a tooltip. This is
// the bar's content and behaviour without widgets; CommandPane shows it.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ImageList;

class ExplorerBarItem {
  public:
    ExplorerBarItem(QString key, QString caption, int iconIndex)
        : key_(std::move(key)), caption_(std::move(caption)), iconIndex_(iconIndex) {}

    const QString& Key() const { return key_; }
    const QString& Caption() const { return caption_; }
    // Position of the icon in the bar's image list, from 0; below 0 means none.
    int IconIndex() const { return iconIndex_; }
    const QString& ToolTipText() const { return toolTip_; }
    void SetToolTipText(const QString& text) { toolTip_ = text; }

  private:
    QString key_;
    QString caption_;
    int iconIndex_;
    QString toolTip_;
};

class ExplorerBarGroup {
  public:
    explicit ExplorerBarGroup(QString title) : title_(std::move(title)) {}

    const QString& Title() const { return title_; }
    ExplorerBarItem& AddItem(const QString& key, const QString& caption, int iconIndex);
    // The first item with this key (exact, case-sensitive), or null.
    ExplorerBarItem* Item(const QString& key) const;
    int ItemCount() const { return int(items_.size()); }
    // The item at a position counted from 0.
    ExplorerBarItem& ItemAt(int index) const { return *items_[std::size_t(index)]; }

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded) { expanded_ = expanded; }

  private:
    QString title_;
    std::vector<std::unique_ptr<ExplorerBarItem>> items_;
    bool expanded_ = true;
};

class ExplorerBar {
  public:
    ExplorerBarGroup& AddGroup(const QString& title);
    // The group at a position counted from 1, or null.
    ExplorerBarGroup* Group(int position) const;
    int GroupCount() const { return int(groups_.size()); }

    void SetImageList(const ImageList* images) { images_ = images; }
    const ImageList* Images() const { return images_; }

    // The background runs from the start colour at the top to the end colour at the
    // bottom; both are colour values (an RGB value, or a system colour).
    std::uint32_t BackColorStart = 0;
    std::uint32_t BackColorEnd = 0;

    // Reports a click on an item to whoever listens.
    void Click(const ExplorerBarItem& item) const;
    std::function<void(const ExplorerBarItem&)> ItemClick;

  private:
    std::vector<std::unique_ptr<ExplorerBarGroup>> groups_;
    const ImageList* images_ = nullptr;
};
