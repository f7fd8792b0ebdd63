#pragma once

#include "JsEval.h"

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace JsEvaluator::detail {

class ContextHost;
class CompiledScript;

// One global object of standard built-ins and the evaluations run in it.
// Every evaluation starts with fresh declarations: the script runs against a
// new environment object that takes its var, let, const, function and class
// declarations, while assignments to undeclared names land on the global.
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

    bool Compiles(const std::u16string& script);
    // Compiles a script that reads `boundNames` as numbers given to each run.
    // Throws JsError when the script does not compile.
    std::shared_ptr<const CompiledScript> Compile(const std::u16string& script,
                                                  const std::vector<std::u16string>& boundNames);
    // Runs a compiled script with its bound names standing for `values`, in
    // their order; as Evaluate otherwise.
    std::u16string Run(const CompiledScript& script, std::span<const double> values);

private:
    struct Global;
    template <typename Execute> std::u16string Evaluation(Execute execute);

    std::shared_ptr<ContextHost> host_;
    std::unique_ptr<Global> global_;
    Limits limits_;
    std::atomic<bool> stopRequested_{false};
};

} // namespace JsEvaluator::detail
