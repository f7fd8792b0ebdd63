#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace JsEvaluator {
class JsEval;
} // namespace JsEvaluator
class PreparedSweep;

// How a sweep evaluates its points. Prepared compiles the script once when
// that gives results identical to the full script of each point, and
// otherwise evaluates each point's full script; FullScript always does the
// latter (for comparison and benchmarks). Shared is Prepared with every
// point run in the global scope itself where nothing in the script reaches
// its scope as an object: its declarations, x and y among them, live in a
// block of each point. That saves an environment per point and lets the
// engine compile it to machine code. Ordered fastest first.
enum class SweepPath { Shared, Prepared, FullScript };

struct SweepJob {
    std::u16string library;
    std::u16string expression;
    int formatIndex = 0;
    double x0 = 0;
    double x1 = 1;
    double y0 = 0;
    double y1 = 1;
    bool folding = false;
    SweepPath path = SweepPath::Shared;
};

// The compiled form in which `path` runs the points of library and expression,
// or nothing where it evaluates each point's full script.
std::unique_ptr<PreparedSweep> CALC_PrepareSweep(JsEvaluator::JsEval& eval,
                                                 const std::u16string& library,
                                                 const std::u16string& expression, SweepPath path);

// Called before each point with the number of points started so far.
using SweepProgress = std::function<void(int started)>;

// A whole sweep into the store: the grid, the reset, every point once (x index
// outer, y index inner) and the folding pass. The first failure ends the
// evaluations; its failure text is returned and the later cells stay reset.
std::optional<std::u16string> CALC_RunSweep(JsEvaluator::JsEval& eval, const SweepJob& job,
                                            const SweepProgress& progress = {});
