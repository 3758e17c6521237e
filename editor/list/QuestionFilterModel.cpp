/*
 * Hides the rows of a QuestionListModel that do not contain a search text, comparing case- and
 * accent-folded forms. The search text is folded once, when it is set. Each row's question and
 * answer columns are then folded into a reused buffer and searched for it; the level column is
 * never searched.
 */
#include "editor/list/QuestionFilterModel.h"

#include "bank/TextFold.h"
#include "editor/list/QuestionListModel.h"

QuestionFilterModel::QuestionFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // The list's level order is kept: the proxy filters and never sorts.
    setDynamicSortFilter(true);
}

void QuestionFilterModel::setSourceModel(QAbstractItemModel* source) {
    list_ = qobject_cast<QuestionListModel*>(source);
    QSortFilterProxyModel::setSourceModel(source);
}

void QuestionFilterModel::SetSearchText(const QString& text) {
    // An unchanged text returns early and skips re-filtering every row.
    if (text == search_) return;
    search_ = text;
    folded_ = Folded(text);
    invalidateFilter();
}

bool QuestionFilterModel::Matches(int sourceRow) const {
    if (folded_.isEmpty()) return true;
    // A source model that is not a QuestionListModel leaves list_ null, so a non-empty search then
    // hides every row.
    if (!list_ || sourceRow < 0 || sourceRow >= list_->Count()) return false;
    const QuestionRow& row = list_->Row(sourceRow);
    for (int column = QuestionRow::ColQuestion; column <= QuestionRow::ColWrong3; ++column) {
        const QStringView text = row.Text(column);
        // A column shorter than the folded text is passed over without the cost of folding it.
        if (text.size() < folded_.size()) continue;
        FoldInto(text, buffer_);
        if (QStringView(buffer_).contains(folded_)) return true;
    }
    return false;
}

bool QuestionFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid()) return false;
    return Matches(sourceRow);
}
