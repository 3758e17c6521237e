/*
 * Holds the questions as a vector of QuestionRow and offers them to Qt views as a read-only
 * six-column table. Every change goes through Qt's insert, remove, move or reset notifications, so
 * views and persistent indexes stay in step. PutQuestion, AppendQuestions and AppendRows add rows
 * at the end and keep the list within MaxRows, and SortList restores level order afterwards.
 * InsertRow, TakeRow and ReplaceRow work at given positions for undo and redo, and GetQuestion
 * copies a row into the shared record globals.
 */
#include "editor/list/QuestionListModel.h"

#include <algorithm>
#include <iterator>

#include "editor/record/SharedRecord.h"

const std::array<QuestionListModel::ColumnInfo, QuestionListModel::ColumnCount>&
QuestionListModel::Columns() {
    static const std::array<ColumnInfo, ColumnCount> columns = {{
        {"szint", QStringLiteral("Szint"), 560},
        {"kerdes", QStringLiteral("Kérdés"), 1440},
        {"valasz1", QStringLiteral("Helyes válasz"), 1440},
        {"valasz2", QStringLiteral("Rossz válasz #1"), 1440},
        {"valasz3", QStringLiteral("Rossz válasz #2"), 1440},
        {"valasz4", QStringLiteral("Rossz válasz #3"), 1440},
    }};
    return columns;
}

// For example, "Who;wrote it;" gives "Who wrote it", "Who;" gives "Who", ";x;" gives "x", "a;b;c;"
// gives "a b;c", and text with no ";" comes back unchanged.
QString QuestionListModel::ReadableQuestion(const QString& text) {
    // The file's form "first;second;": the first line ends at the first ";", the second
    // (which may hold one) runs to the closing one.
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    if (semicolon < 0) return text;
    QString second = text.mid(semicolon + 1);
    if (second.endsWith(QLatin1Char(';'))) second.chop(1);
    const QString first = text.left(semicolon);
    if (second.isEmpty()) return first;
    if (first.isEmpty()) return second;
    return first + QLatin1Char(' ') + second;
}

QuestionListModel::QuestionListModel(QObject* parent) : QAbstractTableModel(parent) {}

int QuestionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

int QuestionListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionListModel::data(const QModelIndex& index, int role) const {
    // A valid index already has a non-negative row and column, so only the upper bounds need
    // checking.
    if (!index.isValid() || index.row() >= Count() || index.column() >= ColumnCount) return {};
    const QuestionRow& row = rows_[size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return row.Cell(index.column());
        case Qt::AccessibleTextRole:
            return index.column() == QuestionRow::ColQuestion
                       ? ReadableQuestion(row.Cell(index.column()))
                       : row.Cell(index.column());
        case Qt::UserRole:
            // The tag is returned for any column, not only for column 0.
            return row.tag;
        default:
            return {};
    }
}

QVariant QuestionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return Columns()[size_t(section)].header;
    return {};
}

Qt::ItemFlags QuestionListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

int QuestionListModel::PutQuestion(const QuestionFields& fields, std::optional<int> row) {
    if (!row) {
        // Appending to a full list returns -1 instead of growing past MaxRows.
        if (IsFull()) return -1;
        const int at = Count();
        beginInsertRows(QModelIndex(), at, at);
        rows_.push_back(QuestionRow::FromFields(fields));
        endInsertRows();
        return at;
    }
    if (*row < 0 || *row >= Count()) return -1;
    QuestionRow& target = rows_[size_t(*row)];
    // Only this row is rebuilt and reported as changed; nothing is re-sorted here, so a changed
    // level leaves the list out of order until SortList runs.
    target = QuestionRow::FromFields(fields, &target);
    emit dataChanged(index(*row, 0), index(*row, ColumnCount - 1));
    return *row;
}

QuestionFields QuestionListModel::FieldsOf(int row) const {
    if (row < 0 || row >= Count()) return {};
    return rows_[size_t(row)].Fields();
}

void QuestionListModel::GetQuestion(int row) const {
    if (row < 0 || row >= Count()) return;
    const QuestionFields fields = FieldsOf(row);
    // gLevel is one byte, so the level is narrowed to std::uint8_t.
    gLevel = std::uint8_t(fields.level);
    gQuestion = fields.question;
    gAnswers = fields.answers;
}

