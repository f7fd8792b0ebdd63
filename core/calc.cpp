/*
 * Evaluates one expression with its library and turns the outcome into display text, with script
 * errors and standard exceptions returned as the failure side of the result instead of thrown.
 */
#include "calc.h"

#include "JsEval.h"
#include "formats.h"
#include "numtext.h"
#include "result_text.h"
#include "script.h"

using JsEvaluator::JsError;
using JsEvaluator::JsEval;

std::u16string CALC_FailureDescription(const std::u16string& description) {
    return description.empty() ? std::u16string(u"Error") : description;
}

std::u16string CALC_ReportFailure(const JsError& error) {
    return CALC_FailureDescription(error.Description());
}

std::u16string CALC_ReportUndescribedFailure() {
    return CALC_FailureDescription({});
}

SimpleOutcome CALC_Simple(JsEval& eval, const std::u16string& library,
                          const std::u16string& expression, int formatIndex) {
    try {
        const std::u16string result = eval.Eval(CALC_Script(library, expression));
        const ParsedResult parsed = CALC_ParseResult(result);
        // Text that does not parse as a number is returned as it stands, so formatIndex has no
        // effect on it.
        if (!parsed.isNumber)
            return result;
        return JsEvaluator::WidenAscii(CALC_FormatValue(parsed.value, formatIndex));
    } catch (const JsError& error) {
        return Unexpected(CALC_ReportFailure(error));
    } catch (const std::exception&) {
        // Other standard exceptions, such as std::bad_alloc, lose their what() text and read
        // "Error".
        return Unexpected(CALC_ReportUndescribedFailure());
    }
}
