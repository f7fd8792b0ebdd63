#include "contours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

using Line = std::vector<ContourPoint>;
using Field = std::function<double(int column, int row)>;

// Every point of a width x height view holding f's value.
ViewPoints Values(int width, int height, const Field& f) {
    ViewPoints points(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const double v = f(column, row);
            points.Add({{column, row}, PointState::Value, v, v, {}});
        }
    }
    return points;
}

// x and y from -1 to 1 over a side x side view, y up.
double X(int column, int side) {
    return -1 + 2.0 * column / (side - 1);
}
double Y(int row, int side) {
    return 1 - 2.0 * row / (side - 1);
}

std::vector<Line> LinesAt(const ViewPoints& points, int step, double level) {
    const double levels[] = {level};
    std::vector<ContourLevel> contours = GRAPH_Contours(points, step, levels);
    EXPECT_EQ(contours.size(), 1u);
    return contours.empty() ? std::vector<Line>{} : std::move(contours[0].lines);
}

bool Closed(const Line& line) {
    return line.size() > 2 && line.front() == line.back();
}

double Cross(ContourPoint o, ContourPoint a, ContourPoint b) {
    return (a.column - o.column) * (b.row - o.row) - (a.row - o.row) * (b.column - o.column);
}

// Whether two segments cross at a point inside both.
bool Cross(ContourPoint a, ContourPoint b, ContourPoint c, ContourPoint d) {
    const double d1 = Cross(c, d, a);
    const double d2 = Cross(c, d, b);
    const double d3 = Cross(a, b, c);
    const double d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

std::vector<std::pair<ContourPoint, ContourPoint>> Segments(const std::vector<Line>& lines) {
    std::vector<std::pair<ContourPoint, ContourPoint>> segments;
    for (const Line& line : lines) {
        for (std::size_t k = 1; k < line.size(); ++k)
            segments.emplace_back(line[k - 1], line[k]);
    }
    return segments;
}

int CrossingPairs(const std::vector<Line>& lines) {
    const auto segments = Segments(lines);
    int crossings = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t j = i + 1; j < segments.size(); ++j)
            crossings +=
                Cross(segments[i].first, segments[i].second, segments[j].first, segments[j].second);
    }
    return crossings;
}

// No point is repeated within a line, but for a closed line's end.
void ExpectSimple(const Line& line) {
    std::set<std::pair<double, double>> seen;
    const std::size_t distinct = Closed(line) ? line.size() - 1 : line.size();
    for (std::size_t k = 0; k < distinct; ++k)
        EXPECT_TRUE(seen.insert({line[k].column, line[k].row}).second)
            << "point " << k << " repeated at " << line[k].column << ", " << line[k].row;
}

double Circle(int column, int row, int side) {
    return X(column, side) * X(column, side) + Y(row, side) * Y(row, side);
}

} // namespace

TEST(Contours, ACircleIsOneClosedLineOnTheTrueCircle) {
    constexpr int side = 101;
    const ViewPoints points = Values(side, side, [](int c, int r) { return Circle(c, r, side); });
    const std::vector<Line> lines = LinesAt(points, 1, 0.25);
    ASSERT_EQ(lines.size(), 1u);
    const Line& circle = lines[0];
    EXPECT_TRUE(Closed(circle));
    ExpectSimple(circle);
    // About one point per edge crossed: 4 * 2 * radius in points.
    EXPECT_GT(circle.size(), 150u);
    for (const ContourPoint p : circle) {
        const double x = -1 + 2 * p.column / (side - 1);
        const double y = 1 - 2 * p.row / (side - 1);
        // Within a hundredth of a point of the radius of 25 points: the
        // straight interpolation of a square misses by a quarter of the
        // spacing squared.
        EXPECT_NEAR(std::hypot(x, y), 0.5, 0.01 * 2 / (side - 1));
    }
    EXPECT_EQ(CrossingPairs(lines), 0);
}

// A checkerboard of +1 and -1 is a saddle in every cell, with a mean of 0:
// at level 0 the middles are above and each point below is enclosed alone,
// at 0.5 the middles are below and each point above is.
TEST(Contours, SaddlesAreResolvedByTheMeanOfTheirCorners) {
    constexpr int side = 5;
    const ViewPoints points =
        Values(side, side, [](int c, int r) { return (c + r) % 2 == 0 ? 1.0 : -1.0; });
    const struct {
        double level;
        int enclosedParity; // the parity of column + row of the enclosed points
    } cases[] = {{0, 1}, {0.5, 0}, {-0.5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const std::vector<Line> lines = LinesAt(points, 1, c.level);
        std::multiset<std::pair<int, int>> enclosed;
        int open = 0;
        for (const Line& line : lines) {
            ExpectSimple(line);
            if (!Closed(line)) {
                ++open;
                continue;
            }
            // A diamond about one point, through the middles of its edges.
            ASSERT_EQ(line.size(), 5u);
            double column = 0;
            double row = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                column += line[k].column / 4;
                row += line[k].row / 4;
            }
            enclosed.insert(
                {static_cast<int>(std::lround(column)), static_cast<int>(std::lround(row))});
        }
        std::multiset<std::pair<int, int>> expected;
        for (int r = 1; r < side - 1; ++r) {
            for (int col = 1; col < side - 1; ++col) {
                if ((col + r) % 2 == c.enclosedParity)
                    expected.insert({col, r});
            }
        }
        EXPECT_EQ(enclosed, expected);
        // Such points on the border are cut off by lines from border to
        // border: 4 of each parity between the corners, and the 4 corners
        // of even parity.
        EXPECT_EQ(open, 8);
        EXPECT_EQ(CrossingPairs(lines), 0);
    }
}

