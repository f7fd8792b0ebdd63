#pragma once

#include "EvaluationThread.h"
#include "InputGuard.h"
#include "calc.h"
#include "sweep.h"

#include <QObject>
#include <functional>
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
class EvaluationRunner : public QObject {
    Q_OBJECT

public:
    // A failure to make the evaluator is thrown here. `passes` says which of
    // the window's input events reach it while an evaluation runs.
    EvaluationRunner(QWidget* window, const EvaluatorFactory& makeEvaluator,
                     InputGuard::Rule passes = {});

    // Whether an evaluation runs: from the start of a request to its return.
    bool Busy() const { return busy_; }

    std::optional<SimpleOutcome> Simple(const std::u16string& library,
                                        const std::u16string& expression, int formatIndex);
    // `showStarted` gets the number of points started, on this thread, at
    // the screen's rate. The grid computed is handed back once the sweep has
    // ended, however it ended.
    std::optional<SweepResult> Sweep(const SweepJob& job,
                                     const std::function<void(int started)>& showStarted);

    // Any other use of the evaluator: runs `work` with it on its thread and
    // waits as above, calling `poll` here at the screen's rate. False when
    // refused.
    [[nodiscard]] bool Run(const EvaluationThread::Work& work,
                           const std::function<void()>& poll = {});
    // A short use of the evaluator that runs no event loop while it waits,
    // as while the window is being built. False when refused.
    [[nodiscard]] bool RunAtOnce(const EvaluationThread::Work& work);

private:
    // Queued by name from the evaluation thread once work has run, so that
    // nothing written there crosses in the toolkit's queue: what the work
    // leaves is read after the thread's own lock says it has ended.
    Q_INVOKABLE void WorkEnded();
    int PollInterval() const;

    QWidget* window_;
    InputGuard::Rule passes_;
    EvaluationThread thread_;
    bool busy_ = false;
    QEventLoop* waiting_ = nullptr;
};

} // namespace MIRTAL
