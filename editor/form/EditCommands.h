#pragma once
// The edits that can be undone: one command per kind of change, each doing its
// change in redo() and reversing it in undo(). They keep the list in level order
// by putting each row where SortList would, so undo and redo give back the very
// rows, in the very order, of before.
#include <QUndoCommand>
#include <array>
#include <vector>

#include "bank/EditorWriter.h"
#include "editor/list/QuestionListModel.h"

using Ladder = std::array<QString, 16>;

// A new row at the end of its level.
class AddQuestionCommand : public QUndoCommand {
  public:
    AddQuestionCommand(QuestionListModel& list, QuestionRow row);
    void redo() override;
    void undo() override;
    // Where the row stands while it is in the list.
    int Row() const { return at_; }

  private:
    QuestionListModel& list_;
    QuestionRow row_;
    int at_;
};

// A row written over, moved to where its (maybe new) level puts it.
class EditQuestionCommand : public QUndoCommand {
  public:
    EditQuestionCommand(QuestionListModel& list, int row, QuestionRow edited);
    void redo() override;
    void undo() override;
    // Where the edited row stands after redo().
    int Row() const { return to_; }

  private:
    QuestionListModel& list_;
    int from_;
    int to_;
    QuestionRow before_;
    QuestionRow after_;
};

class RemoveQuestionCommand : public QUndoCommand {
  public:
    RemoveQuestionCommand(QuestionListModel& list, int row);
    void redo() override;
    void undo() override;

  private:
    QuestionListModel& list_;
    int at_;
    QuestionRow row_;
};

// The prize ladder as the levels dialog left it.
class LevelsCommand : public QUndoCommand {
  public:
    LevelsCommand(Ladder& levels, Ladder before, Ladder after);
    void redo() override { levels_ = after_; }
    void undo() override { levels_ = before_; }

  private:
    Ladder& levels_;
    Ladder before_;
    Ladder after_;
};

// The whole list as one state, to put back at once: its rows, the ordering
// questions kept with them and the ladder.
struct ListState {
    std::vector<QuestionRow> rows;
    std::vector<OrderingQuestion> ordering;
    Ladder levels;
};

// The whole list at once: clearing it, or an import.
class ReplaceListCommand : public QUndoCommand {
  public:
    // `after` is what the list and the kept ordering questions become.
    ReplaceListCommand(const QString& text, QuestionListModel& list,
                       std::vector<OrderingQuestion>& ordering, Ladder& levels, ListState after);
    void redo() override { Show(after_); }
    void undo() override { Show(before_); }

  private:
    void Show(const ListState& state);

    QuestionListModel& list_;
    std::vector<OrderingQuestion>& ordering_;
    Ladder& levels_;
    ListState before_;
    ListState after_;
};

// The position a row of `level` takes in a sorted list when it stands at `from`
// and the list is sorted again (stably); `from` is -1 for a row appended at the end.
int SortedPlace(const QuestionListModel& list, int level, int from);
