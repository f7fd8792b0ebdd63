#pragma once

#include "JsEval.h"
#include "Sandbox.h"

namespace JsEvaluator {

struct JsEval::Impl {
    // Shared with the programs prepared by it.
    std::shared_ptr<detail::Sandbox> sandbox = std::make_shared<detail::Sandbox>();
    ProgramForm fastest = ProgramForm::Rows;
};

} // namespace JsEvaluator
