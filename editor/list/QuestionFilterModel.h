#pragma once
// The list as the search box shows it: only the rows whose question or answers
// contain the searched text, ignoring case and accents, in the list's own order.
// A proxy over the list's model, which it never changes; a view's rows map back to
// the list's through mapToSource.
#include <QSortFilterProxyModel>
#include <QString>

class QuestionListModel;

class QuestionFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit QuestionFilterModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    // What the search box holds; empty shows every row.
    void SetSearchText(const QString& text);
    const QString& SearchText() const { return search_; }
    // Whether a row of the list holds the searched text.
    bool Matches(int sourceRow) const;

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    QuestionListModel* list_ = nullptr;
    QString search_;
    QString folded_;          // the searched text folded
    mutable QString buffer_;  // a row's text folded, reused from row to row
};
