/*
 * Checks the curve of a function of x along one path: samples at lattice indices give a value
 * axis, the axis turns values into pixel rows, and the samples then become line pieces and column
 * marks that are painted into an image. Readout and status texts are checked on the same kind of
 * samples. The tests share only the constant view and the helpers that build samples, so they can
 * run in any order. Expected positions are in pixels, with pixel centres at halves and rows
 * counted downwards.
 */
#include "plot_curve.h"
#include "qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A view of three columns and 11 rows: its lattice has the samples 0, 256
// and 512 on the columns.
const ViewJob VIEW{.ranges = {{0, 1}, {0, 0}}, .width = 3, .height = 11};
// Lattice steps from one column's centre to the next, so index i lies at x = i / STEP + 0.5 in
// pixels: STEP is at 1.5, the centre of column 1.
constexpr int STEP = CURVE_STEPS_PER_COLUMN;

// The width comes from the curve's own job, not from VIEW, because indices run up to 2 * STEP.
// Outcomes are added in the order given, which lets a case deliver samples out of order.
ViewPoints Samples(const std::vector<PointOutcome>& outcomes) {
    ViewPoints samples(CALC_CurveJob(VIEW).width, 1);
    for (const PointOutcome& outcome : outcomes)
        samples.Add(outcome);
    return samples;
}

PointOutcome Value(int index, double value) {
    return {{index, 0}, PointState::Value, value, value, {}};
}

} // namespace

// The axis's first row's centre is its high end and its last row's its low
// end, whatever the rows' count.
TEST(PlotCurve, ValuesLieOnRowsFromTheTop) {
    const AxisRange axis{-1, 1};
    // The ends lie half a pixel inside the map, so the axis spans 11 - 1 = 10 rows: the value 0 is
    // halfway down, at 0.5 + 10 / 2 = 5.5.
    EXPECT_DOUBLE_EQ(GRAPH_CurveRow(1, axis, 11), 0.5);
    EXPECT_DOUBLE_EQ(GRAPH_CurveRow(-1, axis, 11), 10.5);
    EXPECT_DOUBLE_EQ(GRAPH_CurveRow(0, axis, 11), 5.5);
    // Refinement reads no row beyond one past either edge.
    const CurvePixel pixel = GRAPH_CurveRefinementPixel(axis, 11);
    // Unclamped, 100 would lie at row -494.5 and -100 at 505.5; they are held at -1 and at 11 + 1
    // = 12.
    EXPECT_DOUBLE_EQ(pixel(100), -1);
    EXPECT_DOUBLE_EQ(pixel(-100), 12);
    EXPECT_DOUBLE_EQ(pixel(0), 5.5);
}

