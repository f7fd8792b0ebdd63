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

// Compiles the global form as the body of a loop, whose line 0 reads from
// the channel: [0] a Float64Array of the bound numbers of every pass, [1] a
// Float64Array for the values, [2] the number of passes and [3] a function
// called at the start of each pass. Each pass stores the number the script
// assigned to `resultName` into [1]; the loop ends early after a value that
// is not a number, which is then the completion value of the whole.
JSScript* CompileLoopInGlobalScope(JSContext* cx, const std::u16string& script,
                                   const GlobalForm& form,
                                   const std::vector<std::u16string>& boundNames,
                                   const std::u16string& resultName, const std::u16string& channel);

} // namespace JsEvaluator::detail