// A field with saddles all over: lines of a level never cross, those of two
// levels neither, and each line is closed or ends on the view's border.
TEST(Contours, LinesNeverCrossAndEndOnlyOnTheBorder) {
    constexpr int side = 40;
    const ViewPoints points = Values(side, side, [](int c, int r) {
        return std::sin(c * 0.9) * std::cos(r * 1.1) + 0.3 * std::sin(c * r * 0.05);
    });
    const double levels[] = {-0.5, -0.1, 0, 0.1, 0.5};
    const std::vector<ContourLevel> contours = GRAPH_Contours(points, 1, levels);
    ASSERT_EQ(contours.size(), 5u);
    std::vector<Line> all;
    for (const ContourLevel& level : contours) {
        SCOPED_TRACE(level.level);
        EXPECT_GT(level.lines.size(), 3u);
        EXPECT_EQ(CrossingPairs(level.lines), 0);
        for (const Line& line : level.lines) {
            ExpectSimple(line);
            if (Closed(line))
                continue;
            for (const ContourPoint end : {line.front(), line.back()}) {
                const bool onBorder = end.column == 0 || end.row == 0 || end.column == side - 1 ||
                                      end.row == side - 1;
                EXPECT_TRUE(onBorder) << end.column << ", " << end.row;
            }
        }
        all.insert(all.end(), level.lines.begin(), level.lines.end());
    }
    EXPECT_EQ(CrossingPairs(all), 0);
}

TEST(Contours, SeparateRegionsGiveSeparateLines) {
    constexpr int side = 81;
    const auto bumps = [](int c, int r) {
        const double x = X(c, side);
        const double y = Y(r, side);
        return std::exp(-20 * ((x - 0.5) * (x - 0.5) + y * y)) +
               std::exp(-20 * ((x + 0.5) * (x + 0.5) + y * y));
    };
    const ViewPoints points = Values(side, side, bumps);
    const std::vector<Line> lines = LinesAt(points, 1, 0.5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Closed(lines[0]));
    EXPECT_TRUE(Closed(lines[1]));
    // One about each bump.
    const auto side_of = [](const Line& line) { return line[0].column < side / 2; };
    EXPECT_NE(side_of(lines[0]), side_of(lines[1]));

    // A straight level across the view is one line from top to bottom.
    const ViewPoints ramp = Values(21, 11, [](int c, int) { return double(c); });
    const std::vector<Line> across = LinesAt(ramp, 1, 10.25);
    ASSERT_EQ(across.size(), 1u);
    ASSERT_EQ(across[0].size(), 11u);
    EXPECT_EQ(std::min(across[0].front().row, across[0].back().row), 0);
    EXPECT_EQ(std::max(across[0].front().row, across[0].back().row), 10);
    for (const ContourPoint p : across[0])
        EXPECT_DOUBLE_EQ(p.column, 10.25);
}

// A point of exactly the level counts as above: a block of points at the
// level is enclosed by a line through its outer points, and a single point
// at the level, all else below, draws nothing.
TEST(Contours, APointAtTheLevelCountsAsAbove) {
    const ViewPoints block =
        Values(7, 7, [](int c, int r) { return c >= 2 && c <= 4 && r >= 2 && r <= 4 ? 1 : 0; });
    const std::vector<Line> lines = LinesAt(block, 1, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Closed(lines[0]));
    EXPECT_EQ(lines[0].size(), 9u); // the block's 8 outer points
    ExpectSimple(lines[0]);
    for (const ContourPoint p : lines[0]) {
        EXPECT_TRUE(p.column == 2 || p.column == 4 || p.row == 2 || p.row == 4);
        EXPECT_TRUE(p.column >= 2 && p.column <= 4 && p.row >= 2 && p.row <= 4);
    }
    const ViewPoints peak = Values(5, 5, [](int c, int r) { return c == 2 && r == 2 ? 1 : 0; });
    EXPECT_TRUE(LinesAt(peak, 1, 1).empty());
    EXPECT_EQ(LinesAt(peak, 1, 0.5).size(), 1u);
}

