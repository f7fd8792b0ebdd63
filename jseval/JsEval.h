#pragma once

#include "text_encoding.h"

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

// A script with holes. Each run fills every hole with a number, which the
// run's full text writes there as a text of its own; the runs give exactly
// what those full texts give.
struct ScriptTemplate {
    // The texts around the holes: one more than there are holes.
    std::vector<std::u16string> pieces;
};

// A hole's number at one run, and the text that writes it into the full
// text: a numeric literal that reads back as the number, or another text,
// such as a name, where none can write it. The text is read once, when the
// fill is made: make the fills of recurring positions once. A fill refers to
// its text, which must outlive it.
class HoleFill {
public:
    HoleFill(double number, std::u16string_view written);

    double value;
    std::u16string_view text;
    // Whether a bound number can stand for the text: a numeric literal no
    // shorter than the names that stand for holes.
    bool Bindable() const { return bindable_; }

private:
    bool bindable_;
};

// A global's value that another evaluator can hold as it is: undefined,
// null, a boolean, a number or a string.
using CarriedValue = std::variant<std::monostate, std::nullptr_t, bool, double, std::u16string>;

// A global of one evaluator as another is to hold it; no value where there
// is no such global.
struct CarriedGlobal {
    std::u16string name;
    std::optional<CarriedValue> value;
    bool operator==(const CarriedGlobal&) const = default;
};

// What one run of a program gave.
struct RunOutcome {
    bool failed = false;
    RunValue value;         // when it did not fail
    std::u16string failure; // the failure's description when it did
};

// The forms a program can take, fastest first.
enum class ProgramForm {
    // Many runs in one call into the engine, in the global scope, each run's
    // value handed over in place.
    Rows,
    // One call per run in the global scope itself, each run's declarations
    // in a block of that run.
    Shared,
    // Compiled once, each run with an environment object of its own.
    Prepared,
    // Each run's full text evaluated.
    FullScript,
};

class Program;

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
    // The names the script reads without declaring them where it reads them,
    // leaving out those that a new global holds as its standard built-ins,
    // each once, in the order the text first reads them: the globals that
    // earlier work may have given it. A name only assigned with `=` is not
    // read. None for a script that does not parse. Runs nothing.
    std::vector<std::u16string> FreeNames(const std::u16string& script);
    // The number that the global `name` holds as a value of its own, if it
    // holds one. Runs nothing.
    std::optional<double> GlobalNumber(const std::u16string& name);
    // Whether the global object has `name` as a property of its own, of any
    // value: what reading the bare name would not fail for. Runs nothing.
    bool HasGlobal(const std::u16string& name);

    // The names that evaluations have put on the global object so far, by
    // assigning undeclared names or properties of globalThis: its own
    // enumerable properties, which the built-ins are not. Runs nothing.
    std::vector<std::u16string> AssignedGlobals();

    // The fastest program that gives for every run what the template's full
    // text of that run gives: results, side effects, failure texts (lines and
    // columns included). The engine reads the text once and chooses the form
    // itself. Never throws for the text's own faults: a template that does
    // not compile gives runs that fail as its full texts do.
    std::unique_ptr<Program> Prepare(const ScriptTemplate& script);
    // A testing hook for comparisons and benchmarks: the programs prepared
    // from now on take no form faster than `form`.
    void SetFastestFormForTesting(ProgramForm form);

    void SetLimits(const Limits& limits);

    // Gives this evaluator's global object the globals that another's
    // Program::StandAlone carried. False where the engine could not.
    [[nodiscard]] bool SetGlobals(const std::vector<CarriedGlobal>& globals);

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

// A template prepared for many runs. It may outlive the evaluator that made
// it, and runs under that evaluator's limits and stop requests.
class Program {
public:
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The form its runs take where every hole's text is a numeric literal
    // long enough to stand for a bound name; the other runs evaluate their
    // full texts.
    ProgramForm Form() const;
    // The template's functions that the rows form makes once for all its
    // runs, where no run can tell them from functions made for it alone;
    // every other function is made at each run.
    std::vector<std::u16string> FunctionsMadeOnce() const;
    // One run with `fills`, one for each hole in order. Throws JsError, or
    // std::invalid_argument for another number of fills.
    RunValue Run(std::span<const HoleFill> fills);
    // A run for each group of as many fills as there are holes, in order,
    // each an evaluation of its own under the limits, handing each run's
    // outcome to `each` as the run ends. Many runs may share one call into
    // the engine: `each` is then called from within it and must not use the
    // evaluator. A failing run ends the runs where `stopAtFailure`, and the
    // next run goes on otherwise. A stop (EvaluationStopped), and whatever
    // `each` throws, end the runs and are thrown once the runs before are
    // handed over.
    void RunEach(std::span<const HoleFill> fills, bool stopAtFailure,
                 const std::function<void(const RunOutcome&)>& each);

    // Where no run can see what another did, nor leave anything behind for
    // later ones: the globals that runs read, as they now are. Another
    // evaluator given them (JsEval::SetGlobals) and a program of the same
    // template then gives for each run what this one would. Nothing where
    // that is not proven: a run may write or call more than its own, read a
    // global that cannot be carried (an object, a function), or reach a
    // built-in that scripts have changed. Runs nothing; ask again before
    // each group of runs, since scripts between them may change the globals.
    std::optional<std::vector<CarriedGlobal>> StandAlone();

private:
    friend class JsEval;
    struct Impl;
    explicit Program(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace JsEvaluator
