#pragma once

#include "JsEval.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

// A sweep's script compiled once. x and y are bound at each point under
// names as long as the numbers they stand for, so every run reads exactly as
// that point's full script: the same results, side effects and failure texts,
// down to each line and column.
//
// With RunScope::Global wanted, the points share the global scope where
// nothing can tell that from a fresh environment per point: library and
// expression use no `this` outside functions, eval, arguments, with or
// new.target, and the engine finds a block form for their declarations.
class PreparedSweep {
public:
    // Nothing where the compiled form could read differently from the full
    // scripts, or does not compile.
    static std::unique_ptr<PreparedSweep> Make(JsEvaluator::JsEval& eval,
                                               const std::u16string& library,
                                               const std::u16string& expression,
                                               JsEvaluator::RunScope wanted);
    ~PreparedSweep();

    // The shortest text of a number that a bound name can stand for.
    static constexpr std::size_t SHORTEST_TEXT = 12;
    // How many points a sweep or a view gives RunEach at once: enough to
    // save the cost of a call, few enough to keep the progress moving.
    static constexpr std::size_t POINTS_PER_CALL = 256;

    JsEvaluator::RunScope Scope() const { return scope_; }

    // x and y are the doubles that the prelude's text denotes. Throws
    // JsEvaluator::JsError with the full script's failure text.
    std::u16string Run(double x, double y);
    // The same where the prelude writes x and y as texts of the given
    // lengths, each at least SHORTEST_TEXT.
    std::u16string Run(double x, std::size_t xLength, double y, std::size_t yLength);
    // As Run, a number given as it is rather than as its text.
    JsEvaluator::RunValue RunToValue(double x, double y);
    // RunToValue at each point of `xy`, x and y in turn, where the prelude
    // writes every x and every y as a text of the lengths given, handing each
    // value to `each` in order. Many points share one call into the engine
    // where the script allows (BoundScript::RunEach). Throws as Run at the
    // first failure, once the values before it are handed over.
    void RunEach(std::span<const double> xy, std::size_t xLength, std::size_t yLength,
                 const std::function<void(const JsEvaluator::RunValue&)>& each);
    // Whether RunEach makes many runs in one call.
    bool RunsInRows();

    // The length of the prelude's text of a finite position.
    static std::size_t PreludeLength(double position);

private:
    using Lengths = std::pair<std::size_t, std::size_t>;

    PreparedSweep(JsEvaluator::JsEval& eval, const std::u16string& library,
                  const std::u16string& expression, std::u16string nameX, std::u16string nameY);
    JsEvaluator::BoundScript& Script(Lengths lengths);
    // The script of the point's lengths; throws as Run for a position no
    // prelude can write.
    JsEvaluator::BoundScript& ScriptFor(double x, std::size_t xLength, double y,
                                        std::size_t yLength);

    JsEvaluator::JsEval& eval_;
    const std::u16string library_;
    const std::u16string expression_;
    const std::u16string nameX_;
    const std::u16string nameY_;
    JsEvaluator::RunScope scope_ = JsEvaluator::RunScope::Fresh;
    std::map<Lengths, std::unique_ptr<JsEvaluator::BoundScript>> scripts_;
};
