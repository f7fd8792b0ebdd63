#pragma once

#include "JsEval.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <vector>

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

// A text for a hole that reads back as exactly `v`, long enough for the
// compiled forms to bind it.
inline std::u16string HoleText(double v) {
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%.17e", v);
    return std::u16string(text.data(), text.data() + std::strlen(text.data()));
}

// The holes of one or more runs, filled with numbers through texts that read
// back as those numbers.
class Fills {
public:
    explicit Fills(const std::vector<double>& values) {
        texts_.reserve(values.size());
        for (const double v : values) {
            texts_.push_back(HoleText(v));
            fills_.push_back({v, texts_.back()});
        }
    }
    Fills(const Fills&) = delete;
    Fills& operator=(const Fills&) = delete;

    std::span<const JsEvaluator::HoleFill> operator*() const { return fills_; }

private:
    std::vector<std::u16string> texts_; // the fills look into these
    std::vector<JsEvaluator::HoleFill> fills_;
};

// A template of `text` that declares each of `names` first as a var that
// holds a hole's number: "var a=<hole>;var b=<hole>;" then the text.
inline JsEvaluator::ScriptTemplate Bound(const std::vector<std::u16string>& names,
                                         const std::u16string& text) {
    JsEvaluator::ScriptTemplate bound{{u""}};
    for (const std::u16string& name : names) {
        bound.pieces.back() += u"var " + name + u"=";
        bound.pieces.push_back(u";");
    }
    bound.pieces.back() += text;
    return bound;
}

// The text of a run's value: a number as String() writes it, by an evaluator
// of its own that no library can change.
inline std::u16string RunValueText(const JsEvaluator::RunValue& value) {
    if (!value.isNumber)
        return value.text;
    static JsEvaluator::JsEval eval;
    const double v = value.number;
    if (std::isnan(v))
        return u"NaN";
    std::array<char, 40> literal{};
    std::snprintf(literal.data(), literal.size(), "%.17g", v);
    const std::u16string text(literal.data(), literal.data() + std::strlen(literal.data()));
    return eval.Eval(u"String(" + (std::isinf(v) ? (v > 0 ? u"1/0" : u"-1/0") : text) + u")");
}

// One run of a program, its value as text.
inline std::u16string RunText(JsEvaluator::Program& program, const std::vector<double>& values) {
    const Fills fills(values);
    return RunValueText(program.Run(*fills));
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
