// Checks the generated media the way the game uses them: the file set, the picture format,
// where the lifeline icons are, and that the sounds are long enough, audible, unclipped and,
// for the looped ones, seamless.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/content/media/MediaGen.h"

namespace {

// Everything is generated once into a temporary folder and shared by the tests below.
class Generated : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir_->isValid());
        // A folder that does not exist yet: the generator must create it.
        QString error;
        ok_ = media::GenerateAll(Path(QString()), &error);
        error_ = error;
    }
    static void TearDownTestSuite() { dir_.reset(); }
    void SetUp() override { ASSERT_TRUE(ok_) << error_.toStdString(); }

    static QString Path(const QString& file) { return dir_->filePath("out/" + file); }

    static std::unique_ptr<QTemporaryDir> dir_;
    static bool ok_;
    static QString error_;
};
std::unique_ptr<QTemporaryDir> Generated::dir_;
bool Generated::ok_ = false;
QString Generated::error_;

const QStringList kPictures = {"Hatter.bmp", "Jatek.bmp", "Studio.bmp"};

struct SoundCase {
    const char* file;
    double minSeconds;  // the game waits at least this long on the cue
    double target;      // the intended length; a cue much longer would drag
    bool looped;
};

const SoundCase kSounds[] = {
    {"Eleje.wav", 0.0, 6.0, false},      {"Ujjatek.wav", 0.0, 8.0, true},
    {"Gondolkodas.wav", 0.0, 8.0, true}, {"Megjelol.wav", 2.0, 3.0, false},
    {"Szakasz1.wav", 5.0, 5.5, false},   {"Jo.wav", 0.0, 3.0, false},
    {"Szakasz2.wav", 0.0, 6.0, false},   {"Nyer.wav", 0.0, 8.0, false},
    {"Rossz.wav", 0.0, 3.0, false},      {"Szamitogep.wav", 1.0, 2.0, false},
    {"Telefon.wav", 1.6, 3.5, false},    {"Kozonseg.wav", 2.0, 3.5, false},
    {"Sorba1.wav", 0.2, 2.0, false},     {"Sorba2.wav", 0.0, 8.0, true},
    {"Sorba3.wav", 0.2, 3.0, false},     {"Vege.wav", 10.0, 10.5, false},
};

TEST_F(Generated, WritesExactlyTheNineteenFiles) {
    QStringList expected = kPictures;
    for (const SoundCase& s : kSounds) expected << s.file;
    expected.sort();
    QStringList found = QDir(Path(QString())).entryList(QDir::Files);
    found.sort();
    EXPECT_EQ(found, expected);
}

TEST_F(Generated, PicturesAre640x480TwentyFourBitBmp) {
    for (const QString& name : kPictures) {
        SCOPED_TRACE(name.toStdString());
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(30);
        ASSERT_EQ(header.size(), 30);
        EXPECT_EQ(header.left(2), QByteArray("BM"));
        const int bitsPerPixel = static_cast<uchar>(header[28]) | static_cast<uchar>(header[29])
                                                                      << 8;
        EXPECT_EQ(bitsPerPixel, 24);
        QImage image;
        ASSERT_TRUE(image.load(Path(name), "BMP"));
        EXPECT_EQ(image.size(), QSize(640, 480));
    }
}

// A picture that is one flat colour, or nearly so, is not a studio.
TEST_F(Generated, PicturesHaveLightAndShade) {
    for (const QString& name : kPictures) {
        SCOPED_TRACE(name.toStdString());
        const QImage image(Path(name), "BMP");
        ASSERT_FALSE(image.isNull());
        int bright = 0, dark = 0, total = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                const int v = qGray(image.pixel(x, y));
                bright += v > 170;
                dark += v < 40;
                ++total;
            }
        }
        EXPECT_GT(bright, total / 200) << "no highlights";
        EXPECT_GT(dark, total / 5) << "not a dark studio";
    }
}

