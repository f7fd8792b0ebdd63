/*
 * Checks the two steps from a typed contour field to the levels drawn: text is parsed into a
 * request with a count or a list of levels, and that request with a range of values gives the
 * levels. Counted levels are compared with tables written by hand, and then with a separate
 * search, made here, over steps of 1, 2 and 5 times a power of ten. The last test takes ranges so
 * narrow that neighbouring multiples of a step can round to the same double.
 */
#include "contour_levels.h"
#include "locale_fixture.h"
#include "narrow_text.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A text gives a count or a list, so a row sets at most one of the two; a count of 0 with no
// levels stands for a blank field.
struct ParseCase {
    std::u16string text;
    int count;
    std::vector<double> levels;
};

struct RefusedCase {
    std::u16string text;
    const char* problemHas; // a part of the problem shown
};

// Gives different numbers for a count up to 100, with the ones digit running fastest: 0.0, 1.0 and
// so on to 9.0, then 0.1. They are therefore not in ascending order. From k = 100 on, k / 10 would
// no longer be a single digit.
std::u16string Numbers(int count) {
    std::u16string text;
    for (int k = 0; k < count; ++k)
        text += (k ? u", " : u"") + std::u16string(1, u'0' + k % 10) + u"." +
                std::u16string(1, u'0' + k / 10);
    return text;
}

} // namespace

// Adds nothing to its base; it gives the parsing tests a suite name of their own, which the
// instantiation below ties to the locales.
class ContourField : public ProcessLocaleTest {};

TEST_P(ContourField, ReadsACountOrAListOfLevels) {
    const std::vector<ParseCase> cases{
        {u"", 0, {}},
        {u"   ", 0, {}},
        {u" \t ", 0, {}},
        {u"5", 5, {}},
        {u" 10 ", 10, {}},
        {u"1", 1, {}},
        {u"50", 50, {}},
        {u"07", 7, {}},
        // Not a count: zero, past the most, a sign or a point make a level.
        {u"0", 0, {0}},
        {u"51", 0, {51}},
        {u"100", 0, {100}},
        {u"+5", 0, {5}},
        {u"2.5", 0, {2.5}},
        {u"-1, 0, 0.5", 0, {-1, 0, 0.5}},
        {u"0.5,-1,0", 0, {-1, 0, 0.5}},
        {u"  3 ,1 , 2  ", 0, {1, 2, 3}},
        {u"1 2\t3", 0, {1, 2, 3}},
        {u"1 2, 3", 0, {1, 2, 3}},
        {u"3, 1, 3, 1", 0, {1, 3}},
        {u"-0", 0, {0}},
        {u"0, -0", 0, {0}},
        {u"1e3, 2E-2, .5", 0, {0.02, 0.5, 1000}},
        {u"-1.5e+2", 0, {-150}},
        // Numbers are read with a point whatever the locale, so a comma
        // always separates levels.
        {u"0,5", 0, {0, 5}},
        {Numbers(50), 0, {}}, // checked by count below
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        const Expected<ContourRequest, std::string> request = GRAPH_ParseContours(c.text);
        ASSERT_TRUE(request.has_value()) << request.error();
        EXPECT_EQ(request->count, c.count);
        // The row leaves its levels empty, so the comparisons further down would fail for it;
        // fifty different numbers must simply all be kept.
        if (c.text == Numbers(50)) {
            EXPECT_EQ(request->levels.size(), 50u);
            continue;
        }
        EXPECT_EQ(request->levels, c.levels);
        // Comparing the lists cannot catch a negative zero, since -0.0 == 0.0 holds, so the sign
        // bit is looked at as well.
        for (const double level : request->levels)
            EXPECT_FALSE(std::signbit(level) && level == 0) << "negative zero kept";
        EXPECT_EQ(request->Empty(), c.count == 0 && c.levels.empty());
    }
}

