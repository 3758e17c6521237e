#pragma once
// Builds what a game needs in a fresh working folder: plain one-colour pictures
// (so drawn shapes stand out) and a question file made in code.
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "game/form/TForm1.h"
#include "game/tests/TestHost.h"
#include "platform/QtPrinters.h"

// One question as written in the file: for level 0 `correct` is unused.
struct QuestionSpec {
    int correct = 1;
    QString line1;
    QString line2;
    QString answers[4];
};

// Writes the text of a question file: count, prizes, level 0 and levels 1..N.
class QuestionFileBuilder {
  public:
    explicit QuestionFileBuilder(int levelCount = 15) : levelCount_(levelCount) {}
    QuestionFileBuilder& Prizes(std::vector<QString> prizes);
    QuestionFileBuilder& Ordering(int count);
    // `count` questions for each level 1..levels (default: all levels).
    QuestionFileBuilder& Questions(int count, int levels = -1);
    QuestionFileBuilder& Level(int level, std::vector<QuestionSpec> questions);
    QByteArray Bytes() const;  // Windows-1250, CR LF

    static QuestionSpec Numbered(int level, int index, int correct);

  private:
    int levelCount_;
    std::vector<QString> prizes_;
    std::vector<QuestionSpec> ordering_;
    std::vector<std::pair<int, std::vector<QuestionSpec>>> levels_;
};

// The standard fifteen-level ladder, "0 Ft" .. "40 000 000 Ft".
std::vector<QString> StandardPrizes();

// The game writes its dump at every pick, a synced file each time; tests that
// pick thousands of questions put the game's folder in memory, where those
// writes cost nothing. It must exist before the GameFixture that uses it.
class TempFolderInMemory {
  public:
    TempFolderInMemory();
    ~TempFolderInMemory();
    TempFolderInMemory(const TempFolderInMemory&) = delete;
    TempFolderInMemory& operator=(const TempFolderInMemory&) = delete;

  private:
    QByteArray previous_;
};

class GameFixture {
  public:
    explicit GameFixture(QSize windowSize = QSize(640, 480));
    ~GameFixture();

    // Writes the file into the folder and starts the game on it (create and show).
    void Start(const QByteArray& questionFile, unsigned seed = 1);
    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    // Writes a file into the game's folder and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& name) const;

    TestHost host;
    std::unique_ptr<TForm1> form;

    // The one-colour pictures the fixture writes.
    static const QColor HatterColour;
    static const QColor JatekColour;
    static const QColor StudioColour;

    // Screen points of the menu and the game, at the window's size.
    QPoint NewGame() const;
    QPoint Ordering() const;
    QPoint Quit() const;
    QPoint Answer(int position) const;  // 1..4 = A..D
    QPoint Yes() const;
    QPoint No() const;
    QPoint Lifeline(int which) const;  // 0 computer, 1 telephone, 2 audience

  private:
    QTemporaryDir dir_;
    QString previousDir_;
};
