// Times the plot window on a 1024 x 1024 view of Math.sin(x*10)*Math.cos(y*10),
// with one evaluator and with one for each core: from a wheel step to the
// first coarse picture and to every point computed, the frames painted
// while it refines, and a step of a parameter's slider to its first picture, beside the same points
// swept by the fastest sweep path alone and the limit, one loop in the engine; and the contour
// lines of 10 levels over that view's values. Usage: plot_bench [runs] Without DISPLAY or
// WAYLAND_DISPLAY it runs offscreen.
#include "JsEval.h"
#include "MyForm.h"
#include "contour_levels.h"
#include "contours.h"
#include "plot_contours.h"
#include "plot_scale.h"
#include "sweep.h"
#include "view.h"
#include "view_points.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int SIDE = 1024;
const QString EXPRESSION = QStringLiteral("Math.sin(x*10)*Math.cos(y*10)");
// The same with a parameter, whose slider the user drags.
const QString PARAMETER_EXPRESSION = QStringLiteral("Math.sin(x*10*a)*Math.cos(y*10)");
// The first picture's lattice: every 32nd point each way.
constexpr int FIRST_POINTS = (SIDE / 32) * (SIDE / 32);

struct Figures {
    double firstMs;
    double fullMs;
    std::vector<double> frameMs;
};

QWidget* PlotWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("PlotWindow"))
            return widget;
    }
    return nullptr;
}

QString Status(QWidget* plot) {
    return plot->findChild<QLabel*>(QStringLiteral("PLOT_STATUS"))->text();
}

// The number of points computed, from the status.
long Computed(QWidget* plot) {
    const QString status = Status(plot);
    if (status.contains(QStringLiteral(" points in ")))
        return static_cast<long>(SIDE) * SIDE;
    static const QRegularExpression progress(QStringLiteral("^Computing: (\\d+) of"));
    const QRegularExpressionMatch match = progress.match(status);
    return match.hasMatch() ? match.captured(1).toLong() : 0;
}

double Ms(const QElapsedTimer& clock) {
    return clock.nsecsElapsed() / 1e6;
}

// Gives the map exactly SIDE x SIDE device pixels.
bool SizeTheMap(QWidget* plot, QWidget* map) {
    const qreal ratio = map->devicePixelRatioF();
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QSize device(qRound(map->width() * ratio), qRound(map->height() * ratio));
        if (device == QSize(SIDE, SIDE))
            return true;
        plot->resize(plot->size() + QSize(qRound((SIDE - device.width()) / ratio),
                                          qRound((SIDE - device.height()) / ratio)));
        QTest::qWait(50);
    }
    return false;
}

void Wait(const std::function<bool()>& until) {
    while (!until())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// One wheel step, always inward, so that no view kept from before serves
// it; with `frames`, the window is painted at the screen's rate
// meanwhile and each frame timed, which takes time from the refinement.
Figures TimeStep(QWidget* plot, QWidget* map, int notches, bool frames) {
    Figures figures{};
    const QPoint centre(map->width() / 2, map->height() / 2);
    QWheelEvent wheel(centre, map->mapToGlobal(centre), {}, {0, 120 * notches}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QElapsedTimer clock;
    clock.start();
    QApplication::sendEvent(map, &wheel);
    Wait([&] { return Computed(plot) >= FIRST_POINTS; });
    map->repaint();
    figures.firstMs = Ms(clock);
    while (Computed(plot) < static_cast<long>(SIDE) * SIDE) {
        if (frames) {
            // A frame: the whole window painted as it stands, map included.
            QElapsedTimer frame;
            frame.start();
            const QPixmap shot = plot->grab();
            figures.frameMs.push_back(Ms(frame));
        }
        // As the window's own event loop does: sleep until something happens.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    figures.fullMs = Ms(clock);
    return figures;
}

// The same points by the sweep alone, in the engine's fastest form.
double SweepMs() {
    JsEvaluator::JsEval eval;
    const SweepJob job{.expression = EXPRESSION.toStdU16String(),
                       .ranges = {{-1, 1}, {-1, 1}},
                       .width = SIDE,
                       .height = SIDE};
    const auto start = std::chrono::steady_clock::now();
    const SweepResult result = CALC_RunSweep(eval, job);
    const auto end = std::chrono::steady_clock::now();
    if (result.failure)
        std::exit(1);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The limit: one script in the same engine computing the same points in a
// loop of its own, compiled to machine code, with no script per point.
double LimitMs() {
    JsEvaluator::JsEval eval;
    const std::u16string side = QString::number(SIDE).toStdU16String();
    const std::u16string last = QString::number(SIDE - 1).toStdU16String();
    const std::u16string loop =
        u"{ const out = new Float64Array(" + side + u" * " + side + u"); let k = 0;" +
        u" for (let i = 0; i < " + side + u"; i++) { const x = -1 + i * 2 / " + last + u";" +
        u" for (let j = 0; j < " + side + u"; j++) { const y = -1 + j * 2 / " + last + u";" +
        u" out[k++] = " + EXPRESSION.toStdU16String() + u"; } } out[k - 1] }";
    const auto start = std::chrono::steady_clock::now();
    eval.Eval(loop);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct ContourFigures {
    std::vector<double> ms;
    std::size_t levels = 0;
    std::size_t lines = 0;
    std::size_t points = 0;
};

// The values of the view the window shows, computed here directly.
ViewPoints ViewValues() {
    const ViewRanges ranges{{-1, 1}, {-1, 1}};
    ViewPoints points(SIDE, SIDE);
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            const double v = std::sin(CALC_ViewX(ranges, SIDE, column) * 10) *
                             std::cos(CALC_ViewY(ranges, SIDE, row) * 10);
            points.Add({{column, row}, PointState::Value, v, v, {}});
        }
    }
    return points;
}

ContourFigures TimeContours(const ViewPoints& points, const std::vector<double>& levels, int runs) {
    ContourFigures figures;
    figures.levels = levels.size();
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<ContourLevel> contours = GRAPH_Contours(points, 1, levels);
        const auto end = std::chrono::steady_clock::now();
        figures.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        figures.lines = 0;
        figures.points = 0;
        for (const ContourLevel& level : contours) {
            figures.lines += level.lines.size();
            for (const std::vector<ContourPoint>& line : level.lines)
                figures.points += line.size();
        }
    }
    return figures;
}

// The same lines as the window makes them, with their labels placed, and
// the picture it draws them with.
std::vector<double> TimeDrawnContours(const ViewPoints& points, const std::vector<double>& levels,
                                      int runs) {
    const std::optional<ColourScale> scale = GRAPH_PlotScale(points, ColourMap::Viridis);
    std::vector<double> ms;
    QImage overlay;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const FigureContours contours = GRAPH_PlotContours(points, 1, {0, levels}, scale);
        GRAPH_PaintContourOverlay(overlay, contours, {SIDE, SIDE});
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    return ms;
}

// The value below which the given part of the values lie.
double Quantile(std::vector<double> values, double part) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(part * (values.size() - 1))];
}

