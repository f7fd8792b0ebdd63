// A library and an expression built from pieces of JavaScript give the same
// results, failure texts, first failing point and globals on every sweep
// path, in Simple Mode and in its loop form as the full script of each point
// does.
#include "JsEval.h"
#include "path_comparison.h"
#include "sweep_paths_input.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

// The engine's collected heap lies outside what LeakSanitizer scans, so every
// block that only the heap points to would be reported as leaked. Each input
// makes six globals: a small quarantine of freed blocks, and no filling of
// new ones, spare most of the page faults that would cost.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:quarantine_size_mb=16:max_malloc_fill_size=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Keeps the thread's engine context alive between inputs: starting it
    // again for every input would cost more than the runs.
    static JsEvaluator::JsEval keeper;
    const SweepPathsCase input = FUZZ_ReadSweepPathsInput({data, size});
    if (!Repeatable(input.library) || !Repeatable(input.expression))
        return -1;
    // A loop that never ends is stopped, and a stop tells nothing.
    JsEvaluator::Limits limits;
    limits.time = std::chrono::milliseconds(500);
    if (const auto difference =
            PathsDifference(input.library, input.expression, input.points, limits)) {
        std::fprintf(stderr, "The ways of running differ.\n%s", difference->c_str());
        // Not abort(): the engine library linked in replaces it.
        __builtin_trap();
    }
    return 0;
}