// Automatic ends as the colour scale's, from the samples on the columns;
// fixed ends as given; nothing without a value.
TEST(PlotCurve, TheAxisSpansTheValuesAsTheScaleDoes) {
    // A single value gets an axis of nonzero length, since rows are found by dividing by it: 4 is
    // widened by half its size to 2 and 6, and 0, which has no size, to -1 and 1. An empty axis in
    // a case means that none may be returned.
    const struct {
        const char* name;
        std::vector<PointOutcome> samples;
        ScaleChoice choice;
        std::optional<AxisRange> axis;
    } cases[] = {
        {"the columns' extremes",
         {Value(0, -2), Value(STEP, 0), Value(2 * STEP, 3)},
         {},
         AxisRange{-2, 3}},
        {"a refined sample widens to its extreme",
         {Value(0, -2), Value(STEP / 2, 5), Value(STEP, 0), Value(2 * STEP, 3)},
         {},
         AxisRange{-2, 5}},
        {"fixed ends",
         {Value(0, -2), Value(STEP, 0)},
         {ScaleKind::Linear, -0.5, 0.25},
         AxisRange{-0.5, 0.25}},
        {"the kind is read as linear",
         {Value(0, -2), Value(STEP, 4)},
         {ScaleKind::Log, {}, {}},
         AxisRange{-2, 4}},
        {"one value in the middle", {Value(0, 4), Value(STEP, 4)}, {}, AxisRange{2, 6}},
        {"zero alone", {Value(0, 0)}, {}, AxisRange{-1, 1}},
        {"no value yet", {{{0, 0}, PointState::Failed, 0, 0, u"no"}}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AxisRange> axis = GRAPH_CurveAxis(Samples(c.samples), c.choice);
        // Ends this test on a mismatch, so the expected axis is read below only where it exists.
        ASSERT_EQ(axis.has_value(), c.axis.has_value());
        if (axis) {
            EXPECT_DOUBLE_EQ(axis->from, c.axis->from);
            EXPECT_DOUBLE_EQ(axis->to, c.axis->to);
        }
    }
}

// Lines through the samples at their columns' centres, broken at a failure,
// which with a result that is not a number marks its column at the bottom.
TEST(PlotCurve, LinesBreakAtSamplesWithoutValuesAndMarkTheirColumns) {
    // Ten units over 11 rows make one unit a row, so a value v lies at row 10.5 - v.
    const AxisRange axis{0, 10};
    // A sample with no neighbour to join becomes a level line one pixel wide around its centre,
    // such as 0 to 1 for index 0. The second case adds 2 * STEP before 2 * STEP - 1, yet its line
    // runs by rising x. Index STEP - 1 lies just left of 1.5 and so still in column 1, where the
    // failure's colour wins. In the last case 25 lies at row -14.5, 20 rows above 5.5, so the line
    // leaves the map after 5.5 / 20 = 0.275 of a column and comes back as a second line.
    const struct {
        const char* name;
        std::vector<PointOutcome> samples;
        std::vector<std::vector<QPointF>> lines;
        std::vector<FigureCurveMark> marks;
    } cases[] = {
        {"one line",
         {Value(0, 10), Value(STEP, 5), Value(2 * STEP, 0)},
         {{{0.5, 0.5}, {1.5, 5.5}, {2.5, 10.5}}},
         {}},
        {"a failure breaks it",
         {Value(0, 10),
          {{STEP, 0}, PointState::Failed, 0, 0, u"no"},
          Value(2 * STEP, 0),
          Value(2 * STEP - 1, 0)},
         {{{0, 0.5}, {1, 0.5}}, {{2.5 - 1.0 / STEP, 10.5}, {2.5, 10.5}}},
         {{1, 1, COLOUR_FAILED}}},
        {"failed before not a number in one column",
         {Value(0, 5),
          {{STEP - 1, 0}, PointState::NotANumber, 0, 0, u"x"},
          {{STEP, 0}, PointState::Failed, 0, 0, u"no"},
          {{2 * STEP, 0}, PointState::NotANumber, 0, 0, u"x"}},
         {{{0, 5.5}, {1, 5.5}}},
         {{1, 1, COLOUR_FAILED}, {2, 2, COLOUR_NOT_A_NUMBER}}},
        {"cut at the map's edges",
         {Value(0, 5), Value(STEP, 25), Value(2 * STEP, 5)},
         {{{0.5, 5.5}, {0.5 + 5.5 / 20, 0}}, {{2.5 - 5.5 / 20, 0}, {2.5, 5.5}}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FigureCurve curve = GRAPH_Curve(Samples(c.samples), axis, {3, 11});
        // The counts must agree before the loops index both lists.
        ASSERT_EQ(curve.lines.size(), c.lines.size());
        for (std::size_t k = 0; k < curve.lines.size(); ++k) {
            ASSERT_EQ(curve.lines[k].size(), c.lines[k].size()) << k;
            for (std::size_t j = 0; j < c.lines[k].size(); ++j) {
                EXPECT_NEAR(curve.lines[k][j].x(), c.lines[k][j].x(), 1e-12) << k << ' ' << j;
                EXPECT_NEAR(curve.lines[k][j].y(), c.lines[k][j].y(), 1e-12) << k << ' ' << j;
            }
        }
        EXPECT_EQ(curve.marks, c.marks);
    }
}

// The window's map: white, the marks in the strip at the bottom, and ink on
// the line's pixels alone.
TEST(PlotCurve, ThePictureIsWhiteWithInkOnTheLineAndMarksBelow) {
    // The failure in the middle leaves both values without a neighbour, so each is drawn as a dot
    // in row 5.
    const ViewPoints samples =
        Samples({Value(0, 5), {{STEP, 0}, PointState::Failed, 0, 0, u"no"}, Value(2 * STEP, 5)});
    const FigureCurve curve = GRAPH_Curve(samples, {0, 10}, {3, 11});
    // QImage leaves its pixels uninitialised here, so the white expected below has to come from
    // the painting itself.
    QImage image(3, 11, QImage::Format_ARGB32);
    GRAPH_PaintCurve(image, curve);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 3; ++x) {
            QRgb expected = qRgb(255, 255, 255);
            if (x == 1 && y >= 11 - CURVE_MARK_ROWS)
                expected = COLOUR_FAILED;
            else if (y == 5 && x != 1)
                expected = FIGURE_INK; // the two samples alone, as dots
            EXPECT_EQ(image.pixel(x, y), expected) << x << ' ' << y;
        }
    }
}

// The column's nearest computed sample to its centre, written as the map's
// readout writes points.
TEST(PlotCurve, TheReadoutGivesTheColumnsNearestSample) {
    // Index STEP + 3 is 3 steps from the centre of column 1 and STEP - 5 is 5, so the value 9 is
    // read although both lie in that column. Its x is written as 0.5, not as 259 / 512. Of an
    // error only the first line is shown.
    const struct {
        const char* name;
        std::vector<PointOutcome> samples;
        int column;
        QString text;
    } cases[] = {
        {"its centre", {Value(STEP, 0.25), Value(STEP + 3, 9)}, 1, QStringLiteral("x=0.5 f=0.25")},
        {"nearest within the column",
         {Value(STEP + 3, 9), Value(STEP - 5, 1)},
         1,
         QStringLiteral("x=0.5 f=9")},
        {"not a number",
         {{{0, 0}, PointState::NotANumber, 0, 0, u"NaN"}},
         0,
         QStringLiteral("x=0 f=NaN")},
        {"failed",
         {{{2 * STEP, 0}, PointState::Failed, 0, 0, u"Error: no\n@line 1"}},
         2,
         QStringLiteral("x=1 f failed: Error: no")},
        {"infinite", {Value(0, -HUGE_VAL)}, 0, QStringLiteral("x=0 f=-Infinity")},
        {"none in the column", {Value(0, 1)}, 1, QStringLiteral("x=0.5 f not computed")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GRAPH_CurveReadout(Samples(c.samples), VIEW, c.column), c.text) << c.name;
}

TEST(PlotCurve, TheStatusCountsSamples) {
    // The infinite and the failed sample count among the 3 as well as on their own, and the
    // error's text ends at its line break.
    const ViewPoints samples = Samples(
        {Value(0, 1), Value(1, HUGE_VAL), {{2, 0}, PointState::Failed, 0, 0, u"Error: no\nmore"}});
    // The seconds appear only once the work has finished; the third argument selects the text for
    // a running computation and the fourth the one for a stopped one.
    EXPECT_EQ(GRAPH_CurveStatus(samples, 0.5, false, false),
              QStringLiteral("3 samples in 0.5 s, 1 infinite, 1 failed: Error: no"));
    EXPECT_EQ(GRAPH_CurveStatus(samples, 0.5, true, false),
              QStringLiteral("Computing: 3 samples, 1 infinite, 1 failed: Error: no"));
    EXPECT_EQ(GRAPH_CurveStatus(samples, 0.5, false, true),
              QStringLiteral("Stopped: 3 samples, 1 infinite, 1 failed: Error: no"));
}
