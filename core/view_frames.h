#pragma once

#include "expected.h"
#include "view.h"
#include "view_points.h"

#include <atomic>
#include <string>

namespace JsEvaluator {
class JsEval;
} // namespace JsEvaluator
class ViewTeam;

// The views of an animation: one view whose parameter `name` runs from
// `from` to `to` over `frames` frames.
struct AnimationSpan {
    std::u16string name;
    double from = 0;
    double to = 1;
    int frames = 2;
};

inline constexpr int ANIMATION_FEWEST_FRAMES = 2;
inline constexpr int ANIMATION_MOST_FRAMES = 1000;
inline constexpr int ANIMATION_DEFAULT_FRAMES = 50;
// Frames a second: a GIF states each frame's time in hundredths.
inline constexpr double ANIMATION_DEFAULT_FPS = 20;
inline constexpr double ANIMATION_MOST_FPS = 100;

// The parameter's value in frame k: from + k·(to − from)/(frames − 1),
// computed in that order so that every maker of the frames agrees.
double CALC_FrameValue(const AnimationSpan& span, int frame);

// Sets the global `name` to `value` as an assignment would. Fails where the
// engine could not.
Expected<void, std::u16string> CALC_SetParameter(JsEvaluator::JsEval& eval,
                                                 const std::u16string& name, double value);

// The same, then gives the job with its parameters read anew.
Expected<ViewJob, std::u16string> CALC_FrameJob(JsEvaluator::JsEval& eval, const ViewJob& base,
                                                const std::u16string& name, double value);

// Evaluates the view's points not yet in `points` row by row, from the first
// one not computed, a few rows at a time so that the team's helpers share
// them. Returns once every point is in, or soon after `yield` is set, with
// the points computed until then kept. `points` has the job's size and holds
// a prefix of its points in that order.
void CALC_EvaluateView(ViewTeam& team, ViewPoints& points, const std::atomic<bool>& yield);
