#pragma once

#include "point_outcome.h"
#include "view.h"

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace JsEvaluator {
class JsEval;
} // namespace JsEvaluator
class PointEvaluator;

// Evaluators beside the calling thread's own, each with a thread and an
// engine context of its own.
class HelperEvaluators {
public:
    virtual ~HelperEvaluators() = default;
    virtual int Count() const = 0;
    // Runs `work` with each helper's evaluator on its thread, and `own` on the
    // calling thread meanwhile, and returns once all have ended. What either
    // throws is thrown here then.
    virtual void RunBeside(const std::function<void(int helper, JsEvaluator::JsEval& eval)>& work,
                           const std::function<void()>& own) = 0;
};

// Evaluates a view's points with the outcomes one evaluator gives them: on
// the calling thread's evaluator alone, or, where the engine proves that no
// point can tell which evaluator runs it (Program::StandAlone), shared out
// in consecutive parts to that evaluator and its helpers, which then run at
// the same time.
class ViewTeam {
public:
    // `helpers` may be null. They must outlive the team.
    ViewTeam(JsEvaluator::JsEval& eval, const ViewJob& job, HelperEvaluators* helpers);
    // Releases the helpers' programs on their threads.
    ~ViewTeam();
    ViewTeam(const ViewTeam&) = delete;
    ViewTeam& operator=(const ViewTeam&) = delete;

    // Appends the outcomes of `points` in their order, every point's failure
    // carried on from. Once `yield` is set the rest are left out: then the
    // outcomes are those of the points up to the first left out.
    void Evaluate(std::span<const ViewPoint> points, const std::atomic<bool>& yield,
                  std::vector<PointOutcome>& outcomes);
    // How many evaluators the last Evaluate shared its points among.
    int Evaluators() const { return evaluators_; }

private:
    // Each helper's outcomes, kept from call to call on cache lines of their
    // own: were two evaluators' vectors to share one, every outcome added
    // would take it from the other.
    struct alignas(64) Helped {
        std::vector<PointOutcome> outcomes;
    };

    // The part of the points for the evaluator `hand`: the calling thread's
    // first, then each helper's in order.
    std::span<const ViewPoint> Share(std::span<const ViewPoint> points, std::size_t hand) const;

    ViewJob job_;
    HelperEvaluators* helpers_;
    std::unique_ptr<PointEvaluator> own_;
    // Made, used and released on each helper's thread only.
    std::vector<std::unique_ptr<PointEvaluator>> helping_;
    std::vector<Helped> helped_;
    int evaluators_ = 1;
};
