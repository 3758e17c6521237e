// Reading sound files and streaming them as 16-bit samples for the audio sink.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "game/platform/sound/SoundFile.h"
#include "game/platform/sound/SoundStream.h"
#include "game/platform/sound/tests/TestSounds.h"

namespace {

// Reads the bytes as native-order 16-bit samples. An odd trailing byte is dropped by the division,
// and empty input gives an empty vector.
std::vector<qint16> ToSamples(const QByteArray& bytes) {
    std::vector<qint16> out(static_cast<size_t>(bytes.size()) / sizeof(qint16));
    std::memcpy(out.data(), bytes.constData(), out.size() * sizeof(qint16));
    return out;
}

// Streams the whole file from startFrame onward. A failed open returns an empty vector, which the
// callers' size assertions then report.
std::vector<qint16> StreamAll(SoundFile& file, qint64 startFrame) {
    SoundStream stream(file, startFrame);
    if (!stream.open(QIODevice::ReadOnly)) return {};
    return ToSamples(stream.readAll());
}

// Each test gets its own temporary directory and an unopened SoundFile. SetUp stops the test if
// the directory could not be made.
class SoundFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
    SoundFile file_;
};

// One sample encoding to write. The name becomes both the test name and the printed value.
struct ConversionCase {
    const char* name;
    int format;
    bool floating;  // written as floats in [-1, 1], as float files are; may be one step off
};

// Makes gtest show only the case name instead of dumping the struct's bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundStreamConversionTest : public SoundFileTest,
                                  public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(SoundStreamConversionTest, EveryFormatArrivesAsTheSame16BitSamples) {
    // Multiples of 256 survive 8-bit files; stereo so a channel swap would show.
    const std::vector<qint16> written{0, 256, -256, 12800, -32768, 32512, 1024, -1024};
    const QString path = Path("Hang.wav");
    // The WAV container is combined with the case's sample encoding, for example SF_FORMAT_WAV |
    // SF_FORMAT_PCM_U8.
    const int format = SF_FORMAT_WAV | GetParam().format;
    if (GetParam().floating) {
        std::vector<float> scaled;
        // Dividing by 32768 maps -32768 to exactly -1.0 and 32512 to 0.9921875, so a reader that
        // scales by 32768 gets the original values back, give or take rounding.
        for (qint16 s : written) scaled.push_back(s / 32768.0f);
        ASSERT_TRUE(WriteWaveFloat(path, format, 2, 8000, scaled));
    } else {
        ASSERT_TRUE(WriteWave(path, format, 2, 8000, written));
    }
    QString reason;
    ASSERT_TRUE(file_.Open(path, &reason)) << reason.toStdString();

    const std::vector<qint16> read = StreamAll(file_, 0);
    // 8 samples are 4 stereo frames. A different count would mean frames were lost or channels
    // were merged.
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_NEAR(read[i], written[i], GetParam().floating ? 1 : 0) << "sample " << i;
}

