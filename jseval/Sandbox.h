#pragma once

#include "JsEval.h"

#include <memory>
#include <string>
#include <vector>

namespace JsEvaluator::detail {

class ContextHost;
class CompiledScript;

// A name bound to a number outside the declarations of one run.
struct Binding {
    std::u16string name;
    double value;
};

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

    // The completion value of the script as text. Throws JsError.
    std::u16string Evaluate(const std::u16string& script);

    bool Compiles(const std::u16string& script);
    // Throws JsError when the script does not compile.
    std::shared_ptr<const CompiledScript> Compile(const std::u16string& script);
    // Runs a compiled script with the names bound; as Evaluate otherwise.
    std::u16string Run(const CompiledScript& script, const std::vector<Binding>& bindings);

private:
    struct Global;
    template <typename Execute> std::u16string Evaluation(Execute execute);

    std::shared_ptr<ContextHost> host_;
    std::unique_ptr<Global> global_;
    Limits limits_;
};

} // namespace JsEvaluator::detail
