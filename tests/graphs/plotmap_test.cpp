/*
 * These tests check how computed points become text and colours: the constant of a flat view, the
 * coordinate of a pixel, the status and readout lines, and the painted image. Those that need
 * points fill a ViewPoints one row high by hand, one point per column, and pass it to the GRAPH
 * functions. The coordinate sweep takes its positions from CALC_ViewX instead, so text and pixel
 * positions are checked against each other.
 */
#include "plot_scale.h"
#include "plotmap.h"
#include "qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// A view whose finite plotted values are all one value has that value as
// its constant, written as the readout writes it: the shortest text that
// reads back as it, whatever the main window's format; any other view has
// none.
TEST(PlotMap, AConstantIsTheOneValueEveryPointPlots) {
    // Value and plot differ only in the folded case, where 3 is plotted as 0.5; that case shows
    // the constant comes from plot.
    struct Point {
        PointState state;
        double value;
        double plot;
    };
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::optional<QString> label;
    };
    // -0.0 equals 0, so the two zeros count as one value. 0.1 + 0.2 is a double slightly above
    // 0.3, so a label rounded to fewer digits would fail. The 1e21 case keeps its constant because
    // the infinity beside it is left out.
    const std::vector<Case> cases{
        {"zeros", {{PointState::Value, 0, 0}, {PointState::Value, 0, 0}}, QStringLiteral("0")},
        {"negative zero first",
         {{PointState::Value, -0.0, -0.0}, {PointState::Value, 0, 0}},
         QStringLiteral("0")},
        {"all its digits",
         {{PointState::Value, 0.1 + 0.2, 0.1 + 0.2}},
         QStringLiteral("0.30000000000000004")},
        {"folded: the plotted value", {{PointState::Value, 3, 0.5}}, QStringLiteral("0.5")},
        {"beside failures",
         {{PointState::Failed, 0, 0}, {PointState::Value, 7, 7}},
         QStringLiteral("7")},
        {"beside infinities",
         {{PointState::Value, HUGE_VAL, HUGE_VAL}, {PointState::Value, 1e21, 1e21}},
         QStringLiteral("1e+21")},
        {"two values", {{PointState::Value, 1, 1}, {PointState::Value, 2, 2}}, std::nullopt},
        {"no value yet", {{PointState::NotANumber, 0, 0}}, std::nullopt},
        {"infinities alone", {{PointState::Value, -HUGE_VAL, -HUGE_VAL}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewPoints points(static_cast<int>(c.points.size()), 1);
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            const Point& p = c.points[k];
            // Each point carries the same text, which matches none of the expected labels, so a
            // label copied from it would fail.
            points.Add({{static_cast<int>(k), 0}, p.state, p.value, p.plot, u"text"});
        }
        const std::optional<Tick> constant = GRAPH_PlotConstant(points);
        // This has to end the test on a mismatch, since both optionals are dereferenced below.
        ASSERT_EQ(constant.has_value(), c.label.has_value());
        if (!constant)
            continue;
        EXPECT_EQ(constant->label, *c.label);
        EXPECT_EQ(constant->label.toDouble(), constant->value);
        // The equality above can't see the sign of a zero, because -0.0 == 0, so it is checked on
        // its own.
        EXPECT_FALSE(std::signbit(constant->value));
    }
}

