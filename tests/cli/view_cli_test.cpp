// The plot window's view from the command line, through the real program:
// its points as CSV and its figure as PNG and SVG.
#include "program.h"

#include "colours.h"
#include "figure.h"
#include "figure_file.h"
#include "plotmap.h"
#include "plotview.h"
#include "view.h"
#include "view_points.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <cstdlib>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

class ViewCommandLine : public ProgramFolderTest {
protected:
    // What --calc gives for the expression at a point whose prelude writes
    // x and y as given, as a double; nothing where it fails. Made a text, the
    // number keeps all its digits.
    std::optional<double> CalcAt(const QString& expression, const QString& x,
                                 const QString& y) const {
        const ProgramRun run =
            Run({u"--calc"_s, u"var x=%1; var y=%2; 'f=' + (%3)"_s.arg(x, y, expression)});
        if (run.status != 0 || !run.out.startsWith("f="))
            return std::nullopt;
        return Number(run.out.sliced(2).trimmed());
    }

    static double Number(const QByteArray& text) { return std::strtod(text.constData(), nullptr); }
};

// A view of the ranges, as the program makes it for them.
ViewJob Job(const ViewRanges& shown, int width, int height) {
    return {.library = {}, .expression = {}, .ranges = shown, .width = width, .height = height};
}

// The prelude's text of a coordinate: ten decimals.
QString PreludeText(double v) {
    return QString::number(v, 'f', 10);
}

