#pragma once

#include "JsEval.h"
#include "point_outcome.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The positions of one axis of a sweep or a view as the points' preludes
// write them: each position's text, and the number that text reads back as.
struct PreludeAxis {
    std::vector<double> values;
    std::vector<std::u16string> texts;
};

// An axis of these positions written with ten decimals, or where `shortest`,
// each as the shortest text that reads back as itself.
PreludeAxis CALC_PreludeAxis(std::span<const double> positions, bool shortest = false);

// How results become values. A sweep's are rounded in its integer formats,
// and a number that is not finite is not a number; a view's are the numbers
// the expression gave, ±Infinity among them (NaN is still not a number).
enum class ValueRule { Sweep, View };

// What the points evaluate: library, expression, the format (whose integer
// formats round a sweep's values), folding and the rule of their values.
struct PointSource {
    std::u16string library;
    std::u16string expression;
    int formatIndex = 0;
    bool folding = false;
    ValueRule rule = ValueRule::Sweep;
};

// What a failing point does to the others: a sweep stops there, a view
// carries on.
enum class FailurePolicy { StopAtFirst, CarryOn };

// Called before each point with the number of points started so far in one
// Evaluate; where one call into the engine evaluates many points, from within
// that call. It runs on the evaluating thread, so it must be cheap, touch
// nothing another thread reads without synchronisation (an atomic count) and
// not use the evaluator.
using PointProgress = std::function<void(int started)>;

// Takes each point's outcome as the point ends; where one call into the
// engine evaluates many points, from within that call, so that it must not
// use the evaluator.
using OutcomeSink = std::function<void(PointOutcome&& outcome)>;

// Evaluates the points of a sweep or a view, each as its full script would:
// library, ";", the prelude "var x=<x>; var y=<y>;" with the axes' texts,
// expression. The engine prepares that template once, in its fastest form
// that reads the same. Everything runs on the calling thread.
class PointEvaluator {
public:
    PointEvaluator(JsEvaluator::JsEval& eval, PointSource source, PreludeAxis xs, PreludeAxis ys);
    ~PointEvaluator();
    PointEvaluator(const PointEvaluator&) = delete;
    PointEvaluator& operator=(const PointEvaluator&) = delete;

    // Hands each point's outcome to `take` in order. With StopAtFirst a
    // failing point is the last one evaluated. Once `yield` is set, the
    // points not yet started are left out, and so is one that a stop refused
    // before it ran anything; a point stopped mid-way has failed with the
    // stop's description and is never run again. Throws std::out_of_range,
    // before evaluating anything, for a point off the axes.
    void Evaluate(std::span<const ViewPoint> points, FailurePolicy policy,
                  const std::atomic<bool>& yield, const OutcomeSink& take,
                  const PointProgress& progress = {});
    // The same, appending the outcomes.
    void Evaluate(std::span<const ViewPoint> points, FailurePolicy policy,
                  const std::atomic<bool>& yield, std::vector<PointOutcome>& outcomes);

    // The engine's proof that each point stands alone, with the globals that
    // points read (JsEvaluator::Program::StandAlone).
    std::optional<std::vector<JsEvaluator::CarriedGlobal>> StandAlone() {
        return program_->StandAlone();
    }

private:
    PointOutcome Outcome(ViewPoint point, const JsEvaluator::RunValue& result) const;
    bool SameLengths(ViewPoint a, ViewPoint b) const;
    // Evaluates one batch; gives whether the next may start.
    bool EvaluateBatch(std::span<const ViewPoint> points, FailurePolicy policy,
                       const std::atomic<bool>& yield, const OutcomeSink& take,
                       const PointProgress& progress, int& started);

    PointSource source_;
    bool rounds_; // a sweep's integer format
    PreludeAxis xs_;
    PreludeAxis ys_;
    // The holes' fills of every position, made once.
    std::vector<JsEvaluator::HoleFill> xFills_;
    std::vector<JsEvaluator::HoleFill> yFills_;
    std::unique_ptr<JsEvaluator::Program> program_;
    std::vector<JsEvaluator::HoleFill> fills_; // kept from batch to batch
};
