#pragma once

#include "JsEval.h"

#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct JSContext;

namespace JsEvaluator::detail {

// How a script can run in the global scope itself with the meaning it has
// in an environment of its own: the text is put in a block, and each
// top-level `var` becomes a `let` there (both take three characters).
struct GlobalForm {
    std::vector<std::size_t> varKeywords; // offsets of the `var`s to turn into `let`
    bool strict = false;                  // the script's own directives make it strict
    // The functions declared at the top level. In the block they are the
    // block's own once a `let` of each name around it keeps them from also
    // becoming globals, as sloppy code would make them.
    std::vector<std::u16string> functions;
    // Where the last top-level statement begins and ends, when it is an
    // expression statement: its value is then the script's.
    std::optional<std::pair<std::size_t, std::size_t>> lastExpression;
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

    // Whether `rows` parses as a loop whose body is the block of `global`,
    // every statement and place the same but the first, which declares the
    // bound names, and the last, whose expression `rows` puts to the left
    // of `instanceof capture`.
    bool RowsMatch(const std::u16string& global, const std::u16string& rows,
                   const std::u16string& capture);

private:
    bool Walk(const std::u16string& script, Inspection& inspection);

    struct Realm;
    // A sweep inspects its text before compiling it, and sweeps of the same
    // text over other ranges inspect it again: the last ones are kept.
    static constexpr std::size_t INSPECTIONS_KEPT = 16;

    JSContext* cx_;
    std::unique_ptr<Realm> realm_;
    std::list<std::pair<std::u16string, Inspection>> kept_;
};

} // namespace JsEvaluator::detail
