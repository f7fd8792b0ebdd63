// The plot window's saved figure and the command line's --plot of the same
// view at the same size: the same pixels.
#include "plot_fixture.h"
#include "program.h"

#include <QComboBox>
#include <QTemporaryDir>

namespace {

using PlotFromBothSides = PlotWindowTest;

} // namespace

TEST_F(PlotFromBothSides, TheWindowsFigureIsTheCommandLinesFigure) {
    const QString expression = QStringLiteral("Math.sin(x*4)*y + (x > 0.6 ? undefinedName : 0)");
    Open(expression);
    InPlot<QComboBox>("PLOT_COLORS")->setCurrentIndex(1);
    Contours(QStringLiteral("-0.5, 0, 0.5"));
    WaitDone();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString saved = folder.filePath(QStringLiteral("window.png"));
    SaveAs(saved);
    const QImage window = QImage(saved).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(window.isNull()) << Message().toStdString();

    const QSize points = Points();
    const QString made = folder.filePath(QStringLiteral("program.png"));
    const ProgramRun run = RunProgram(
        {QStringLiteral("--sweep"), expression, QStringLiteral("--x"), QStringLiteral("-1:1"),
         QStringLiteral("--y"), QStringLiteral("-1:1"), QStringLiteral("--colors"),
         QStringLiteral("viridis"), QStringLiteral("--contours"), QStringLiteral("-0.5, 0, 0.5"),
         QStringLiteral("--size"), QStringLiteral("%1x%2").arg(points.width()).arg(points.height()),
         QStringLiteral("--plot"), made});
    EXPECT_EQ(run.status, 1) << run.err.toStdString(); // the points past 0.6 fail
    const QImage program = QImage(made).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(program.size(), window.size());
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x)
            ASSERT_EQ(program.pixel(x, y), window.pixel(x, y)) << x << ", " << y;
    }
}
