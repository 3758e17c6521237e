#include "QuestionListModel.h"

#include <algorithm>
#include <type_traits>

#include "SharedRecord.h"

namespace {

bool IsPosition(int p) {
    return p >= 1 && p <= 4;
}

// A level's text. The usual ones are literals: every row shares them without
// counting references.
QString LevelText(int level) {
    switch (level) {
        case 1:
            return QStringLiteral("1");
        case 2:
            return QStringLiteral("2");
        case 3:
            return QStringLiteral("3");
        case 4:
            return QStringLiteral("4");
        case 5:
            return QStringLiteral("5");
        case 6:
            return QStringLiteral("6");
        case 7:
            return QStringLiteral("7");
        case 8:
            return QStringLiteral("8");
        case 9:
            return QStringLiteral("9");
        case 10:
            return QStringLiteral("10");
        case 11:
            return QStringLiteral("11");
        case 12:
            return QStringLiteral("12");
        case 13:
            return QStringLiteral("13");
        case 14:
            return QStringLiteral("14");
        case 15:
            return QStringLiteral("15");
        default:
            return QString::number(level);
    }
}

}  // namespace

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

QuestionListModel::QuestionListModel(QObject* parent) : QAbstractTableModel(parent) {}

int QuestionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

int QuestionListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count() || index.column() >= ColumnCount) return {};
    const QuestionRow& row = rows_[size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return row.cells[size_t(index.column())];
        case Qt::UserRole:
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

void QuestionListModel::Fill(QuestionRow& row, QuestionFields fields) {
    row.level = fields.level;
    row.cells[ColLevel] = LevelText(fields.level);
    const int p = LeadingInteger(fields.answers[0]);
    row.tag = p;
    row.cells[ColQuestion] = std::move(fields.question);
    // The answer entry at p; none when p names no entry.
    row.cells[ColCorrect] = p >= 0 && p <= 4 ? std::move(fields.answers[size_t(p)]) : QString();
    if (!IsPosition(p)) return;  // the wrong answers' places are unknown: left as they were
    int cell = ColWrong1;
    for (int s = 1; s <= 4; ++s)
        if (s != p) row.cells[size_t(cell++)] = std::move(fields.answers[size_t(s)]);
}

int QuestionListModel::PutQuestion(const QuestionFields& fields, std::optional<int> row) {
    if (!row) {
        if (IsFull()) return -1;
        const int at = Count();
        beginInsertRows(QModelIndex(), at, at);
        rows_.emplace_back();
        Fill(rows_.back(), fields);
        endInsertRows();
        return at;
    }
    if (*row < 0 || *row >= Count()) return -1;
    Fill(rows_[size_t(*row)], fields);
    emit dataChanged(index(*row, 0), index(*row, ColumnCount - 1));
    return *row;
}

QuestionFields QuestionListModel::FieldsOf(int row) const {
    QuestionFields fields;
    if (row < 0 || row >= Count()) return fields;
    const QuestionRow& r = rows_[size_t(row)];
    fields.level = LeadingInteger(r.cells[ColLevel]);
    fields.question = r.cells[ColQuestion];
    fields.answers[0] = QString::number(r.tag);
    // With a tag outside 1..4 the four positions would need a fourth wrong answer,
    // which a row does not hold: that position stays empty.
    int wrong = ColWrong1;
    for (int s = 1; s <= 4; ++s) {
        if (s == r.tag)
            fields.answers[size_t(s)] = r.cells[ColCorrect];
        else if (wrong <= ColWrong3)
            fields.answers[size_t(s)] = r.cells[size_t(wrong++)];
    }
    return fields;
}

void QuestionListModel::GetQuestion(int row) const {
    if (row < 0 || row >= Count()) return;
    const QuestionFields fields = FieldsOf(row);
    gLevel = std::uint8_t(fields.level);
    gQuestion = fields.question;
    gAnswers = fields.answers;
}

void QuestionListModel::SortList() {
    const auto byLevel = [](const QuestionRow& a, const QuestionRow& b) {
        return a.level < b.level;
    };
    if (std::is_sorted(rows_.begin(), rows_.end(), byLevel)) return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Sort positions rather than rows, so the old and new place of every row is known
    // for the persistent indexes.
    std::vector<int> order(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return rows_[size_t(a)].level < rows_[size_t(b)].level;
    });
    std::vector<int> newPlace(order.size());
    std::vector<QuestionRow> sorted;
    sorted.reserve(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newPlace[size_t(order[i])] = int(i);
        sorted.push_back(std::move(rows_[size_t(order[i])]));
    }
    rows_ = std::move(sorted);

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
    if (rows_.empty()) return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int QuestionListModel::AppendQuestions(const std::vector<QuestionFields>& fields) {
    return Append(fields);
}

int QuestionListModel::AppendQuestions(std::vector<QuestionFields>&& fields) {
    return Append(std::move(fields));
}

template <typename Fields>
int QuestionListModel::Append(Fields&& fields) {
    const int room = MaxRows - Count();
    const int n = std::min(room, int(std::min<size_t>(fields.size(), size_t(MaxRows))));
    if (n <= 0) return 0;
    const int first = Count();
    beginInsertRows(QModelIndex(), first, first + n - 1);
    rows_.resize(size_t(first + n));
    for (int i = 0; i < n; ++i) {
        if constexpr (std::is_const_v<std::remove_reference_t<Fields>>)
            Fill(rows_[size_t(first + i)], fields[size_t(i)]);
        else
            Fill(rows_[size_t(first + i)], std::move(fields[size_t(i)]));
    }
    endInsertRows();
    return n;
}
