#pragma once
// How lvQst's view is set up: a report with headers and grid lines, whole-row
// single selection that stays highlighted without the focus, no in-place editing,
// headers that do nothing when clicked, the columns' widths in twips.
class QTableView;
class QAbstractItemModel;

// Sets `model` (the list's, or a proxy over it) on `view` and sets the view up as
// the list wants it. Column widths
// follow the view's logical dpi (15 twips a pixel at 96 dpi); rows are all one
// height, so a full list scrolls at once.
void SetUpQuestionListView(QTableView* view, QAbstractItemModel* model);
