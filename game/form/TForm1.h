#pragma once
// The game: one window class holding every field of the game, its routines
// spread over files by concern (start-up and window, question file, question
// selection, flow, input, lifelines, painting). It reaches the machine only
// through GameHost, so tests drive it with a scripted host.
#include <QColor>
#include <QString>
#include <array>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "BankText.h"
#include "Bitmap.h"
#include "FrameCache.h"

class Canvas;
class GameHost;
class MediaPlayer;
class Timer;

// One question. For an ordering question (level 0) the stored order of the
// answers is the correct order and Correct is 0.
struct TKerdes {
    TKerdes() = default;
    // A question as the reader makes it: its texts are places in a file's text.
    TKerdes(BankText::Place line1, BankText::Place line2, BankText::Place a1, BankText::Place a2,
            BankText::Place a3, BankText::Place a4, int correct) noexcept
        : TextLine1(line1),
          TextLine2(line2),
          Answers{BankText(), BankText(a1), BankText(a2), BankText(a3), BankText(a4)},
          Correct(correct) {}

    BankText TextLine1;
    BankText TextLine2;
    std::array<BankText, 5> Answers;  // [1..4]
    int Correct = 0;
    bool Asked = false;
};

// Where ReadQuestions found what it read, as byte offsets into the file, for
// tools that report by line. The game itself passes none.
struct QuestionReadTrace {
    // The first line of every record kept, table by table, in table order.
    std::array<std::vector<qsizetype>, 16> records;
    // Entries left out for a correct-answer number outside 1..4.
    std::vector<qsizetype> badCorrect;
    // Entries cut off after their first line by the end of the file.
    std::vector<qsizetype> cutOff;
    // Section headers whose entries were not read (a level above the count or
    // outside the tables): their lines are then met as further lines.
    struct Skipped {
        qsizetype offset;
        int level;
    };
    std::vector<Skipped> skippedSections;
    // The prize section's header, or -1.
    qsizetype prizeSection = -1;
    // Where a count that is not a whole integer (or is negative) stopped the reading
    // (0: the level count itself, so nothing was read), or -1.
    qsizetype stoppedAt = -1;
};

// The number of prize levels; the question file's first number, at most 15.
extern int LevelCount;

// The places a player can press on the screens: a click on a box, a key and a screen
// reader's "press" all reach the game through one of these.
enum class PressTarget {
    None,
    Ordering,  // "Sorkérdés"
    NewGame,   // "Új játék"
    Quit,      // "Kilépés"
    Computer,
    Phone,
    Audience,
    AnswerA,
    AnswerB,
    AnswerC,
    AnswerD,
    Yes,  // "Igen"
    No,   // "Nem"
};

// A key as the game sees it: the character it types (none for keys that type nothing;
// Esc types 27, Enter 13, Backspace 8) and which of the function keys it is.
struct PlayerKey {
    enum Function { NoFunction, F1, F2, F3 };
    QChar character;
    Function function = NoFunction;
};

struct ScreenElement;

class TForm1 {
  public:
    static constexpr int MaxLevel = 15;

    explicit TForm1(GameHost& host);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Seeds the game's one random generator (from the clock at start-up, fixed in tests).
    void Randomize(unsigned seed) { random_.seed(seed); }
    // Uniform over 0..n-1.
    int Random(int n);

    // --- start-up and window
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void FormResize();
    void FormKeyDown() {}
    void PlayCue(const QString& file);
    void ReplayCue();
    void Repaint();

    // --- question file
    void LoadQuestions();
    // Reads a question file's bytes into the bank; messages go to the user. With
    // `trace`, also notes where each thing was found.
    void ReadQuestions(const QByteArray& bytes, QuestionReadTrace* trace = nullptr);
    // The bytes of the dump of unasked questions.
    QByteArray DumpBytes() const;

    // --- question selection
    int CountUnasked(int level) const;
    int CountUnaskedInGame() const;  // levels 1..LevelCount together
    void NextQuestion(int level);

    // --- flow
    void Timer1Timer();
    void MediaPlayer1Notify();
    void StartGame();
    void StartOrderingPractice();
    void QuitGame();
    void AbandonGame();
    void ConfirmMark();
    void CancelMark();

    // --- input
    void FormMouseDown(int x, int y);
    void FormKeyPress(char key);
    void AskConfirm();
    // Does what a click on the target's box does now, under the same conditions.
    void Press(PressTarget target);
    // The box a key stands for on the screen shown, or None.
    PressTarget KeyTarget(const PlayerKey& key) const;
    // A key beyond Space and Esc: presses the box it stands for.
    void FormShortcutKey(const PlayerKey& key);
    // Every key the window receives: a key that types a character is a key press as
    // before (Space, Esc, and clearing a pending Space), then it may stand for a box.
    void PlayerKeyDown(const PlayerKey& key);
    // One line naming the keys, shown on the menu.
    static QString KeyLegend();
    // The check before a game: enough unasked questions for every level.
    bool EnoughForNewGame() const { return CountUnaskedInGame() >= LevelCount; }