TEST_F(ViewCommandLine, TheGridHoldsEveryPointAsCalcGivesIt) {
    const QString expression = u"Math.sin(x*3) + y*y/7"_s;
    const struct {
        const char* name;
        QStringList arguments;
        ViewRanges asked;
        int width;
        int height;
        bool equal;
    } cases[] = {
        {"five by three",
         {u"--x=0.1:0.7"_s, u"--y=-0.3:0.9"_s, u"--size"_s, u"5x3"_s},
         {{0.1, 0.7}, {-0.3, 0.9}},
         5,
         3,
         false},
        {"default ranges, one point", {u"--size"_s, u"1x1"_s}, {{0, 1}, {0, 1}}, 1, 1, false},
        {"thirds, past ten decimals",
         {u"--x=0:1"_s, u"--y=-1:0"_s, u"--size"_s, u"4x4"_s},
         {{0, 1}, {-1, 0}},
         4,
         4,
         false},
        {"narrow ranges as given",
         {u"--x=-1e-7:1e-7"_s, u"--y=0.00004:0.00006"_s, u"--size"_s, u"3x2"_s},
         {{-1e-7, 1e-7}, {0.00004, 0.00006}},
         3,
         2,
         false},
        {"equal units widen x",
         {u"--x=0:3"_s, u"--y=0:3"_s, u"--size"_s, u"4x2"_s, u"--equal"_s},
         {{0, 3}, {0, 3}},
         4,
         2,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run =
            Run(QStringList{u"--sweep"_s, expression, u"--grid"_s, u"-"_s} + c.arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QByteArray());
        ASSERT_TRUE(run.out.endsWith('\n'));
        EXPECT_FALSE(run.out.contains('\r'));
        const QList<QByteArray> lines = run.out.chopped(1).split('\n');
        ASSERT_EQ(lines.size(), c.height + 1) << run.out.toStdString();

        const ViewRanges shown =
            c.equal ? GRAPH_PlotEqualUnits(c.asked, c.width, c.height) : c.asked;
        if (c.equal) {
            EXPECT_NE(shown, c.asked);
        }
        const ViewJob job = Job(shown, c.width, c.height);
        const QList<QByteArray> header = lines[0].split(',');
        ASSERT_EQ(header.size(), c.width + 1) << lines[0].toStdString();
        EXPECT_EQ(header[0], QByteArray());
        for (int column = 0; column < c.width; ++column)
            EXPECT_EQ(Number(header[column + 1]), CALC_ViewPreludeX(job, column)) << column;
        // Each value is computed again from the texts of its own row and column.
        for (int row = 0; row < c.height; ++row) {
            const QList<QByteArray> fields = lines[row + 1].split(',');
            ASSERT_EQ(fields.size(), c.width + 1) << lines[row + 1].toStdString();
            EXPECT_EQ(Number(fields[0]), CALC_ViewPreludeY(job, row)) << row;
            for (int column = 0; column < c.width; ++column) {
                const std::optional<double> expected =
                    CalcAt(expression, QString::fromLatin1(header[column + 1]),
                           QString::fromLatin1(fields[0]));
                ASSERT_TRUE(expected);
                EXPECT_EQ(Number(fields[column + 1]), *expected)
                    << "column " << column << " row " << row << ": "
                    << fields[column + 1].toStdString();
            }
        }
    }
}

// Equal units widen the range with the smaller unit about its centre; each
// range keeps its direction and the longer one stays as it was.
TEST_F(ViewCommandLine, EqualUnitsWidenAndKeepEachDirection) {
    const struct {
        const char* name;
        QStringList ranges;
        QByteArray header;
        QByteArrayList ys;
    } cases[] = {
        {"x reversed", {u"--x=5:-5"_s, u"--y=0:1"_s}, ",5,2.5,0,-2.5,-5", {"3", "0.5", "-2"}},
        {"y reversed", {u"--x=0:1"_s, u"--y=1:-1"_s}, ",-1.5,-0.5,0.5,1.5,2.5", {"-1", "0", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = Run(QStringList{u"--sweep"_s, u"x + 0 * y"_s, u"--equal"_s,
                                               u"--size"_s, u"5x3"_s, u"--grid"_s, u"-"_s} +
                                   c.ranges);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QList<QByteArray> lines = run.out.chopped(1).split('\n');
        ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
        EXPECT_EQ(lines[0], c.header);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(lines[row + 1].split(',').constFirst(), c.ys[row]) << row;
    }
}

// A failing point ends nothing: its field is empty, the failures are counted
// in one line with the first one's first line, and the files are written.
// The 101 x 101 sweep, which would fail at the same point, runs only for its
// own outputs.
TEST_F(ViewCommandLine, AFailedPointIsAnEmptyFieldAndCountedWithStatusOne) {
    const QStringList view = {
        u"--sweep"_s,
        u"if (x == 1 && y == 0) throw new RangeError('edge\\nmore'); x == 0 && y == 1 ? 'top' : x + y"_s,
        u"--size"_s,
        u"3x2"_s,
        u"--grid"_s,
        u"grid.csv"_s,
        u"--plot"_s,
        u"figure.png"_s};
    const ProgramRun run = Run(view);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QByteArray());
    const QString line = OnlyLine(run.err);
    EXPECT_TRUE(
        line.startsWith(u"QUORV64: 1 of 3 x 2 points failed; the first: RangeError: edge"_s))
        << line.toStdString();
    EXPECT_FALSE(line.contains(u"more"_s)) << line.toStdString();
    EXPECT_EQ(FileBytes(u"grid.csv"_s), ",0,0.5,1\n1,\"top\",1.5,2\n0,0,0.5,\n");
    EXPECT_EQ(QImage(folder.filePath(u"figure.png"_s)).isNull(), false);

    const ProgramRun withExport = Run(view + QStringList{u"--export"_s, u"row.txt"_s});
    EXPECT_EQ(withExport.status, 1);
    const qsizetype sweepFailure = withExport.err.indexOf("RangeError: edge");
    const qsizetype viewFailures = withExport.err.indexOf("QUORV64: 1 of 3 x 2 points failed");
    EXPECT_TRUE(sweepFailure >= 0 && viewFailures > sweepFailure) << withExport.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath(u"row.txt"_s)));
}

// The map of a view of x + y over x -1:1 and y 0:2 as the figure shows it,
// each pixel coloured from its point's value as the prelude's texts give it.
QImage ExpectedMap(const ViewJob& job, const ColourScale& scale) {
    QImage map(job.width, job.height, QImage::Format_ARGB32);
    for (int row = 0; row < job.height; ++row) {
        for (int column = 0; column < job.width; ++column) {
            const double x = PreludeText(CALC_ViewX(job, column)).toDouble();
            const double y = PreludeText(CALC_ViewY(job, row)).toDouble();
            map.setPixel(column, row, GRAPH_Colour(scale, x + y));
        }
    }
    return map;
}