double Luma(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// The icons must sit inside the click ranges: bright marks inside each range, and the plain
// background just below them (y 70..100) carries no such marks.
TEST_F(Generated, LifelineIconsFillTheirClickRanges) {
    const QImage image(Path("Jatek.bmp"), "BMP");
    ASSERT_FALSE(image.isNull());
    struct Icon {
        const char* name;
        QRect area;
    };
    const Icon icons[] = {{"50:50", {402, 20, 49, 41}},
                          {"telephone", {477, 20, 54, 41}},
                          {"audience", {557, 20, 58, 41}}};
    for (const Icon& icon : icons) {
        SCOPED_TRACE(icon.name);
        auto brightShare = [&](const QRect& r) {
            int bright = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) bright += Luma(image.pixel(x, y)) > 190;
            return static_cast<double>(bright) / (r.width() * r.height());
        };
        // The middle of the range, where the symbol is, and its left and right halves: a
        // symbol shifted out of the range would leave one half empty.
        const QRect r = icon.area;
        const QRect left(r.left(), r.top(), r.width() / 2, r.height());
        const QRect right(r.left() + r.width() / 2, r.top(), r.width() - r.width() / 2, r.height());
        EXPECT_GT(brightShare(r.adjusted(6, 6, -6, -6)), 0.12);
        EXPECT_GT(brightShare(left), 0.05);
        EXPECT_GT(brightShare(right), 0.05);
        const QRect below(r.left(), 72, r.width(), 30);
        EXPECT_LT(brightShare(below), 0.01);
    }
}

// The game crosses out a used lifeline with 3-pixel red strokes corner to corner; they
// must stand out against the icon under them.
TEST_F(Generated, RedCrossesShowOnTheLifelineIcons) {
    const QImage image(Path("Jatek.bmp"), "BMP");
    ASSERT_FALSE(image.isNull());
    const QColor cross(255, 64, 64);
    for (const QRect& r :
         {QRect(402, 20, 49, 41), QRect(477, 20, 54, 41), QRect(557, 20, 58, 41)}) {
        const QPointF ends[2][2] = {
            {{r.right() + 1.0, r.top() + 5.0}, {r.left() + 5.0, r.bottom() - 5.0}},
            {{r.left() + 5.0, r.top() + 5.0}, {r.right() + 1.0, r.bottom() - 5.0}}};
        double distance = 0;
        int samples = 0;
        for (const auto& line : ends) {
            for (int i = 0; i <= 40; ++i) {
                const QPointF p = line[0] + (line[1] - line[0]) * (i / 40.0);
                const QColor c = image.pixelColor(p.toPoint());
                distance += std::hypot(c.red() - cross.red(), c.green() - cross.green(),
                                       c.blue() - cross.blue());
                ++samples;
            }
        }
        EXPECT_GT(distance / samples, 120.0) << "at x " << r.left();
    }
}

struct Pcm {
    int rate = 0, channels = 0, format = 0;
    std::vector<short> samples;  // interleaved
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    double Seconds() const { return rate ? static_cast<double>(Frames()) / rate : 0; }
};

