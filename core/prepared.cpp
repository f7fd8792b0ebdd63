#include "prepared.h"

#include "JsEval.h"
#include "UnguessableName.h"
#include "numtext.h"
#include "script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

using JsEvaluator::BoundScript;
using JsEvaluator::JsError;
using JsEvaluator::JsEval;
using JsEvaluator::RunScope;
using JsEvaluator::ScriptFacts;
using JsEvaluator::UnguessableName;

namespace {

// The failure of a position that no prelude can write.
constexpr std::u16string_view NOT_FINITE = u"RangeError: a sweep position is not a finite number";
// Words through which a script could see source positions.
constexpr std::array<std::u16string_view, 3> POSITION_WORDS{u"stack", u"lineNumber",
                                                            u"columnNumber"};
// A tagged template gets the same strings object at every run of one
// compiled script, but a new one from every full script.
constexpr char16_t TEMPLATE_QUOTE = u'`';
// The names standing for x and y start with these letters, which neither
// text may contain.
constexpr char16_t MARK_X = u'\u02B0';
constexpr char16_t MARK_Y = u'\u02B2';
// "%.10f" writes at least "0.0000000000" for a finite number.
constexpr std::size_t SHORTEST_NUMBER_TEXT = PreparedSweep::SHORTEST_TEXT;
constexpr int PRELUDE_DECIMALS = 10;

bool MayReveal(std::u16string_view text) {
    for (const std::u16string_view word : POSITION_WORDS) {
        if (text.find(word) != std::u16string_view::npos)
            return true;
    }
    return text.find_first_of(std::u16string{TEMPLATE_QUOTE, MARK_X, MARK_Y}) !=
           std::u16string_view::npos;
}

bool MayHoldLiterals(std::u16string_view text) {
    return text.find_first_of(u"[{") != std::u16string_view::npos;
}

} // namespace

// Without formatting the text where the rounding to ten decimals cannot
// carry into a new digit.
std::size_t PreparedSweep::PreludeLength(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15) {
        std::size_t digits = 1;
        double next = 10;
        while (magnitude >= next) {
            ++digits;
            next *= 10;
        }
        if (next - magnitude > 1e-9)
            return (std::signbit(value) ? 1 : 0) + digits + 1 + PRELUDE_DECIMALS;
    }
    return CALC_PreludeNumber(value).size();
}

namespace {

// Whether the points can share one scope: nothing in the script reaches its
// scope as an object. Its declarations then live in a block of each run,
// where the engine can prove them the same as in a scope of their own.
bool KeepsToItsDeclarations(const ScriptFacts& facts) {
    return facts.parses && !facts.topLevelThis && !facts.eval && !facts.arguments && !facts.with &&
           !facts.newTarget && !facts.unclassified;
}

// The names standing for x and y. No script can learn them, so they stay the
// same from sweep to sweep, and so do the compiled scripts.
const std::u16string& NameX() {
    static const std::u16string name = UnguessableName(MARK_X, SHORTEST_NUMBER_TEXT);
    return name;
}

const std::u16string& NameY() {
    static const std::u16string name = UnguessableName(MARK_Y, SHORTEST_NUMBER_TEXT);
    return name;
}

// Padded to the length of the number it stands for, so that every source
// position equals that of the full script.
std::u16string Padded(const std::u16string& name, std::size_t length) {
    return name + std::u16string(length - name.size(), u'_');
}

} // namespace

PreparedSweep::PreparedSweep(JsEval& eval, const std::u16string& library,
                             const std::u16string& expression, std::u16string nameX,
                             std::u16string nameY)
    : eval_(eval), library_(library), expression_(expression), nameX_(std::move(nameX)),
      nameY_(std::move(nameY)) {}

PreparedSweep::~PreparedSweep() = default;

std::unique_ptr<PreparedSweep> PreparedSweep::Make(JsEval& eval, const std::u16string& library,
                                                   const std::u16string& expression,
                                                   RunScope wanted) {
    // The library must end in ordinary code: followed by ";" it compiles,
    // followed by ";)" it does not (no open comment, string, template or
    // regular expression swallows the prelude).
    if (MayReveal(library) || MayReveal(expression) || eval.CompileFailure(library + u";") ||
        !eval.CompileFailure(library + u";)"))
        return nullptr;
    std::unique_ptr<PreparedSweep> sweep(
        new PreparedSweep(eval, library, expression, NameX(), NameY()));
    const std::u16string shortestX = Padded(sweep->nameX_, SHORTEST_NUMBER_TEXT);
    const std::u16string shortestY = Padded(sweep->nameY_, SHORTEST_NUMBER_TEXT);
    const ScriptFacts facts =
        eval.Inspect(CALC_CompiledPointScript(library, expression, shortestX, shortestY));
    // Only the full script writes out the literals that failure texts name.
    // A text too deep for the inspection to read holds none where it holds
    // no bracket at all (a long sum).
    if (facts.parses ? facts.constantLiterals
                     : MayHoldLiterals(library) || MayHoldLiterals(expression))
        return nullptr;
    if (wanted == RunScope::Global && KeepsToItsDeclarations(facts))
        sweep->scope_ = RunScope::Global;
    try {
        sweep->Script({SHORTEST_NUMBER_TEXT, SHORTEST_NUMBER_TEXT});
    } catch (const JsError&) {
        return nullptr; // every full script fails the same way
    }
    return sweep;
}

BoundScript& PreparedSweep::Script(Lengths lengths) {
    auto found = scripts_.find(lengths);
    if (found == scripts_.end()) {
        const std::u16string x = Padded(nameX_, lengths.first);
        const std::u16string y = Padded(nameY_, lengths.second);
        const std::u16string script = CALC_CompiledPointScript(library_, expression_, x, y);
        std::unique_ptr<BoundScript> compiled = eval_.Compile(script, {x, y}, scope_);
        if (!compiled) {
            // The engine found no global form for the text: the fresh one means the same.
            scope_ = RunScope::Fresh;
            compiled = eval_.Compile(script, {x, y});
        }
        found = scripts_.emplace(lengths, std::move(compiled)).first;
    }
    return *found->second;
}

BoundScript& PreparedSweep::ScriptFor(double x, std::size_t xLength, double y,
                                      std::size_t yLength) {
    if (!std::isfinite(x) || !std::isfinite(y))
        throw JsError(std::u16string(NOT_FINITE));
    return Script({xLength, yLength});
}

std::u16string PreparedSweep::Run(double x, double y) {
    return Run(x, PreludeLength(x), y, PreludeLength(y));
}

std::u16string PreparedSweep::Run(double x, std::size_t xLength, double y, std::size_t yLength) {
    return ScriptFor(x, xLength, y, yLength).Run(std::array{x, y});
}

JsEvaluator::RunValue PreparedSweep::RunToValue(double x, double y) {
    return ScriptFor(x, PreludeLength(x), y, PreludeLength(y)).RunToValue(std::array{x, y});
}

void PreparedSweep::RunEach(std::span<const double> xy, std::size_t xLength, std::size_t yLength,
                            const std::function<void(const JsEvaluator::RunValue&)>& each) {
    if (xy.empty())
        return;
    if (!std::all_of(xy.begin(), xy.end(), [](double v) { return std::isfinite(v); }))
        throw JsError(std::u16string(NOT_FINITE));
    ScriptFor(xy[0], xLength, xy[1], yLength).RunEach(xy, each);
}

bool PreparedSweep::RunsInRows() {
    return Script({SHORTEST_NUMBER_TEXT, SHORTEST_NUMBER_TEXT}).RunsInRows();
}
