#pragma once

#include <string>

// Simple Mode: library, ";", expression.
std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression);

// A grid point: library, ";", "var x=%.10f; var y=%.10f;", expression.
std::u16string CALC_Script(const std::u16string& library, const std::u16string& expression,
                           double x, double y);

// The double that the prelude's "%.10f" text of v denotes.
double CALC_PreludeValue(double v);
