#pragma once

#include "EvaluationThread.h"
#include "calc.h"
#include "sweep.h"

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QEventLoop;
class QWidget;

namespace MIRTAL {

// Runs the window's evaluations on the evaluation thread. Each call returns
// once its evaluation is done; meanwhile the window's event loop runs, so the
// window paints and answers the desktop, but it takes no input: Esc and
// closing the window stop the evaluation, which then ends as a failure with
// "Error: stopped".
class EvaluationRunner : public QObject {
public:
    // A failure to make the evaluator is thrown here.
    EvaluationRunner(QWidget* window, const EvaluatorFactory& makeEvaluator);

    SimpleOutcome Simple(const std::u16string& library, const std::u16string& expression,
                         int formatIndex);
    // `showStarted` gets the number of points started, on this thread, at
    // the screen's rate. The grid computed is handed back once the sweep has
    // ended, however it ended.
    SweepResult Sweep(const SweepJob& job, const std::function<void(int started)>& showStarted);

    // Any other use of the evaluator: runs `work` with it on its thread and
    // waits as above, calling `poll` here at the screen's rate.
    void Run(const EvaluationThread::Work& work, const std::function<void()>& poll = {});
    // A short use of the evaluator that runs no event loop while it waits,
    // as while the window is being built.
    void RunAtOnce(const EvaluationThread::Work& work);

    // Work that yields to the window's own, such as refining a plot in
    // small batches. It starts at once when nothing runs and returns true;
    // `done` is called on this thread once it has ended, however it ended.
    // While other work runs it is refused (false) and not started. Run and
    // RunAtOnce never wait for it: they set its `yield` flag, stop its
    // evaluation in progress, and start once it has returned.
    using BackgroundWork =
        std::function<void(JsEvaluator::JsEval& eval, const std::atomic<bool>& yield)>;
    bool RunInBackground(const BackgroundWork& work, const std::function<void()>& done);
    // Has the background work in progress, if any, yield.
    void StopBackground();

private:
    void Finished(std::uint64_t run);
    void BackgroundFinished(const std::function<void()>& done);
    // Makes the background work in progress yield and waits for its end.
    void TakeOver();
    int PollInterval() const;

    QWidget* window_;
    EvaluationThread thread_;
    std::uint64_t runs_ = 0;
    QEventLoop* waiting_ = nullptr;
    // From the start of background work until its `done` has been called.
    bool background_ = false;
    std::shared_ptr<std::atomic<bool>> yield_;
};

} // namespace MIRTAL
