// Figures as files: contour lines where the levels are, and SVG that reads
// back as the same figure.
#include "figure_file.h"
#include "plot_contours.h"
#include "plot_curve.h"
#include "plot_scale.h"
#include "plotmap.h"
#include "plotview.h"
#include "refinement.h"
#include "view_file.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace {

// x*x+y*y over -1..1 each way, 201 x 201 points: a point every 0.01, so
// that the circle of radius 0.5 has a radius of 50 points.
constexpr int SIDE = 201;
const ViewRanges UNIT_SQUARE{{-1, 1}, {-1, 1}};

ViewPoints Bowl() {
    ViewPoints points(SIDE, SIDE);
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            const double x = -1 + 2.0 * column / (SIDE - 1);
            const double y = 1 - 2.0 * row / (SIDE - 1);
            const double v = x * x + y * y;
            points.Add({{column, row}, PointState::Value, v, v, {}});
        }
    }
    return points;
}

struct Figure {
    FigurePlan plan;
    QImage map;
};

Figure BowlFigure(const ContourRequest& contours) {
    const ViewPoints points = Bowl();
    const std::optional<ColourScale> scale = GRAPH_PlotScale(points, ColourMap::Viridis);
    QImage map(SIDE, SIDE, QImage::Format_ARGB32);
    GRAPH_PaintPlot(map, points, RefinementOrder(SIDE, SIDE, points.Size()), ColourMap::Viridis,
                    scale);
    return {{QStringLiteral("x*x+y*y"), UNIT_SQUARE, scale, false,
             GRAPH_PlotContours(points, 1, contours, scale)},
            map};
}

QRect MapPlace(const Figure& figure) {
    return GRAPH_LayoutFigureForMap(figure.map.size(), figure.plan, GRAPH_FigureFont()).map;
}

} // namespace

// Every pixel the line of level 0.25 changes lies within half a pixel of the
// circle of radius 0.5, and the line goes all round it.
TEST(FigureFile, TheContourOfABowlIsItsCircle) {
    const Figure plain = BowlFigure({});
    const Figure lined = BowlFigure({0, {0.25}});
    ASSERT_EQ(lined.plan.contours.size(), 1u);
    const QImage without = GRAPH_FigureImage(plain.plan, plain.map);
    const QImage with = GRAPH_FigureImage(lined.plan, lined.map);
    ASSERT_EQ(with.size(), without.size());
    const QRect map = MapPlace(lined);
    const std::optional<QRect> label = lined.plan.contours[0].labelBox;
    // Which of 36 sectors round the centre the line passes through.
    std::set<int> sectors;
    for (int y = map.top(); y <= map.bottom(); ++y) {
        for (int x = map.left(); x <= map.right(); ++x) {
            const QPoint pixel(x - map.left(), y - map.top());
            if (with.pixel(x, y) == without.pixel(x, y) || (label && label->contains(pixel)))
                continue;
            ASSERT_EQ(with.pixel(x, y), CONTOUR_INK) << x << ", " << y;
            const double off =
                std::hypot(pixel.x() - (SIDE - 1) / 2.0, pixel.y() - (SIDE - 1) / 2.0) - 50;
            EXPECT_LE(std::fabs(off), 0.5) << pixel.x() << ", " << pixel.y();
            const double angle =
                std::atan2(pixel.y() - (SIDE - 1) / 2.0, pixel.x() - (SIDE - 1) / 2.0);
            sectors.insert(static_cast<int>(std::floor((angle + M_PI) / (2 * M_PI) * 36)) % 36);
        }
    }
    // All round, but where the label covers it.
    EXPECT_GE(sectors.size(), 30u);
}

