// How the list's view is set up: what the user can and cannot do with it, and how
// it looks.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QTableView>

#include "editor/list/QuestionListModel.h"
#include "editor/list/QuestionListView.h"
#include "platform/QtPrinters.h"

namespace {

QuestionFields Fields(int level, const QString& question) {
    QuestionFields f;
    f.level = level;
    f.question = question;
    f.answers = {"1", "Helyes", "Rossz egy", "Rossz kettő", "Rossz három"};
    return f;
}

struct ListView {
    QuestionListModel model;
    QTableView view;
    ListView() {
        SetUpQuestionListView(&view, &model);
        view.resize(700, 300);
    }
};

// Where a failing picture goes, so a person can look at it.
QString PicturePath(const QString& name) {
    const QString dir = QDir::current().filePath(QStringLiteral("pictures"));
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
}

}  // namespace

// Catches in-place editing, header clicks that sort, or a selection of cells
// instead of whole rows.
TEST(QuestionListView, IsAReadOnlyReportOfWholeRows) {
    ListView l;
    EXPECT_EQ(l.view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(l.view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(l.view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(l.view.showGrid());
    EXPECT_FALSE(l.view.isSortingEnabled());
    EXPECT_FALSE(l.view.horizontalHeader()->sectionsClickable());
    EXPECT_FALSE(l.view.horizontalHeader()->isHidden());
    EXPECT_EQ(l.view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

// Catches widths not converted from twips at the screen's dpi, or headers out of place.
TEST(QuestionListView, ColumnsHaveTheirHeadersAndWidths) {
    ListView l;
    const qreal dpi = l.view.logicalDpiX();
    const struct {
        int column;
        const char* header;
        int twips;
    } columns[] = {{0, "Szint", 560},
                   {1, "Kérdés", 1440},
                   {2, "Helyes válasz", 1440},
                   {3, "Rossz válasz #1", 1440},
                   {4, "Rossz válasz #2", 1440},
                   {5, "Rossz válasz #3", 1440}};
    ASSERT_EQ(l.model.columnCount(), 6);
    for (const auto& c : columns) {
        EXPECT_EQ(l.model.headerData(c.column, Qt::Horizontal).toString(),
                  QString::fromUtf8(c.header));
        EXPECT_EQ(l.view.columnWidth(c.column), qRound(c.twips * dpi / 1440.0)) << c.column;
    }
    if (qFuzzyCompare(dpi, 96.0)) {
        EXPECT_EQ(l.view.columnWidth(0), 37);
        EXPECT_EQ(l.view.columnWidth(1), 96);
    }
}

// Catches a selection that disappears when the list loses the focus: the selected row
// is painted in the highlight colour while another widget has the focus.
TEST(QuestionListView, SelectedRowStaysHighlightedWithoutFocus) {
    ListView l;
    for (int i = 1; i <= 5; ++i)
        l.model.PutQuestion(Fields(i, QStringLiteral("Kérdés %1;;").arg(i)));
    l.view.selectRow(2);
    l.view.clearFocus();
    ASSERT_FALSE(l.view.hasFocus());
    const QImage picture = l.view.grab().toImage();
    const QRect cell = l.view.visualRect(l.model.index(2, 1));
    const QPoint inside =
        l.view.viewport()->mapTo(&l.view, cell.center() + QPoint(cell.width() / 3, 0));
    const QColor highlight = l.view.palette().color(QPalette::Inactive, QPalette::Highlight);
    const bool ok = picture.pixelColor(inside) == highlight;
    if (!ok) picture.save(PicturePath("list-selection.png"));
    EXPECT_TRUE(ok) << "pixel " << picture.pixelColor(inside).name().toStdString() << " expected "
                    << highlight.name().toStdString();
    EXPECT_EQ(highlight, l.view.palette().color(QPalette::Active, QPalette::Highlight));
}

// Catches cells a screen reader cannot read, or reads with the file's separators: the
// list is a table whose cells give their texts and whose columns give their headers.
TEST(QuestionListView, ScreenReaderReadsTheCells) {
    ListView l;
    l.model.PutQuestion(Fields(4, "Mi a fővárosa?;;"));
    l.view.show();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&l.view);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), 1);
    QAccessibleInterface* question = cells->cellAt(0, 1);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(QAccessible::Name), QString::fromUtf8("Mi a fővárosa?"));
    EXPECT_EQ(cells->columnDescription(2), QString::fromUtf8("Helyes válasz"));
    EXPECT_EQ(l.model.index(0, 1).data().toString(), QString::fromUtf8("Mi a fővárosa?;;"))
        << "the cell shows the question as the file has it";
}

// Catches a question read with its separators, or its second line lost or cut at a ";"
// it may hold.
TEST(QuestionListView, QuestionReadAsItsTwoLines) {
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {
        {"Első;Második;", "Első Második"}, {"Első;;", "Első"}, {";Második;", "Második"},
        {"Első;a; b;", "Első a; b"},       {"Első", "Első"},   {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuestionListModel::ReadableQuestion(QString::fromUtf8(c.stored)),
                  QString::fromUtf8(c.read))
            << c.stored;
}

// Keeps a picture of a full list for a person to look at, and catches a view that
// measures every row (a full list must show its last rows at once).
TEST(QuestionListView, FullListScrollsToItsEnd) {
    ListView l;
    std::vector<QuestionFields> rows;
    for (int i = 0; i < QuestionListModel::MaxRows; ++i)
        rows.push_back(
            Fields(1 + i % 15, QStringLiteral("Hányadik kérdés ez a sorban? (%1);;").arg(i)));
    l.model.AppendQuestions(rows);
    l.model.SortList();
    l.view.show();
    l.view.scrollToBottom();
    l.view.selectRow(QuestionListModel::MaxRows - 1);
    QApplication::processEvents();
    const QModelIndex last = l.model.index(QuestionListModel::MaxRows - 1, 0);
    EXPECT_TRUE(l.view.viewport()->rect().intersects(l.view.visualRect(last)));
    EXPECT_EQ(l.model.data(last).toString(), "15");
    l.view.grab().save(PicturePath("list-full.png"));
}
