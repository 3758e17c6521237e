/*
 * Keeps the bar's groups and their items in the order they were added, and hands clicks on items
 * to the bar's ItemClick listener.
 */
#include "editor/platform/ExplorerBar.h"

ExplorerBarItem& ExplorerBarGroup::AddItem(const QString& key, const QString& caption,
                                           int iconIndex) {
    items_.push_back(std::make_unique<ExplorerBarItem>(key, caption, iconIndex));
    // Each item lives in its own allocation, so the returned reference stays valid as more items
    // are added.
    return *items_.back();
}

ExplorerBarItem* ExplorerBarGroup::Item(const QString& key) const {
    for (const auto& item : items_)
        if (item->Key() == key) return item.get();
    return nullptr;
}

ExplorerBarGroup& ExplorerBar::AddGroup(const QString& title) {
    groups_.push_back(std::make_unique<ExplorerBarGroup>(title));
    return *groups_.back();
}

ExplorerBarGroup* ExplorerBar::Group(int position) const {
    if (position < 1 || position > GroupCount()) return nullptr;
    return groups_[std::size_t(position - 1)].get();
}

void ExplorerBar::Click(const ExplorerBarItem& item) const {
    if (ItemClick) ItemClick(item);
}
