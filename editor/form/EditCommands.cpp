/*
 * Undoable list edits that keep rows in level order. SortedPlace finds, with binary searches over
 * the level-sorted rows, the index a row will take, and each command fixes its indices when it is
 * built, so redo and undo always address the same place. The commands hold the list, ordering
 * questions and ladder by reference, so they must not outlive them. Each undo assumes the list is
 * exactly as its redo left it, and QUndoStack::push runs redo once at push time.
 */
#include "editor/form/EditCommands.h"

#include <algorithm>

// Worked example with rows at levels 1,1,2,2,3. For level 2 with from -1, upper_bound gives 4, the
// end of level 2. If row 0 (level 1) is edited to level 2, low drops from 2 to 1 and high from 4
// to 3, and clamp(0, 1, 3) gives 1, which is where a stable sort would put it. An empty list with
// from -1 gives 0.
int SortedPlace(const QuestionListModel& list, int level, int from) {
    const std::vector<QuestionRow>& rows = list.Rows();
    const auto before = [](const QuestionRow& row, int l) { return row.level < l; };
    const auto after = [](int l, const QuestionRow& row) { return l < row.level; };
    int low = int(std::lower_bound(rows.begin(), rows.end(), level, before) - rows.begin());
    int high = int(std::upper_bound(rows.begin(), rows.end(), level, after) - rows.begin());
    if (from < 0) return high;
    // Counted without the row itself; among rows of its level it keeps its place.
    const int own = rows[size_t(from)].level;
    if (own < level) --low;
    if (own <= level) --high;
    return std::clamp(from, low, high);
}

AddQuestionCommand::AddQuestionCommand(QuestionListModel& list, QuestionRow row)
    : QUndoCommand(QStringLiteral("Új kérdés")),
      list_(list),
      row_(std::move(row)),
      at_(SortedPlace(list, row_.level, -1)) {}

void AddQuestionCommand::redo() {
    list_.InsertRow(at_, row_);
}

void AddQuestionCommand::undo() {
    list_.TakeRow(at_);
}

EditQuestionCommand::EditQuestionCommand(QuestionListModel& list, int row, QuestionRow edited)
    : QUndoCommand(QStringLiteral("Szerkesztés")),
      list_(list),
      from_(row),
      to_(SortedPlace(list, edited.level, row)),
      before_(list.Row(row)),
      after_(std::move(edited)) {}

void EditQuestionCommand::redo() {
    list_.ReplaceRow(from_, to_, after_);
}

void EditQuestionCommand::undo() {
    list_.ReplaceRow(to_, from_, before_);
}

RemoveQuestionCommand::RemoveQuestionCommand(QuestionListModel& list, int row)
    : QUndoCommand(QStringLiteral("Törlés")), list_(list), at_(row), row_(list.Row(row)) {}

void RemoveQuestionCommand::redo() {
    list_.TakeRow(at_);
}

void RemoveQuestionCommand::undo() {
    list_.InsertRow(at_, row_);
}

LevelsCommand::LevelsCommand(Ladder& levels, Ladder before, Ladder after)
    : QUndoCommand(QStringLiteral("Szintek")),
      levels_(levels),
      before_(std::move(before)),
      after_(std::move(after)) {}

ReplaceListCommand::ReplaceListCommand(const QString& text, QuestionListModel& list,
                                       std::vector<OrderingQuestion>& ordering, Ladder& levels,
                                       ListState after)
    : QUndoCommand(text),
      list_(list),
      ordering_(ordering),
      levels_(levels),
      after_(std::move(after)) {
    // The before state is copied here, at construction, so the command must be built before
    // anything else touches the list, the ordering questions or the ladder.
    before_.rows = list.Rows();
    before_.ordering = ordering;
    before_.levels = levels;
}

void ReplaceListCommand::Show(const ListState& state) {
    list_.SetRows(state.rows);
    ordering_ = state.ordering;
    levels_ = state.levels;
}