double Median(const std::vector<double>& values) {
    return Quantile(values, 0.5);
}

// The window's figures with `evaluators` evaluators for the view.
struct WindowFigures {
    std::vector<double> first;
    std::vector<double> full;
    std::vector<double> frames;
    std::vector<double> slider; // a slider step to the first coarse picture
};

void Calc(MIRTAL::MyForm& form, const QString& text) {
    form.findChild<QPlainTextEdit*>(QStringLiteral("TXT_IN"))->setPlainText(text);
    QTest::mouseClick(form.findChild<QAbstractButton*>(QStringLiteral("BTN_CALC")), Qt::LeftButton);
}

// The plot window of `expression` over -1..1 with its map SIDE x SIDE and
// every point in.
QWidget* OpenPlot(MIRTAL::MyForm& form, const QString& expression) {
    form.findChild<QCheckBox*>(QStringLiteral("CHK_SIMPLE"))->setChecked(false);
    for (const auto& [name, value] : {std::pair{"NUM_X0", -1.0}, std::pair{"NUM_X1", 1.0},
                                      std::pair{"NUM_Y0", -1.0}, std::pair{"NUM_Y1", 1.0}})
        form.findChild<QDoubleSpinBox*>(QLatin1String(name))->setValue(value);
    Calc(form, expression);
    // The shortcut belongs to the active window, which a closed plot window
    // may not have handed back.
    form.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
    QWidget* plot = PlotWindow();
    if (!plot || !plot->isVisible()) {
        std::fprintf(stderr, "the plot window did not open\n");
        return nullptr;
    }
    QWidget* map = plot->findChild<QWidget*>(QStringLiteral("PLOT_MAP"));
    if (!QTest::qWaitForWindowExposed(plot) || !SizeTheMap(plot, map)) {
        std::fprintf(stderr, "the map could not be made %d x %d\n", SIDE, SIDE);
        return nullptr;
    }
    Wait([&] { return Computed(plot) == static_cast<long>(SIDE) * SIDE; });
    return plot;
}

// Steps of the parameter's slider, each from a view with every point in to
// the first coarse picture of the next value.
std::vector<double> TimeSlider(MIRTAL::MyForm& form, int runs) {
    form.findChild<QCheckBox*>(QStringLiteral("CHK_SIMPLE"))->setChecked(true);
    Calc(form, QStringLiteral("a = 1"));
    QWidget* plot = OpenPlot(form, PARAMETER_EXPRESSION);
    if (!plot)
        return {};
    QWidget* map = plot->findChild<QWidget*>(QStringLiteral("PLOT_MAP"));
    auto* slider = plot->findChild<QWidget*>(QStringLiteral("PARAM_a"));
    if (!slider) {
        std::fprintf(stderr, "the parameter a has no slider\n");
        return {};
    }
    slider->setFocus();
    std::vector<double> steps;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        // Always onward: a value shown before would come from the kept views.
        QTest::keyClick(slider, Qt::Key_Right);
        Wait([&] { return Computed(plot) >= FIRST_POINTS; });
        map->repaint();
        steps.push_back(Ms(clock));
        Wait([&] { return Computed(plot) == static_cast<long>(SIDE) * SIDE; });
    }
    plot->close();
    return steps;
}

