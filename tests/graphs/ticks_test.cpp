#include "scale_ticks.h"
#include "ticks.h"

#include <QFont>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool IsNiceStep(double step) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (const double nice : {1.0, 2.0, 5.0, 10.0}) {
        if (std::fabs(mantissa - nice) < 1e-2) // steps measured between rounded values
            return true;
    }
    return false;
}

struct Range {
    double low;
    double high;
};

QFontMetricsF Metrics() {
    return QFontMetricsF(QFont(QStringLiteral("DejaVu Sans"), 9));
}

} // namespace

// Ticks are multiples of one 1-2-5 step, within the range, labelled apart,
// and their labels keep clear of each other at the font's measured size.
TEST(Ticks, StepsAreNiceAndLabelsNeverOverlapOrRepeat) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const QFontMetricsF metrics(font);
    const struct {
        double low;
        double high;
        double length;
    } cases[] = {
        {-1, 1, 600},        {0, 1, 80},          {-100000, 100000, 700},
        {1e-9, 3e-9, 500},   {1, 1 + 1e-12, 700}, {-1e12, 1e13, 300},
        {0.5, 0.50001, 150}, {-3.7, 12.2, 2000},  {123456.7, 123456.7000001, 800},
    };
    for (const auto& c : cases) {
        for (const TickLayout layout : {TickLayout::SideBySide, TickLayout::Stacked}) {
            const std::vector<Tick> ticks = GRAPH_Ticks(c.low, c.high, c.length, metrics, layout);
            ASSERT_GE(ticks.size(), 2u) << c.low << " .. " << c.high;
            const double step = ticks[1].value - ticks[0].value;
            EXPECT_TRUE(IsNiceStep(step)) << step;
            const double perUnit = c.length / (c.high - c.low);
            for (std::size_t k = 0; k < ticks.size(); ++k) {
                const double slack = std::max(step * 1e-3, std::fabs(ticks[k].value) * 1e-15);
                EXPECT_GE(ticks[k].value, c.low - slack);
                EXPECT_LE(ticks[k].value, c.high + slack);
                EXPECT_NEAR(ticks[k].label.toDouble(), ticks[k].value, slack)
                    << ticks[k].label.toStdString();
                if (k == 0)
                    continue;
                EXPECT_NE(ticks[k].label, ticks[k - 1].label);
                const double apart = (ticks[k].value - ticks[k - 1].value) * perUnit;
                const double needed = layout == TickLayout::Stacked
                                          ? metrics.height()
                                          : (metrics.horizontalAdvance(ticks[k].label) +
                                             metrics.horizontalAdvance(ticks[k - 1].label)) /
                                                2;
                EXPECT_GE(apart, needed) << ticks[k].label.toStdString();
            }
        }
    }
}

// Labels carry the digits that tell neighbours apart, and no more, each in
// its shortest form: no trailing zeros, and an exponent without a plus sign
// or leading zeros.
TEST(Ticks, LabelsAreTheShortestThatTellNeighboursApart) {
    const struct {
        std::vector<double> values;
        double step;
        std::vector<const char*> labels;
    } cases[] = {
        {{-1, -0.5, 0, 0.5}, 0.5, {"-1", "-0.5", "0", "0.5"}},
        {{0, 20, 40}, 20, {"0", "20", "40"}},
        {{0.5, 1, 1.5}, 0.5, {"0.5", "1", "1.5"}},
        {{123456.7, 123456.8}, 0.1, {"123456.7", "123456.8"}},
        {{1.000000000001, 1.000000000002}, 1e-12, {"1.000000000001", "1.000000000002"}},
        {{2e6, 4e6}, 2e6, {"2e6", "4e6"}},
        {{1e8, 2e8}, 1e8, {"1e8", "2e8"}},
        {{-1e15, 0, 1e15}, 1e15, {"-1e15", "0", "1e15"}},
        {{1e-6, 1.5e-6}, 5e-7, {"1e-6", "1.5e-6"}},
        {{-5e-7, 0, 5e-7}, 5e-7, {"-5e-7", "0", "5e-7"}},
        {{2.5e-7, 3e-7, 3.5e-7}, 5e-8, {"2.5e-7", "3e-7", "3.5e-7"}},
        {{1e300, 2e300}, 1e300, {"1e300", "2e300"}},
        {{1e-300, 2e-300}, 1e-300, {"1e-300", "2e-300"}},
        // Steps finer than fixed decimals reach.
        {{0}, 2e-38, {"0"}},
        {{0.001, 0.001000000000000001}, 1e-18, {"1e-3", "1.000000000000001e-3"}},
    };
    for (const auto& c : cases) {
        const std::vector<QString> labels = GRAPH_TickLabels(c.values, c.step);
        ASSERT_EQ(labels.size(), c.labels.size());
        for (std::size_t k = 0; k < labels.size(); ++k)
            EXPECT_EQ(labels[k].toStdString(), c.labels[k]);
    }
}

