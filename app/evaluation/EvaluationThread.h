#pragma once

#include "JsEval.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace MIRTAL {

using EvaluatorFactory = std::function<std::unique_ptr<JsEvaluator::JsEval>()>;

// The thread that owns the window's one evaluator for the whole run: an
// engine context belongs to the thread that made it, so the evaluator is
// made, used and released there. It runs one piece of work at a time.
class EvaluationThread {
public:
    using Work = std::function<void(JsEvaluator::JsEval&)>;

    // Returns once the evaluator is made; a failure to make it is thrown here.
    explicit EvaluationThread(const EvaluatorFactory& makeEvaluator);
    // Stops the work in progress, if any, and ends the thread.
    ~EvaluationThread();
    EvaluationThread(const EvaluationThread&) = delete;
    EvaluationThread& operator=(const EvaluationThread&) = delete;

    // Hands `work` over; `finished` is called on the thread once it has run,
    // however it ended. A failure that escapes `work` ends only the work.
    // While earlier work has not yet run to its end, nothing is handed over
    // and false is returned: work waiting or running is never replaced.
    [[nodiscard]] bool Start(Work work, std::function<void()> finished);
    // Whether work handed over has not yet run to its end.
    bool Busy() const;
    // Blocks until the work handed over last has run.
    void Wait();
    // Stops the evaluation in progress and every later one of the same work,
    // each ending in an EvaluationStopped failure. The next work starts afresh.
    void Stop();

private:
    void Serve(const EvaluatorFactory& makeEvaluator);
    void RunEach(JsEvaluator::JsEval& eval);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool made_ = false;
    std::exception_ptr makeFailure_;
    JsEvaluator::JsEval* eval_ = nullptr; // while the thread holds one
    Work work_;
    std::function<void()> finished_;
    bool busy_ = false;
    bool quit_ = false;
    std::unique_ptr<QThread> thread_;
};

} // namespace MIRTAL
