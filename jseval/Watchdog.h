#pragma once

#include "JsEval.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace JsEvaluator::detail {

enum class StopReason { None, Time, Memory, Request };

// The failure text of an evaluation stopped for `reason` under `limits`.
std::u16string StopText(StopReason reason, const Limits& limits);

// Watches one evaluation at a time from its own thread and calls `interrupt`
// (which must be safe from any thread) while that evaluation runs longer than
// its time limit, the process has grown by more than its memory limit, or a
// stop is requested for it.
class Watchdog {
public:
    explicit Watchdog(std::function<void()> interrupt);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // `stopRequest` is the evaluator's request to stop, read until End.
    void Begin(const Limits& limits, const std::atomic<bool>& stopRequest);
    void End();
    // Within one evaluation, the next of several runs begins: its limits
    // count anew, as if it were an evaluation of its own. Cheap, and called
    // on the evaluating thread only.
    void NextRun();
    // How often NextRun was called since Begin.
    std::uint64_t Runs() const { return runs_.load(std::memory_order_relaxed); }

    // Why the evaluation in progress has to stop; cheap enough for the
    // engine's interrupt callback. Called on the evaluating thread only.
    StopReason Stopped() const {
        if (stopRequest_ && stopRequest_->load(std::memory_order_relaxed))
            return StopReason::Request;
        return stopped_.load(std::memory_order_relaxed);
    }

private:
    void Watch();
    void CheckRunning(std::unique_lock<std::mutex>& lock);

    std::function<void()> interrupt_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool running_ = false;
    bool sleeping_ = false;
    std::uint64_t evaluation_ = 0;
    std::uint64_t measured_ = 0;
    std::uint64_t measuredRuns_ = 0;
    // Written by NextRun without the lock; a look that sees a new count
    // measures the run from then on.
    std::atomic<std::uint64_t> runs_{0};
    std::atomic<std::chrono::steady_clock::rep> runStart_{0};
    std::size_t baseline_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastActive_;
    Limits limits_;
    const std::atomic<bool>* stopRequest_ = nullptr;
    std::atomic<StopReason> stopped_{StopReason::None};
    std::thread thread_; // last, so that it starts with every member in place
};

} // namespace JsEvaluator::detail
