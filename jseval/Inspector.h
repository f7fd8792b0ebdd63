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
    // The top-level function declarations whose objects no run can tell from
    // another run's: made once, they serve every run.
    struct SharedFunction {
        std::u16string name;
        std::size_t start; // where its declaration begins
        std::size_t place; // where the parser places it: its name
        std::size_t end;
    };
    std::vector<SharedFunction> madeOnce;
};

struct Inspection {
    ScriptFacts facts;
    std::optional<GlobalForm> globalForm;
    // For each bound name: where it stands as the whole value of a
    // declarator, and nowhere else; nothing where it does not.
    std::vector<std::optional<std::size_t>> holes;
    // Where the statement before the last begins and ends, where it is
    // `var name = <bound name>;` alone.
    std::optional<std::pair<std::size_t, std::size_t>> holeVar;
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
    // its facts then say it does not parse. `bound` names the holes of a
    // template, which stand in the script as these names.
    Inspection Inspect(const std::u16string& script, const std::vector<std::u16string>& bound = {});

    // Whether `rows` parses as a loop whose body is the block of `global`,
    // every statement and place the same but the first, which declares the
    // bound names, and the last, whose expression `rows` puts to the left
    // of `instanceof capture`. Where there is a `maker`, read from line
    // `makerLine` on, it declares some of the functions of `global`, each the
    // same at the same place, and `rows` binds them in a block around the
    // loop, with an empty block where each was declared.
    bool RowsMatch(const std::u16string& global, const std::u16string& rows,
                   const std::u16string& capture, const std::u16string& maker = {},
                   unsigned makerLine = 0);

    // The names a text reads from the global object, where each run of it
    // stands alone: it writes nothing but its own bindings, calls nothing but
    // its own functions and those of Math and Number, reads no property but
    // theirs and makes no object but functions. Nothing where it may do more.
    std::optional<std::vector<std::u16string>>
    StandaloneReads(const std::u16string& script, const std::vector<std::u16string>& bound);

    // The names a text reads without declaring them, but the standard
    // built-ins, in the order it first reads them; nothing where it does
    // not parse.
    std::optional<std::vector<std::u16string>> FreeNames(const std::u16string& script);

private:
    bool Walk(const std::u16string& script, const std::vector<std::u16string>& bound,
              Inspection& inspection);

    struct Realm;
    // Sweeps of one text over other ranges, and the pictures of a plot, read
    // the same texts: the last readings are kept.
    static constexpr std::size_t INSPECTIONS_KEPT = 16;
    struct Reading {
        std::u16string script;
        std::vector<std::u16string> bound;
        Inspection inspection;
    };

    // Each new view of a text asks for its names again: the last are kept.
    struct FreeNamesReading {
        std::u16string script;
        std::optional<std::vector<std::u16string>> names;
    };

    JSContext* cx_;
    std::unique_ptr<Realm> realm_;
    std::list<Reading> kept_;
    std::optional<FreeNamesReading> lastFreeNames_;
};

} // namespace JsEvaluator::detail
