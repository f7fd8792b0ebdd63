/*
 * Keeps an error's text as UTF-16 and as UTF-8.
 */
#include "JsEval.h"

namespace JsEvaluator {

// description_ is declared first, so it is already filled when utf8_ is converted from it; the
// moved-from parameter is not read.
JsError::JsError(std::u16string description)
    : description_(std::move(description)), utf8_(ToUtf8(description_)) {}

} // namespace JsEvaluator
