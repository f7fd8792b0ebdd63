#pragma once

#include "Inspector.h"

#include <string>
#include <vector>

class JSScript;
struct JSContext;

namespace JsEvaluator::detail {

// Compiles a script in its global form: a block whose first line, counted
// as line 0, declares each bound name as a constant read from the array
// named `channel`, so that the script's own lines and columns keep their
// numbers. Null, with the engine's exception pending, when it does not compile.
JSScript* CompileInGlobalScope(JSContext* cx, const std::u16string& script, const GlobalForm& form,
                               const std::vector<std::u16string>& boundNames,
                               const std::u16string& channel);

} // namespace JsEvaluator::detail
