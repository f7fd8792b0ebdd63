/*
 * Forwards each run to the sandbox that the implementation holds, handing it the script to run
 * along with the caller's values.
 */
#include "JsEval.h"

#include "JsEvalImpl.h"

namespace JsEvaluator {

BoundScript::BoundScript(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is a complete type, because the unique_ptr has to delete it.
BoundScript::~BoundScript() = default;

std::u16string BoundScript::Run(std::span<const double> values) {
    return impl_->sandbox->Run(*impl_->script, values);
}

RunValue BoundScript::RunToValue(std::span<const double> values) {
    return impl_->sandbox->RunToValue(*impl_->script, values);
}

void BoundScript::RunEach(std::span<const double> values,
                          const std::function<void(const RunValue&)>& each) {
    impl_->sandbox->RunEach(*impl_->script, values, each);
}

bool BoundScript::RunsInRows() const {
    return detail::Sandbox::HasRows(*impl_->script);
}

} // namespace JsEvaluator
