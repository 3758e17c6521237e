// Painting a full-HD window: the question screen and the audience chart, each
// next to a single blit of an already scaled full-window picture into the same
// kind of image. Painted again unchanged, a screen is its kept frame; the
// changing case paints a new screen each time.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bank/tests/QuestionGen.h"
#include "game/platform/Canvas.h"
#include "game/tests/GameFixture.h"

namespace {

QSize SizeOf(const benchmark::State& state) {
    return QSize(int(state.range(0)), int(state.range(1)));
}

// A game on the question screen of level 7, its four answers shown.
struct QuestionScreen {
    explicit QuestionScreen(QSize size) : game(size) {
        game.Start(GenerateQuestionFile(1000));
        TForm1& form = *game.form;
        const TKerdes& q = form.QuestionTables[7].front();
        form.ScreenMode = 1;
        form.Level = 7;
        form.ShownLine1 = q.TextLine1;
        form.ShownLine2 = QStringLiteral("Csak egy válasz helyes.");
        for (int k = 1; k <= 4; ++k) form.ShownAnswers[size_t(k)] = q.Answers[size_t(k)];
        form.Revealed = 4;
        form.AnswersEnabled = true;
    }
    GameFixture game;
};

void PaintLoop(benchmark::State& state, TForm1& form) {
    QImage target(SizeOf(state), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        Canvas canvas(painter, target.size());
        form.FormPaint(canvas);
    }
    benchmark::DoNotOptimize(target.constBits());
}

void BM_PaintQuestion(benchmark::State& state) {
    QuestionScreen screen(SizeOf(state));
    PaintLoop(state, *screen.game.form);
}
BENCHMARK(BM_PaintQuestion)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The highlight moves on every paint, so that no paint is the kept frame: what a
// screen that has just changed costs.
void BM_PaintQuestionChanging(benchmark::State& state) {
    QuestionScreen screen(SizeOf(state));
    TForm1& form = *screen.game.form;
    QImage target(SizeOf(state), QImage::Format_RGB32);
    for (auto _ : state) {
        form.Chosen = form.Chosen % 4 + 1;
        QPainter painter(&target);
        Canvas canvas(painter, target.size());
        form.FormPaint(canvas);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_PaintQuestionChanging)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_PaintChart(benchmark::State& state) {
    QuestionScreen screen(SizeOf(state));
    TForm1& form = *screen.game.form;
    form.ChartShown = true;
    form.AudienceAvailable = false;
    form.Votes = {0, 14, 51, 23, 12};
    PaintLoop(state, form);
}
BENCHMARK(BM_PaintChart)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_BlitFullScreen(benchmark::State& state) {
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(GameFixture::JatekColour);
    const QImage scaled =
        picture.scaled(SizeOf(state), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage target(SizeOf(state), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, scaled);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_BlitFullScreen)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
