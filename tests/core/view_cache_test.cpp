/*
 * Puts views of small jobs into a ViewCache and checks which requests get them back, what is let
 * go and how the byte count follows. Keep hands back the points of views it drops or replaces,
 * while Take moves a matching view out, so the order of the checks matters. The seconds given to a
 * view serve as a label that tells which one came back.
 */
#include "view_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

ViewJob Job() {
    return {.library = u"function f(a) { return a * k; }",
            .expression = u"f(x) + y",
            .ranges = {{-1, 1}, {-2, 2}},
            .width = 30,
            .height = 20,
            .parameters = {{u"k", 2}}};
}

// A view of the job with its first point in.
KeptView Kept(const ViewJob& job, double seconds = 0.5) {
    auto points = std::make_unique<ViewPoints>(job.width, job.height);
    points->Add({{0, 0}, PointState::Value, 1, 1, {}});
    return {job, std::move(points), seconds};
}

} // namespace

// A kept view serves the same picture only: its points and the same values
// of its parameters.
TEST(ViewCache, AViewIsTakenForItsJobAndItsParametersValuesOnly) {
    struct Case {
        const char* change;
        std::function<void(ViewJob&)> apply;
        // HasPointsOf passes over the parameters, while Take needs their values to match too: with
        // k changed from 2 to 3 the first says true and the second finds nothing.
        bool samePoints;
        bool sameView;
    };
    // The library row adds a mere blank, so texts are compared as written and not by what they
    // compute.
    const std::vector<Case> cases{
        {"nothing", [](ViewJob&) {}, true, true},
        {"a parameter's value", [](ViewJob& job) { job.parameters[0].value = 3; }, true, false},
        {"another parameter",
         [](ViewJob& job) {
             job.parameters.push_back({u"m", 1});
         },
         true, false},
        {"no parameters", [](ViewJob& job) { job.parameters.clear(); }, true, false},
        {"the library", [](ViewJob& job) { job.library += u" "; }, false, false},
        {"the expression", [](ViewJob& job) { job.expression = u"f(y) + x"; }, false, false},
        {"folding", [](ViewJob& job) { job.folding = true; }, false, false},
        {"an x end", [](ViewJob& job) { job.ranges.x.to = 1.5; }, false, false},
        {"a y end", [](ViewJob& job) { job.ranges.y.from = -1; }, false, false},
        {"the width", [](ViewJob& job) { job.width = 31; }, false, false},
        {"the height", [](ViewJob& job) { job.height = 19; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ViewCache cache(8, std::size_t{1} << 30);
        EXPECT_TRUE(cache.Keep(Kept(Job(), 0.25)).empty());
        ViewJob asked = Job();
        c.apply(asked);
        EXPECT_EQ(cache.HasPointsOf(asked), c.samePoints);
        std::optional<KeptView> taken = cache.Take(asked);
        ASSERT_EQ(taken.has_value(), c.sameView);
        if (!c.sameView) {
            // A Take that finds nothing must leave the kept view in place.
            EXPECT_EQ(cache.Size(), 1u);
            continue;
        }
        EXPECT_EQ(taken->points->Computed(), 1u);
        EXPECT_EQ(taken->seconds, 0.25);
        EXPECT_EQ(cache.Size(), 0u);
        EXPECT_EQ(cache.Bytes(), 0u);
        EXPECT_FALSE(cache.Take(asked).has_value());
    }
}

// The oldest go first, past the number of views or of bytes, whichever
// holds fewer; each view let go gives its points back.
TEST(ViewCache, KeepsTheNewestWithinBothLimits) {
    // Jobs that differ in one x end are separate views of equal size, so measuring one gives the
    // bytes of each.
    const auto view = [](double xTo) {
        ViewJob job = Job();
        job.ranges.x.to = xTo;
        return job;
    };
    ViewCache probe(8, std::size_t{1} << 30);
    static_cast<void>(probe.Keep(Kept(view(1))));
    const std::size_t one = probe.Bytes();
    // More than 12600 bytes, over 21 for each of the 600 points, so the byte limits below rest on
    // the point storage too.
    ASSERT_GT(one, 30u * 20u * 21u);

    struct Case {
        std::size_t views;
        std::size_t bytes;
        std::size_t kept;
    };
    // Five views go in each time. Room for three and a half by bytes keeps 3, and a limit one byte
    // short of a single view keeps none, not even the newest.
    for (const Case& c : {Case{2, std::size_t{1} << 30, 2}, Case{8, one * 3 + one / 2, 3},
                          Case{3, one * 5, 3}, Case{8, one - 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.views << " views, " << c.bytes << " bytes");
        ViewCache cache(c.views, c.bytes);
        std::size_t released = 0;
        for (int k = 1; k <= 5; ++k) {
            for (const std::unique_ptr<ViewPoints>& points : cache.Keep(Kept(view(k)))) {
                ASSERT_NE(points, nullptr);
                ++released;
            }
        }
        EXPECT_EQ(cache.Size(), c.kept);
        EXPECT_EQ(released, 5 - c.kept);
        EXPECT_LE(cache.Bytes(), c.bytes);
        // With 2 kept, k = 4 and 5 are found and 1 to 3 are gone. This comes last because each
        // Take empties a place.
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(cache.Take(view(k)).has_value(), k > 5 - static_cast<int>(c.kept)) << k;
    }
}

// The same picture kept again replaces the one kept before.
TEST(ViewCache, KeepingAViewAgainReplacesIt) {
    ViewCache cache(8, std::size_t{1} << 30);
    static_cast<void>(cache.Keep(Kept(Job(), 1)));
    const std::size_t bytes = cache.Bytes();
    // The one entry handed back is the replaced view's points; the 2 seconds read below show that
    // the newer view stayed.
    EXPECT_EQ(cache.Keep(Kept(Job(), 2)).size(), 1u);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Bytes(), bytes);
    EXPECT_EQ(cache.Take(Job())->seconds, 2);
}