    // --- lifelines
    void UseComputer();
    void UsePhone();
    void UseAudience();
    void PhoneResult();
    void AudienceResult();

    // --- painting
    // Paints the screen ScreenMode names; an unchanged screen is copied from the last frame.
    void FormPaint(Canvas& canvas);
    void DrawBox(int x1, int x2, int y, int h, const QColor& fill);
    void DrawLine(int x1, int y1, int x2, int y2, const QColor& colour);
    void DrawRect(int x1, int y1, int x2, int y2, const QColor& outline, const QColor& fill);
    void DrawText(int x, int y, const QString& text, const QColor& colour);
    void DrawSidePanel();
    void DrawQuestion(int chosenPos, int greenPos);
    void DrawKeyLegend();
    // The title screen's one line.
    static QString CreditLine();

    // --- the screen for screen readers
    // The elements of the screen shown, as the last paint drew them.
    std::vector<ScreenElement> ScreenElements() const;

    // The question area's rules, for whoever checks texts before a game: the room
    // of a question line and of an answer on a screen W pixels wide, the room of an
    // item on the ordering solution, and the font sizes the area shrinks between.
    static constexpr int LargestQuestionFontSize = 10;
    static constexpr int SmallestQuestionFontSize = 6;
    static int QuestionLineRoom(int W) { return W - 60; }
    static int AnswerRoom(int W) { return (W - 100) / 2; }
    static int OrderingItemRoom(int W);
    static constexpr int OrderingItemFontSize = 10;
    // The size DrawQuestion paints texts sharing a room with: the largest from 10
    // down to 6 at which none is wider than the room (6 when even that is too wide).
    static int QuestionFontSize(std::initializer_list<const QString*> texts, int room);
    // A text's width in the game's font at a size in points, as painting measures it.
    static int TextWidthAt(int points, const QString& text);

    static const QColor FrameColour;
    static const QColor Amber;
    static const QColor Green;
    static const QColor CrossColour;

    // Components
    Timer& Timer1;
    MediaPlayer& MediaPlayer1;

    // Fields, as the game's design names them
    Bitmap StudioBitmap;
    Bitmap GameBitmap;
    Bitmap BackgroundBitmap;
    int QuestionIndex = 0;
    int Revealed = 0;
    int TickLimit = 0;
    int Chosen = 0;
    int ScreenMode = -1;
    int Removed1 = 0;
    int Removed2 = 0;
    bool ComputerAvailable = false;
    bool PhoneAvailable = false;
    bool AudienceAvailable = false;
    std::array<QChar, 5> Letters{};  // [1..4]
    int PhoneAnswer = 0;
    int Ticks = 0;
    int Level = 1;
    std::array<int, 5> Votes{};  // [1..4]
    bool AnswersEnabled = false;
    bool SpacePressed = false;
    bool ChartShown = false;
    bool PhoneShown = false;
    bool Halved = false;
    bool Lost = false;
    bool Blink = false;
    QString State;
    std::array<QString, MaxLevel + 1> Prizes;
    QString ShownLine1;
    QString ShownLine2;
    std::array<QString, 5> ShownAnswers;  // [1..4]
    int CorrectPos = 1;
    std::array<std::vector<TKerdes>, MaxLevel + 1> QuestionTables;
    std::array<int, MaxLevel + 1> QuestionCounts{};

  private:
    // Waits for the Space key while window messages go on being handled.
    // False when the application ends during the wait.
    bool WaitForSpace();
    bool LoadPictures();
    bool IsTimedPhase() const;
    void EvaluationTick();
    void ReactionTick();
    void StartLifelinePhase(const QString& state, int tickLimit);
    void MarkLifelineUsed(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void WriteDump();
    // Reads the file whose `byteCount` bytes lie in the second half of `text`'s
    // buffer; the text, decoded, becomes the bank's text of that file.
    void ReadBank(QString text, qsizetype byteCount, QuestionReadTrace* trace);
    // The file's sections into the bank, each field a place in `chars`, where it
    // decodes the bytes to (all of them, however far it reads); true when it made
    // any place.
    bool ReadSections(QByteArrayView bytes, char16_t* chars, QuestionReadTrace* trace);
    int ScaleX(int x) const;
    int ScaleY(int y) const;
    void PaintScreen(Canvas& canvas);

    GameHost& host_;
    Canvas* canvas_ = nullptr;  // the surface of the paint in progress
    FrameCache paintedFrame_;
    std::mt19937 random_;
    bool dumpFailureReported_ = false;
    // The decoded text of each file read, which the questions read from it point into.
    std::vector<QString> bankTexts_;
};
