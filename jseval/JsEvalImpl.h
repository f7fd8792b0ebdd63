#pragma once

#include "JsEval.h"
#include "Sandbox.h"

namespace JsEvaluator {

struct JsEval::Impl {
    // Shared with the scripts compiled by it.
    std::shared_ptr<detail::Sandbox> sandbox = std::make_shared<detail::Sandbox>();
};

struct BoundScript::Impl {
    std::shared_ptr<detail::Sandbox> sandbox;
    std::shared_ptr<const detail::CompiledScript> script;
};

} // namespace JsEvaluator
