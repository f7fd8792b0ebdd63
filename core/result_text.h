#pragma once

#include <string_view>

namespace JsEvaluator {
struct RunValue;
} // namespace JsEvaluator

struct ParsedResult {
    bool isNumber;
    double value; // 0 when the text is not a number
};

// Reads the evaluator's result text with fixed rules: a point as decimal
// separator, ',' as group separator, Infinity, -Infinity and NaN.
ParsedResult CALC_ParseResult(std::u16string_view text);

// A run's value as its text would read: JavaScript writes a number as the
// shortest text that reads back as the same double, and -0 as 0.
ParsedResult CALC_ParseResult(const JsEvaluator::RunValue& result);