// The lambda names each instance after its case, for example
// Formats/SoundStreamConversionTest/Pcm24.
INSTANTIATE_TEST_SUITE_P(Formats, SoundStreamConversionTest,
                         ::testing::Values(ConversionCase{"Pcm16", SF_FORMAT_PCM_16, false},
                                           ConversionCase{"Pcm8", SF_FORMAT_PCM_U8, false},
                                           ConversionCase{"Pcm24", SF_FORMAT_PCM_24, false},
                                           ConversionCase{"Pcm32", SF_FORMAT_PCM_32, false},
                                           ConversionCase{"Float", SF_FORMAT_FLOAT, true},
                                           ConversionCase{"Double", SF_FORMAT_DOUBLE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// 0.5 × 32768 gives 16384 and -0.25 gives -8192. 1.5 is expected to clip to 32767, and -2.0 to
// clip to -32767 rather than -32768, so the expected clipping is symmetric around zero.
TEST_F(SoundFileTest, FloatSamplesAreScaledToFullRangeAndClipped) {
    const QString path = Path("Float.wav");
    ASSERT_TRUE(WriteWaveFloat(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 48000,
                               {0.5f, -0.25f, 1.5f, -2.0f}));
    ASSERT_TRUE(file_.Open(path, nullptr));

    const std::vector<qint16> read = StreamAll(file_, 0);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_NEAR(read[0], 16384, 1);
    EXPECT_NEAR(read[1], -8192, 1);
    EXPECT_EQ(read[2], 32767);
    EXPECT_EQ(read[3], -32767);
}

TEST_F(SoundFileTest, StreamStartsAtTheFrameOfThePositionAndGivesWholeFramesOnly) {
    // 1 kHz stereo: frame f is (f, -f), so the frame at 25 ms is frame 25.
    std::vector<qint16> written;
    for (qint16 f = 0; f < 100; ++f) written.insert(written.end(), {f, static_cast<qint16>(-f)});
    const QString path = Path("Rampa.wav");
    ASSERT_TRUE(WriteWave(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 1000, written));
    ASSERT_TRUE(file_.Open(path, nullptr));

    // At 1000 Hz one frame lasts 1 ms, so FrameAtMs(25) is frame 25.
    SoundStream stream(file_, file_.FrameAtMs(25));
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    // 7 bytes hold one whole 4-byte frame and part of another: only the whole one comes.
    EXPECT_EQ(ToSamples(stream.read(7)), (std::vector<qint16>{25, -25}));
    // One frame, frame 25, has been taken, so frames 26 to 99 remain: 74 frames × 4 bytes = 296
    // bytes.
    EXPECT_EQ(stream.bytesAvailable(), (100 - 26) * 4);

    const std::vector<qint16> rest = ToSamples(stream.readAll());
    ASSERT_EQ(rest.size(), 74u * 2);
    EXPECT_EQ(rest.front(), 26);
    EXPECT_EQ(rest.back(), -99);
    EXPECT_EQ(stream.bytesAvailable(), 0);
    // Once the stream is exhausted, a further read gives nothing.
    EXPECT_LE(stream.read(64).size(), 0);
}

// The expected frames are ms × rate / 1000, rounded down. For example, 1 ms at 44100 Hz is 44.1,
// giving 44, and 999 ms at 22050 Hz is 22027.95, giving 22027. Positions at or past the end give
// the frame count, 800, and negative positions give 0.
TEST_F(SoundFileTest, FrameAtMsMapsMillisecondsToFramesAndStopsAtTheEnd) {
    struct Case {
        int rate;
        qint64 frames;
        qint64 ms;
        qint64 frame;
    };
    const Case cases[] = {
        {44100, 441000, 500, 22050}, {44100, 441000, 1, 44},   {22050, 22050, 999, 22027},
        {8000, 800, 100, 800},       {8000, 800, 100000, 800}, {8000, 800, -5, 0},
    };
    for (const Case& c : cases) {
        // The same path is rewritten and reopened on the same file_ each round, so Open must
        // replace the previously opened file.
        const QString path = Path("Hossz.wav");
        ASSERT_TRUE(WriteSilence(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, c.rate, c.frames));
        ASSERT_TRUE(file_.Open(path, nullptr));
        EXPECT_EQ(file_.FrameAtMs(c.ms), c.frame) << c.rate << " Hz, " << c.ms << " ms";
    }
}

TEST_F(SoundFileTest, HeaderClaimingMoreDataThanTheFileHasOpensWithTheRealLength) {
    // Claims almost 4 GB of samples but carries 200 bytes: 50 stereo frames at 8 kHz.
    const QString path = Path("Hazug.wav");
    // 200 bytes divided by 4 bytes per frame (2 channels × 16 bits) gives 50 frames, or 100
    // samples. The claimed data size is far larger than this.
    ASSERT_TRUE(WriteBytes(path, HandMadeWave(2, 8000, 16, 0xFFFFFFF0u, 200)));
    ASSERT_TRUE(file_.Open(path, nullptr));
    EXPECT_EQ(file_.Frames(), 50);
    EXPECT_EQ(StreamAll(file_, 0).size(), 100u);
}

}  // namespace
