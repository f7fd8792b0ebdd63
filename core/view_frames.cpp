/*
 * Makes the jobs of an animation's frames and evaluates a view in batches that can be interrupted.
 * A frame's job is made by setting the global first and reading the parameters afterwards, so the
 * job carries the new value. Evaluation starts from the count of points already computed, so a
 * later call goes on where a stopped one ended.
 */
#include "view_frames.h"

#include "view_team.h"

#include "JsEval.h"

#include <algorithm>
#include <vector>

namespace {

// Enough points at once for every helper to have a long share: each share
// pays for the helpers' start and for the check that the points stand alone.
constexpr std::size_t POINTS_AT_ONCE = 1 << 16;

} // namespace

double CALC_FrameValue(const AnimationSpan& span, int frame) {
    // Needs at least two frames, or the division is by zero. From 0 to 10 over 5 frames, frame 3
    // gives 3 * 10 / 4 = 7.5.
    return span.from + frame * (span.to - span.from) / (span.frames - 1);
}

Expected<void, std::u16string> CALC_SetParameter(JsEvaluator::JsEval& eval,
                                                 const std::u16string& name, double value) {
    if (!eval.SetGlobals({{name, JsEvaluator::CarriedValue{value}}}))
        return Unexpected(u"the engine could not set " + name);
    return {};
}

Expected<ViewJob, std::u16string> CALC_FrameJob(JsEvaluator::JsEval& eval, const ViewJob& base,
                                                const std::u16string& name, double value) {
    if (Expected<void, std::u16string> set = CALC_SetParameter(eval, name, value); !set)
        return Unexpected(set.error());
    ViewJob job = base;
    // The copied list still holds the base job's values, so it is replaced as a whole.
    job.parameters = CALC_ViewParameters(eval, job);
    return job;
}

void CALC_EvaluateView(ViewTeam& team, ViewPoints& points, const std::atomic<bool>& yield) {
    const int width = points.Width();
    const int height = points.Height();
    std::vector<ViewPoint> rows;
    std::vector<PointOutcome> outcomes;
    while (points.Computed() < points.Size() && !yield.load(std::memory_order_relaxed)) {
        const auto next = static_cast<int>(points.Computed());
        const int first = next / width;
        rows.clear();
        outcomes.clear();
        // Finishes a row that was left partly done: at width 10 with 23 points computed, this
        // starts at column 3 of row 2.
        for (int column = next % width; column < width; ++column)
            rows.push_back({column, first});
        // A width of 1000 gives 65 rows, the partial one included. A width above POINTS_AT_ONCE
        // divides to 0, and the minimum of one row keeps the count valid.
        const int rowsAtOnce = std::max(1, static_cast<int>(POINTS_AT_ONCE / width));
        for (int row = first + 1; row < std::min(height, first + rowsAtOnce); ++row) {
            for (int column = 0; column < width; ++column)
                rows.push_back({column, row});
        }
        team.Evaluate(rows, yield, outcomes);
        // After a yield there may be fewer outcomes than points asked for, but they are the
        // leading ones, so Computed() still names the next point to do.
        for (const PointOutcome& outcome : outcomes)
            points.Add(outcome);
    }
}
