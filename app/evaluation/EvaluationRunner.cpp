#include "EvaluationRunner.h"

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

// Marks the runner busy for one request.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
};

} // namespace

EvaluationRunner::EvaluationRunner(QWidget* window, const EvaluatorFactory& makeEvaluator,
                                   InputGuard::Rule passes)
    : window_(window), passes_(std::move(passes)), makeEvaluator_(makeEvaluator),
      thread_(makeEvaluator) {}

EvaluationRunner::~EvaluationRunner() {
    StopBackground();
}

std::optional<SimpleOutcome> EvaluationRunner::Simple(const std::u16string& library,
                                                      const std::u16string& expression,
                                                      int formatIndex) {
    // What stays when the work ends without a result of its own.
    SimpleOutcome outcome = Unexpected(CALC_ReportUndescribedFailure());
    if (!Run([&](JsEval& eval) { outcome = CALC_Simple(eval, library, expression, formatIndex); }))
        return std::nullopt;
    return outcome;
}

std::optional<SweepResult>
EvaluationRunner::Sweep(const SweepJob& job, const std::function<void(int started)>& showStarted) {
    // Written for every point, read at the screen's rate: no signal per point.
    std::atomic<int> started{0};
    SweepResult result{CALC_MakeGrid(job.width, job.height, job.ranges),
                       CALC_ReportUndescribedFailure()};
    // The evaluation thread writes `result` only; this thread reads it once
    // Run has waited for the work to end.
    const bool ran = Run(
        [&](JsEval& eval) {
            result = CALC_RunSweep(eval, job, [&started](int count) {
                started.store(count, std::memory_order_relaxed);
            });
        },
        [&] { showStarted(started.load(std::memory_order_relaxed)); });
    if (!ran)
        return std::nullopt;
    result.stopped = stopAsked_ && result.failure.has_value();
    return result;
}

bool EvaluationRunner::Run(const EvaluationThread::Work& work, const std::function<void()>& poll) {
    if (busy_)
        return false;
    const BusyScope busy(busy_);
    TakeOver();
    stopAsked_ = false;
    QEventLoop loop;
    waiting_ = &loop;
    const bool started = thread_.Start(work, [this] {
        QMetaObject::invokeMethod(this, &EvaluationRunner::WorkEnded, Qt::QueuedConnection);
    });
    if (!started) {
        waiting_ = nullptr;
        return false;
    }
    {
        const InputGuard guard(window_, passes_, [this] {
            stopAsked_ = true;
            thread_.Stop();
        });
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
    thread_.Wait();
    return true;
}

bool EvaluationRunner::RunAtOnce(const EvaluationThread::Work& work) {
    if (busy_)
        return false;
    const BusyScope busy(busy_);
    TakeOver();
    if (!thread_.Start(work, [] {}))
        return false;
    thread_.Wait();
    return true;
}

// A notice left over from work that ended its wait otherwise (the program
// quitting) finds later work still busy, and ends nothing.
void EvaluationRunner::WorkEnded() {
    if (waiting_ && !thread_.Busy())
        waiting_->quit();
}

bool EvaluationRunner::RunInBackground(const BackgroundWork& work,
                                       const std::function<void()>& done) {
    if (busy_ || background_)
        return false;
    auto yield = std::make_shared<std::atomic<bool>>(false);
    // Released by the work as it ends and acquired before `done`, so that
    // what the work wrote is seen here without relying on the toolkit's queue.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    const bool started = thread_.Start(
        [work, yield, ended](JsEval& eval) {
            struct Ended {
                std::atomic<bool>& flag;
                ~Ended() { flag.store(true, std::memory_order_release); }
            } mark{*ended};
            work(eval, *yield);
        },
        [this, done, ended] {
            QMetaObject::invokeMethod(
                this, [this, done, ended] { BackgroundEnded(done, *ended); }, Qt::QueuedConnection);
        });
    if (!started)
        return false;
    background_ = true;
    yield_ = std::move(yield);
    return true;
}

void EvaluationRunner::StopBackground() {
    if (!background_)
        return;
    yield_->store(true, std::memory_order_relaxed);
    thread_.Stop();
    if (crew_)
        crew_->Stop();
}

HelperEvaluators& EvaluationRunner::Helpers() {
    if (!crew_)
        crew_ =
            std::make_unique<EvaluatorCrew>(makeEvaluator_, EvaluatorCrew::EvaluatorsWanted() - 1);
    return *crew_;
}

void EvaluationRunner::TakeOver() {
    StopBackground();
    thread_.Wait();
}

void EvaluationRunner::BackgroundEnded(const std::function<void()>& done,
                                       const std::atomic<bool>& ended) {
    background_ = false;
    static_cast<void>(ended.load(std::memory_order_acquire)); // pairs with the work's release
    done();
}

int EvaluationRunner::PollInterval() const {
    const QScreen* screen = window_->screen();
    const qreal rate = std::max(screen ? screen->refreshRate() : 0, LOWEST_POLL_RATE);
    return static_cast<int>(1000 / rate);
}

} // namespace MIRTAL
