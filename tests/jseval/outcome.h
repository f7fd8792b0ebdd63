#pragma once

#include "JsEval.h"

#include <array>
#include <ostream>
#include <string>

// What one evaluation gave: its text, or the description of its failure.
struct Outcome {
    bool failed = false;
    std::u16string text;

    bool operator==(const Outcome&) const = default;
};

template <typename Evaluate> Outcome OutcomeOf(Evaluate evaluate) {
    try {
        return {false, evaluate()};
    } catch (const JsEvaluator::JsError& error) {
        return {true, error.Description()};
    }
}

// The text of a run's value: a number as String() writes it, by an evaluator
// of its own that no library can change.
inline std::u16string RunValueText(const JsEvaluator::RunValue& value) {
    if (!value.isNumber)
        return value.text;
    static JsEvaluator::JsEval eval;
    static const auto numberText = eval.Compile(u"String(n)", {u"n"});
    return numberText->Run(std::array{value.number});
}

inline Outcome Result(std::u16string text) {
    return {false, std::move(text)};
}
inline Outcome Failure(std::u16string text) {
    return {true, std::move(text)};
}

// JsError writes UTF-8 for any text, unpaired surrogates included.
inline std::string Utf8(const std::u16string& text) {
    return JsEvaluator::JsError(text).what();
}

inline std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << (outcome.failed ? "failure: " : "result: ") << Utf8(outcome.text);
}
