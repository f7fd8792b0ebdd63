#include "curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

constexpr int COLUMNS = 200;
constexpr double HEIGHT = 100;

// The lattice of a view of COLUMNS columns.
int Lattice() {
    ViewJob view;
    view.width = COLUMNS;
    return CALC_CurveJob(view).width;
}

// A function's samples refined to the end, each sample computed here: the
// value, or a failure where it gives none.
struct Refined {
    ViewPoints samples{Lattice(), 1};
    std::size_t rounds = 0;
};

Refined Refine(const std::function<std::optional<double>(double)>& f, const CurvePixel& pixel) {
    Refined refined;
    const int lattice = refined.samples.Width();
    const auto compute = [&](const std::vector<ViewPoint>& points) {
        for (const ViewPoint point : points) {
            const double x = double(point.column) / (lattice - 1);
            const std::optional<double> v = f(x);
            refined.samples.Add(v ? PointOutcome{point, PointState::Value, *v, *v, {}}
                                  : PointOutcome{point, PointState::Failed, 0, 0, u"failed"});
        }
    };
    compute(CALC_CurveFirstSamples(COLUMNS));
    for (std::vector<ViewPoint> next = CALC_CurveRefinement(refined.samples, pixel); !next.empty();
         next = CALC_CurveRefinement(refined.samples, pixel)) {
        compute(next);
        ++refined.rounds;
    }
    return refined;
}

// Values from 0 at the bottom to 1 at the top of the axis.
double Pixel(double v) {
    return (1 - v) * HEIGHT;
}

} // namespace

// A smooth curve is one piece whose neighbours lie close; a steep one is
// refined until they do, with few samples beside the columns where it is
// flat.
TEST(Curve, SmoothCurvesAreOnePieceOfCloseNeighbours) {
    struct Case {
        const char* name;
        std::function<std::optional<double>(double)> f;
    };
    const Case cases[] = {
        {"sine", [](double x) { return 0.5 + 0.5 * std::sin(x * 6); }},
        {"steep", [](double x) { return 0.5 + 0.5 * std::tanh((x - 0.5) * 400); }},
        {"flat", [](double) { return 0.25; }},
    };
    for (const Case& each : cases) {
        const Refined refined = Refine(each.f, Pixel);
        const std::vector<CurvePiece> pieces = CALC_CurvePieces(refined.samples, Pixel);
        ASSERT_EQ(pieces.size(), 1U) << each.name;
        EXPECT_EQ(pieces[0].front().index, 0) << each.name;
        EXPECT_EQ(pieces[0].back().index, refined.samples.Width() - 1) << each.name;
        for (std::size_t k = 1; k < pieces[0].size(); ++k)
            EXPECT_LE(std::fabs(pieces[0][k].pixel - pieces[0][k - 1].pixel), CURVE_GAP_PIXELS)
                << each.name << " at " << pieces[0][k].index;
        EXPECT_LT(refined.samples.Computed(), std::size_t{2 * COLUMNS}) << each.name;
    }
}

// A jump breaks the curve between two lattice neighbours, and so does a
// failing sample, which no line reaches over.
TEST(Curve, JumpsAndFailuresBreakIt) {
    const auto step = [](double x) -> std::optional<double> { return x < 0.3 ? 0.1 : 0.9; };
    const Refined jumped = Refine(step, Pixel);
    const std::vector<CurvePiece> two = CALC_CurvePieces(jumped.samples, Pixel);
    ASSERT_EQ(two.size(), 2U);
    EXPECT_EQ(two[1].front().index - two[0].back().index, 1);
    const int lattice = jumped.samples.Width();
    EXPECT_LT(double(two[0].back().index) / (lattice - 1), 0.3);
    EXPECT_GE(double(two[1].front().index) / (lattice - 1), 0.3);

    const auto hole = [](double x) -> std::optional<double> {
        if (x > 0.4 && x < 0.6)
            return std::nullopt;
        return x;
    };
    const Refined holed = Refine(hole, Pixel);
    const std::vector<CurvePiece> around = CALC_CurvePieces(holed.samples, Pixel);
    ASSERT_EQ(around.size(), 2U);
    const auto x = [&](int index) { return double(index) / (holed.samples.Width() - 1); };
    EXPECT_LE(x(around[0].back().index), 0.4);
    EXPECT_GT(x(around[0].back().index), 0.4 - 1.0 / COLUMNS);
    EXPECT_GE(x(around[1].front().index), 0.6);
    EXPECT_LT(x(around[1].front().index), 0.6 + 1.0 / COLUMNS);
}

// Values off the axis, such as an infinity on a column, break it as failures
// do.
TEST(Curve, ValuesOffTheAxisBreakIt) {
    const double column = double(CALC_CurveIndex(COLUMNS / 2)) / CALC_CurveIndex(COLUMNS - 1);
    const auto pole = [column](double x) -> std::optional<double> {
        return x == column ? INFINITY : 0.5;
    };
    const Refined refined = Refine(pole, Pixel);
    EXPECT_EQ(CALC_CurvePieces(refined.samples, Pixel).size(), 2U);
}
