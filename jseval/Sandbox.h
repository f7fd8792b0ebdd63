#pragma once

#include "Inspector.h"
#include "JsEval.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class JSObject;

namespace JsEvaluator::detail {

class ContextHost;
class CompiledScript;
class PristineBuiltins;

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

// One global object of standard built-ins and the evaluations run in it.
// Every evaluation starts with fresh declarations: the script runs against a
// new environment object that takes its var, let, const, function and class
// declarations, while assignments to undeclared names land on the global.
// Where the text allows, it runs in the global scope itself with its
// declarations in a block of its own, which means the same and is faster.
class Sandbox {
public:
    // Throws std::runtime_error when the engine cannot start.
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    void SetLimits(const Limits& limits) { limits_ = limits; }

    // Safe from any thread while the sandbox lives.
    void RequestStop();
    void ClearStopRequest() { stopRequested_.store(false); }

    // The completion value of the script as text. Throws JsError.
    std::u16string Evaluate(const std::u16string& script);
    // As Evaluate, in an environment of its own whatever the text.
    std::u16string EvaluateAsWritten(const std::u16string& script);

    // Why the script does not compile, described as Evaluate would; nothing
    // when it compiles.
    std::optional<std::u16string> CompileFailure(const std::u16string& script);
    ScriptFacts Inspect(const std::u16string& script);
    // The whole reading of a text, whose holes stand in it as `bound`.
    Inspection Read(const std::u16string& script, const std::vector<std::u16string>& bound);
    std::vector<std::u16string> AssignedGlobals();
    // The names a text reads from the global where each run of it stands
    // alone (see Inspector::StandaloneReads).
    std::optional<std::vector<std::u16string>>
    StandaloneReads(const std::u16string& script, const std::vector<std::u16string>& bound);
    std::vector<std::u16string> FreeNames(const std::u16string& script);
    std::optional<double> GlobalNumber(const std::u16string& name);
    bool HasGlobal(const std::u16string& name);
    // The global's values of `names` to carry to another evaluator, where the
    // built-ins are intact and every value can be carried; nothing otherwise.
    std::optional<std::vector<CarriedGlobal>>
    CarryGlobals(const std::vector<std::u16string>& names);
    // Sets globals carried from another evaluator. False where the engine fails.
    bool SetGlobals(const std::vector<CarriedGlobal>& globals);
    // Compiles a script that reads `boundNames` as numbers given to each run,
    // or gives the one compiled last time for the same text, names and scope:
    // a compiled script keeps nothing from one run to the next but the
    // strings objects of tagged templates, so a text with a backtick is
    // compiled anew. Throws
    // JsError when the script does not compile; null where the scope is
    // Global and the script allows no global form. For Global, `form` is the
    // inspection's global form of the script, where the caller has it.
    std::shared_ptr<const CompiledScript> Compile(const std::u16string& script,
                                                  const std::vector<std::u16string>& boundNames,
                                                  RunScope scope, const GlobalForm* form = nullptr);
    // Runs a compiled script with its bound names standing for `values`, in
    // their order; as Evaluate otherwise.
    std::u16string Run(const CompiledScript& script, std::span<const double> values);
    // As Run, with a number given as it is.
    RunValue RunToValue(const CompiledScript& script, std::span<const double> values);
    // RunToValue once for each group of as many values as there are bound
    // names, handing over each value in order, in one call into the engine
    // for many runs where `inRows` and the script has a rows form, and
    // counting them in `handed`. Throws the first failure once the values
    // before it are handed over.
    void RunEach(const CompiledScript& script, std::span<const double> values, bool inRows,
                 const std::function<void(const RunOutcome&)>& each, std::size_t& handed);
    static bool HasRows(const CompiledScript& script);
    // Whether its rows form binds functions made once.
    static bool SharesFunctions(const CompiledScript& script);

private:
    struct Global;
    struct CompileRequest {
        std::u16string script;
        std::vector<std::u16string> boundNames;
        RunScope scope;
        bool operator==(const CompileRequest&) const = default;
    };
    enum class NumberResults { AsText, AsNumbers };

    std::shared_ptr<const CompiledScript> CompileAnew(const CompileRequest& request,
                                                      const GlobalForm* form);
    // Runs `execute` under the limits and gives its completion value. Throws
    // JsError for a failure.
    template <typename Execute> RunValue Evaluation(Execute execute, NumberResults numbers);
    RunValue Run(const CompiledScript& script, std::span<const double> values,
                 NumberResults numbers);
    // The array through which scripts compiled for the global scope get
    // their bound numbers; null, with an exception pending, if it cannot be made.
    JSObject* Channel();
    // One call of a rows form over the groups of `values`: the numbers its
    // passes give go to `each` as they come and are added to `handed`, also
    // when the call throws, and the value that is not a number, which ends
    // the call early, is given back. Throws as Run, and what `each` throws.
    std::optional<RunValue> RunRows(const CompiledScript& script, std::span<const double> values,
                                    const std::function<void(const RunOutcome&)>& each,
                                    std::size_t& handed);

    std::shared_ptr<ContextHost> host_;
    std::unique_ptr<Global> global_;
    std::unique_ptr<PristineBuiltins> builtins_;
    // The scripts compiled last, the latest first: sweeps of one text over
    // other ranges, and the pictures of a plot, compile the same scripts.
    std::list<std::pair<CompileRequest, std::shared_ptr<const CompiledScript>>> compiled_;
    Limits limits_;
    std::atomic<bool> stopRequested_{false};
};

} // namespace JsEvaluator::detail
