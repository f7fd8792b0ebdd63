#pragma once

#include "expected.h"

#include <string>

namespace JsEvaluator {
class JsError;
class JsEval;
} // namespace JsEvaluator

// A failure's description as shown, or "Error" when the engine gave none.
std::u16string CALC_FailureDescription(const std::u16string& description);
// The description of a failed evaluation as shown. The window shows it on a
// line of its own below the input, the command line on standard error.
std::u16string CALC_ReportFailure(const JsEvaluator::JsError& error);
// The description of a failure that carries none of its own.
std::u16string CALC_ReportUndescribedFailure();

// The new input text, or the failure's description.
using SimpleOutcome = Expected<std::u16string, std::u16string>;

// One Simple Mode evaluation: the formatted result, the result text itself
// when it is not a number, or the failure's description.
SimpleOutcome CALC_Simple(JsEvaluator::JsEval& eval, const std::u16string& library,
                          const std::u16string& expression, int formatIndex);