void QuestionListModel::SortList() {
    const auto byLevel = [](const QuestionRow& a, const QuestionRow& b) {
        return a.level < b.level;
    };
    // A list that is already in order returns without any layout signals, so views are not redrawn
    // for nothing.
    if (std::is_sorted(rows_.begin(), rows_.end(), byLevel)) return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Sort positions rather than rows, so the old and new place of every row is known
    // for the persistent indexes.
    std::vector<int> order(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    // For example, levels [3,1,3,2] give order [1,3,0,2]. The stable sort keeps the first level-3
    // row (0) before the second (2).
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return rows_[size_t(a)].level < rows_[size_t(b)].level;
    });
    std::vector<int> newPlace(order.size());
    std::vector<QuestionRow> sorted;
    sorted.reserve(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // newPlace inverts order: for [1,3,0,2], newPlace[1]=0, newPlace[3]=1, newPlace[0]=2 and
        // newPlace[2]=3.
        newPlace[size_t(order[i])] = int(i);
        sorted.push_back(std::move(rows_[size_t(order[i])]));
    }
    rows_ = std::move(sorted);

    // Between the two layout signals, each persistent index moves to its row's new position and
    // keeps its column.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newPlace[size_t(old.row())], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool QuestionListModel::RemoveQuestion(int row) {
    if (row < 0 || row >= Count()) return false;
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    return true;
}

void QuestionListModel::Clear() {
    // An empty list is not reset, so views receive no needless reset.
    if (rows_.empty()) return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int QuestionListModel::Room(size_t wanted) const {
    // Count never exceeds MaxRows, so the room is never negative. For example, with 3 rows of room
    // a request for 10 gives 3.
    return int(std::min<size_t>(wanted, size_t(MaxRows - Count())));
}

int QuestionListModel::AppendQuestions(const std::vector<QuestionFields>& fields) {
    const int n = Room(fields.size());
    // With nothing to add, no insert notification is sent, because Qt needs first <= last.
    if (n <= 0) return 0;
    const int first = Count();
    beginInsertRows(QModelIndex(), first, first + n - 1);
    rows_.reserve(size_t(first + n));
    for (int i = 0; i < n; ++i) rows_.push_back(QuestionRow::FromFields(fields[size_t(i)]));
    endInsertRows();
    return n;
}

int QuestionListModel::AppendRows(std::vector<QuestionRow> rows) {
    const int n = Room(rows.size());
    if (n <= 0) return 0;
    // Rows beyond the room are dropped before the insertion.
    rows.resize(size_t(n));
    const int first = Count();
    beginInsertRows(QModelIndex(), first, first + n - 1);
    // An empty list takes over the whole vector by move, without copying.
    if (rows_.empty())
        rows_ = std::move(rows);
    else
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
    endInsertRows();
    return n;
}

bool QuestionListModel::InsertRow(int at, QuestionRow row) {
    // at == Count() appends; a full list refuses any insert.
    if (at < 0 || at > Count() || IsFull()) return false;
    beginInsertRows(QModelIndex(), at, at);
    rows_.insert(rows_.begin() + at, std::move(row));
    endInsertRows();
    return true;
}

QuestionRow QuestionListModel::TakeRow(int at) {
    // There is no range check here; the caller must pass an existing row.
    beginRemoveRows(QModelIndex(), at, at);
    QuestionRow row = std::move(rows_[size_t(at)]);
    rows_.erase(rows_.begin() + at);
    endRemoveRows();
    return row;
}

void QuestionListModel::ReplaceRow(int from, int to, QuestionRow row) {
    if (from != to) {
        // Qt counts the destination before the move: one further down when moving down.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        // rotate shifts the rows in between one step toward `from`; for 2 → 5, rows 3..5 move up
        // and the old row 2 ends at 5.
        if (to > from)
            std::rotate(rows_.begin() + from, rows_.begin() + from + 1, rows_.begin() + to + 1);
        else
            std::rotate(rows_.begin() + to, rows_.begin() + from, rows_.begin() + from + 1);
        endMoveRows();
    }
    // After the move, position `to` holds the old row; it is overwritten with the new content and
    // reported as changed.
    rows_[size_t(to)] = std::move(row);
    emit dataChanged(index(to, 0), index(to, ColumnCount - 1));
}

void QuestionListModel::SetRows(std::vector<QuestionRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // Rows beyond MaxRows are cut off inside the reset, so views never see them.
    if (rows_.size() > size_t(MaxRows)) rows_.resize(size_t(MaxRows));
    endResetModel();
}
