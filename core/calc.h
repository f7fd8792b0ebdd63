#pragma once

#include <string>

namespace JsEvaluator {
class JsError;
class JsEval;
} // namespace JsEvaluator

// A failure's description as shown, or "Error" when the engine gave none.
std::u16string CALC_FailureDescription(const std::u16string& description);
// The text appended to the input box after a failed evaluation: a line break
// and the failure's description as shown.
std::u16string CALC_ReportFailure(const JsEvaluator::JsError& error);
// The text appended after a failure that carries no description of its own.
std::u16string CALC_ReportUndescribedFailure();

struct SimpleOutcome {
    bool failed;
    std::u16string text; // the new input text, or the failure text to append
};

// One Simple Mode evaluation: the formatted result, the result text itself
// when it is not a number, or the failure text.
SimpleOutcome CALC_Simple(JsEvaluator::JsEval& eval, const std::u16string& library,
                          const std::u16string& expression, int formatIndex);
