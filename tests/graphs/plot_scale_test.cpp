// The colour scale of a view: automatic ends at the percentiles or the
// extremes, fixed ends and their checks, and the ends beyond which values lie.
#include "plot_scale.h"
#include "scale_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Values spread evenly from `from` to `to`, `count` of them.
std::vector<double> Even(double from, double to, int count) {
    std::vector<double> values;
    for (int k = 0; k < count; ++k)
        values.push_back(from + (to - from) * k / (count - 1));
    return values;
}

std::vector<double> Joined(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A view of one row holding these values.
ViewPoints Row(const std::vector<double>& values) {
    ViewPoints points(static_cast<int>(values.size()), 1);
    for (std::size_t k = 0; k < values.size(); ++k)
        points.Add({{static_cast<int>(k), 0}, PointState::Value, values[k], values[k], {}});
    return points;
}

} // namespace

// The percentiles keep a few extreme values from taking the scale; where
// the extremes lie within ten times the percentiles' distance (on the
// scale's axis), or the percentiles are one value, the ends are the extremes.
TEST(PlotScale, AutomaticEndsArePercentilesOrTheExtremes) {
    const std::vector<double> pole = Joined(Even(1, 2, 1001), {1e6, 2e6, 3e6, 5e6, 1e7});
    std::vector<double> decades;
    for (const double exponent : Even(0, 2, 1001))
        decades.push_back(std::pow(10.0, exponent));
    decades = Joined(decades, {1e5, 1e6});
    const struct {
        const char* name;
        std::vector<double> values;
        ScaleKind kind;
        double low;
        double high;
    } cases[] = {
        {"smooth: the extremes", Even(-3, 5, 201), ScaleKind::Linear, -3, 5},
        {"a pole: the percentiles", pole, ScaleKind::Linear, 1.0201, 1.9849},
        // The percentiles are 0.01904 and 0.98096 apart: ten times is 9.6192.
        {"within ten times: the extremes", Joined(Even(0, 1, 1001), {9.0, -0.4}), ScaleKind::Linear,
         -0.4, 9.0},
        {"beyond ten times: the percentiles", Joined(Even(0, 1, 1001), {9.3, -0.4}),
         ScaleKind::Linear, 0.01904, 0.98096},
        {"percentiles of one value: the extremes", Joined(std::vector<double>(100, 0), {1000}),
         ScaleKind::Linear, 0, 1000},
        {"log of a pole: the percentiles", pole, ScaleKind::Log, 1.0201, 1.9849},
        {"linear of decades: the percentiles", decades, ScaleKind::Linear, 1.0966806406791143,
         92.02804084879246},
        {"log of decades: within ten times, the extremes", decades, ScaleKind::Log, 1, 1e6},
        {"log leaves out values not above 0", Joined(Even(-5, 0, 50), {1, 10, 100}), ScaleKind::Log,
         1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ColourScale> scale =
            GRAPH_PlotScale(Row(c.values), ColourMap::Grey, {c.kind, {}, {}});
        ASSERT_TRUE(scale);
        EXPECT_EQ(scale->kind, c.kind);
        EXPECT_NEAR(scale->low, c.low, std::fabs(c.low) * 1e-9 + 1e-30);
        EXPECT_NEAR(scale->high, c.high, std::fabs(c.high) * 1e-9 + 1e-30);
    }
}

// A fixed end stays as given, the other automatic one beside it; one that
// would cross a fixed end joins it, and the diverging map's symmetry is for
// automatic ends alone.
TEST(PlotScale, FixedEndsStayAsGiven) {
    const ViewPoints points = Row(Even(-1, 3, 101));
    const struct {
        const char* name;
        ColourMap map;
        ScaleChoice choice;
        double low;
        double high;
    } cases[] = {
        {"both", ColourMap::Grey, {ScaleKind::Linear, 0, 0.5}, 0, 0.5},
        {"the low end", ColourMap::Grey, {ScaleKind::Linear, 0, {}}, 0, 3},
        {"the high end", ColourMap::Grey, {ScaleKind::Linear, {}, 10}, -1, 10},
        {"crossed: beside the fixed end", ColourMap::Grey, {ScaleKind::Linear, 5, {}}, 5, 5},
        {"diverging, automatic: symmetric", ColourMap::Diverging, {}, -3, 3},
        {"diverging, fixed: as given", ColourMap::Diverging, {ScaleKind::Linear, -1, {}}, -1, 3},
        {"log", ColourMap::Grey, {ScaleKind::Log, 0.5, 2}, 0.5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ColourScale> scale = GRAPH_PlotScale(points, c.map, c.choice);
        ASSERT_TRUE(scale);
        EXPECT_NEAR(scale->low, c.low, 1e-12);
        EXPECT_NEAR(scale->high, c.high, 1e-12);
        EXPECT_LT(scale->low, scale->high);
    }
    // Fixed ends need no values; automatic ones do.
    EXPECT_TRUE(GRAPH_PlotScale(ViewPoints(2, 2), ColourMap::Grey, {ScaleKind::Log, 1, 2}));
    EXPECT_FALSE(GRAPH_PlotScale(ViewPoints(2, 2), ColourMap::Grey, {ScaleKind::Log, 1, {}}));
    EXPECT_FALSE(GRAPH_PlotScale(Row({-1, 0}), ColourMap::Grey, {ScaleKind::Log, {}, {}}));
}

// The fields' texts and the ends' rules.
TEST(PlotScale, EndsAreNumbersInOrderAndAbove0ForLog) {
    const struct {
        const char* text;
        std::optional<double> value;
        bool read;
    } texts[] = {
        {"", std::nullopt, true}, {"  ", std::nullopt, true},
        {" 2.5 ", 2.5, true},     {"-1e-3", -1e-3, true},
        {"-0", 0, true},          {"abc", {}, false},
        {"1,5", {}, false},       {"Infinity", {}, false},
        {"1e999", {}, false},     {"NaN", {}, false},
        {"2 3", {}, false},
    };
    for (const auto& c : texts) {
        const std::u16string text(c.text, c.text + std::char_traits<char>::length(c.text));
        const Expected<std::optional<double>, std::string> end = GRAPH_ReadScaleEnd(text);
        ASSERT_EQ(end.has_value(), c.read) << c.text;
        if (end)
            EXPECT_EQ(*end, c.value) << c.text;
        else
            EXPECT_FALSE(end.error().empty()) << c.text;
    }
    const struct {
        ScaleChoice choice;
        bool holds;
    } choices[] = {
        {{ScaleKind::Linear, -1, 1}, true}, {{ScaleKind::Linear, 1, 1}, false},
        {{ScaleKind::Linear, 2, 1}, false}, {{ScaleKind::Linear, 2, {}}, true},
        {{ScaleKind::Log, 0.1, 1}, true},   {{ScaleKind::Log, 0, 1}, false},
        {{ScaleKind::Log, {}, -1}, false},  {{ScaleKind::SymLog, -1, 1}, true},
    };
    for (const auto& c : choices)
        EXPECT_EQ(static_cast<bool>(GRAPH_CheckScaleChoice(c.choice)), c.holds)
            << (c.choice.low ? *c.choice.low : -99) << " "
            << (c.choice.high ? *c.choice.high : -99);
}

// The bar points where some values lie beyond an end: finite ones, the
// infinities, and on Log values not above 0.
TEST(PlotScale, ValuesBeyondAnEndAreFound) {
    const struct {
        const char* name;
        std::vector<double> values;
        ScaleChoice choice;
        ScaleBeyond beyond;
    } cases[] = {
        {"smooth, automatic", Even(0, 1, 50), {}, {false, false}},
        {"fixed within", Even(0, 1, 50), {ScaleKind::Linear, 0.2, 0.7}, {true, true}},
        {"fixed outside", Even(0, 1, 50), {ScaleKind::Linear, -1, 2}, {false, false}},
        {"+Infinity", Joined(Even(0, 1, 50), {HUGE_VAL}), {}, {false, true}},
        {"-Infinity", Joined(Even(0, 1, 50), {-HUGE_VAL}), {}, {true, false}},
        {"log below 0", Joined(Even(1, 2, 50), {-3}), {ScaleKind::Log, {}, {}}, {true, false}},
        {"a pole: 2 in 100 on either side", Joined(Even(1, 2, 1001), {1e6, 1e7}), {}, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewPoints points = Row(c.values);
        const std::optional<ColourScale> scale = GRAPH_PlotScale(points, ColourMap::Grey, c.choice);
        ASSERT_TRUE(scale);
        EXPECT_EQ(GRAPH_ScaleBeyond(points, *scale), c.beyond);
    }
}

// The symmetric log is linear within ±the 2nd percentile of the non-zero
// magnitudes, but never within less than a millionth of their 98th.
TEST(PlotScale, TheSymmetricLogsBandFollowsTheSmallMagnitudes) {
    const std::vector<double> magnitudes = Even(1, 100, 100);
    std::vector<double> both;
    for (const double m : magnitudes) {
        both.push_back(m);
        both.push_back(-m);
    }
    both.push_back(0);
    ValueSpread spread = GRAPH_ValueSpread(both, ScaleKind::SymLog);
    EXPECT_NEAR(GRAPH_SymLogThreshold(spread), 2.98, 1e-9);
    const std::vector<double> tiny = Joined(std::vector<double>(100, 1e-300), Even(1, 2, 1000));
    std::vector<double> copy = tiny;
    spread = GRAPH_ValueSpread(copy, ScaleKind::SymLog);
    EXPECT_NEAR(GRAPH_SymLogThreshold(spread), 1e-6 * spread.largeMagnitude, 1e-18);
    std::vector<double> zeros(5, 0.0);
    EXPECT_EQ(GRAPH_SymLogThreshold(GRAPH_ValueSpread(zeros, ScaleKind::SymLog)), 1);
}

// While points are missing the ends read the sample of the first ones; once
// all are in, every point.
TEST(PlotScale, EndsAreExactOnceEveryPointIsIn) {
    const int width = 300;
    const int height = 300;
    const std::size_t sampled = ViewPoints::SAMPLE_SIZE;
    ViewPoints points(width, height);
    SpreadCache cache;
    std::size_t k = 0;
    for (; k < sampled; ++k) {
        const double v = static_cast<double>(k) / sampled;
        points.Add({{static_cast<int>(k % width), static_cast<int>(k / width)},
                    PointState::Value,
                    v,
                    v,
                    {}});
    }
    // The rest, more than 2 in 100 of all, are 1000.
    for (; k + 1 < points.Size(); ++k)
        points.Add({{static_cast<int>(k % width), static_cast<int>(k / width)},
                    PointState::Value,
                    1000,
                    1000,
                    {}});
    EXPECT_NEAR(cache.Of(points, ScaleKind::Linear).high, 0.98, 1e-4);
    EXPECT_EQ(cache.Of(points, ScaleKind::Linear).highest, 1000);
    points.Add({{width - 1, height - 1}, PointState::Value, 1000, 1000, {}});
    EXPECT_EQ(cache.Of(points, ScaleKind::Linear).high, 1000);
    EXPECT_EQ(GRAPH_PointsSpread(points, ScaleKind::Linear).high, 1000);
}

// A count of contour levels on Log and symmetric log takes the finest rung
// of decimals with at most that many within the range; Linear keeps its
// nice steps, and a range with no decimal of any rung takes those too.
TEST(PlotScale, ContourLevelsOfACountFollowTheScale) {
    const ColourScale log{ColourMap::Grey, 1, 1e4, ScaleKind::Log};
    const ColourScale symlog{ColourMap::Grey, -100, 100, ScaleKind::SymLog, 1};
    const ColourScale narrow{ColourMap::Grey, 2.1, 2.9, ScaleKind::Log};
    const ColourScale linear{ColourMap::Grey, 0, 1};
    const struct {
        const char* name;
        const ColourScale& scale;
        int count;
        std::vector<double> levels;
    } cases[] = {
        {"log, every decade", log, 10, {1, 10, 100, 1e3, 1e4}},
        {"log, 1 2 5", log, 13, {1, 2, 5, 10, 20, 50, 100, 200, 500, 1e3, 2e3, 5e3, 1e4}},
        {"log, every other decade", log, 3, {1, 100, 1e4}},
        {"log, a rung with none: the finer one's middle",
         {ColourMap::Grey, 10, 1e4, ScaleKind::Log},
         1,
         {100}},
        {"symlog, 0 and both signs", symlog, 7, {-100, -10, -1, 0, 1, 10, 100}},
        {"symlog, every other decade", symlog, 5, {-100, -1, 0, 1, 100}},
        {"log, within a decade", narrow, 3, GRAPH_ContourLevels({3, {}}, 2.1, 2.9)},
        {"linear", linear, 5, GRAPH_ContourLevels({5, {}}, 0, 1)},
        {"a list as it is", log, 0, {-1, 0.5}},
    };
    for (const auto& c : cases) {
        const ContourRequest request =
            c.count > 0 ? ContourRequest{c.count, {}} : ContourRequest{0, c.levels};
        EXPECT_EQ(GRAPH_ScaleContourLevels(request, c.scale), c.levels) << c.name;
    }
}
