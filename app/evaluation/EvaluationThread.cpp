/*
 * Runs work one piece at a time on a thread that makes its evaluator and keeps it until the thread
 * ends. Start fills a single slot and sets busy_; RunEach empties the slot, runs the work without
 * the lock, clears busy_ and then calls finished. The constructor, Wait and RunEach wait on one
 * condition variable for different conditions, so changes are announced with notify_all.
 */
#include "EvaluationThread.h"

#include <QThread>
#include <utility>

using JsEvaluator::JsEval;

namespace MIRTAL {

namespace {

// As much as the window's thread has under the usual limit, for deep
// recursion in scripts.
constexpr uint STACK_BYTES = 8u << 20;

} // namespace

EvaluationThread::EvaluationThread(const EvaluatorFactory& makeEvaluator)
    : thread_(QThread::create([this, &makeEvaluator] { Serve(makeEvaluator); })) {
    thread_->setObjectName(QStringLiteral("evaluation"));
    thread_->setStackSize(STACK_BYTES);
    thread_->start();
    std::unique_lock lock(mutex_);
    // The thread holds makeEvaluator by reference, so the constructor stays until Serve has called
    // it.
    changed_.wait(lock, [this] { return made_; });
    if (makeFailure_) {
        lock.unlock();
        // The destructor does not run when a constructor throws, so the thread is joined here.
        thread_->wait();
        std::rethrow_exception(makeFailure_);
    }
}

EvaluationThread::~EvaluationThread() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        if (busy_)
            eval_->RequestStop();
    }
    changed_.notify_all();
    thread_->wait();
}

void EvaluationThread::Serve(const EvaluatorFactory& makeEvaluator) {
    std::unique_ptr<JsEval> eval;
    std::exception_ptr failure;
    try {
        eval = makeEvaluator();
    } catch (...) {
        failure = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        made_ = true;
        makeFailure_ = failure;
        eval_ = eval.get();
    }
    changed_.notify_all();
    if (eval)
        RunEach(*eval);
}

void EvaluationThread::RunEach(JsEval& eval) {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || work_; });
        // quit_ is tested before work_, so work handed over but not yet begun is dropped and its
        // finished is not called.
        if (quit_)
            break;
        const Work work = std::exchange(work_, nullptr);
        const std::function<void()> finished = std::exchange(finished_, nullptr);
        lock.unlock();
        try {
            work(eval);
        } catch (...) {
            // The window goes on; the work's caller sees what it left.
        }
        lock.lock();
        // Under the lock, so that no stop meant for this work reaches the next.
        eval.ClearStopRequest();
        // Cleared before finished runs unlocked, so finished may call Start itself; Wait can
        // return while finished is still running.
        busy_ = false;
        changed_.notify_all();
        lock.unlock();
        finished();
        lock.lock();
    }
    // Serve destroys the evaluator next, so the pointer is cleared while the lock is held.
    eval_ = nullptr;
}

bool EvaluationThread::Start(Work work, std::function<void()> finished) {
    {
        std::lock_guard lock(mutex_);
        if (busy_)
            return false;
        work_ = std::move(work);
        finished_ = std::move(finished);
        busy_ = true;
    }
    changed_.notify_all();
    return true;
}

bool EvaluationThread::Busy() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

void EvaluationThread::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void EvaluationThread::Stop() {
    std::lock_guard lock(mutex_);
    if (busy_)
        eval_->RequestStop();
}

} // namespace MIRTAL
