#pragma once

#include "Inspector.h"
#include "Watchdog.h"

#include <cstdint>
#include <memory>

struct JSContext;

namespace JsEvaluator::detail {

class PromiseJobs;
struct RowSink;

// Readies the thread's vector registers for the engine's machine code, which
// uses the instructions that predate AVX. Code that leaves the upper halves
// of those registers in use (the toolkit does, on the thread that starts the
// evaluation thread, which inherits the state) makes each of them wait on
// the upper halves: arithmetic about three times slower. Clearing them costs
// next to nothing.
void ClearUpperVectorState();

// The engine context of one thread. SpiderMonkey allows one context per
// thread, so every evaluator made on a thread shares it (each with its own
// global); it lives as long as the last of them.
class ContextHost {
public:
    // Throws std::runtime_error when the engine cannot start.
    static std::shared_ptr<ContextHost> ForThisThread();

    ~ContextHost();
    ContextHost(const ContextHost&) = delete;
    ContextHost& operator=(const ContextHost&) = delete;

    JSContext* Context() const { return cx_; }
    Watchdog& Guard() { return *watchdog_; }
    PromiseJobs& Jobs() { return *jobs_; }
    // Made at its first use: most contexts never need it.
    Inspector& Parser();
    // Has the engine ask the watchdog soon whether to go on. Safe from any
    // thread.
    void Interrupt() const;

    // Where the rows form of the script running now leaves its values; null
    // when none runs.
    RowSink* Rows() const { return rows_; }
    void SetRows(RowSink* rows) { rows_ = rows; }

    // How often scripts have asked a function for its caller, which may give
    // them a function made once for many runs (see Sandbox).
    std::uint64_t CallerReads() const { return callerReads_; }
    void NoteCallerRead() { ++callerReads_; }

    // Lets the garbage collector keep up with a long run of evaluations, and
    // gives back at once what a stopped evaluation had taken.
    void EvaluationDone(bool stopped);

private:
    ContextHost();
    void ReleaseJobs();

    JSContext* cx_ = nullptr;
    std::unique_ptr<Watchdog> watchdog_;
    std::unique_ptr<PromiseJobs> jobs_;
    std::unique_ptr<Inspector> inspector_;
    RowSink* rows_ = nullptr;
    std::uint64_t callerReads_ = 0;
    unsigned sinceCheck_ = 0;
    std::uint32_t heapAfterCollection_ = 0;
};

} // namespace JsEvaluator::detail
