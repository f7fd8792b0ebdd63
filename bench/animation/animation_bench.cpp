// Times saving a 50-frame animation of a 400 x 300 view of
// Math.sin(a*x)*Math.cos(y*10), a from 1 to 3, as GIF and as WebP with every
// core, as --animate saves it and as the plot window's Save does frame by
// frame, beside the limit: one loop of the engine computing the same points.
// Usage: animation_bench [runs]
#include "EvaluatorCrew.h"
#include "JsEval.h"
#include "animation.h"
#include "parse.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 300;
constexpr int FRAMES = 50;
const QString EXPRESSION = u"Math.sin(a*x)*Math.cos(y*10)"_s;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double Ms(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The animation as the command line saves it, with the crew of every core.
double SaveMs(const QString& file) {
    const Expected<CliOptions, QString> options =
        CLI_Parse({u"quorv"_s, u"--sweep"_s, EXPRESSION, u"--x=-3:3"_s, u"--y=-1:1"_s, u"--size"_s,
                   u"%1x%2"_s.arg(WIDTH).arg(HEIGHT), u"--animate"_s, u"a=1:3"_s, u"--frames"_s,
                   QString::number(FRAMES), u"--plot"_s, file});
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error()));
        std::exit(1);
    }
    JsEvaluator::JsEval eval;
    MIRTAL::EvaluatorCrew crew([] { return std::make_unique<JsEvaluator::JsEval>(); },
                               MIRTAL::EvaluatorCrew::EvaluatorsWanted() - 1);
    return Ms([&] {
        const Expected<CliFrames, QString> frames = CLI_Animate(eval, crew, QString(), *options);
        if (!frames || !frames->evaluated || frames->file.isEmpty())
            std::exit(1);
    });
}

// The limit: one script computing every point of every frame in a loop of
// its own, compiled to machine code, with no script per point.
double LimitMs() {
    JsEvaluator::JsEval eval;
    const auto number = [](int n) { return QString::number(n).toStdU16String(); };
    const std::u16string loop =
        u"{ const out = new Float64Array(" + number(WIDTH * HEIGHT) + u"); let s = 0;" +
        u" for (let k = 0; k < " + number(FRAMES) + u"; k++) { const a = 1 + k * 2 / " +
        number(FRAMES - 1) + u"; let n = 0;" + u" for (let j = 0; j < " + number(HEIGHT) +
        u"; j++) { const y = 1 - j * 2 / " + number(HEIGHT - 1) + u";" + u" for (let i = 0; i < " +
        number(WIDTH) + u"; i++) { const x = -3 + i * 6 / " + number(WIDTH - 1) + u"; out[n++] = " +
        EXPRESSION.toStdU16String() + u"; } } s += out[n - 1]; } s }";
    return Ms([&] { eval.Eval(loop); });
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int toolkitArgc = 1;
    QGuiApplication application(toolkitArgc, argv);
    const QString folder = QDir::tempPath();
    std::vector<double> gif;
    std::vector<double> webp;
    std::vector<double> limit;
    for (int run = 0; run < runs; ++run) {
        gif.push_back(SaveMs(folder + u"/animation_bench.gif"_s));
        webp.push_back(SaveMs(folder + u"/animation_bench.webp"_s));
        limit.push_back(LimitMs());
    }
    QFile::remove(folder + u"/animation_bench.gif"_s);
    QFile::remove(folder + u"/animation_bench.webp"_s);
    std::printf("%d frames of a %d x %d view of %s, a from 1 to 3, %d evaluators (median of %d)\n",
                FRAMES, WIDTH, HEIGHT, qPrintable(EXPRESSION),
                MIRTAL::EvaluatorCrew::EvaluatorsWanted(), runs);
    std::printf("  the limit, one loop in the engine:  %8.1f ms\n", Median(limit));
    for (const auto& [kind, ms] : {std::pair{"GIF ", &gif}, std::pair{"WebP", &webp}})
        std::printf("  saved as %s:                      %8.1f ms   (%.2fx the limit; target 2x)\n",
                    kind, Median(*ms), Median(*ms) / Median(limit));
    return 0;
}
