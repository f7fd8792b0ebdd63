#include "plotmap.h"
#include "qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

// A view whose finite plotted values are all one value has that value as
// its constant, written as the readout writes it: the shortest text that
// reads back as it, whatever the main window's format; any other view has
// none.
TEST(PlotMap, AConstantIsTheOneValueEveryPointPlots) {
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
            points.Add({{static_cast<int>(k), 0}, p.state, p.value, p.plot, u"text"});
        }
        const std::optional<Tick> constant = GRAPH_PlotConstant(points);
        ASSERT_EQ(constant.has_value(), c.label.has_value());
        if (!constant)
            continue;
        EXPECT_EQ(constant->label, *c.label);
        EXPECT_EQ(constant->label.toDouble(), constant->value);
        EXPECT_FALSE(std::signbit(constant->value));
    }
}
