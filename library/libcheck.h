#pragma once

#include "expected.h"

#include <QString>
#include <optional>

namespace JsEvaluator {
class JsEval;
} // namespace JsEvaluator

// Compiles the library followed by ";", as every evaluation begins, without
// running it, and fails with why it does not compile on its own. A failure reads as the evaluator
// describes it, on one line, with its place ("@line:column") counted in the library's own text as
// an editor counts it: from 1, in characters, a byte-order mark not counted, and a place past the
// library's end after its last character that is not white space.
Expected<void, QString> LIB_CheckLibrary(JsEvaluator::JsEval& eval, const QString& library);

// The history line for the library read at start-up: nothing when it compiles.
std::optional<QString> LIB_LoadedLibraryLine(const Expected<void, QString>& check);

// The history line for the library as an edit left it, only when the check's
// result differs from the one before: the new failure, or that it compiles.
std::optional<QString> LIB_EditedLibraryLine(const Expected<void, QString>& before,
                                             const Expected<void, QString>& now);