// Over ranges only a few doubles wide, away from zero, ticks are different
// doubles within the range, each labelled apart and reading back as itself.
TEST(Ticks, RangesAFewDoublesWideHaveTicksTheDoublesTellApart) {
    const QFontMetricsF metrics = Metrics();
    const Range cases[] = {
        {0.99999999999999989, 1.0000000000000002}, // Math.sin(x)**2+Math.cos(x)**2
        {-1.0000000000000002, -0.99999999999999989},
        {1e15, 1e15 + 0.25},
        {0x1p60, 0x1p60 + 512},
        {1e300, 1.0000000000000003e300},
        {1e-300, 1.0000000000000004e-300},
    };
    for (const auto& c : cases) {
        for (const double length : {34.0, 300.0, 2000.0}) {
            const std::vector<Tick> ticks =
                GRAPH_Ticks(c.low, c.high, length, metrics, TickLayout::Stacked);
            SCOPED_TRACE(testing::Message() << c.low << " .. " << c.high << " over " << length);
            // Two gaps hold three doubles at most.
            EXPECT_GE(ticks.size(), 1u);
            EXPECT_LE(ticks.size(), 3u);
            for (std::size_t k = 0; k < ticks.size(); ++k) {
                EXPECT_GE(ticks[k].value, c.low);
                EXPECT_LE(ticks[k].value, c.high);
                EXPECT_EQ(ticks[k].label.toDouble(), ticks[k].value)
                    << ticks[k].label.toStdString();
                if (k > 0) {
                    EXPECT_GT(ticks[k].value, ticks[k - 1].value);
                    EXPECT_NE(ticks[k].label, ticks[k - 1].label);
                }
            }
        }
    }
}

// However short the axis and however near zero its range, every tick has a
// label that reads back as its value.
TEST(Ticks, EveryTickHasItsLabel) {
    const QFontMetricsF metrics = Metrics();
    const Range cases[] = {
        {-0x1p-126, 0x1p-126}, // the colour bar of a map of zeros
        {0, 0x1p-126},
        {0.001, 0.001000000000000001},
        {-1e-20, 3e-20},
    };
    for (const auto& c : cases) {
        for (int length = 1; length <= 120; ++length) {
            SCOPED_TRACE(testing::Message() << c.low << " .. " << c.high << " over " << length);
            for (const Tick& tick :
                 GRAPH_Ticks(c.low, c.high, length, metrics, TickLayout::Stacked)) {
                ASSERT_FALSE(tick.label.isEmpty());
                EXPECT_NEAR(tick.label.toDouble(), tick.value, std::fabs(tick.value) * 1e-15)
                    << tick.label.toStdString();
            }
        }
    }
}

// A range given from its high end has the ticks of the same range given from
// its low end.
TEST(Ticks, AReversedRangeHasTheTicksOfItsAscendingOne) {
    const QFontMetricsF metrics = Metrics();
    const struct {
        double low;
        double high;
        double length;
    } cases[] = {{-1, 1, 300}, {0, 3, 80}, {-2e6, 1e6, 500}, {1e-9, 3e-9, 200}};
    for (const auto& c : cases) {
        for (const TickLayout layout : {TickLayout::SideBySide, TickLayout::Stacked}) {
            SCOPED_TRACE(testing::Message() << c.low << " .. " << c.high);
            const std::vector<Tick> ascending =
                GRAPH_Ticks(c.low, c.high, c.length, metrics, layout);
            ASSERT_GE(ascending.size(), 2u);
            EXPECT_EQ(GRAPH_Ticks(c.high, c.low, c.length, metrics, layout), ascending);
        }
    }
}

// The bar's ticks on Log stand at powers of ten, every one where they have
// room and every second or fifth where they crowd, evenly on the bar; the
// symmetric log's at 0 and both signs; within one decade, linear ticks.
TEST(Ticks, TicksFollowTheScale) {
    const QFontMetricsF metrics = Metrics();
    const struct {
        const char* name;
        ColourScale scale;
        double length;
        std::vector<double> values;
        QStringList labels;
    } cases[] = {
        {"log, every decade",
         {ColourMap::Grey, 1e-3, 1e3, ScaleKind::Log},
         300,
         {1e-3, 1e-2, 0.1, 1, 10, 100, 1e3},
         {"0.001", "0.01", "0.1", "1", "10", "100", "1000"}},
        {"log, every other decade",
         {ColourMap::Grey, 1e-3, 1e3, ScaleKind::Log},
         100,
         {1e-2, 1, 100},
         {"0.01", "1", "100"}},
        {"log, far apart",
         {ColourMap::Grey, 1e-300, 1e300, ScaleKind::Log},
         200,
         {1e-300, 1e-200, 1e-100, 1, 1e100, 1e200, 1e300},
         {"1e-300", "1e-200", "1e-100", "1", "1e+100", "1e+200", "1e+300"}},
        {"log, 1 2 5",
         {ColourMap::Grey, 1, 100, ScaleKind::Log},
         300,
         {1, 2, 5, 10, 20, 50, 100},
         {"1", "2", "5", "10", "20", "50", "100"}},
        {"symlog",
         {ColourMap::Grey, -1000, 1000, ScaleKind::SymLog, 1},
         400,
         {-1000, -100, -10, -1, 0, 1, 10, 100, 1000},
         {"-1000", "-100", "-10", "-1", "0", "1", "10", "100", "1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Tick> ticks = GRAPH_ScaleTicks(c.scale, c.length, metrics);
        std::vector<double> values;
        QStringList labels;
        for (const Tick& tick : ticks) {
            values.push_back(tick.value);
            labels.append(tick.label);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(labels, c.labels);
        // Powers of ten alone stand evenly on the bar.
        if (c.scale.kind != ScaleKind::Log || !(c.scale.high / c.scale.low > 1e3))
            continue;
        const auto apart = [&](std::size_t k) {
            return GRAPH_ScaleFraction(c.scale, ticks[k].value) -
                   GRAPH_ScaleFraction(c.scale, ticks[k - 1].value);
        };
        for (std::size_t k = 2; k < ticks.size(); ++k)
            EXPECT_NEAR(apart(k), apart(1), 1e-9) << k;
    }
    const ColourScale narrow{ColourMap::Grey, 2.1, 2.9, ScaleKind::Log};
    const std::vector<Tick> linear = GRAPH_Ticks(2.1, 2.9, 200, metrics, TickLayout::Stacked);
    EXPECT_EQ(GRAPH_ScaleTicks(narrow, 200, metrics), linear);
    EXPECT_GE(linear.size(), 2u);
}
