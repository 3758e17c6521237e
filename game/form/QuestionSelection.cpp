// Picking the question of a level without repeats, shuffling its answers into
// the boxes A..D, keeping the dump of unasked questions, and presenting it.
#include "game/form/TForm1.h"
#include "game/platform/GameHost.h"
#include "game/platform/Timer.h"

int TForm1::CountUnasked(int level) const {
    if (level < 0 || level > MaxLevel) return 0;
    int n = 0;
    for (const TKerdes& q : QuestionTables[level]) n += q.Asked ? 0 : 1;
    return n;
}

int TForm1::CountUnaskedInGame() const {
    int n = 0;
    for (int level = 1; level <= LevelCount && level <= MaxLevel; ++level) n += CountUnasked(level);
    return n;
}

bool TForm1::WaitForSpace() {
    SetWaitingForSpace(true);
    while (!SpacePressed) {
        if (host_.Terminated()) {
            SetWaitingForSpace(false);
            return false;
        }
        host_.ProcessMessages();
    }
    SetWaitingForSpace(false);
    return true;
}

void TForm1::SetWaitingForSpace(bool waiting) {
    waitingForSpace_ = waiting;
    // A wait begins after a question was picked but before it shows: the host sees it now.
    if (waiting) host_.GameChanged(GameHost::Change::State);
}

void TForm1::NextQuestion(int level) {
    AnswersEnabled = false;
    ShownLine1.clear();
    ShownLine2.clear();
    for (QString& a : ShownAnswers) a.clear();
    CorrectPos = 0;

    const int candidates = level == 0 ? CountUnasked(0) : CountUnaskedInGame();
    if (candidates == 0) {
        host_.ShowMessage(QStringLiteral("Nincs több kérdés!"));
        ScreenMode = 0;
        State = GameState::Ujjatek;
        PlayCue(QStringLiteral("Ujjatek.wav"));
        return;
    }
    Repaint();

    // The nearest level above with an unasked question, else the nearest below.
    const int top = std::min(LevelCount, int(MaxLevel));
    int L = level;
    while (L <= top && CountUnasked(L) == 0) ++L;
    if (L > top) {
        L = top;
        while (L >= 1 && CountUnasked(L) == 0) --L;
    }
    std::vector<TKerdes>& table = QuestionTables[L];
    int a = 0;
    do {
        a = Random(int(table.size()));
    } while (table[size_t(a)].Asked);

    TKerdes& question = table[size_t(a)];
    question.Asked = true;
    ShownLine1 = question.TextLine1;
    ShownLine2 = question.TextLine2;
    QuestionIndex = a;

    // p[j] is the stored answer shown in box j.
    int p[5] = {0, 0, 0, 0, 0};
    for (int j = 1; j <= 4; ++j) {
        bool taken = false;
        do {
            p[j] = Random(4) + 1;
            taken = false;
            for (int i = 1; i < j; ++i) taken = taken || p[i] == p[j];
        } while (taken);
    }
    for (int j = 1; j <= 4; ++j) {
        ShownAnswers[j] = question.Answers[p[j]];
        Letters[p[j]] = QChar(u'A' + (j - 1));
        if (question.Correct == p[j]) CorrectPos = j;
    }

    WriteDump();

    SpacePressed = false;
    if (!WaitForSpace()) return;
    Revealed = 0;
    Repaint();
    if (level >= 1) {
        SpacePressed = false;
        Revealed = 4;
        AnswersEnabled = true;
        return;
    }
    SpacePressed = false;
    if (!WaitForSpace()) return;
    TickLimit = 1;
    Timer1.SetEnabled(true);
    PlayCue(QStringLiteral("Sorba1.wav"));
    State = GameState::Sorba1;
    Revealed = 4;
    Repaint();
}
