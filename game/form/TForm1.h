#pragma once
// The game: one window class holding every field of the game, its routines
// spread over files by concern (start-up and window, question file, question
// selection, flow, input, lifelines, painting). It reaches the machine only
// through GameHost, so tests drive it with a scripted host.
#include <QColor>
#include <QString>
#include <array>
#include <random>
#include <vector>

#include "BankText.h"
#include "Bitmap.h"

class Canvas;
class GameHost;
class MediaPlayer;
class Timer;

// One question. For an ordering question (level 0) the stored order of the
// answers is the correct order and Correct is 0.
struct TKerdes {
    BankText TextLine1;
    BankText TextLine2;
    std::array<BankText, 5> Answers;  // [1..4]
    int Correct = 0;
    bool Asked = false;
};

// The number of prize levels; the question file's first number, at most 15.
extern int LevelCount;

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
    // Reads a question file's bytes into the bank; messages go to the user.
    void ReadQuestions(const QByteArray& bytes);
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

    // --- lifelines
    void UseComputer();
    void UsePhone();
    void UseAudience();
    void PhoneResult();
    void AudienceResult();

    // --- painting
    void FormPaint(Canvas& canvas);
    void DrawBox(int x1, int x2, int y, int h, const QColor& fill);
    void DrawLine(int x1, int y1, int x2, int y2, const QColor& colour);
    void DrawRect(int x1, int y1, int x2, int y2, const QColor& outline, const QColor& fill);
    void DrawText(int x, int y, const QString& text, const QColor& colour);
    void DrawSidePanel();
    void DrawQuestion(int chosenPos, int greenPos);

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
    void ReadBank(QString text, qsizetype byteCount);
    // The file's sections into the bank, each field a place in `chars`, where the
    // bytes will be decoded to; true when it made any place.
    bool ReadSections(QByteArrayView bytes, const char16_t* chars);
    int ScaleX(int x) const;
    int ScaleY(int y) const;

    GameHost& host_;
    Canvas* canvas_ = nullptr;  // the surface of the paint in progress
    std::mt19937 random_;
    bool dumpFailureReported_ = false;
    // The decoded text of each file read, which the questions read from it point into.
    std::vector<QString> bankTexts_;
};
