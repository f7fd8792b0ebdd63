#pragma once

#include <functional>
#include <optional>
#include <string>

namespace JsEvaluator {
class JsError;
class JsEval;
} // namespace JsEvaluator

// The text appended to the input box after a failed evaluation: a line break
// and the description, or a line break and "Error" when there is none.
std::u16string CALC_ReportFailure(const JsEvaluator::JsError& error);

struct SimpleOutcome {
    bool failed;
    std::u16string text; // the new input text, or the failure text to append
};

// One Simple Mode evaluation: the formatted result, the result text itself
// when it is not a number, or the failure text.
SimpleOutcome CALC_Simple(JsEvaluator::JsEval& eval, const std::u16string& library,
                          const std::u16string& expression, int formatIndex);

// How a sweep evaluates its points. Prepared compiles the script once when
// the evaluator can do so with results identical to the full script, and
// otherwise evaluates each point's full script; FullScript always does the
// latter (for comparison and benchmarks).
enum class SweepPath { Prepared, FullScript };

// The evaluation loop of a sweep over pos_xy into ret_2d, x index outer, y
// index inner. step() runs before each point. The first failure ends the loop
// and its failure text is returned. Does not reset or fold.
std::optional<std::u16string> CALC_Sweep(JsEvaluator::JsEval& eval, const std::u16string& library,
                                         const std::u16string& expression, int formatIndex,
                                         const std::function<void()>& step,
                                         SweepPath path = SweepPath::Prepared);
