#include "JsEval.h"

#include "JsEvalImpl.h"

namespace JsEvaluator {

BoundScript::BoundScript(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

BoundScript::~BoundScript() = default;

std::u16string BoundScript::Run(std::span<const double> values) {
    return impl_->sandbox->Run(*impl_->script, values);
}

RunValue BoundScript::RunToValue(std::span<const double> values) {
    return impl_->sandbox->RunToValue(*impl_->script, values);
}

} // namespace JsEvaluator
