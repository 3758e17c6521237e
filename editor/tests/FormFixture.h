#pragma once
// frmMain on the scripted host, loaded, with helpers to fill the list and to
// stand in for the question dialog.
#include <QString>
#include <memory>
#include <vector>

#include "editor/form/frmMain.h"
#include "editor/list/QuestionListModel.h"
#include "editor/tests/EditorTestHost.h"

// Question fields for a row: level, the two lines, the correct answer's position and
// the four answers in display order.
QuestionFields Question(int level, const QString& line1, const QString& line2 = QString(),
                        int correct = 1, std::array<QString, 4> answers = {"A", "B", "C", "D"});

struct FormFixture {
    FormFixture();
    ~FormFixture();

    // Appends rows as a file would, and sorts them.
    void AddRows(const std::vector<QuestionFields>& rows);
    // The list's rows as level and question text, for comparisons.
    std::vector<std::pair<int, QString>> Rows() const;
    // The question dialog, as a script: on "OK" the record takes these fields.
    void DialogAccepts(const QuestionFields& fields);
    void DialogCancels();

    EditorTestHost host;
    std::unique_ptr<frmMain> form;
};
