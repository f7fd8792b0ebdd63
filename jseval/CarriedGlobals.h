#pragma once

#include "JsEval.h"

#include <optional>
#include <string>
#include <vector>

struct JSContext;
class JSObject;

namespace JsEvaluator::detail {

class PristineBuiltins;

// The values of the global's `names` as another evaluator is to hold them,
// where every one can be carried and the built-ins that a run which stands
// alone may reach are intact; nothing otherwise. The built-ins' own names
// are left out: a new global holds them as they are. In the global's realm;
// runs no script.
std::optional<std::vector<CarriedGlobal>> CarryGlobals(JSContext* cx, JSObject* global,
                                                       const PristineBuiltins& builtins,
                                                       const std::vector<std::u16string>& names);

// The number that the global's own data property `name` holds, if any. In
// the global's realm; runs no script.
std::optional<double> GlobalNumberOf(JSContext* cx, JSObject* global, const std::u16string& name);

// Whether the global has `name` as a property of its own, of any kind. In
// the global's realm; runs no script.
bool HasOwnGlobal(JSContext* cx, JSObject* global, const std::u16string& name);

// Gives the global these values, as assignments would, and takes away the
// names that have none. In the global's realm. False where the engine fails.
bool SetCarriedGlobals(JSContext* cx, JSObject* global, const std::vector<CarriedGlobal>& globals);

} // namespace JsEvaluator::detail
