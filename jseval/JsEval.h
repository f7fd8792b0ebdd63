#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace JsEvaluator {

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

// An evaluation stopped by its time or memory limit: running the same script
// again would only be stopped again.
class EvaluationStopped : public JsError {
public:
    using JsError::JsError;
};

// Bounds on one evaluation, enforced by a watchdog that interrupts the engine.
// The memory bound counts the growth of the process's resident memory since
// the evaluation began.
struct Limits {
    std::chrono::milliseconds time{10'000};
    std::size_t memoryBytes = std::size_t{2} << 30;
};

class PreparedSweep;

// A JavaScript evaluator with a global object of its own. It is used on the
// thread that made it; the evaluators of one thread share its engine context.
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

    // The description of the failure to compile script, as an evaluation would
    // report it, or nothing when it compiles. Runs nothing.
    std::optional<std::u16string> CompileFailure(const std::u16string& script);

    // Compiles `library;var x=<x>; var y=<y>;expression` once for a whole sweep.
    // Returns nullptr where the compiled form could read differently from the
    // full script of each point, or does not compile: the library must end in
    // ordinary code, and neither text may read source positions (stack,
    // lineNumber, columnNumber) or use a template literal.
    std::unique_ptr<PreparedSweep> Prepare(const std::u16string& library,
                                           const std::u16string& expression);

    void SetLimits(const Limits& limits);

private:
    friend class PreparedSweep;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class PreparedSweep {
public:
    ~PreparedSweep();
    PreparedSweep(const PreparedSweep&) = delete;
    PreparedSweep& operator=(const PreparedSweep&) = delete;

    // x and y are the doubles that the prelude's text denotes. Runs with fresh
    // declarations, under the evaluator's limits. Throws JsError with the
    // description the full script would give; the caller may evaluate the
    // full script again. It may outlive the evaluator that made it.
    std::u16string Run(double x, double y);

private:
    friend class JsEval;
    struct Impl;
    explicit PreparedSweep(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace JsEvaluator
