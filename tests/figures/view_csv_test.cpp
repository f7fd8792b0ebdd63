#include "locale_fixture.h"
#include "view_csv.h"

#include <gtest/gtest.h>

#include <cmath>

// Every kind of point in its field: numbers in full in the "C" locale
// whatever the process's, texts quoted with their quotes doubled and their
// line breaks kept, as UTF-8; failed and missing points empty. The last
// column's x is 0, as its prelude's ten decimals give it.
class ViewCsvTest : public ProcessLocaleTest {};

TEST_P(ViewCsvTest, WritesEveryKindOfPoint) {
    const ViewJob job{.ranges = {{-0.5, 1e-300}, {0, 2.5}}, .width = 3, .height = 2};
    ViewPoints points(3, 2);
    const double third = 1.0 / 3;
    points.Add({{0, 0}, PointState::Value, third, third, {}});
    points.Add({{1, 0}, PointState::NotANumber, 0, 0, u"say \"hi\", then\n\U0001F600 \xD800"});
    points.Add({{2, 0}, PointState::Failed, 0, 0, u"RangeError: far"});
    points.Add({{0, 1}, PointState::Value, -2e20, -2e20, {}});
    // (1, 1) and (2, 1) are not computed.
    EXPECT_EQ(GRAPH_ViewCsv(points, job),
              ",-0.5,-0.25,0\n"
              "2.5,0.33333333333333331,\"say \"\"hi\"\", then\n\xF0\x9F\x98\x80 \xEF\xBF\xBD\",\n"
              "0,-2e+020,,\n");
}

// ±Infinity are numbers of the view, written as numeric readers of CSV read
// them; NaN stays the text of a result that is not a number.
TEST_P(ViewCsvTest, InfinitiesAreUnquotedNumbers) {
    const ViewJob job{.ranges = {{0, 2}, {0, 0}}, .width = 3, .height = 1};
    ViewPoints points(3, 1);
    points.Add({{0, 0}, PointState::Value, HUGE_VAL, 1, {}});
    points.Add({{1, 0}, PointState::Value, -HUGE_VAL, -HUGE_VAL, {}});
    points.Add({{2, 0}, PointState::NotANumber, 0, 0, u"NaN"});
    EXPECT_EQ(GRAPH_ViewCsv(points, job), ",0,1,2\n0,inf,-inf,\"NaN\"\n");
}

// The coordinates are those each point's prelude gave the expression: read
// back from ten decimals, or exact where the spacing is finer than those.
TEST_P(ViewCsvTest, CoordinatesAreThoseTheExpressionWasGiven) {
    const struct {
        const char* name;
        ViewJob job;
        const char* csv;
    } cases[] = {
        {"thirds across",
         {.ranges = {{0, 1}, {0, 0}}, .width = 4, .height = 1},
         ",0,0.33333333329999998,0.66666666669999997,1\n0,,,,\n"},
        {"thirds up, descending",
         {.ranges = {{0, 0}, {1, 0}}, .width = 1, .height = 4},
         ",0\n0,\n0.33333333329999998,\n0.66666666669999997,\n1,\n"},
        {"finer than ten decimals",
         {.ranges = {{1e-300, 3e-300}, {2, 2 + 3e-12}}, .width = 3, .height = 2},
         ",1e-300,2.0000000000000001e-300,3.0000000000000002e-300\n"
         "2.0000000000029998,,,\n2,,,\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GRAPH_ViewCsv(ViewPoints(c.job.width, c.job.height), c.job), c.csv);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ViewCsvTest, PROCESS_LOCALES, LocaleTestName);

// A curve's samples in x order, each computed one on a line with the x its
// prelude gave it; the samples not computed have no line.
TEST_P(ViewCsvTest, ACurveIsTwoColumnsOfItsComputedSamples) {
    const ViewJob lattice{.ranges = {{0, 1}, {0, 0}}, .width = 4, .height = 1};
    const struct {
        const char* name;
        std::vector<PointOutcome> samples;
        const char* csv;
    } cases[] = {
        {"none", {}, "x,f\n"},
        {"every kind, in x order",
         {{{3, 0}, PointState::Value, -HUGE_VAL, -HUGE_VAL, {}},
          {{0, 0}, PointState::Value, 0.1, 0.1, {}},
          {{1, 0}, PointState::NotANumber, 0, 0, u"a \"b\""},
          {{2, 0}, PointState::Failed, 0, 0, u"RangeError"}},
         "x,f\n0,0.10000000000000001\n0.33333333329999998,\"a \"\"b\"\"\"\n"
         "0.66666666669999997,\n1,-inf\n"},
        {"gaps left out",
         {{{0, 0}, PointState::Value, HUGE_VAL, 1, {}}, {{3, 0}, PointState::Value, 2, 2, {}}},
         "x,f\n0,inf\n1,2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewPoints samples(4, 1);
        for (const PointOutcome& sample : c.samples)
            samples.Add(sample);
        EXPECT_EQ(GRAPH_CurveCsv(samples, lattice), c.csv);
    }
}
