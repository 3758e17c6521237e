/*
 * Builds the working world for a game test. QuestionFileBuilder gathers prizes, level 0 ordering
 * questions and per-level question lists, then writes them as Windows-1250 text with CR LF.
 * GameFixture writes three one-colour 640 by 480 BMP pictures into a temporary folder and makes
 * that folder the working directory. It then creates the form against the test host, and on
 * destruction undoes both in reverse order. Start must come after construction: it writes the
 * question file, passes its path as the only argument, seeds the random source, then creates and
 * shows the form in that order. The point helpers turn the host's current client size into click
 * positions.
 */
#include "game/tests/GameFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cmath>

#include "platform/Cp1250.h"

// Picture colours the fixture fills Hatter.bmp, Jatek.bmp and Studio.bmp with; tests compare
// pixels against them to tell which picture is showing or whether drawing covered it.
const QColor GameFixture::HatterColour(0, 64, 0);
const QColor GameFixture::JatekColour(0, 64, 96);
const QColor GameFixture::StudioColour(96, 0, 64);

std::vector<QString> StandardPrizes() {
    return {"0 Ft",         "5 000 Ft",      "10 000 Ft",     "20 000 Ft",
            "50 000 Ft",    "100 000 Ft",    "200 000 Ft",    "300 000 Ft",
            "500 000 Ft",   "800 000 Ft",    "1 500 000 Ft",  "3 000 000 Ft",
            "5 000 000 Ft", "10 000 000 Ft", "20 000 000 Ft", "40 000 000 Ft"};
}

QuestionFileBuilder& QuestionFileBuilder::Prizes(std::vector<QString> prizes) {
    // Replaces any earlier list; an empty list makes Bytes leave out the whole [Nyeremenyek]
    // section.
    prizes_ = std::move(prizes);
    return *this;
}

// Appends, so repeated calls add more ordering questions; `correct` keeps its default because
// Bytes never writes it for level 0.
QuestionFileBuilder& QuestionFileBuilder::Ordering(int count) {
    for (int i = 1; i <= count; ++i) {
        QuestionSpec q;
        q.line1 = QStringLiteral("Sorold fel, %1.!").arg(i);
        q.line2 = QString();
        for (int k = 0; k < 4; ++k) q.answers[k] = QStringLiteral("Elem %1/%2").arg(i).arg(k + 1);
        ordering_.push_back(q);
    }
    return *this;
}

// Only the answer at `correct` starts with "Jó". For example, Numbered(3, 2, 2) gives "Rossz
// válasz 3/2", "Jó válasz 3/2", "Rossz válasz 3/2", "Rossz válasz 3/2".
QuestionSpec QuestionFileBuilder::Numbered(int level, int index, int correct) {
    QuestionSpec q;
    q.correct = correct;
    q.line1 = QStringLiteral("Kérdés %1/%2").arg(level).arg(index);
    q.line2 = QStringLiteral("második sor");
    for (int k = 0; k < 4; ++k)
        q.answers[k] = QStringLiteral("%1 válasz %2/%3")
                           .arg(k + 1 == correct ? "Jó" : "Rossz")
                           .arg(level)
                           .arg(index);
    return q;
}

QuestionFileBuilder& QuestionFileBuilder::Questions(int count, int levels) {
    // A negative count means every level of the file; 0 adds no level sections at all.
    if (levels < 0) levels = levelCount_;
    for (int level = 1; level <= levels; ++level) {
        std::vector<QuestionSpec> qs;
        // The correct position cycles with level and index, so no single button is always right.
        // Level 1 question 1 gives (1+1)%4+1 = 3, question 2 gives 4, and level 3 question 1 gives
        // (1+3)%4+1 = 1.
        for (int i = 1; i <= count; ++i) qs.push_back(Numbered(level, i, (i + level) % 4 + 1));
        Level(level, qs);
    }
    return *this;
}

QuestionFileBuilder& QuestionFileBuilder::Level(int level, std::vector<QuestionSpec> questions) {
    // Appends without merging, so two calls for the same level write two sections for it.
    levels_.emplace_back(level, std::move(questions));
    return *this;
}