// Cells with a failed, not-a-number or uncomputed corner are left out: the
// circle is cut at each such point, and no segment lies in those cells.
TEST(Contours, PointsWithoutANumberCutTheLines) {
    constexpr int side = 101;
    const ViewPoint failed{75, 50};
    const ViewPoint notANumber{50, 25};
    const ViewPoint notComputed{25, 51};
    ViewPoints points(side, side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const ViewPoint at{column, row};
            const double v = Circle(column, row, side);
            if (column == failed.column && row == failed.row)
                points.Add({at, PointState::Failed, 0, 0, u"Error: failed"});
            else if (column == notANumber.column && row == notANumber.row)
                points.Add({at, PointState::NotANumber, 0, 0, u"abc"});
            else if (column != notComputed.column || row != notComputed.row)
                points.Add({at, PointState::Value, v, v, {}});
        }
    }
    const std::vector<Line> lines = LinesAt(points, 1, 0.25);
    ASSERT_EQ(lines.size(), 3u);
    for (const Line& line : lines) {
        EXPECT_FALSE(Closed(line));
        for (std::size_t k = 1; k < line.size(); ++k) {
            // The cell a segment lies in holds its middle.
            const double column = (line[k - 1].column + line[k].column) / 2;
            const double row = (line[k - 1].row + line[k].row) / 2;
            for (const ViewPoint bad : {failed, notANumber, notComputed}) {
                const bool touches = column > bad.column - 1 && column < bad.column + 1 &&
                                     row > bad.row - 1 && row < bad.row + 1;
                EXPECT_FALSE(touches) << column << ", " << row;
            }
        }
        // Each end lies on an edge of a cell that was left out.
        for (const ContourPoint end : {line.front(), line.back()}) {
            bool nearBad = false;
            for (const ViewPoint bad : {failed, notANumber, notComputed})
                nearBad = nearBad || (std::fabs(end.column - bad.column) <= 1 &&
                                      std::fabs(end.row - bad.row) <= 1);
            EXPECT_TRUE(nearBad) << end.column << ", " << end.row;
        }
    }
}

// On the lattice of step 4 only every 4th column and row counts, even when
// the others are not computed; cells past the last lattice column are not.
TEST(Contours, ACoarseStepUsesItsLatticeOnly) {
    constexpr int side = 101;
    constexpr int step = 4;
    ViewPoints points(side, side);
    for (int row = 0; row < side; row += step) {
        for (int column = 0; column < side; column += step) {
            const double v = Circle(column, row, side);
            points.Add({{column, row}, PointState::Value, v, v, {}});
        }
    }
    const std::vector<Line> lines = LinesAt(points, step, 0.25);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Closed(lines[0]));
    for (const ContourPoint p : lines[0]) {
        EXPECT_TRUE(std::fmod(p.column, step) == 0 || std::fmod(p.row, step) == 0);
        const double x = -1 + 2 * p.column / (side - 1);
        const double y = 1 - 2 * p.row / (side - 1);
        EXPECT_NEAR(std::hypot(x, y), 0.5, 0.01);
    }
    EXPECT_TRUE(LinesAt(points, 1, 0.25).empty()); // step 1 has uncomputed corners everywhere

    // Columns 0, 4 and 8 of 11: the crossing at 9.5 is past the lattice.
    const ViewPoints ramp = Values(11, 11, [](int c, int) { return double(c); });
    EXPECT_TRUE(LinesAt(ramp, step, 9.5).empty());
    const std::vector<Line> five = LinesAt(ramp, step, 5);
    ASSERT_EQ(five.size(), 1u);
    Line down = five[0];
    if (down.front().row > down.back().row)
        std::reverse(down.begin(), down.end());
    EXPECT_EQ(down, (Line{{5, 0}, {5, 4}, {5, 8}}));
}

TEST(Contours, LevelsComeBackInTheOrderGiven) {
    constexpr int side = 31;
    const ViewPoints points = Values(side, side, [](int c, int r) { return Circle(c, r, side); });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double levels[] = {0.5, 0.1, 0.5, nan, 5, inf, -inf};
    const std::vector<ContourLevel> contours = GRAPH_Contours(points, 1, levels);
    ASSERT_EQ(contours.size(), 7u);
    for (std::size_t k = 0; k < contours.size(); ++k) {
        if (k == 3)
            EXPECT_TRUE(std::isnan(contours[k].level));
        else
            EXPECT_EQ(contours[k].level, levels[k]);
    }
    EXPECT_EQ(contours[0].lines.size(), 1u);
    EXPECT_EQ(contours[1].lines.size(), 1u);
    EXPECT_EQ(contours[2].lines, contours[0].lines);
    EXPECT_EQ(contours[0].lines, LinesAt(points, 1, 0.5));
    EXPECT_NE(contours[0].lines, contours[1].lines);
    for (std::size_t k = 3; k < contours.size(); ++k)
        EXPECT_TRUE(contours[k].lines.empty()) << k;
    EXPECT_TRUE(GRAPH_Contours(points, 1, {}).empty());
    EXPECT_TRUE(GRAPH_Contours(points, 0, levels)[0].lines.empty());
}
