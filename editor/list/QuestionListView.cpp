/*
 * Sets up a QTableView as a read-only report over the question list's model: whole-row single
 * selection, plain headers and fixed-height rows. Each column's width comes from
 * QuestionListModel::Columns(), converted from twips at the view's logical dpi.
 */
#include "editor/list/QuestionListView.h"

#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QTableView>

#include "editor/list/QuestionListModel.h"
#include "editor/record/Twips.h"

namespace {

// MS Sans Serif 8.25 pt has no counterpart here; DejaVu Sans is the close sans-serif.
QFont ListFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The selection keeps its highlight when the list loses the focus.
void KeepSelectionVisible(QTableView* view) {
    QPalette palette = view->palette();
    // Copies the active highlight colours into the inactive group, so a selected row is painted
    // the same whether or not the view has the focus.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    view->setPalette(palette);
}

}  // namespace

void SetUpQuestionListView(QTableView* view, QAbstractItemModel* model) {
    view->setModel(model);
    view->setFont(ListFont());
    view->setShowGrid(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setTabKeyNavigation(false);
    view->setAccessibleName(QStringLiteral("Kérdések"));
    KeepSelectionVisible(view);

    QHeaderView* header = view->horizontalHeader();
    // Headers only show titles: a click neither selects, highlights nor sorts, and columns cannot
    // be dragged into another order.
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // At 96 dpi a 1440-twip column becomes 96 pixels and the 560-twip level column becomes 37.
    const qreal dpi = view->logicalDpiX();
    const auto& columns = QuestionListModel::Columns();
    // Relies on Columns() holding at least ColumnCount entries, one per column in column order.
    for (int c = 0; c < QuestionListModel::ColumnCount; ++c)
        header->resizeSection(c, TwipsToPixels(columns[size_t(c)].widthTwips, dpi));

    // One row height for all rows: the view never measures 32 767 rows.
    QHeaderView* rows = view->verticalHeader();
    // The row-number header is hidden, but its section sizes still set every row's height.
    rows->setVisible(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows all take the font height plus 4 pixels, so a font 13 pixels high gives 17-pixel
    // rows without the view measuring any row.
    rows->setDefaultSectionSize(QFontMetrics(view->font()).height() + 4);
    rows->setMinimumSectionSize(QFontMetrics(view->font()).height() + 4);
}
