// Times full 10201-point sweeps in each form the engine may give a program:
// evaluating each point's full script, running one prepared script with a
// fresh environment per point, running it in the shared global scope, and
// running many points in one call there, for an empty and for a sizeable library, for the
// README's example library (whose parameters are named x and y), and for an expression with a
// loop of its own. Beside them stands the limit: one script in the same engine computing the same
// points in its own loop, compiled to machine code, with no script per point, and the form the
// engine chooses by itself.
// Usage: sweep_bench [runs]

#include "JsEval.h"
#include "generated_library.h"
#include "numtext.h"
#include "script.h"
#include "store.h"
#include "sweep.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Wall time depends on what else the machine runs; the calling thread's CPU
// time, where the evaluation happens, much less so.
struct Timing {
    double bestWallMs;
    double meanCpuMs;
};

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The same points computed by one script: the library once, then the body
// of a function of x and y that returns the point's value, in a loop over the
// grid's positions.
std::u16string LimitScript(const std::u16string& library, const std::u16string& body) {
    return library +
           u";{ const out = new Float64Array(10201); let k = 0;"
           u" for (let i = 0; i <= 100; i++) { const x = -1 + i / 50;"
           u" for (let j = 0; j <= 100; j++) { const y = -1 + j / 50;"
           u" out[k++] = (() => { " +
           body + u" })(); } } out[10200] }";
}

template <typename Work> Timing Time(int runs, Work work) {
    Timing timing{HUGE_VAL, 0};
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        work();
        const double cpuMs = ThreadCpuMs() - cpuStart;
        const auto end = std::chrono::steady_clock::now();
        const double wallMs = std::chrono::duration<double, std::milli>(end - start).count();
        timing.bestWallMs = std::min(timing.bestWallMs, wallMs);
        timing.meanCpuMs += cpuMs / runs;
    }
    return timing;
}

// The last run's grid is left in the store, where the forms are compared.
Timing TimeSweeps(JsEvaluator::JsEval& eval, const std::u16string& library,
                  const std::u16string& expression, JsEvaluator::ProgramForm form, int runs) {
    eval.SetFastestFormForTesting(form);
    SweepGrid last;
    const Timing timing = Time(runs, [&] {
        const SweepJob job{
            .library = library, .expression = expression, .ranges = {{-1, 1}, {-1, 1}}};
        SweepResult result = CALC_RunSweep(eval, job);
        if (result.failure) {
            std::fprintf(stderr, "the sweep failed\n");
            std::exit(1);
        }
        last = std::move(result.grid);
    });
    CALC_StoreGrid(last);
    return timing;
}

// The form the engine gives the sweep's template when nothing holds it back.
const char* ChosenForm(JsEvaluator::JsEval& eval, const std::u16string& library,
                       const std::u16string& expression) {
    eval.SetFastestFormForTesting(JsEvaluator::ProgramForm::Rows);
    static constexpr const char* NAMES[] = {"rows", "shared scope", "prepared", "full script"};
    return NAMES[static_cast<int>(eval.Prepare(CALC_PointTemplate(library, expression))->Form())];
}

void PrintTiming(const Timing& timing) {
    std::printf(" %12.1f (%7.1f)", timing.bestWallMs, timing.meanCpuMs);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    JsEvaluator::JsEval eval;
    const std::u16string waves = u"Math.sin(x*10)*Math.cos(y*10)";
    struct Case {
        const char* name;
        std::u16string library;
        std::u16string expression;
        std::u16string limitBody; // the expression as a function's body
        // Each point's full script, and a fresh scope per point, take
        // minutes where the expression loops itself.
        bool slowPaths = true;
    };
    const std::u16string wavesBody = u"return " + waves;
    const std::u16string loop = u"let s=0; for(let k=0;k<1e4;k++) s+=Math.sin(k*x*y); s";
    const std::u16string loopBody = u"let s=0; for(let k=0;k<1e4;k++) s+=Math.sin(k*x*y); return s";
    // The README's example library: its functions name their parameters x
    // and y, as the points' own bindings are named.
    const std::u16string readmeLibrary =
        u"function f(x, y) { return Math.sin(8 * x * y) * Math.exp(-x); }\n"
        u"const g = r => Math.exp(-20 * r * r) * Math.cos(40 * r);\n"
        u"function mandel(re, im) { let a = 0, b = 0, n = 0;\n"
        u"  while (n < 100 && a * a + b * b < 4) { [a, b] = [a * a - b * b + re, 2 * a * b + im];"
        u" n++; } return n; }\n";
    const Case cases[] = {
        {"(a) empty library", u"", waves, wavesBody},
        {"(b) 100 functions", GeneratedLibrary(), waves, wavesBody},
        {"(c) loop per point", u"", loop, loopBody, false},
        {"(d) README library", readmeLibrary, waves, wavesBody},
        {"(e) loop, README lib", readmeLibrary, loop, loopBody, false},
    };

    static ret_cell fullScriptGrid[GRID_SIZE][GRID_SIZE];
    std::printf("ms per 10201-point sweep over %d runs: best wall time (mean CPU time)\n", runs);
    std::printf("%-20s %8s %22s %22s %22s %22s %22s  %s\n", "case", "library", "full script",
                "prepared", "shared scope", "rows", "limit: one loop", "chosen");
    for (const Case& c : cases) {
        std::printf("%-20s %6zu B", c.name, c.library.size());
        bool same = true;
        if (c.slowPaths) {
            PrintTiming(TimeSweeps(eval, c.library, c.expression,
                                   JsEvaluator::ProgramForm::FullScript, runs));
            std::memcpy(fullScriptGrid, ret_2d, sizeof ret_2d);
            PrintTiming(TimeSweeps(eval, c.library, c.expression,
                                   JsEvaluator::ProgramForm::Prepared, runs));
            same = std::memcmp(fullScriptGrid, ret_2d, sizeof ret_2d) == 0;
        } else {
            std::printf(" %22s %22s", "-", "-");
        }
        PrintTiming(
            TimeSweeps(eval, c.library, c.expression, JsEvaluator::ProgramForm::Shared, runs));
        if (!c.slowPaths)
            std::memcpy(fullScriptGrid, ret_2d, sizeof ret_2d);
        same = same && std::memcmp(fullScriptGrid, ret_2d, sizeof ret_2d) == 0;
        PrintTiming(
            TimeSweeps(eval, c.library, c.expression, JsEvaluator::ProgramForm::Rows, runs));
        same = same && std::memcmp(fullScriptGrid, ret_2d, sizeof ret_2d) == 0;
        const std::u16string limit = LimitScript(c.library, c.limitBody);
        PrintTiming(Time(runs, [&] { eval.Eval(limit); }));
        std::printf("  %s%s\n", ChosenForm(eval, c.library, c.expression),
                    same ? "" : "  RESULTS DIFFER");
    }
    return 0;
}
