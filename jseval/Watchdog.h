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
    // Starts the next evaluation of a run that makes many in one call into
    // the engine: its time and memory count afresh, under the same limits,
    // from the watchdog's first look at it (within a poll's interval). Cheap
    // enough for every one of millions of evaluations.
    void Restart() { evaluation_.fetch_add(1, std::memory_order_relaxed); }
    void End();

    // Why the evaluation in progress has to stop; cheap enough for the
    // engine's interrupt callback. Called on the evaluating thread only.
    StopReason Stopped() const {
        if (stopRequest_ && stopRequest_->load(std::memory_order_relaxed))
            return StopReason::Request;
        // A stop counts only for the evaluation it was found for.
        const std::uint64_t stop = stop_.load(std::memory_order_relaxed);
        if (stop >> REASON_BITS != evaluation_.load(std::memory_order_relaxed))
            return StopReason::None;
        return static_cast<StopReason>(stop & ((1u << REASON_BITS) - 1));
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
    static constexpr unsigned REASON_BITS = 2;

    // Counts evaluations from 1, so that no stop is found for 0.
    std::atomic<std::uint64_t> evaluation_{1};
    std::uint64_t begun_ = 0; // the evaluation whose start Begin took
    std::uint64_t measured_ = 0;
    std::size_t baseline_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastActive_;
    Limits limits_;
    const std::atomic<bool>* stopRequest_ = nullptr;
    // The evaluation a stop was found for, and its reason in the low bits.
    std::atomic<std::uint64_t> stop_{0};
    std::thread thread_; // last, so that it starts with every member in place
};

} // namespace JsEvaluator::detail
