#pragma once

#include "EvaluationThread.h"
#include "EvaluatorCrew.h"
#include "InputGuard.h"
#include "calc.h"
#include "sweep.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QEventLoop;
class QWidget;

namespace MIRTAL {

// Runs the window's evaluations on the evaluation thread, one at a time. Each
// call returns once its evaluation is done; meanwhile the window's event loop
// runs, so the window paints and answers the desktop, but it takes no input
// beyond what the window's rule lets pass: Esc and closing the window stop
// the evaluation, which then ends as a failure with "Error: stopped".
//
// A request made while an evaluation runs (from a timer, or from an event
// the rule lets pass) is refused: it returns at once with nothing, runs
// nothing, and the evaluation in progress goes on undisturbed. Results
// cross from the evaluation thread as values, read here once it has ended.
//
// Background work, such as refining a plot in small batches, ranks below:
// it starts only when nothing runs and returns at once, and a request of the
// window's own never waits for it and is never refused for it: the
// background work yields, and the request starts once it has returned.
class EvaluationRunner : public QObject {
    Q_OBJECT

public:
    // A failure to make the evaluator is thrown here. `passes` says which of
    // the window's input events reach it while an evaluation runs.
    EvaluationRunner(QWidget* window, const EvaluatorFactory& makeEvaluator,
                     InputGuard::Rule passes = {});
    // Stops the background work, its helpers too, before the thread ends.
    ~EvaluationRunner() override;

    // Whether an evaluation runs: from the start of a request to its return.
    bool Busy() const { return busy_; }

    std::optional<SimpleOutcome> Simple(const std::u16string& library,
                                        const std::u16string& expression, int formatIndex);
    // `showStarted` gets the number of points started, on this thread, at
    // the screen's rate. The grid computed is handed back once the sweep has
    // ended, however it ended; stopped where Esc or closing the window ended it.
    std::optional<SweepResult> Sweep(const SweepJob& job,
                                     const std::function<void(int started)>& showStarted);

    // Any other use of the evaluator: runs `work` with it on its thread and
    // waits as above, calling `poll` here at the screen's rate. False when
    // refused.
    [[nodiscard]] bool Run(const EvaluationThread::Work& work,
                           const std::function<void()>& poll = {});
    // A short use of the evaluator that runs no event loop while it waits:
    // while the window is being built, and for a quick question that must not
    // lose the keys typed meanwhile. False when refused.
    [[nodiscard]] bool RunAtOnce(const EvaluationThread::Work& work);

    // Starts `work` when nothing runs and returns true; `done` is called on
    // this thread once it has ended, however it ended. Refused (false, and
    // not started) while another request or background work runs. A request
    // of the window's own sets `yield` and stops the evaluation in progress;
    // the work is then to return soon, leaving the rest undone.
    using BackgroundWork =
        std::function<void(JsEvaluator::JsEval& eval, const std::atomic<bool>& yield)>;
    [[nodiscard]] bool RunInBackground(const BackgroundWork& work,
                                       const std::function<void()>& done);
    // Has the background work in progress, if any, yield.
    void StopBackground();
    // The evaluators that background work may share its points with beside
    // the evaluation thread's own, made when first asked for and stopped
    // with the work; none where views are to run on one evaluator.
    HelperEvaluators& Helpers();

private:
    // Queued from the evaluation thread once work has run, so that nothing
    // written there crosses in the toolkit's queue: what the work leaves is
    // read after the thread's own lock says it has ended.
    void WorkEnded();
    int PollInterval() const;
    void BackgroundEnded(const std::function<void()>& done, const std::atomic<bool>& ended);
    // Has the background work in progress yield and waits for its end.
    void TakeOver();

    QWidget* window_;
    InputGuard::Rule passes_;
    EvaluatorFactory makeEvaluator_;
    // Outlives the thread, whose work may use it to its end.
    std::unique_ptr<EvaluatorCrew> crew_;
    EvaluationThread thread_;
    bool busy_ = false;
    // Esc or closing the window asked the request in progress, or the last, to stop.
    bool stopAsked_ = false;
    QEventLoop* waiting_ = nullptr;
    // From the start of background work until its `done` has been called.
    bool background_ = false;
    std::shared_ptr<std::atomic<bool>> yield_;
};

} // namespace MIRTAL
