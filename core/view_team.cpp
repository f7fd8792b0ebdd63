#include "view_team.h"

#include "point_evaluator.h"

#include <algorithm>
#include <iterator>

using JsEvaluator::CarriedGlobal;
using JsEvaluator::JsEval;

namespace {

// Fewer points than this a batch keeps to one evaluator: sharing them out
// would cost more than it gains.
constexpr std::size_t FEWEST_SHARED = 64;

} // namespace

ViewTeam::ViewTeam(JsEval& eval, const ViewJob& job, HelperEvaluators* helpers)
    : job_(job), helpers_(helpers), own_(CALC_ViewEvaluator(eval, job)),
      helping_(static_cast<std::size_t>(helpers ? helpers->Count() : 0)), helped_(helping_.size()) {
}

ViewTeam::~ViewTeam() {
    if (std::none_of(helping_.begin(), helping_.end(), [](const auto& e) { return e != nullptr; }))
        return;
    try {
        helpers_->RunBeside([this](int k, JsEval&) { helping_[std::size_t(k)].reset(); }, [] {});
    } catch (...) {
        // Nothing runs in a release; what could not be released stays.
    }
}

std::span<const ViewPoint> ViewTeam::Share(std::span<const ViewPoint> points,
                                           std::size_t hand) const {
    const std::size_t hands = helping_.size() + 1;
    const std::size_t from = points.size() * hand / hands;
    return points.subspan(from, points.size() * (hand + 1) / hands - from);
}

void ViewTeam::Evaluate(std::span<const ViewPoint> points, const std::atomic<bool>& yield,
                        std::vector<PointOutcome>& outcomes) {
    std::optional<std::vector<CarriedGlobal>> carried;
    if (!helping_.empty() && points.size() >= FEWEST_SHARED)
        carried = own_->StandAlone();
    if (!carried) {
        evaluators_ = 1;
        own_->Evaluate(points, FailurePolicy::CarryOn, yield, outcomes);
        return;
    }
    evaluators_ = static_cast<int>(helping_.size()) + 1;
    const std::size_t first = outcomes.size();
    // A helper whose globals could not be set leaves its share undone, which
    // the calling thread's evaluator then takes on.
    helpers_->RunBeside(
        [&](int k, JsEval& eval) {
            const std::size_t helper = std::size_t(k);
            std::vector<PointOutcome>& helped = helped_[helper].outcomes;
            std::unique_ptr<PointEvaluator>& evaluator = helping_[helper];
            helped.clear();
            if (!evaluator)
                evaluator = CALC_ViewEvaluator(eval, job_);
            if (eval.SetGlobals(*carried))
                evaluator->Evaluate(Share(points, helper + 1), FailurePolicy::CarryOn, yield,
                                    helped);
        },
        [&] { own_->Evaluate(Share(points, 0), FailurePolicy::CarryOn, yield, outcomes); });
    // Whole shares in order, up to the first point left out, so that what
    // comes back is whole.
    for (std::size_t helper = 0; helper < helped_.size(); ++helper) {
        const std::span<const ViewPoint> share = Share(points, helper + 1);
        if (outcomes.size() - first != static_cast<std::size_t>(share.data() - points.data()))
            break;
        std::vector<PointOutcome>& more = helped_[helper].outcomes;
        std::move(more.begin(), more.end(), std::back_inserter(outcomes));
    }
    const std::size_t done = outcomes.size() - first;
    if (done < points.size() && !yield.load(std::memory_order_relaxed))
        own_->Evaluate(points.subspan(done), FailurePolicy::CarryOn, yield, outcomes);
}
