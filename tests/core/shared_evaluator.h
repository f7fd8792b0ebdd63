#pragma once

#include "JsEval.h"

// One evaluator for the whole test program, as the window has one.
inline JsEvaluator::JsEval& SharedEvaluator() {
    static JsEvaluator::JsEval eval;
    return eval;
}