// A pixel's coordinate has the fewest digits that read back inside the pixel
// and tell it from its neighbours, at any depth of zoom.
TEST(PlotMap, ACoordinateHasTheDigitsItsPixelNeeds) {
    // Doubles near 1 lie about 2.2e-16 apart, so the neighbours used below, 1e-15 away, are only
    // four or five doubles off.
    const double deep = 1 + 5e-13;
    // In the second case the pixel stands at -0.98997 and its neighbours 2/399, about 0.005, away.
    // "-0.99" is well within half of that, while "-1" is 0.01 off. Before may be larger than
    // after, as on a falling axis, and is empty at an edge.
    const struct {
        const char* name;
        double at;
        std::optional<double> before;
        std::optional<double> after;
        const char* text;
    } cases[] = {
        {"two digits", 0.25, 0.24, 0.26, "0.25"},
        {"rounded inside the pixel", -1 + 2.0 * 2 / 399, -1 + 2.0 / 399, -1 + 2.0 * 3 / 399,
         "-0.99"},
        {"neighbours falling", 0.25, 0.26, 0.24, "0.25"},
        {"an edge", -1, std::nullopt, -1 + 2.0 / 399, "-1"},
        {"deep: the digits that part it from its neighbours", deep, deep - 1e-15, deep + 1e-15,
         "1.0000000000005"},
        {"deep: every digit", 1 + 1.1e-15, 1 + 0.9e-15, 1 + 1.3e-15, "1.000000000000001"},
        {"alone", 1.0 / 3, std::nullopt, std::nullopt, "0.3333333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GRAPH_PixelCoordinate(c.at, c.before, c.after), c.text) << c.name;
}

TEST(PlotMap, EveryPixelsCoordinateReadsBackInsideItAndApartFromItsNeighbours) {
    // In the last view the columns are about 4.9e-11 apart, and doubles near 1e5 about 1.5e-11, so
    // a pixel spans only three or so doubles.
    const struct {
        const char* name;
        AxisRange range;
        int count;
    } views[] = {
        {"the unit range", {-1, 1}, 401},
        {"far from 0", {12345.6, 12345.7}, 777},
        {"deep, as far as zooms go", {1e5, 1e5 + 1e-7}, 2048},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        const ViewJob job{.ranges = {v.range, v.range}, .width = v.count, .height = 1};
        std::string previous;
        for (int c = 0; c < v.count; ++c) {
            const double at = CALC_ViewX(job, c);
            const std::optional<double> before =
                c > 0 ? std::optional(CALC_ViewX(job, c - 1)) : std::nullopt;
            const std::optional<double> after =
                c + 1 < v.count ? std::optional(CALC_ViewX(job, c + 1)) : std::nullopt;
            const std::string text = GRAPH_PixelCoordinate(at, before, after);
            const double read = std::stod(text);
            // The first and last columns stand on the ends of the range, so 401 columns have 400
            // gaps: 2 / 400 = 0.005.
            const double spacing = (v.range.to - v.range.from) / (v.count - 1);
            // Half the spacing is where the next pixel begins; the small factor allows for
            // rounding.
            ASSERT_LE(std::fabs(read - at), spacing / 2 * (1 + 1e-9)) << c << " " << text;
            // Comparing with the left neighbour alone covers each adjacent pair; the empty start
            // lets column 0 pass.
            ASSERT_NE(text, previous) << c;
            previous = text;
        }
    }
}

// Values are written in full, the infinities by name, and counted.
TEST(PlotMap, InfinitiesAreReadOutAndCounted) {
    EXPECT_EQ(GRAPH_ValueText(HUGE_VAL), QStringLiteral("Infinity"));
    EXPECT_EQ(GRAPH_ValueText(-HUGE_VAL), QStringLiteral("-Infinity"));
    EXPECT_EQ(GRAPH_ValueText(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    ViewPoints points(4, 1);
    // The plotted value here is finite, yet the point is counted as infinite and read out as
    // Infinity, so both go by the value.
    points.Add({{0, 0}, PointState::Value, HUGE_VAL, 1, {}});
    points.Add({{1, 0}, PointState::Value, -HUGE_VAL, -HUGE_VAL, {}});
    points.Add({{2, 0}, PointState::NotANumber, 0, 0, u"NaN"});
    // The NaN point counts as computed but not as infinite.
    EXPECT_EQ(GRAPH_PlotStatus(points, 0, false),
              QStringLiteral("Computing: 3 of 4 points, 2 infinite"));
    // The last point fills the view, and the status turns from progress to size and time.
    points.Add({{3, 0}, PointState::Value, 2, 2, {}});
    EXPECT_EQ(GRAPH_PlotStatus(points, 1.5, false),
              QStringLiteral("4 \u00D7 1 points in 1.5 s, 2 infinite"));
    // Four columns over 0 to 3 make x equal to the column number.
    const ViewJob job{.ranges = {{0, 3}, {0, 0}}, .width = 4, .height = 1};
    EXPECT_EQ(GRAPH_PlotReadout(points, job, {0, 0}), QStringLiteral("x=0 y=0 f=Infinity"));
    EXPECT_EQ(GRAPH_PlotReadout(points, job, {1, 0}), QStringLiteral("x=1 y=0 f=-Infinity"));
    EXPECT_EQ(GRAPH_PlotReadout(points, job, {2, 0}), QStringLiteral("x=2 y=0 f=NaN"));
}

// On Log, values not above 0 lie below the range, whether or not some value
// sets one; the infinities lie beyond either end.
TEST(PlotMap, ValuesBelowAndBeyondTheRangeTakeTheEndColours) {
    const std::vector<QRgb>& grey = GRAPH_Palette(ColourMap::Grey);
    // In the first case the finite values above 0 are 1 and 100, which become the ends of the
    // range and so take the end colours themselves. The second case has no such value.
    const struct {
        const char* name;
        std::vector<double> values;
        std::vector<QRgb> colours;
    } cases[] = {
        {"with a range",
         {-1, 0, 1, 100, HUGE_VAL, -HUGE_VAL},
         {grey.front(), grey.front(), grey.front(), grey.back(), grey.back(), grey.front()}},
        {"without", {-1, 0, HUGE_VAL}, {grey.front(), grey.front(), grey.back()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = static_cast<int>(c.values.size());
        ViewPoints points(width, 1);
        for (int k = 0; k < width; ++k)
            points.Add({{k, 0}, PointState::Value, c.values[k], c.values[k], {}});
        // QImage leaves new pixels uninitialised, so the comparison below relies on each one being
        // painted.
        QImage image(width, 1, QImage::Format_ARGB32);
        // The scale is worked out from the points, so they must all be added before this call.
        GRAPH_PaintPlot(image, points, RefinementOrder(width, 1, points.Size()), ColourMap::Grey,
                        GRAPH_PlotScale(points, ColourMap::Grey, {ScaleKind::Log, {}, {}}));
        for (int k = 0; k < width; ++k)
            EXPECT_EQ(image.pixel(k, 0), c.colours[k]) << k;
    }
}
