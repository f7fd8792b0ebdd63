// Times what the user waits for: the window after the program starts, and one
// Calc sweep clicked in the real window, beside the same sweep alone.
//
// Start-up is measured in this process, which does what QUORV64 does: from
// the process's start (as the kernel records it, to a hundredth of a second)
// through the toolkit, the window's construction with the evaluator, to the
// first paint of the window. Without DISPLAY or WAYLAND_DISPLAY it runs
// offscreen, where nothing reaches a screen.
#include "JsEval.h"
#include "MyForm.h"
#include "exepath.h"
#include "generated_library.h"
#include "grid.h"
#include "sweep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// Seconds from the process's start to now, or -1 when /proc cannot tell.
double SecondsSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Field 22 (start time in clock ticks since boot) counts from after the
    // command name's closing parenthesis, which is field 2.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int startTimeField = 22 - 3;
    if (fields.size() <= startTimeField)
        return -1;
    const double started = fields[startTimeField].toDouble() / sysconf(_SC_CLK_TCK);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - started;
}

class FirstPaint : public QObject {
    Q_OBJECT

public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted |= event->type() == QEvent::Paint;
        return false;
    }
};

double Milliseconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

const QString EXPRESSION = QStringLiteral("Math.sin(x*10)*Math.cos(y*10)");

double Timed(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return Milliseconds(timer);
}

void Report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("  %s, %zu runs: min %.1f ms, median %.1f ms, max %.1f ms\n", what, times.size(),
                times.front(), times[times.size() / 2], times.back());
}

struct CalcTimes {
    std::vector<double> window;
    std::vector<double> alone;
};

// Calc clicked in the form, and the same sweep on this thread without the
// window: what Calc adds is the difference. The two take turns, so that both
// meet the same load.
CalcTimes TimeCalcs(MIRTAL::MyForm& form, const std::u16string& library, int sweeps) {
    form.findChild<QPlainTextEdit*>(QStringLiteral("TXT_IN"))->setPlainText(EXPRESSION);
    auto* calc = form.findChild<QAbstractButton*>(QStringLiteral("BTN_CALC"));
    JsEvaluator::JsEval eval;
    const SweepJob job{.library = library, .expression = EXPRESSION.toStdU16String()};
    CalcTimes times;
    for (int run = 0; run < sweeps; ++run) {
        times.window.push_back(Timed([calc] { QTest::mouseClick(calc, Qt::LeftButton); }));
        times.alone.push_back(Timed([&] { CALC_RunSweep(eval, job); }));
    }
    return times;
}

} // namespace

int main(int argc, char** argv) {
    const double beforeMain = SecondsSinceProcessStart();
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    const double toolkitMs = Milliseconds(sinceMain);
    CALC_Reset(ret_1d);
    CALC_Reset(ret_2d);
    exepath = LIB_ExecutableFolder();
    double evaluatorMs = 0;
    MIRTAL::MyForm form([&evaluatorMs] {
        QElapsedTimer creation;
        creation.start();
        auto evaluator = MIRTAL::MyForm::NewEvaluator();
        evaluatorMs = Milliseconds(creation);
        return evaluator;
    });
    const double builtMs = Milliseconds(sinceMain);
    FirstPaint firstPaint;
    form.installEventFilter(&firstPaint);
    form.show();
    while (!firstPaint.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double startMs = Milliseconds(sinceMain);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("start-up to first paint: %.1f ms in main", startMs);
    if (beforeMain >= 0)
        std::printf(", %.0f ms from process start (10 ms resolution)", beforeMain * 1000 + startMs);
    std::printf("\n  toolkit %.1f ms, window %.1f ms (evaluator %.1f ms), show and paint %.1f ms\n",
                toolkitMs, builtMs - toolkitMs, evaluatorMs, startMs - builtMs);

    const int sweeps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTest::mouseClick(form.findChild<QAbstractButton*>(QStringLiteral("CHK_SIMPLE")),
                      Qt::LeftButton);
    const CalcTimes empty = TimeCalcs(form, {}, sweeps);
    // A wheel step over the map: zoom in and out in turn, each a sweep and a
    // redraw before the event returns.
    QWidget* map = form.findChild<QWidget*>(QStringLiteral("IMG_2D"));
    std::vector<double> wheel;
    for (int run = 0; run < sweeps; ++run) {
        const QPoint at(101, 101);
        QWheelEvent step(at, map->mapToGlobal(at), {}, {0, run % 2 == 0 ? 120 : -120}, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.push_back(Timed([&] { QApplication::sendEvent(map, &step); }));
    }
    // A second window, whose user library is the 8.5 KB one of 100 functions.
    QTemporaryDir data;
    const std::u16string library = GeneratedLibrary();
    QDir(data.path()).mkpath(QStringLiteral("QUORV"));
    QFile file(data.filePath(QStringLiteral("QUORV/QUORV.JS")));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QString::fromStdU16String(library).toUtf8()) < 0)
        return 1;
    file.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    MIRTAL::MyForm withLibrary;
    withLibrary.show();
    QTest::mouseClick(withLibrary.findChild<QAbstractButton*>(QStringLiteral("CHK_SIMPLE")),
                      Qt::LeftButton);
    const CalcTimes library100 = TimeCalcs(withLibrary, library, sweeps);

    std::printf("sweep of %s, empty library:\n", qPrintable(EXPRESSION));
    Report("Calc through the window", empty.window);
    Report("the sweep alone        ", empty.alone);
    Report("a wheel step to the map", wheel);
    std::printf("the same sweep, a library of 100 functions (%zu bytes):\n", library.size());
    Report("Calc through the window", library100.window);
    Report("the sweep alone        ", library100.alone);
    return 0;
}

#include "window_bench.moc"
