// Times full 10201-point sweeps, evaluating each point's full script and
// running one prepared script, for an empty and for a sizeable library.
// Usage: sweep_bench [runs]

#include "JsEval.h"
#include "calc.h"
#include "grid.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// 100 small functions, each calling the one before it.
std::u16string GeneratedLibrary() {
    std::string library = "function f0(a, b) { return a + b; }\n";
    for (int k = 1; k < 100; ++k) {
        library += "function f" + std::to_string(k) + "(a, b) { var t = a * " + std::to_string(k) +
                   ".25 + b; return f" + std::to_string(k - 1) +
                   "(t, b) / 2 - Math.abs(t) * 0.5; }\n";
    }
    return {library.begin(), library.end()};
}

struct Timing {
    double meanMs;
    double bestMs;
};

Timing TimeSweeps(JsEvaluator::JsEval& eval, const std::u16string& library,
                  const std::u16string& expression, SweepPath path, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        CALC_SetGrid(0, 1, 0, 1);
        CALC_Reset(ret_2d);
        const auto failure = CALC_Sweep(
            eval, library, expression, 0, [] {}, path);
        const auto end = std::chrono::steady_clock::now();
        if (failure) {
            std::fprintf(stderr, "the sweep failed\n");
            std::exit(1);
        }
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    double sum = 0;
    for (double t : times)
        sum += t;
    return {sum / runs, *std::min_element(times.begin(), times.end())};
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
    std::printf("ms per 10201-point sweep, mean (best) of %d runs\n", runs);
    std::printf("%-20s %8s %22s %22s\n", "case", "library", "full script", "prepared");
    for (const Case& c : cases) {
        const Timing full = TimeSweeps(eval, c.library, expression, SweepPath::FullScript, runs);
        std::memcpy(fullScriptGrid, ret_2d, sizeof ret_2d);
        const Timing prepared = TimeSweeps(eval, c.library, expression, SweepPath::Prepared, runs);
        const bool same = std::memcmp(fullScriptGrid, ret_2d, sizeof ret_2d) == 0;
        std::printf("%-20s %6zu B %12.1f (%7.1f) %12.1f (%7.1f)%s\n", c.name, c.library.size(),
                    full.meanMs, full.bestMs, prepared.meanMs, prepared.bestMs,
                    same ? "" : "  RESULTS DIFFER");
    }
    return 0;
}