Pcm ReadPcm(const QString& path) {
    Pcm pcm;
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return pcm;
    pcm.rate = info.samplerate;
    pcm.channels = info.channels;
    pcm.format = info.format;
    pcm.samples.resize(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(file, pcm.samples.data(), info.frames);
    pcm.samples.resize(static_cast<size_t>(read * info.channels));
    sf_close(file);
    return pcm;
}

double Rms(const Pcm& pcm, size_t fromFrame, size_t frames) {
    double sum = 0;
    for (size_t i = fromFrame * pcm.channels; i < (fromFrame + frames) * pcm.channels; ++i)
        sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    return std::sqrt(sum / (frames * pcm.channels));
}

TEST_F(Generated, SoundsAreLongEnoughAudibleAndUnclipped) {
    for (const SoundCase& s : kSounds) {
        SCOPED_TRACE(s.file);
        const Pcm pcm = ReadPcm(Path(s.file));
        ASSERT_GT(pcm.channels, 0) << "does not open";
        EXPECT_EQ(pcm.rate, 44100);
        EXPECT_EQ(pcm.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2);
        EXPECT_GE(pcm.Seconds(), s.minSeconds);
        EXPECT_GE(pcm.Seconds(), s.target - 0.5);
        EXPECT_LE(pcm.Seconds(), s.target + 0.5);

        int peak = 0;
        size_t longestRun = 0, run = 0;
        for (short v : pcm.samples) {
            const int a = std::abs(static_cast<int>(v));
            peak = std::max(peak, a);
            run = a >= 32767 ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
        EXPECT_GT(peak, 32767 / 4) << "too quiet";
        EXPECT_LT(longestRun, 2u) << "clipped";
        // Loud enough on average too, not a single spike in silence.
        EXPECT_GT(Rms(pcm, 0, pcm.Frames()), 32767 * 0.04);
    }
}

// A loop is played end to start over and over: the last sample must lead straight into the
// first, and the music must not fade at the seam.
TEST_F(Generated, LoopsJoinWithoutClickOrGap) {
    for (const SoundCase& s : kSounds) {
        if (!s.looped) continue;
        SCOPED_TRACE(s.file);
        const Pcm pcm = ReadPcm(Path(s.file));
        ASSERT_GT(pcm.Frames(), 44100u);
        // Across the seam the waveform may only take a step like those it takes on either
        // side of it; a click is a jump far beyond them.
        const size_t frames = pcm.Frames();
        auto at = [&](size_t frame, int c) {
            return static_cast<int>(pcm.samples[(frame % frames) * pcm.channels + c]);
        };
        for (int c = 0; c < pcm.channels; ++c) {
            int localStep = 0;
            for (size_t i = 1; i < 32; ++i) {
                localStep = std::max(localStep, std::abs(at(i, c) - at(i - 1, c)));
                localStep =
                    std::max(localStep, std::abs(at(frames - i, c) - at(frames - i - 1, c)));
            }
            const int jump = std::abs(at(0, c) - at(frames - 1, c));
            EXPECT_LE(jump, std::max(32767 * 0.02, 1.5 * localStep)) << "channel " << c;
        }
        // A fade ends (or starts) in near silence; the music at a bar line does not.
        const size_t edge = 44100 / 50;
        const double overall = Rms(pcm, 0, frames);
        EXPECT_GT(Rms(pcm, 0, edge), overall * 0.1) << "fades in";
        EXPECT_GT(Rms(pcm, frames - edge, edge), overall * 0.1) << "fades out";
    }
}

TEST(MediaGen, SameOutputEveryTime) {
    for (const media::Picture& picture : media::Pictures()) {
        SCOPED_TRACE(picture.file);
        EXPECT_EQ(picture.make(), picture.make());
    }
    for (const media::Cue& cue : media::Cues()) {
        if (QString(cue.file) != "Jo.wav" && QString(cue.file) != "Sorba2.wav") continue;
        SCOPED_TRACE(cue.file);
        EXPECT_EQ(cue.make().samples, cue.make().samples);
    }
}

TEST(MediaGen, ReportsFoldersItCannotWrite) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(media::GenerateAll(dir.filePath("file/sub"), &error));
    EXPECT_FALSE(error.isEmpty());

    media::Sound sound;
    sound.samples.assign(200, 0.1f);
    error.clear();
    EXPECT_FALSE(media::WriteWav(dir.filePath("file/x.wav"), sound, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(MakeMedia, ExitsWithAnErrorWhenItCannotWrite) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        QStringList args;
        int exitCode;
    };
    const Case cases[] = {{{}, 2}, {{dir.filePath("file/sub")}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(MAKE_MEDIA_PATH, c.args);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.exitCode);
        EXPECT_FALSE(process.readAllStandardError().isEmpty());
    }
}

}  // namespace
