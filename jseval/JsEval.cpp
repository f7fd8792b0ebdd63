#include "JsEval.h"

#include "JsEvalImpl.h"

namespace JsEvaluator {

JsEval::JsEval() : impl_(std::make_unique<Impl>()) {}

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

std::unique_ptr<BoundScript> JsEval::Compile(const std::u16string& script,
                                             const std::vector<std::u16string>& boundNames,
                                             RunScope scope) {
    auto compiled = impl_->sandbox->Compile(script, boundNames, scope);
    if (!compiled)
        return nullptr;
    auto impl =
        std::make_unique<BoundScript::Impl>(BoundScript::Impl{impl_->sandbox, std::move(compiled)});
    return std::unique_ptr<BoundScript>(new BoundScript(std::move(impl)));
}

std::vector<std::u16string> JsEval::AssignedGlobals() {
    return impl_->sandbox->AssignedGlobals();
}

void JsEval::SetLimits(const Limits& limits) {
    impl_->sandbox->SetLimits(limits);
}

void JsEval::RequestStop() {
    impl_->sandbox->RequestStop();
}

void JsEval::ClearStopRequest() {
    impl_->sandbox->ClearStopRequest();
}

} // namespace JsEvaluator
