#pragma once

#include <cstddef>
#include <string>

namespace JsEvaluator {

// A name no script can guess, `length` characters long: the letter `mark`,
// then random ASCII letters and digits from the system's source of randomness.
std::u16string UnguessableName(char16_t mark, std::size_t length);

} // namespace JsEvaluator
