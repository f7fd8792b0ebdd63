// Times full 10201-point sweeps on each path: evaluating each point's full
// script, running one prepared script with a fresh environment per point,
// and running it in the shared global scope, for an empty and for a
// sizeable library.
// Usage: sweep_bench [runs]

#include "JsEval.h"
#include "numtext.h"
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

// 100 small functions, each calling the one before it.
std::u16string GeneratedLibrary() {
    std::string library = "function f0(a, b) { return a + b; }\n";
    for (int k = 1; k < 100; ++k) {
        library += "function f" + std::to_string(k) + "(a, b) { var t = a * " + std::to_string(k) +
                   ".25 + b; return f" + std::to_string(k - 1) +
                   "(t, b) / 2 - Math.abs(t) * 0.5; }\n";
    }
    return CALC_WidenAscii(library);
}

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

Timing TimeSweeps(JsEvaluator::JsEval& eval, const std::u16string& library,
                  const std::u16string& expression, SweepPath path, int runs) {
    Timing timing{HUGE_VAL, 0};
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        const SweepJob job{.library = library, .expression = expression, .path = path};
        const auto failure = CALC_RunSweep(eval, job).failure;
        const double cpuMs = ThreadCpuMs() - cpuStart;
        const auto end = std::chrono::steady_clock::now();
        if (failure) {
            std::fprintf(stderr, "the sweep failed\n");
            std::exit(1);
        }
        const double wallMs = std::chrono::duration<double, std::milli>(end - start).count();
        timing.bestWallMs = std::min(timing.bestWallMs, wallMs);
        timing.meanCpuMs += cpuMs / runs;
    }
    return timing;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    JsEvaluator::JsEval eval;
    const std::u16string expression = u"Math.sin(x*10)*Math.cos(y*10)";
    struct Case {
        const char* name;
        std::u16string library;
    };
    const Case cases[] = {{"(a) empty library", u""}, {"(b) 100 functions", GeneratedLibrary()}};

    static ret_cell fullScriptGrid[GRID_SIZE][GRID_SIZE];
    std::printf("ms per 10201-point sweep over %d runs: best wall time (mean CPU time)\n", runs);
    std::printf("%-20s %8s %22s %22s %22s\n", "case", "library", "full script", "prepared",
                "shared scope");
    for (const Case& c : cases) {
        const Timing full = TimeSweeps(eval, c.library, expression, SweepPath::FullScript, runs);
        std::memcpy(fullScriptGrid, ret_2d, sizeof ret_2d);
        const Timing prepared = TimeSweeps(eval, c.library, expression, SweepPath::Prepared, runs);
        bool same = std::memcmp(fullScriptGrid, ret_2d, sizeof ret_2d) == 0;
        const Timing shared = TimeSweeps(eval, c.library, expression, SweepPath::Shared, runs);
        same = same && std::memcmp(fullScriptGrid, ret_2d, sizeof ret_2d) == 0;
        std::printf("%-20s %6zu B %12.1f (%7.1f) %12.1f (%7.1f) %12.1f (%7.1f)%s\n", c.name,
                    c.library.size(), full.bestWallMs, full.meanCpuMs, prepared.bestWallMs,
                    prepared.meanCpuMs, shared.bestWallMs, shared.meanCpuMs,
                    same ? "" : "  RESULTS DIFFER");
    }
    return 0;
}
