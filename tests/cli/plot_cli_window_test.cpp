// The plot window's saved files and the command line's --plot and --grid of
// the same view at the same size: the same pixels, and the same bytes.
#include "plot_fixture.h"
#include "program.h"

#include <QComboBox>
#include <QTemporaryDir>

namespace {

using PlotFromBothSides = PlotWindowTest;

} // namespace

// Sets one view up in the window and again as options, then compares what both wrote, first pixel
// by pixel and then byte by byte. A setting changed on one side has to change on the other too.
TEST_F(PlotFromBothSides, TheWindowsFilesAreTheCommandLinesFiles) {
    // undefinedName is read only where x > 0.6, and reading it throws there, so the files hold
    // failed points beside good ones.
    const QString expression = QStringLiteral("Math.sin(x*4)*y + (x > 0.6 ? undefinedName : 0)");
    Open(expression);
    // Entry 1 has to be the map that --colors viridis names below.
    InPlot<QComboBox>("PLOT_COLORS")->setCurrentIndex(1);
    Contours(QStringLiteral("-0.5, 0, 0.5"));
    WaitDone();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString names[] = {QStringLiteral("figure.png"), QStringLiteral("figure.svg"),
                             QStringLiteral("points.csv")};
    for (const QString& name : names) {
        SaveAs(folder.filePath(QStringLiteral("window-") + name));
        ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("window-") + name)))
            << Message().toStdString();
    }

    // The colours and contours belong to a figure, so the points come with one.
    const QSize points = Points();
    // The size comes from the window's own points, because another number of samples would change
    // all three files.
    const QStringList view = {QStringLiteral("--sweep"),
                              expression,
                              QStringLiteral("--x"),
                              QStringLiteral("-1:1"),
                              QStringLiteral("--y"),
                              QStringLiteral("-1:1"),
                              QStringLiteral("--colors"),
                              QStringLiteral("viridis"),
                              QStringLiteral("--contours"),
                              QStringLiteral("-0.5, 0, 0.5"),
                              QStringLiteral("--size"),
                              QStringLiteral("%1x%2").arg(points.width()).arg(points.height())};
    const QString program = folder.filePath(QStringLiteral("program-"));
    // One run writes the PNG and the CSV together, a second the SVG, so each run has a single
    // --plot.
    const QStringList outputs[] = {{QStringLiteral("--plot"), program + names[0],
                                    QStringLiteral("--grid"), program + names[2]},
                                   {QStringLiteral("--plot"), program + names[1]}};
    for (const QStringList& output : outputs) {
        // Failed points give status 1, yet the files are still written and compared.
        const ProgramRun run = RunProgram(view + output);
        EXPECT_EQ(run.status, 1) << run.err.toStdString(); // the points past 0.6 fail
    }

    // Both images are brought to one pixel format, so that the comparison is of colours and not of
    // how each file stores them.
    const QImage window = QImage(folder.filePath(QStringLiteral("window-") + names[0]))
                              .convertToFormat(QImage::Format_ARGB32);
    const QImage made = QImage(program + names[0]).convertToFormat(QImage::Format_ARGB32);
    // The loops take their bounds from the window's image, so an image of another size would be
    // read outside its edges.
    ASSERT_EQ(made.size(), window.size());
    // This comes before the bytes because it names the first point that differs. Where the pixels
    // agree and the bytes do not, the difference lies in the encoding or the metadata.
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x)
            ASSERT_EQ(made.pixel(x, y), window.pixel(x, y)) << x << ", " << y;
    }
    // Every byte alike, the resolution the PNG states among them.
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray saved = Read(folder.filePath(QStringLiteral("window-") + name));
        // Two empty results would compare equal below.
        EXPECT_FALSE(saved.isEmpty());
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
        EXPECT_TRUE(Read(program + name) == saved);
    }
}

// A curve is refined alike on both sides: the same samples, and so the same
// bytes of its figures and its CSV.
TEST_F(PlotFromBothSides, TheWindowsCurveIsTheCommandLinesCurve) {
    // Without y in the expression the view is a curve, so the runs below give no --y.
    const QString expression = QStringLiteral("Math.sin(x*3) + (x > 0.6 ? undefinedName : 0)");
    Open(expression);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString names[] = {QStringLiteral("curve.png"), QStringLiteral("curve.svg"),
                             QStringLiteral("samples.csv")};
    for (const QString& name : names)
        SaveAs(folder.filePath(QStringLiteral("window-") + name));
    const QSize points = Points();
    const QString program = folder.filePath(QStringLiteral("program-"));
    // Each file has a run of its own, with --grid for the CSV and --plot for the two figures.
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const ProgramRun run =
            RunProgram({QStringLiteral("--sweep"), expression, QStringLiteral("--x"),
                        QStringLiteral("-1:1"), QStringLiteral("--size"),
                        QStringLiteral("%1x%2").arg(points.width()).arg(points.height()),
                        name.endsWith(QStringLiteral(".csv")) ? QStringLiteral("--grid")
                                                              : QStringLiteral("--plot"),
                        program + name});
        EXPECT_EQ(run.status, 1) << run.err.toStdString(); // the samples past 0.6 fail
        const QByteArray saved = Read(folder.filePath(QStringLiteral("window-") + name));
        EXPECT_FALSE(saved.isEmpty());
        EXPECT_TRUE(Read(program + name) == saved);
    }
}