QByteArray QuestionFileBuilder::Bytes() const {
    // The declared level count is written as given, even when fewer level sections were added;
    // tests use this to build files that run short.
    QString text = QString::number(levelCount_) + "\r\n";
    if (!prizes_.empty()) {
        text += "[Nyeremenyek]\r\n";
        for (const QString& p : prizes_) text += p + "\r\n";
    }
    // The level 0 section is always written, with count 0 when no ordering questions were added.
    text += QStringLiteral("[0]\r\n%1\r\n").arg(ordering_.size());
    for (const QuestionSpec& q : ordering_) {
        text += q.line1 + ";" + q.line2 + ";\r\n";
        for (const QString& a : q.answers) text += a + ";";
        text += "\r\n";
    }
    // Sections come out in the order they were added, not sorted by level. Game entries start with
    // the correct position; level 0 entries do not.
    for (const auto& [level, questions] : levels_) {
        text += QStringLiteral("[%1]\r\n%2\r\n").arg(level).arg(questions.size());
        for (const QuestionSpec& q : questions) {
            text += QString::number(q.correct) + ";" + q.line1 + ";" + q.line2 + ";\r\n";
            for (const QString& a : q.answers) text += a + ";";
            text += "\r\n";
        }
    }
    return cp1250::Encode(text);
}

namespace {

void WritePicture(const QString& path, const QColor& colour) {
    // Drawn at 640 by 480, the same base size Lifeline scales its coordinates from.
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "BMP");
}

}  // namespace

// Saves the current TMPDIR first, and only redirects it when /dev/shm is writable. Otherwise
// temporary folders keep their usual place.
TempFolderInMemory::TempFolderInMemory() : previous_(qgetenv("TMPDIR")) {
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
}

TempFolderInMemory::~TempFolderInMemory() {
    // A saved value that was unset or empty both end as unset.
    if (previous_.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous_);
}

// Pictures are written by full path, and the working directory changes before the form exists.
// Files the game opens or writes by bare name, such as its A.qst dump, therefore land in the
// temporary folder.
GameFixture::GameFixture(QSize windowSize) : host(windowSize), previousDir_(QDir::currentPath()) {
    WritePicture(dir_.filePath("Hatter.bmp"), HatterColour);
    WritePicture(dir_.filePath("Jatek.bmp"), JatekColour);
    WritePicture(dir_.filePath("Studio.bmp"), StudioColour);
    QDir::setCurrent(dir_.path());
    form = std::make_unique<TForm1>(host);
    host.SetForm(form.get());
}

GameFixture::~GameFixture() {
    // The form is detached from the host before it is destroyed, so the host holds no pointer to a
    // dead form. The old directory is restored in the body, before the dir_ member is removed.
    host.SetForm(nullptr);
    form.reset();
    QDir::setCurrent(previousDir_);
}

void GameFixture::Start(const QByteArray& questionFile, unsigned seed) {
    // The written file's full path becomes the game's only argument, as if a launcher had passed
    // it.
    host.arguments = QStringList{WriteFile("test.qst", questionFile)};
    form->Randomize(seed);
    form->FormCreate();
    form->FormShow();
}

// Overwrites any file of that name. The returned name is the full path the QFile was built with.
QString GameFixture::WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(dir_.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

QByteArray GameFixture::ReadFile(const QString& name) const {
    QFile file(dir_.filePath(name));
    // A file that cannot be opened reads as empty, which the continue check treats as "no dump
    // written".
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QPoint GameFixture::NewGame() const {
    const QSize s = host.ClientSize();
    // At 640 by 480 this is (380, 420).
    return {s.width() / 2 + 60, s.height() - 60};
}
QPoint GameFixture::Ordering() const {
    const QSize s = host.ClientSize();
    return {60, s.height() - 60};
}
QPoint GameFixture::Quit() const {
    const QSize s = host.ClientSize();
    return {s.width() / 2, s.height() - 20};
}
QPoint GameFixture::Answer(int position) const {
    const QSize s = host.ClientSize();
    const int x = (position == 1 || position == 3) ? 60 : s.width() / 2 + 60;
    // Top row for A and B, bottom row for C and D. At 640 by 480, answer 1 is (60, 429) and answer
    // 4 is (380, 458).
    const int y = position <= 2 ? s.height() - 51 : s.height() - 22;
    return {x, y};
}
QPoint GameFixture::Yes() const {
    return {60, host.ClientSize().height() - 170};
}
QPoint GameFixture::No() const {
    return {150, host.ClientSize().height() - 170};
}
QPoint GameFixture::Lifeline(int which) const {
    // Centres on a 640 by 480 layout, scaled to the client size; `which` indexes this three-entry
    // table. At 800 by 600 the computer sits at lround(532.5) = 533 and y = 50.
    static const int centres[3] = {426, 503, 585};
    const QSize s = host.ClientSize();
    return {int(std::lround(centres[which] * s.width() / 640.0)),
            int(std::lround(40 * s.height() / 480.0))};
}
