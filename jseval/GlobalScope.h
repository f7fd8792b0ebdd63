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

// The rows form of a script, and where it has functions made once, the
// script that makes them.
struct RowsScripts {
    JSScript* rows = nullptr;
    // Its value is an array of the functions, which a call of the rows form
    // reads from element 3 of the channel before its first pass.
    JSScript* maker = nullptr;
};

// Compiles the rows form of a script whose last statement is an expression
// statement: the global form's block as the body of a loop, one pass per
// run. The loop reads the bound numbers of all its runs, in order, from the
// Float64Array in element 0 of `channel`, and how many there are from
// element 2, never from anything a script can redefine; each pass hands its value to
// the object in element 1 as the left side of `instanceof`, with the
// expression kept at its own line and column. The form's functions made once
// are declared by the maker alone, each at its own line and column, and
// their declarations in the loop are blanked out. No rows form, with nothing
// pending, where the parser does not prove it the same as the global form.
RowsScripts CompileRowsInGlobalScope(JSContext* cx, Inspector& inspector,
                                     const std::u16string& script, const GlobalForm& form,
                                     const std::vector<std::u16string>& boundNames,
                                     const std::u16string& channel);

} // namespace JsEvaluator::detail
