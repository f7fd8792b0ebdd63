#include "JsEval.h"

#include "JsEvalImpl.h"

namespace JsEvaluator {

struct BoundScript::Impl {
    std::shared_ptr<detail::Sandbox> sandbox;
    std::shared_ptr<const detail::CompiledScript> script;
};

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

BoundScript::BoundScript(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

BoundScript::~BoundScript() = default;

std::u16string BoundScript::Run(std::span<const double> values) {
    return impl_->sandbox->Run(*impl_->script, values);
}

struct BoundLoop::Impl {
    std::shared_ptr<detail::Sandbox> sandbox;
    std::shared_ptr<const detail::CompiledScript> script;
};

std::unique_ptr<BoundLoop> JsEval::CompileLoop(const std::u16string& script,
                                               const std::vector<std::u16string>& boundNames,
                                               const std::u16string& resultName) {
    auto compiled = impl_->sandbox->CompileLoop(script, boundNames, resultName);
    if (!compiled)
        return nullptr;
    auto impl =
        std::make_unique<BoundLoop::Impl>(BoundLoop::Impl{impl_->sandbox, std::move(compiled)});
    return std::unique_ptr<BoundLoop>(new BoundLoop(std::move(impl)));
}

BoundLoop::BoundLoop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

BoundLoop::~BoundLoop() = default;

void BoundLoop::Run(std::span<const double> values, std::vector<RunValue>& results) {
    impl_->sandbox->RunLoop(*impl_->script, values, results);
}

} // namespace JsEvaluator
