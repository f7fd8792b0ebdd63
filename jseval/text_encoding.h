#pragma once

#include <string>
#include <string_view>

// The program's one pair of conversions between its UTF-16 texts and bytes.
namespace JsEvaluator {

// A text as UTF-8, where an unpaired surrogate, which scripts can make,
// becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// Text of ASCII characters only, such as the engine's and the C library's
// numbers, as UTF-16.
std::u16string WidenAscii(std::string_view text);

} // namespace JsEvaluator