// The first pixel inside the frame where the pictures differ, if any.
testing::AssertionResult SameInside(const QImage& figure, QPoint at, const QImage& map) {
    for (int row = 1; row + 1 < map.height(); ++row) {
        for (int column = 1; column + 1 < map.width(); ++column) {
            const QRgb shown = figure.pixel(at + QPoint(column, row));
            if (shown != map.pixel(column, row))
                return testing::AssertionFailure()
                       << "pixel (" << column << ", " << row << ") of the map is "
                       << QString::number(shown, 16).toStdString() << ", not "
                       << QString::number(map.pixel(column, row), 16).toStdString();
        }
    }
    return testing::AssertionSuccess();
}

TEST_F(ViewCommandLine, ThePlotIsTheFigureOfTheViewAsPngOrSvg) {
    const QString expression = u"x + y"_s;
    const QStringList view = {u"--sweep"_s, expression, u"--x=-1:1"_s, u"--y=0:2"_s,
                              u"--size"_s,  u"40x30"_s, u"--colors"_s, u"VIRIDIS"_s};
    const ViewJob job = Job({{-1, 1}, {0, 2}}, 40, 30);
    // The scale spans the values -1 and 3 of the corners.
    ViewPoints ends(job.width, job.height);
    ends.Add({{0, job.height - 1}, PointState::Value, -1, -1, {}});
    ends.Add({{job.width - 1, 0}, PointState::Value, 3, 3, {}});
    const std::optional<ColourScale> scale = GRAPH_PlotScale(ends, ColourMap::Viridis);
    ASSERT_TRUE(scale);
    const FigurePlan plan{.title = expression, .view = {{-1, 1}, {0, 2}}, .scale = scale};
    const FigureLayout layout =
        GRAPH_LayoutFigureForMap(QSize(job.width, job.height), plan, GRAPH_FigureFont());
    const QImage expectedMap = ExpectedMap(job, *scale);

    const ProgramRun png = Run(view + QStringList{u"--plot"_s, u"figure.png"_s});
    ASSERT_EQ(png.status, 0) << png.err.toStdString();
    EXPECT_EQ(png.err, QByteArray());
    const QImage figure(folder.filePath(u"figure.png"_s));
    EXPECT_EQ(figure.size(), layout.whole);
    EXPECT_EQ(figure.size(),
              GRAPH_FigureImage(plan, QImage(job.width, job.height, QImage::Format_ARGB32)).size());
    EXPECT_TRUE(SameInside(figure, layout.map.topLeft(), expectedMap));

    // Contour lines are drawn over the map.
    const ProgramRun contoured =
        Run(view + QStringList{u"--contours"_s, u"1"_s, u"--plot"_s, u"contoured.png"_s});
    ASSERT_EQ(contoured.status, 0) << contoured.err.toStdString();
    const QImage lined(folder.filePath(u"contoured.png"_s));
    ASSERT_EQ(lined.size(), figure.size());
    EXPECT_FALSE(SameInside(lined, layout.map.topLeft(), expectedMap));

    // An SVG by the name's ending, in any case, with the map as one image.
    const ProgramRun svg = Run(view + QStringList{u"--plot"_s, u"figure.SVG"_s});
    ASSERT_EQ(svg.status, 0) << svg.err.toStdString();
    QXmlStreamReader reader(FileBytes(u"figure.SVG"_s));
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), u"svg"_s);
    EXPECT_EQ(reader.attributes().value(u"version"_s), u"1.1"_s);
    QList<QImage> maps;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"image"_s)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (QPoint(attributes.value(u"x"_s).toInt(), attributes.value(u"y"_s).toInt()) !=
            layout.map.topLeft())
            continue;
        QStringView link = attributes.value(u"http://www.w3.org/1999/xlink"_s, u"href"_s);
        if (link.isEmpty())
            link = attributes.value(u"href"_s);
        const QString prefix = u"data:image/png;base64,"_s;
        ASSERT_TRUE(link.startsWith(prefix)) << link.left(40).toString().toStdString();
        maps.append(
            QImage::fromData(QByteArray::fromBase64(link.sliced(prefix.size()).toLatin1()), "PNG"));
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    ASSERT_EQ(maps.size(), 1);
    EXPECT_EQ(maps[0].size(), expectedMap.size());
    EXPECT_TRUE(SameInside(maps[0], {0, 0}, expectedMap));
}

