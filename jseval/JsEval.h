#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace JsEvaluator {

// A text as UTF-8, where an unpaired surrogate, which scripts can make,
// becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// A script that could not be parsed, threw, or was stopped. The description is
// the error's kind, ": ", its message and the call trace, one call per line.
// It is empty when the engine gave none (an uncatchable stop).
class JsError : public std::exception {
public:
    explicit JsError(std::u16string description);

    const std::u16string& Description() const noexcept { return description_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::u16string description_;
    std::string utf8_;
};

// An evaluation stopped by its time or memory limit, where running the same
// script again would only be stopped again, or by a request to stop.
class EvaluationStopped : public JsError {
public:
    using JsError::JsError;
};

// An evaluation that a request to stop refused before it ran anything:
// asking for it again later is as if it had never been asked for.
class EvaluationRefused : public EvaluationStopped {
public:
    using EvaluationStopped::EvaluationStopped;
};

// Bounds on one evaluation, enforced by a watchdog that interrupts the engine.
// The memory bound counts the growth of the process's resident memory since
// the evaluation began.
struct Limits {
    std::chrono::milliseconds time{10'000};
    std::size_t memoryBytes = std::size_t{2} << 30;
};

class BoundScript;

// What a run gave: a number as it is, anything else as the text Eval gives
// for it.
struct RunValue {
    bool isNumber = false;
    double number = 0;
    std::u16string text;
};

// What the engine's parser finds in a script's text.
struct ScriptFacts {
    // Nothing below is known of a text that does not parse as a script.
    bool parses = false;
    // One entry per name declared for the whole script: var, let, const,
    // function and class at the top level, and var and function declarations
    // in blocks outside functions. A name bound by a destructuring pattern
    // gives an empty entry.
    std::vector<std::u16string> declarations;
    bool topLevelThis = false; // outside functions, or in arrow functions there
    bool eval = false;         // the name eval, anywhere
    bool arguments = false;    // the name arguments, anywhere
    bool with = false;
    bool newTarget = false;
    // Syntax the inspection does not know, which may hide any of the above.
    bool unclassified = false;
    // An array or object literal outside functions and loops that a failure
    // text may write out: a script run once builds it as a constant and
    // writes it from the source (`[1, 2].e`), a compiled script does not
    // (`[...].e`). Only the full script gives its texts.
    bool constantLiterals = false;
};

// Where the runs of a compiled script keep their declarations.
enum class RunScope {
    // Each run gets an environment object of its own, as in Eval.
    Fresh,
    // Each run executes in the global scope itself, its declarations held in
    // a block of that run, with the same results as Fresh. Names the script
    // does not declare are then found without a detour, and the script can
    // be compiled to machine code. Only for scripts that use no `this`
    // outside functions, eval, arguments, with or new.target, declare
    // functions only at the top level or inside functions, declare each var
    // once at the top level and never read it before its declaration has run
    // (also through a function that may run earlier), call a top-level var or
    // function by its name alone only where each value it may hold is a
    // function of the text that reads no `this` of its own, and hold no
    // literal that a failure text may write out. The bound names are
    // constants there, and a function kept from one run keeps that run's
    // numbers.
    Global,
};

// A JavaScript evaluator with a global object of its own. It is used on the
// thread that made it, but for the stop requests; the evaluators of one
// thread share its engine context.
class JsEval {
public:
    // Throws std::runtime_error when the engine cannot start.
    JsEval();
    ~JsEval();
    JsEval(const JsEval&) = delete;
    JsEval& operator=(const JsEval&) = delete;

    // Runs the whole script with fresh declarations and returns String() of
    // its completion value. Throws JsError.
    std::u16string Eval(const std::u16string& script);
    // As Eval, always running the script as written in an environment of its
    // own and never in a form of the engine's choosing: the reference that
    // every other form is held against.
    std::u16string EvalAsWritten(const std::u16string& script);

    // The description of the failure to compile script, as an evaluation would
    // report it, or nothing when it compiles. Runs nothing.
    std::optional<std::u16string> CompileFailure(const std::u16string& script);

    // What the script's text declares and uses. Runs nothing.
    ScriptFacts Inspect(const std::u16string& script);

    // The names that evaluations have put on the global object so far, by
    // assigning undeclared names or properties of globalThis: its own
    // enumerable properties, which the built-ins are not. Runs nothing.
    std::vector<std::u16string> AssignedGlobals();

    // Compiles the script once for many runs, in each of which every bound
    // name stands for a number given to that run. The names are found behind
    // the run's own declarations, on an object that no script can reach or
    // list. Throws JsError when the script does not compile. Gives nothing
    // for RunScope::Global where the text allows no such form.
    std::unique_ptr<BoundScript> Compile(const std::u16string& script,
                                         const std::vector<std::u16string>& boundNames,
                                         RunScope scope = RunScope::Fresh);

    void SetLimits(const Limits& limits);

    // Stops the evaluation in progress as its limits would, with the
    // description "Error: stopped", and refuses every later one alike until
    // ClearStopRequest. Both are safe from any thread while the evaluator
    // lives.
    void RequestStop();
    void ClearStopRequest();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class BoundScript {
public:
    ~BoundScript();
    BoundScript(const BoundScript&) = delete;
    BoundScript& operator=(const BoundScript&) = delete;

    // Runs with fresh declarations, the bound names standing for `values` in
    // their order, under the evaluator's limits; as Eval otherwise. It may
    // outlive the evaluator that made it.
    std::u16string Run(std::span<const double> values);
    // As Run, a number given as it is rather than as its text.
    RunValue RunToValue(std::span<const double> values);
    // RunToValue once for each group of as many values as there are bound
    // names, in order, handing each run's value to `each` as the run ends;
    // each run is an evaluation of its own under the limits. Where the
    // script's last statement is an expression statement that the engine's
    // parser proves can hand its value over in place, many runs share one
    // call into the engine, with the same results, side effects and failure
    // texts; `each` is then called from within that call and must not use
    // the evaluator. The first failure, or whatever `each` throws, ends the
    // runs and is thrown.
    void RunEach(std::span<const double> values, const std::function<void(const RunValue&)>& each);
    // Whether RunEach makes many runs in one call.
    bool RunsInRows() const;

private:
    friend class JsEval;
    struct Impl;
    explicit BoundScript(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace JsEvaluator
