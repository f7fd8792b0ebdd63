/*
 * Lends one evaluation thread to callers on the window's thread, one piece of work at a time.
 * Foreground work first makes background work yield and waits for it, then either spins a nested
 * event loop or blocks until its own end. End notices come back as queued calls, so waiting_ and
 * background_ are touched on the window's thread alone.
 */
#include "EvaluationRunner.h"
#include "InputGuard.h"

#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>

using JsEvaluator::JsEval;

namespace MIRTAL {

namespace {

constexpr qreal LOWEST_POLL_RATE = 30;

} // namespace

EvaluationRunner::EvaluationRunner(QWidget* window, const EvaluatorFactory& makeEvaluator)
    : window_(window), thread_(makeEvaluator) {}

SimpleOutcome EvaluationRunner::Simple(const std::u16string& library,
                                       const std::u16string& expression, int formatIndex) {
    SimpleOutcome outcome{true, CALC_ReportUndescribedFailure()};
    Run([&](JsEval& eval) { outcome = CALC_Simple(eval, library, expression, formatIndex); });
    return outcome;
}

SweepResult EvaluationRunner::Sweep(const SweepJob& job,
                                    const std::function<void(int started)>& showStarted) {
    // Written for every point, read at the screen's rate: no signal per point.
    std::atomic<int> started{0};
    // What stays when the work ends without a result of its own.
    SweepResult result{CALC_MakeGrid(job.width, job.height, job.x0, job.x1, job.y0, job.y1),
                       CALC_ReportUndescribedFailure()};
    // The evaluation thread writes `result` only; this thread reads it once
    // Run has waited for the work to end.
    Run(
        [&](JsEval& eval) {
            // Relaxed order is enough: the count publishes no other data, and a late reading
            // merely shows an older number.
            result = CALC_RunSweep(eval, job, [&started](int count) {
                started.store(count, std::memory_order_relaxed);
            });
        },
        [&] { showStarted(started.load(std::memory_order_relaxed)); });
    return result;
}

void EvaluationRunner::Run(const EvaluationThread::Work& work, const std::function<void()>& poll) {
    TakeOver();
    const std::uint64_t run = ++runs_;
    QEventLoop loop;
    waiting_ = &loop;
    // The notice is queued, so work that ends before exec() still ends the loop; a direct quit()
    // before exec() would be lost.
    thread_.Start(work, [this, run] {
        QMetaObject::invokeMethod(
            this, [this, run] { Finished(run); }, Qt::QueuedConnection);
    });
    {
        const InputGuard guard(window_, [this] { thread_.Stop(); });
        QTimer polling;
        if (poll) {
            connect(&polling, &QTimer::timeout, &polling, poll);
            polling.start(PollInterval());
        }
        loop.exec();
    }
    waiting_ = nullptr;
    // The loop also ends when the program quits; the work ends first.
    thread_.Stop();
    // The work may hold references to the caller's locals, as in Simple and Sweep, so it must have
    // ended before this returns.
    thread_.Wait();
}

void EvaluationRunner::RunAtOnce(const EvaluationThread::Work& work) {
    TakeOver();
    thread_.Start(work, [] {});
    thread_.Wait();
}

bool EvaluationRunner::RunInBackground(const BackgroundWork& work,
                                       const std::function<void()>& done) {
    // background_ stays set until the queued end notice is handled, so a second start is refused
    // even if the work has already returned.
    if (waiting_ || background_)
        return false;
    background_ = true;
    // Each work gets its own flag and shares ownership of it, so a new start never resets an older
    // one.
    yield_ = std::make_shared<std::atomic<bool>>(false);
    thread_.Start([work, yield = yield_](JsEval& eval) { work(eval, *yield); },
                  [this, done] {
                      QMetaObject::invokeMethod(
                          this, [this, done] { BackgroundFinished(done); }, Qt::QueuedConnection);
                  });
    return true;
}

void EvaluationRunner::StopBackground() {
    if (!background_)
        return;
    // Stop ends the evaluation in progress; the flag tells work made of many evaluations to begin
    // no more.
    yield_->store(true, std::memory_order_relaxed);
    thread_.Stop();
}

void EvaluationRunner::TakeOver() {
    StopBackground();
    thread_.Wait();
}

void EvaluationRunner::BackgroundFinished(const std::function<void()>& done) {
    // Cleared first, so that `done` may start the next background work.
    background_ = false;
    done();
}

void EvaluationRunner::Finished(std::uint64_t run) {
    // A notice left over from a run whose loop ended early carries an older number and must not
    // end the current loop.
    if (run == runs_ && waiting_)
        waiting_->quit();
}

int EvaluationRunner::PollInterval() const {
    const QScreen* screen = window_->screen();
    const qreal rate = std::max(screen ? screen->refreshRate() : 0, LOWEST_POLL_RATE);
    // In whole milliseconds: 60 Hz gives 16, and no screen or a rate below 30 gives 33.
    return static_cast<int>(1000 / rate);
}

} // namespace MIRTAL