namespace {

QString ImageData(QXmlStreamReader& xml) {
    return xml.attributes()
        .value(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"))
        .toString();
}

} // namespace

// The SVG is well-formed SVG 1.1 holding a path for each level, a text for
// each tick label, and the map as an image that decodes to its pixels.
TEST(FigureFile, SvgHoldsTheFigureAsVectors) {
    const Figure figure = BowlFigure({0, {0.25, 0.5, 1}});
    const QByteArray svg = GRAPH_FigureSvg(figure.plan, figure.map);
    const FigureLayout layout =
        GRAPH_LayoutFigureForMap(figure.map.size(), figure.plan, GRAPH_FigureFont());

    QXmlStreamReader xml(svg);
    std::multiset<QString> texts;
    std::vector<QString> paths;
    std::vector<QImage> images;
    QString version;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg"))
            version = xml.attributes().value(QStringLiteral("version")).toString();
        else if (xml.name() == QLatin1String("path"))
            paths.push_back(xml.attributes().value(QStringLiteral("d")).toString());
        else if (xml.name() == QLatin1String("text"))
            texts.insert(xml.readElementText());
        else if (xml.name() == QLatin1String("image")) {
            const QString data = ImageData(xml);
            ASSERT_TRUE(data.startsWith(QStringLiteral("data:image/png;base64,")));
            images.push_back(QImage::fromData(
                QByteArray::fromBase64(data.section(QLatin1Char(','), 1).toLatin1()), "PNG"));
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(version, QStringLiteral("1.1"));

    EXPECT_EQ(paths.size(), 3u);
    for (const QString& d : paths)
        EXPECT_TRUE(d.startsWith(QLatin1Char('M'))) << d.toStdString();
    // With every level labelled on the map, the bar keeps all its ticks.
    for (const FigureContour& contour : figure.plan.contours) {
        ASSERT_TRUE(contour.labelBox.has_value()) << contour.level;
        EXPECT_GE(texts.count(contour.label), 1u) << contour.label.toStdString();
    }
    for (const std::vector<Tick>* ticks : {&layout.xTicks, &layout.yTicks, &layout.barTicks}) {
        for (const Tick& tick : *ticks)
            EXPECT_GE(texts.count(tick.label), 1u) << tick.label.toStdString();
    }
    EXPECT_EQ(texts.count(QStringLiteral("x*x+y*y")), 1u);
    EXPECT_EQ(texts.count(QStringLiteral("x")), 1u);
    EXPECT_EQ(texts.count(QStringLiteral("y")), 1u);

    const QImage map = figure.map.convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(std::any_of(images.begin(), images.end(), [&](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32) == map;
    }));
}

namespace {

struct SvgText {
    double left;
    double right;
    double top;
    double bottom;
    QString text;
};

// Where each text of an SVG figure reaches, measured in the figure's font
// from its anchor and baseline; and the figure's size.
std::vector<SvgText> TextExtents(const QByteArray& svg, QSizeF& size) {
    const QFontMetricsF metrics(GRAPH_FigureFont());
    std::vector<SvgText> texts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            size = {attributes.value(QStringLiteral("width")).toDouble(),
                    attributes.value(QStringLiteral("height")).toDouble()};
        } else if (xml.name() == QLatin1String("text")) {
            const double x = attributes.value(QStringLiteral("x")).toDouble();
            const double y = attributes.value(QStringLiteral("y")).toDouble();
            const QString anchor = attributes.value(QStringLiteral("text-anchor")).toString();
            const QString text = xml.readElementText();
            const double width = metrics.horizontalAdvance(text);
            const double left = anchor == QLatin1String("middle") ? x - width / 2
                                : anchor == QLatin1String("end")  ? x - width
                                                                  : x;
            texts.push_back(
                {left, left + width, y - metrics.ascent(), y + metrics.descent(), text});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

} // namespace

// A deep zoom, its x range 1e-11 wide and its values a few doubles apart,
// has labels whose last digits are the ones that differ: each is written
// whole within the figure, in every colour map and with contour levels.
TEST(FigureFile, TheLabelsOfADeepZoomAreWrittenWhole) {
    const QSize size(240, 120);
    const ViewJob job = GRAPH_PlotJob({.library = {}, .expression = u"1 + x*1e-5 - 1e-5"},
                                      {{1, 1 + 1e-11}, {0, 1}}, size, false);
    ViewPoints points(size.width(), size.height());
    for (int row = 0; row < size.height(); ++row) {
        for (int column = 0; column < size.width(); ++column) {
            const double v = 1 + (column * 3 / size.width()) * 0x1p-52;
            points.Add({{column, row}, PointState::Value, v, v, {}});
        }
    }
    for (const ColourMap colours : {ColourMap::Grey, ColourMap::Diverging}) {
        for (const ContourRequest& contours : {ContourRequest{}, ContourRequest{5, {}}}) {
            SCOPED_TRACE(testing::Message()
                         << GRAPH_ColourMapName(colours) << ", " << contours.count << " levels");
            const ViewFigure figure = GRAPH_ViewFigure(job, points, colours, contours);
            QSizeF whole;
            const std::vector<SvgText> texts =
                TextExtents(GRAPH_FigureSvg(figure.plan, figure.map), whole);
            ASSERT_GT(texts.size(), 6u);
            for (const SvgText& text : texts) {
                SCOPED_TRACE(text.text.toStdString());
                EXPECT_GE(text.left, 0);
                EXPECT_LE(text.right, whole.width());
                EXPECT_GE(text.top, 0);
                EXPECT_LE(text.bottom, whole.height());
            }
            // The bar's labels are the doubles themselves.
            const FigureLayout layout =
                GRAPH_LayoutFigureForMap(size, figure.plan, GRAPH_FigureFont());
            ASSERT_GE(layout.barTicks.size(), 1u);
            for (const Tick& tick : layout.barTicks)
                EXPECT_EQ(tick.label.toDouble(), tick.value) << tick.label.toStdString();
        }
    }
}

// The frames of an animation keep the first frame's size: a frame that fits
// is the figure itself, and one whose bar labels need a wider column gives
// its map's width to them, cutting none off.
TEST(FigureFile, AnimationFramesKeepTheFirstFramesSize) {
    const Figure first = BowlFigure({0, {0.5}});
    const FigureFrame frame = GRAPH_FigureFrameOf(first.plan, first.map.size());
    EXPECT_EQ(GRAPH_FigureFrameImage(first.plan, first.map, frame),
              GRAPH_FigureImage(first.plan, first.map));

    Figure deep = first; // values a few doubles apart
    deep.plan.scale = GRAPH_ColourScale(ColourMap::Viridis, 1, 1 + 0x1p-50);
    deep.plan.contours.clear();
    ASSERT_GT(GRAPH_FigureImage(deep.plan, deep.map).width(), frame.whole.width());
    const QImage squeezed = GRAPH_FigureFrameImage(deep.plan, deep.map, frame);
    ASSERT_EQ(squeezed.size(), frame.whole);
    for (int y = 0; y < squeezed.height(); ++y) {
        for (int x = squeezed.width() - 3; x < squeezed.width(); ++x)
            ASSERT_EQ(squeezed.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
    }
}

// Levels whose lines have no room for their labels are listed beside the
// colour bar, all of them, however close their values.
TEST(FigureFile, LabelsWithoutRoomAreListedBesideTheBar) {
    const Figure figure = BowlFigure({0, {1.98, 1.99}});
    ASSERT_EQ(figure.plan.contours.size(), 2u);
    std::multiset<QString> texts;
    QXmlStreamReader xml(GRAPH_FigureSvg(figure.plan, figure.map));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts.insert(xml.readElementText());
    }
    for (const FigureContour& contour : figure.plan.contours) {
        EXPECT_FALSE(contour.labelBox.has_value()) << contour.level;
        EXPECT_EQ(texts.count(contour.label), 1u) << contour.label.toStdString();
    }
}

// A title with characters XML cannot hold, which an expression may, still
// makes a document that parses.
TEST(FigureFile, SvgOfAnyTitleParses) {
    Figure figure = BowlFigure({});
    figure.plan.title = QStringLiteral("'") + QChar(1) + QStringLiteral("' + '") + QChar(0xD800) +
                        QStringLiteral("' & <b>");
    QXmlStreamReader xml(GRAPH_FigureSvg(figure.plan, figure.map));
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// The colour bar marks every level with a line across it at its value.
TEST(FigureFile, TheBarMarksEveryLevel) {
    const Figure figure = BowlFigure({0, {0.25, 1, 1.99}});
    const QImage image = GRAPH_FigureImage(figure.plan, figure.map);
    const FigureLayout layout =
        GRAPH_LayoutFigureForMap(figure.map.size(), figure.plan, GRAPH_FigureFont());
    const QRect& bar = layout.bar;
    const ColourScale& scale = *figure.plan.scale;
    for (const FigureContour& contour : figure.plan.contours) {
        const int y = static_cast<int>(std::floor(
            bar.top() + 0.5 +
            (scale.high - contour.level) / (scale.high - scale.low) * (bar.height() - 1)));
        for (int x = bar.left(); x <= bar.right(); ++x)
            ASSERT_EQ(image.pixel(x, y), CONTOUR_INK) << contour.level << " at " << x << ", " << y;
    }
}

// A PNG file states 100 dpi whatever resolution its picture held, so that
// the same picture makes the same bytes beside any screen.
TEST(FigureFile, PngFilesStateOneResolution) {
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray first;
    for (const int dotsPerMetre : {2835, 3780, 3937, 7874}) {
        SCOPED_TRACE(dotsPerMetre);
        picture.setDotsPerMeterX(dotsPerMetre);
        picture.setDotsPerMeterY(dotsPerMetre);
        const QByteArray file = GRAPH_PngFile(picture);
        const QImage read = QImage::fromData(file, "PNG");
        EXPECT_EQ(read.dotsPerMeterX(), 3937);
        EXPECT_EQ(read.dotsPerMeterY(), 3937);
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), picture);
        if (first.isEmpty())
            first = file;
        EXPECT_TRUE(file == first);
    }
}

namespace {

// sin(x) over -3..3 on a map of 61 x 41 pixels, refined to the end.
ViewFigure SineCurve() {
    const ViewJob view{
        .expression = u"Math.sin(x)", .ranges = {{-3, 3}, {-1, 1}}, .width = 61, .height = 41};
    const ViewJob lattice = CALC_CurveJob(view);
    ViewPoints samples(lattice.width, 1);
    const auto compute = [&](const std::vector<ViewPoint>& points) {
        for (const ViewPoint point : points) {
            const double v = std::sin(CALC_ViewX(lattice, point.column));
            samples.Add({point, PointState::Value, v, v, {}});
        }
    };
    compute(CALC_CurveFirstSamples(view.width));
    while (true) {
        const std::optional<AxisRange> axis = GRAPH_CurveAxis(samples, {});
        const std::vector<ViewPoint> more =
            CALC_CurveRefinement(samples, GRAPH_CurveRefinementPixel(*axis, view.height));
        if (more.empty())
            break;
        compute(more);
    }
    return GRAPH_CurveFigure(view, samples);
}

} // namespace

// A curve's figure: its map white with the curve's pixels as the window
// paints them, its vertical axis named f and no bar; in SVG the curve is one
// path and no picture.
TEST(FigureFile, ACurveIsOnePathOnAWhiteMap) {
    const ViewFigure figure = SineCurve();
    ASSERT_TRUE(figure.plan.curve);
    EXPECT_NEAR(figure.plan.view.y.from, -1, 1e-3);
    EXPECT_NEAR(figure.plan.view.y.to, 1, 1e-3);
    EXPECT_EQ(figure.plan.scale, std::nullopt);

    const QImage picture = GRAPH_FigureImage(figure.plan, figure.map);
    const FigureLayout layout =
        GRAPH_LayoutFigureForMap(figure.map.size(), figure.plan, GRAPH_FigureFont());
    QImage painted(figure.map.size(), QImage::Format_ARGB32);
    GRAPH_PaintCurve(painted, *figure.plan.curve);
    EXPECT_EQ(picture.copy(layout.map).convertToFormat(QImage::Format_ARGB32), painted);
    int ink = 0;
    for (int x = 0; x < painted.width(); ++x) {
        for (int y = 0; y < painted.height(); ++y)
            ink += painted.pixel(x, y) == FIGURE_INK;
    }
    // A line about a pixel thick: not the stripes of a map.
    EXPECT_GT(ink, painted.width());
    EXPECT_LT(ink, 3 * painted.width() + painted.height());

    const QByteArray svg = GRAPH_FigureSvg(figure.plan, figure.map);
    QXmlStreamReader xml(svg);
    int paths = 0;
    int images = 0;
    std::multiset<QString> texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        paths += xml.name() == QLatin1String("path");
        images += xml.name() == QLatin1String("image");
        if (xml.name() == QLatin1String("text"))
            texts.insert(xml.readElementText());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(paths, 1);
    EXPECT_EQ(images, 0);
    EXPECT_EQ(texts.count(QStringLiteral("f")), 1u);
    EXPECT_EQ(texts.count(QStringLiteral("y")), 0u);
}
