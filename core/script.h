#pragma once

#include "JsEval.h"
#include "result_text.h"

#include <string>

// Simple Mode: library, ";", expression.
std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression);

// A grid point: library, ";", "var x=%.10f; var y=%.10f;", expression.
std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression,
                           double x, double y);

// A grid point's script with the prelude giving x and y the texts xText and
// yText, which stand where the numbers would.
std::u16string CALC_PointScript(const std::u16string& library, const std::u16string& expression,
                                const std::u16string& xText, const std::u16string& yText);

// A grid point's script with the prelude's numbers as the template's two
// holes, x then y.
JsEvaluator::ScriptTemplate CALC_PointTemplate(const std::u16string& library,
                                               const std::u16string& expression);

// The "%.10f" text of a grid position.
std::string CALC_PreludeNumber(double v);

// The double that the prelude's "%.10f" text of v denotes.
double CALC_PreludeValue(double v);
// The same, or where the prelude writes the shortest text of v, v itself,
// which that text reads back as.
double CALC_PreludeValue(double v, bool shortest);

// The prelude of the grid point (i, j) of the last sweep's positions.
std::u16string CALC_PointPrelude(int i, int j);

// A run's value as its text would read: JavaScript writes a number as the
// shortest text that reads back as the same double, and -0 as 0.
ParsedResult CALC_ParseResult(const JsEvaluator::RunValue& result);
