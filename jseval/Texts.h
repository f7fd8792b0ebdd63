#pragma once

#include <string>
#include <string_view>

struct JSContext;
class JSString;
namespace JS {
class Value;
template <typename T> class Handle;
} // namespace JS

namespace JsEvaluator::detail {

std::u16string DecimalText(unsigned long long n);

// The characters of a string. False, with the engine's exception pending,
// when they cannot be copied.
bool StringText(JSContext* cx, JS::Handle<JSString*> string, std::u16string& text);

// String(value) as JavaScript writes it. False, with the engine's exception
// pending, when the conversion fails.
bool ValueText(JSContext* cx, JS::Handle<JS::Value> value, std::u16string& text);

// The description of the pending exception, which is cleared: an error's kind,
// ": ", its message and its trace, one call per line; String(value) of any
// other thrown value; empty when nothing is pending or it has no text.
std::u16string TakePendingErrorText(JSContext* cx);

} // namespace JsEvaluator::detail