TEST_P(ContourField, RefusesAnythingElseWithAReason) {
    const std::vector<RefusedCase> cases{
        {u"abc", "count from 1 to 50"},
        {u"5x", "count from 1 to 50"},
        {u"1.2.3", "count from 1 to 50"},
        {u"1;2", "count from 1 to 50"},
        {u"-", "count from 1 to 50"},
        {u"e5", "count from 1 to 50"},
        {u"nan", "count from 1 to 50"},
        {u"NaN", "count from 1 to 50"},
        {u"inf", "count from 1 to 50"},
        {u"Infinity", "count from 1 to 50"},
        {u"-Infinity", "count from 1 to 50"},
        {u"1e999", "count from 1 to 50"},
        {u"0x10", "count from 1 to 50"},
        {u"\uff15", "count from 1 to 50"}, // a full-width digit
        {u"1, 2, x", "count from 1 to 50"},
        {u"1,,2", "missing"},
        {u"1,", "missing"},
        {u", 1", "missing"},
        {u"1, , 2", "missing"},
        {u",", "missing"},
        {Numbers(51), "At most 50"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        const Expected<ContourRequest, std::string> request = GRAPH_ParseContours(c.text);
        EXPECT_FALSE(request.has_value());
        // Only a refusal has a reason to read, so a text wrongly accepted is reported above and
        // then skipped.
        if (request)
            continue;
        EXPECT_NE(request.error().find(c.problemHas), std::string::npos) << request.error();
        // The reason has to fit on one line.
        EXPECT_EQ(request.error().find('\n'), std::string::npos);
    }
}

// The TEST_P tests above run once for each locale in this list; without it they would have no
// parameters to run with.
INSTANTIATE_TEST_SUITE_P(Locales, ContourField, PROCESS_LOCALES, LocaleTestName);

// The limit applies after repeats are dropped: the added 0.0 equals the first number, so 51
// entries make 50 levels, while the 51 different ones of Numbers(51) are refused above. Being a
// plain TEST, it is not repeated for each locale.
TEST(ContourField, FiftyOneLevelsWithARepeatAreFifty) {
    const Expected<ContourRequest, std::string> request =
        GRAPH_ParseContours(Numbers(50) + u", 0.0");
    ASSERT_TRUE(request.has_value()) << request.error();
    EXPECT_EQ(request->levels.size(), 50u);
}

TEST(ContourLevels, ACountGivesNiceLevelsOverTheRange) {
    struct Case {
        int count;
        double low;
        double high;
        std::vector<double> levels;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each level is compared exactly with the double its decimal names.
    const std::vector<Case> cases{
        {10, -1, 1, {-0.8, -0.6, -0.4, -0.2, 0, 0.2, 0.4, 0.6, 0.8}},
        {5, -1, 1, {-0.5, 0, 0.5}},
        {4, -1, 1, {-0.5, 0, 0.5}},
        {1, -1, 1, {0}},
        {11, -1, 1, {-0.8, -0.6, -0.4, -0.2, 0, 0.2, 0.4, 0.6, 0.8}},
        {10, 0, 1, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
        {3, 0, 1, {0.2, 0.4, 0.6, 0.8}},
        {1, 0, 10, {5}},
        {10, 0.1, 0.35, {0.12, 0.14, 0.16, 0.18, 0.2, 0.22, 0.24, 0.26, 0.28, 0.3, 0.32, 0.34}},
        {3, 0.3, 0.7, {0.4, 0.5, 0.6}},
        {5, -7e-9, 3e-9, {-6e-9, -4e-9, -2e-9, 0, 2e-9}},
        {4, -0.003, -0.0012, {-0.0025, -0.002, -0.0015}},
        // As near one way as the other: the fewer.
        {2, 1e6, 3e6, {2e6}},
        {3, 1234.5, 1234.75, {1234.6, 1234.7}},
        // Narrow ranges between the multiples of coarse steps.
        {1, 0.6, 0.9, {0.8}},
        {1, 0.61, 0.69, {0.65}},
        {1, 0.55, 0.95, {0.6, 0.8}},
        // Nothing over an empty or unbounded range.
        {5, 1, 1, {}},
        {5, 2, 1, {}},
        {5, nan, 1, {}},
        {5, 0, nan, {}},
        {5, -inf, 1, {}},
        {5, 0, inf, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " over " << c.low << ".." << c.high);
        EXPECT_EQ(GRAPH_ContourLevels({c.count, {}}, c.low, c.high), c.levels);
    }
}

namespace {

// The multiple k of the step m x 10^e, as the double nearest its decimal.
double NiceMultiple(double k, int m, int e) {
    // Powers of ten up to 10^22 are exact doubles, while 0.1 or 0.01 is not, so dividing rounds
    // only once. With k = 3, m = 1 and e = -1 this gives 3 / 10, the double 0.3, where 3 * 0.1
    // would give 0.30000000000000004.
    if (e < 0 && e >= -22)
        return k * m / std::pow(10.0, -e);
    return k * m * std::pow(10.0, e);
}

// How many multiples of the step lie strictly between low and high.
double MultiplesInside(int m, int e, double low, double high) {
    // The quotients only give a first guess, set one step outwards because they are rounded. The
    // loops then walk inwards on the multiples themselves until both lie strictly inside. For step
    // 0.2 over -1..1 the guesses are -6 and 6, the walk ends at -4 and 4, and the result is 9.
    const double size = NiceMultiple(1, m, e);
    double first = std::ceil(low / size) - 1;
    double last = std::floor(high / size) + 1;
    while (NiceMultiple(first, m, e) <= low)
        ++first;
    while (NiceMultiple(last, m, e) >= high)
        --last;
    // With no multiple inside, first ends up just past last: step 0.5 over 0.6..0.9 gives 2 and 1,
    // hence 0.
    return std::max(0.0, last - first + 1);
}

} // namespace

// Over many ranges and every count: the levels lie strictly inside the range
// at a nice step, and no nice step has a number of multiples inside nearer
// the count, nor as near and fewer.
TEST(ContourLevels, CountedLevelsAreTheNiceStepNearestTheCount) {
    const std::vector<std::pair<double, double>> ranges{
        {-1, 1},        {0, 1},       {-0.9995, 0.9983}, {0.001, 0.0047}, {-350, 2e4},
        {1e-12, 3e-12}, {17.3, 17.9}, {-1e300, 1e300},   {5, 5.0001},     {-2.5e7, -2.4e7},
    };
    for (const auto& [low, high] : ranges) {
        for (int count = 1; count <= CONTOUR_MOST_LEVELS; ++count) {
            SCOPED_TRACE(testing::Message() << count << " over " << low << ".." << high);
            const std::vector<double> levels = GRAPH_ContourLevels({count, {}}, low, high);
            // An assertion rather than an expectation, because front() and back() below must not
            // be called on an empty list.
            ASSERT_GE(levels.size(), 1u);
            EXPECT_GT(levels.front(), low);
            EXPECT_LT(levels.back(), high);
            const auto got = static_cast<double>(levels.size());
            // The cap keeps the logarithm finite should the difference of the ends overflow to
            // infinity.
            const double width = std::min(high - low, 1e308);
            // Steps this fine have thousands of multiples inside, so going finer cannot come
            // nearer to the count. Over -1..1 the finest is 1e-4, with 19999 inside.
            const int finest = static_cast<int>(std::floor(std::log10(width))) - 4;
            // The size of the ends counts too, not just the width, as a step wider than a range
            // far from zero can still have one multiple in it.
            const int coarsest =
                static_cast<int>(std::ceil(std::log10(std::max({width, -low, high})))) + 1;
            for (int e = finest; e <= coarsest; ++e) {
                for (const int m : {1, 2, 5}) {
                    const double inside = MultiplesInside(m, e, low, high);
                    // A step without a multiple inside is no candidate, and one that overflows to
                    // infinity is no usable step.
                    if (inside < 1 || !std::isfinite(NiceMultiple(1, m, e)))
                        continue;
                    // Positive when this step is further from the count than the levels returned,
                    // zero when it is as near; then it must not have fewer multiples. For 2 over
                    // -1..1, step 1 has 1 inside and step 0.5 has 3, so only a single level
                    // passes.
                    const double nearer = std::fabs(inside - count) - std::fabs(got - count);
                    EXPECT_TRUE(nearer > 0 || (nearer == 0 && inside >= got))
                        << inside << " multiples of " << m << "e" << e;
                }
            }
            // A single level shows no step to measure.
            if (levels.size() < 2)
                continue;
            const double step = levels[1] - levels[0];
            // The small addition guards against rounding: a difference a hair below 0.1 would
            // otherwise get exponent -2 and a mantissa near 10 instead of 1.
            const double exponent = std::floor(std::log10(step) + 1e-9);
            const double mantissa = step / std::pow(10.0, exponent);
            EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 ||
                        std::fabs(mantissa - 5) < 1e-6)
                << step;
            for (std::size_t k = 1; k < levels.size(); ++k)
                EXPECT_NEAR(levels[k] - levels[k - 1], step, step * 1e-6);
        }
    }
}

// Levels outside the range stay, as -1 and 5 do for 0..1, and so does the whole list over the
// empty range 3..3.
TEST(ContourLevels, AListIsDrawnAsGivenWhateverTheRange) {
    const ContourRequest request{0, {-1, 0.25, 5}};
    EXPECT_EQ(GRAPH_ContourLevels(request, 0, 1), request.levels);
    EXPECT_EQ(GRAPH_ContourLevels(request, 3, 3), request.levels);
    EXPECT_TRUE(GRAPH_ContourLevels({}, 0, 1).empty());
}

// Over ranges only a few doubles wide, away from zero, counted levels are
// different doubles strictly inside the range, at most one for each double
// there, and none where no nice step has a multiple between the ends.
TEST(ContourLevels, RangesAFewDoublesWideGiveLevelsTheDoublesTellApart) {
    struct Case {
        double low;
        double high;
        std::vector<double> tenLevels; // for a count of 10
    };
    // Doubles just above 0x1p60 are 256 apart, so only three lie inside that row's range, at +256,
    // +512 and +768. The ends of the last row are neighbouring doubles, so nothing can lie between
    // them.
    const std::vector<Case> cases{
        {0.99999999999999989, 1.0000000000000002, {1}}, // Math.sin(x)**2+Math.cos(x)**2
        {-1.0000000000000002, -0.99999999999999989, {-1}},
        {1e15, 1e15 + 0.25, {}},
        {0x1p60, 0x1p60 + 1024, {0x1p60 + 512}},
        {1e300, 1.0000000000000005e300, {1.0000000000000003e300}},
        {1e-300, 1.0000000000000006e-300, {1.0000000000000002e-300, 1.0000000000000004e-300}},
        {1.0000000000000002, 1.0000000000000004, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GRAPH_ContourLevels({10, {}}, c.low, c.high), c.tenLevels) << c.low;
        for (int count = 1; count <= CONTOUR_MOST_LEVELS; ++count) {
            SCOPED_TRACE(testing::Message() << count << " over " << c.low << ".." << c.high);
            const std::vector<double> levels = GRAPH_ContourLevels({count, {}}, c.low, c.high);
            // Whether there are levels at all depends on the range and not on the count, so the
            // list for ten settles it for every count.
            EXPECT_EQ(levels.empty(), c.tenLevels.empty());
            for (std::size_t k = 0; k < levels.size(); ++k) {
                EXPECT_GT(levels[k], c.low);
                EXPECT_LT(levels[k], c.high);
                // Strictly rising levels are all different, so two multiples that round to the
                // same double would fail here.
                if (k > 0)
                    EXPECT_GT(levels[k], levels[k - 1]);
            }
        }
    }
}
