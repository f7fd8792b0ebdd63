// The curve of a text that reads no y, from the command line: its samples as
// CSV and its figure as PNG and SVG.
#include "program.h"

#include "figure.h"
#include "figure_file.h"
#include "plot_curve.h"
#include "view_file.h"

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

using CurveCommandLine = ProgramFolderTest;

struct Row {
    double x;
    QByteArray f;
};

// The lines of a curve's CSV after its header.
std::vector<Row> Rows(const QByteArray& csv) {
    std::vector<Row> rows;
    const QList<QByteArray> lines = csv.split('\n');
    for (qsizetype k = 1; k < lines.size(); ++k) {
        if (lines[k].isEmpty())
            continue;
        const qsizetype comma = lines[k].indexOf(',');
        rows.push_back(
            {std::strtod(lines[k].left(comma).constData(), nullptr), lines[k].sliced(comma + 1)});
    }
    return rows;
}

} // namespace

// Each sample is a line of x and f in x order, the first samples on the
// columns' x and more where the curve bends, and f is sin(x) at its x.
TEST_F(CurveCommandLine, TheGridIsTheCurvesSamples) {
    const ProgramRun run = Run({u"--sweep"_s, u"Math.sin(x)"_s, u"--x=-3:3"_s, u"--size"_s,
                                u"61x201"_s, u"--grid"_s, u"-"_s});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_TRUE(run.out.startsWith("x,f\n"));
    const std::vector<Row> rows = Rows(run.out);
    ASSERT_GT(rows.size(), 61u);
    std::size_t onColumns = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k > 0) {
            EXPECT_LT(rows[k - 1].x, rows[k].x) << k;
        }
        EXPECT_NEAR(std::strtod(rows[k].f.constData(), nullptr), std::sin(rows[k].x), 1e-15)
            << rows[k].x;
        const double column = (rows[k].x + 3) / 0.1;
        onColumns += std::fabs(column - std::round(column)) < 1e-6;
    }
    EXPECT_EQ(onColumns, 61u);
    EXPECT_EQ(rows.front().x, -3);
    EXPECT_EQ(rows.back().x, 3);
}

// Failures are empty fields, counted among the samples, with status 1; the
// jump between the sides is refined down to neighbouring lattice steps.
TEST_F(CurveCommandLine, FailedSamplesAreEmptyAndCounted) {
    const ProgramRun run = Run({u"--sweep"_s, u"x > 0.5 ? missing : (x < 0 ? -1 : 1)"_s,
                                u"--x=-1:1"_s, u"--size"_s, u"21x11"_s, u"--grid"_s, u"-"_s});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(OnlyLine(run.err).contains(u"samples failed; the first: ReferenceError"_s))
        << run.err.toStdString();
    const std::vector<Row> rows = Rows(run.out);
    ASSERT_FALSE(rows.empty());
    const double step = 2.0 / 20 / CURVE_STEPS_PER_COLUMN;
    bool jump = false;
    bool failed = false;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        if (rows[k - 1].f == "-1" && rows[k].f == "1")
            jump = rows[k].x - rows[k - 1].x < 1.5 * step;
        if (rows[k].x > 0.5)
            failed = failed || rows[k].f.isEmpty();
        else
            EXPECT_FALSE(rows[k].f.isEmpty()) << rows[k].x;
    }
    EXPECT_TRUE(jump);
    EXPECT_TRUE(failed);
}

// The figure: a white map with the curve near the sine's row in each column,
// its vertical axis named f and no colour bar; in SVG one path.
TEST_F(CurveCommandLine, ThePlotIsTheCurvesFigure) {
    const QStringList view = {u"--sweep"_s, u"Math.sin(x)"_s, u"--x=-3:3"_s, u"--size"_s,
                              u"61x41"_s};
    const ProgramRun png = Run(view + QStringList{u"--plot"_s, u"curve.png"_s});
    ASSERT_EQ(png.status, 0) << png.err.toStdString();
    const QImage figure(folder.filePath(u"curve.png"_s));
    ASSERT_FALSE(figure.isNull());
    FigurePlan plan{.title = u"Math.sin(x)"_s, .view = {{-3, 3}, {-1, 1}}, .curve = FigureCurve{}};
    const FigureLayout layout = GRAPH_LayoutFigureForMap({61, 41}, plan, GRAPH_FigureFont());
    ASSERT_EQ(figure.size(), layout.whole);
    int ink = 0;
    for (int column = 0; column < 61; ++column) {
        const double x = -3 + column * 0.1;
        // The axis spans about -1 to 1: row 0 at the top is 1.
        const double row = (1 - std::sin(x)) / 2 * 40;
        bool near = false;
        for (int r = 0; r < 41; ++r) {
            if (figure.pixel(layout.map.topLeft() + QPoint(column, r)) == FIGURE_INK) {
                ++ink;
                near = near || std::fabs(r - row) <= 2;
            }
        }
        EXPECT_TRUE(near) << column;
    }
    EXPECT_LT(ink, 3 * 61 + 41);
    // No bar: the column beside the map stays white.
    for (int y = layout.column.top(); y < layout.column.bottom(); ++y) {
        for (int x = layout.column.left(); x < layout.column.right(); ++x)
            ASSERT_EQ(figure.pixel(x, y), qRgb(255, 255, 255)) << x << ' ' << y;
    }

    const ProgramRun svg = Run(view + QStringList{u"--plot"_s, u"curve.svg"_s});
    ASSERT_EQ(svg.status, 0) << svg.err.toStdString();
    QXmlStreamReader reader(FileBytes(u"curve.svg"_s));
    int paths = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            paths += reader.name() == u"path"_s;
    }
    EXPECT_FALSE(reader.hasError());
    EXPECT_EQ(paths, 1);
}
