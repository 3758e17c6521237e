/*
 * Defines the shared record's fields, with gLevel and gCancel starting at 0, and fills gLevels
 * from DefaultLadder.
 */
#include "editor/record/SharedRecord.h"

LadderTexts gLevels;
QString gQuestion;
std::array<QString, 5> gAnswers;
std::uint8_t gLevel = 0;
std::int16_t gCancel = 0;

void SetDefaultLevels() {
    gLevels = DefaultLadder();
}

const QString& EditorTitle() {
    // Built once on the first call; every caller gets a reference to this same string.
    static const QString title = QStringLiteral("Zorvik Kérdésszerkesztő");
    return title;
}