// Drawing a figure starts more of the toolkit, which changes nothing of the
// sweep's files, not even a byte of their pictures.
TEST_F(ViewCommandLine, TheSweepsFilesAreTheSameBesideAFigure) {
    const QStringList sweep = {u"--sweep"_s, u"Math.sin(x*10)*y"_s, u"--map"_s,    u"map.png"_s,
                               u"--graph"_s, u"graph.png"_s,        u"--export"_s, u"row.txt"_s};
    ASSERT_EQ(Run(sweep).status, 0);
    const QByteArray files[] = {FileBytes(u"map.png"_s), FileBytes(u"graph.png"_s),
                                FileBytes(u"row.txt"_s)};
    const ProgramRun withFigure =
        Run(sweep + QStringList{u"--plot"_s, u"figure.png"_s, u"--size"_s, u"30x20"_s});
    ASSERT_EQ(withFigure.status, 0) << withFigure.err.toStdString();
    EXPECT_EQ(FileBytes(u"map.png"_s), files[0]);
    EXPECT_EQ(FileBytes(u"graph.png"_s), files[1]);
    EXPECT_EQ(FileBytes(u"row.txt"_s), files[2]);
}

// A view's values are the expression's numbers: ±Infinity are written as
// inf and -inf, and the main window's integer formats, which --format
// chooses for --calc and the sweep, round nothing.
TEST_F(ViewCommandLine, TheGridHoldsTheExpressionsNumbersWithInfinities) {
    const QStringList view = {u"--x=0:1"_s, u"--size"_s, u"3x2"_s, u"--grid"_s, u"-"_s};
    const ProgramRun poles = Run(QStringList{u"--sweep"_s, u"(y - 0.5) / x"_s} + view);
    EXPECT_EQ(poles.status, 0) << poles.err.toStdString();
    EXPECT_EQ(poles.out, ",0,0.5,1\n1,inf,1,0.5\n0,-inf,-1,-0.5\n");
    const QStringList thirds = QStringList{u"--sweep"_s, u"x * 2.4 + 0 * y"_s} + view;
    const ProgramRun plain = Run(thirds);
    EXPECT_EQ(plain.out, ",0,0.5,1\n1,0,1.2,2.3999999999999999\n0,0,1.2,2.3999999999999999\n");
    for (const char* format : {"4", "%#llx", "%.8e"})
        EXPECT_EQ(Run(thirds + QStringList{u"--format"_s, QLatin1String(format)}).out, plain.out)
            << format;
}

// A parameter reaches every point of the view, on every evaluator, and the
// sweep's row as well.
TEST_F(ViewCommandLine, AParameterIsTheSameGlobalForEveryPoint) {
    const QStringList view = {u"--size"_s, u"64x48"_s, u"--x=-2:2"_s, u"--grid"_s, u"-"_s};
    const ProgramRun withParam =
        Run(QStringList{u"--sweep"_s, u"Math.sin(a*x)*y"_s, u"--param"_s, u"a=2.5"_s} + view);
    const ProgramRun written = Run(QStringList{u"--sweep"_s, u"Math.sin(2.5*x)*y"_s} + view);
    EXPECT_EQ(withParam.status, 0);
    EXPECT_EQ(withParam.out, written.out);
    const ProgramRun row = Run({u"--sweep"_s, u"a"_s, u"--param"_s, u"a=7"_s, u"--export"_s, u"-"_s,
                                u"--format"_s, u"4"_s});
    EXPECT_TRUE(row.out.contains("\r\n7,\t")) << row.out.left(80).toStdString();
    // The figure's title gives the value after the expression.
    ASSERT_EQ(Run({u"--sweep"_s, u"x*a"_s, u"--param"_s, u"a=2.5"_s, u"--size"_s, u"300x200"_s,
                   u"--plot"_s, u"p.svg"_s})
                  .status,
              0);
    EXPECT_TRUE(QString::fromUtf8(FileBytes(u"p.svg"_s)).contains(u">x*a   a = 2.5<"_s));
}

} // namespace
