#pragma once

#include "JsEval.h"

#include <array>
#include <string>

// One evaluator for the whole test program, as the window has one.
inline JsEvaluator::JsEval& SharedEvaluator() {
    static JsEvaluator::JsEval eval;
    return eval;
}

// The forms the engine may give a program, fastest first.
inline constexpr std::array<JsEvaluator::ProgramForm, 4> EVERY_FORM{
    JsEvaluator::ProgramForm::Rows, JsEvaluator::ProgramForm::Shared,
    JsEvaluator::ProgramForm::Prepared, JsEvaluator::ProgramForm::FullScript};

// One evaluator for each fastest form its programs may take, for the whole
// test program.
inline JsEvaluator::JsEval& FormEvaluator(JsEvaluator::ProgramForm form) {
    static std::array<JsEvaluator::JsEval, EVERY_FORM.size()> evals;
    JsEvaluator::JsEval& eval = evals[static_cast<std::size_t>(form)];
    eval.SetFastestFormForTesting(form);
    return eval;
}

inline std::string FormName(JsEvaluator::ProgramForm form) {
    static const char* const names[] = {"Rows", "Shared", "Prepared", "FullScript"};
    return names[static_cast<int>(form)];
}
