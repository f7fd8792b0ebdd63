#pragma once

#include "JsEval.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct JSContext;

namespace JsEvaluator::detail {

// How a script can run in the global scope itself with the meaning it has
// in an environment of its own: the text is put in a block, and each
// top-level `var` becomes a `let` there (both take three characters).
struct GlobalForm {
    std::vector<std::size_t> varKeywords; // offsets of the `var`s to turn into `let`
    bool strict = false;                  // the script's own directives make it strict
};

struct Inspection {
    ScriptFacts facts;
    std::optional<GlobalForm> globalForm;
};

// Reads scripts with the engine's own parser, in a global of its own that no
// script can reach.
class Inspector {
public:
    explicit Inspector(JSContext* cx);
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    // Never throws for a script that does not parse or is too deep to walk:
    // its facts then say it does not parse.
    Inspection Inspect(const std::u16string& script);

private:
    bool Walk(const std::u16string& script, Inspection& inspection);

    struct Realm;
    JSContext* cx_;
    std::unique_ptr<Realm> realm_;
};

} // namespace JsEvaluator::detail
