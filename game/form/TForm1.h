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

#include "bank/GameReader.h"
#include "bank/TKerdes.h"
#include "game/form/GameState.h"
#include "game/platform/Bitmap.h"
#include "game/platform/FrameCache.h"

class Canvas;
class GameHost;
class MediaPlayer;
class Timer;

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
    static constexpr int MaxLevel = ::MaxLevel;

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
    void ReadQuestions(QByteArrayView bytes, QuestionReadTrace* trace = nullptr);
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
    // The level a wrong answer at `level` falls back to: its prize is what the player takes home.
    static int SafeLevel(int level);
    // The answer marked is the correct one.
    bool AnsweredRight() const { return Chosen == CorrectPos; }
    // After this prize screen the menu comes: the game was lost or its top level won.
    bool GameOverAfterPrize() const { return Lost || Level == LevelCount; }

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
    // Esc abandons the game only while the answers may be chosen.
    bool CanAbandon() const { return AnswersEnabled; }
    // True while the game waits for the Space key to move the presentation on.
    bool WaitsForSpace() const { return waitingForSpace_; }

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

    // The size DrawQuestion paints texts sharing a room with: the largest from 10
    // down to 6 at which none is wider than the room (6 when even that is too wide).
    static int QuestionFontSize(std::initializer_list<const QString*> texts, int room);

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
    GameState State = GameState::None;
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
    void SetWaitingForSpace(bool waiting);
    bool LoadPictures();
    bool IsTimedPhase() const;
    void EvaluationTick();
    void ReactionTick();
    void StartLifelinePhase(GameState state, int tickLimit);
    void MarkLifelineUsed(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void WriteDump();
    // Reads a file's bytes into the bank, the fields that name its tables.
    void ReadBank(GameFileBytes bytes, QuestionReadTrace* trace);
    int ScaleX(int x) const;
    int ScaleY(int y) const;
    void PaintScreen(Canvas& canvas);

    GameHost& host_;
    Canvas* canvas_ = nullptr;  // the surface of the paint in progress
    FrameCache paintedFrame_;
    std::mt19937 random_;
    bool dumpFailureReported_ = false;
    bool waitingForSpace_ = false;
    // The decoded text of each file read, which the questions read from it point into.
    std::vector<QString> bankTexts_;
};
