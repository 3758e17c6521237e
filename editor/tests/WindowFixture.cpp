/*
 * Builds the real main window with a form attached for the tests, and appends sorted sample rows
 * on request. Levels are reset before the form loads, and the form is shown and pending events run
 * before any test acts.
 */
#include "editor/tests/WindowFixture.h"

#include <QApplication>

#include "editor/record/SharedRecord.h"
#include "editor/tests/FormFixture.h"

WindowFixture::WindowFixture() {
    SetDefaultLevels();
    form = std::make_unique<frmMain>(window);
    window.SetForm(form.get());
    form->Form_Load();
    window.ShowCentred();
    QApplication::processEvents();
}

// Clears the window's pointer before the form is destroyed, since the form is declared last and
// goes first.
WindowFixture::~WindowFixture() {
    window.SetForm(nullptr);
}

void WindowFixture::AddRows(int count) {
    std::vector<QuestionFields> rows;
    // Levels cycle 1 to 15 and the fourth argument 1 to 4: i = 15 gives level 1, "Kérdés 16" and
    // 4.
    for (int i = 0; i < count; ++i)
        rows.push_back(Question(1 + i % 15, QStringLiteral("Kérdés %1").arg(i + 1),
                                QStringLiteral("második sor"), 1 + i % 4,
                                {QStringLiteral("Első"), QStringLiteral("Második"),
                                 QStringLiteral("Harmadik"), QStringLiteral("Negyedik")}));
    form->lvQst.AppendQuestions(rows);
    form->lvQst.SortList();
}
