#pragma once

#include "EvaluationThread.h"
#include "view_team.h"

#include <memory>
#include <vector>

namespace MIRTAL {

// Helper evaluators, each on an evaluation thread of its own, made alike by
// one factory so that they share the limits of the evaluator they help.
class EvaluatorCrew : public HelperEvaluators {
public:
    // Makes up to `helpers` evaluators; one that cannot be made ends the
    // making, and views then share their points among those made.
    EvaluatorCrew(const EvaluatorFactory& makeEvaluator, int helpers);

    // The evaluators that views are to run on: QUORV_THREADS where it is set
    // to a whole number from 1, else one for each core.
    static int EvaluatorsWanted();

    int Count() const override { return static_cast<int>(threads_.size()); }
    void RunBeside(const std::function<void(int helper, JsEvaluator::JsEval& eval)>& work,
                   const std::function<void()>& own) override;
    // Stops every helper's evaluation in progress; safe from any thread.
    void Stop();

private:
    std::vector<std::unique_ptr<EvaluationThread>> threads_;
};

} // namespace MIRTAL
