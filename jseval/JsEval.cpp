/*
 * Forwards the evaluator's calls to the sandbox that its Impl holds, with no checks or exception
 * handling in between, so results and errors reach the caller as the sandbox gives them.
 */
#include "JsEval.h"

#include "JsEvalImpl.h"

namespace JsEvaluator {

JsEval::JsEval() : impl_(std::make_unique<Impl>()) {}

// Defaulted here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
JsEval::~JsEval() = default;

std::u16string JsEval::Eval(const std::u16string& script) {
    return impl_->sandbox->Evaluate(script);
}

std::u16string JsEval::EvalAsWritten(const std::u16string& script) {
    return impl_->sandbox->EvaluateAsWritten(script);
}

std::optional<std::u16string> JsEval::CompileFailure(const std::u16string& script) {
    return impl_->sandbox->CompileFailure(script);
}

ScriptFacts JsEval::Inspect(const std::u16string& script) {
    return impl_->sandbox->Inspect(script);
}

std::vector<std::u16string> JsEval::FreeNames(const std::u16string& script) {
    return impl_->sandbox->FreeNames(script);
}

std::optional<double> JsEval::GlobalNumber(const std::u16string& name) {
    return impl_->sandbox->GlobalNumber(name);
}

bool JsEval::HasGlobal(const std::u16string& name) {
    return impl_->sandbox->HasGlobal(name);
}

std::vector<std::u16string> JsEval::AssignedGlobals() {
    return impl_->sandbox->AssignedGlobals();
}

void JsEval::SetLimits(const Limits& limits) {
    impl_->sandbox->SetLimits(limits);
}

bool JsEval::SetGlobals(const std::vector<CarriedGlobal>& globals) {
    return impl_->sandbox->SetGlobals(globals);
}

// May run on another thread during an evaluation and reads impl_ and its sandbox without a lock,
// so neither may be replaced while the evaluator lives.
void JsEval::RequestStop() {
    impl_->sandbox->RequestStop();
}

void JsEval::ClearStopRequest() {
    impl_->sandbox->ClearStopRequest();
}

} // namespace JsEvaluator