std::optional<WindowFigures> MeasureWindow(int evaluators, int runs) {
    qputenv("QUORV_THREADS", QByteArray::number(evaluators));
    MIRTAL::MyForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return std::nullopt;
    QWidget* plot = OpenPlot(form, EXPRESSION);
    if (!plot)
        return std::nullopt;
    QWidget* map = plot->findChild<QWidget*>(QStringLiteral("PLOT_MAP"));
    WindowFigures window;
    for (int run = 0; run < 2 * runs; ++run) {
        const bool timeFrames = run >= runs;
        const Figures figures = TimeStep(plot, map, 1, timeFrames);
        if (!timeFrames) {
            window.first.push_back(figures.firstMs);
            window.full.push_back(figures.fullMs);
        }
        window.frames.insert(window.frames.end(), figures.frameMs.begin(), figures.frameMs.end());
    }
    plot->close();
    window.slider = TimeSlider(form, runs);
    if (window.slider.empty())
        return std::nullopt;
    return window;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);

    // One evaluator, as before views ran on every core, then one for each core.
    const int cores = std::max(2, QThread::idealThreadCount());
    const std::optional<WindowFigures> one = MeasureWindow(1, runs);
    const std::optional<WindowFigures> all = one ? MeasureWindow(cores, runs) : std::nullopt;
    if (!all)
        return 1;
    std::vector<double> sweeps;
    for (int run = 0; run < runs; ++run)
        sweeps.push_back(SweepMs());
    const double sweep = Median(sweeps);
    std::vector<double> limits;
    for (int run = 0; run < runs; ++run)
        limits.push_back(LimitMs());
    const double limit = Median(limits);
    const ViewPoints values = ViewValues();
    const int contourRuns = std::max(runs, 9);
    // A count of 10 over values just inside -1..1 gives the 9 multiples of 0.2.
    const ContourFigures counted = TimeContours(
        values, GRAPH_ContourLevels({10, {}}, values.LowestPlot(), values.HighestPlot()),
        contourRuns);
    const std::vector<double> tenLevels{-0.9, -0.7, -0.5, -0.3, -0.1, 0.1, 0.3, 0.5, 0.7, 0.9};
    const ContourFigures ten = TimeContours(values, tenLevels, contourRuns);
    const std::vector<double> drawn = TimeDrawnContours(values, tenLevels, contourRuns);
    std::printf("plot window, %d x %d view of %s, %d wheel steps (median; %s)\n", SIDE, SIDE,
                qPrintable(EXPRESSION), runs, QGuiApplication::platformName().toUtf8().constData());
    std::printf("  the limit, one loop in the engine:      %8.1f ms   (the sweep alone %.1f ms: "
                "medians)\n",
                limit, sweep);
    for (const auto& [evaluators, window] : {std::pair{1, &*one}, std::pair{cores, &*all}}) {
        std::printf(" %d evaluator%s:\n", evaluators, evaluators == 1 ? "" : "s");
        std::printf("  wheel step to the first coarse picture: %8.1f ms   (target 30 ms)\n",
                    Median(window->first));
        std::printf("  one frame painted while refining:       %8.1f ms   (median of %zu; 90 %% "
                    "within %.1f ms, longest %.1f ms; target 16 ms)\n",
                    Median(window->frames), window->frames.size(), Quantile(window->frames, 0.9),
                    Quantile(window->frames, 1));
        std::printf("  wheel step to every point computed:     %8.1f ms   (%.1fx the limit; target "
                    "6x)\n",
                    Median(window->full), Median(window->full) / limit);
        std::printf("  slider step of a in %s to the first coarse picture: %5.1f ms   (target 30 "
                    "ms)\n",
                    qPrintable(PARAMETER_EXPRESSION), Median(window->slider));
    }
    std::printf("  %d evaluators against 1, every point:   %8.2fx faster (target 1.7x)\n", cores,
                Median(one->full) / Median(all->full));
    for (const auto& [what, figures] :
         {std::pair{"a count of 10", &counted}, std::pair{"10 levels given", &ten}}) {
        std::printf("  contour lines, %-16s (%2zu levels): %8.1f ms   (median of %zu; %zu lines, "
                    "%zu points; target 20 ms)\n",
                    what, figures->levels, Median(figures->ms), figures->ms.size(), figures->lines,
                    figures->points);
    }
    std::printf(
        "  the 10 given, labelled, as the window's picture: %5.1f ms   (median of %zu; target 20 "
        "ms)\n",
        Median(drawn), drawn.size());
    return 0;
}
