#pragma once

#include <js/GCVector.h>
#include <js/Promise.h>
#include <js/RootingAPI.h>

namespace JsEvaluator::detail {

class Watchdog;

using JobList = JS::GCVector<JSObject*, 0, js::SystemAllocPolicy>;

// The queue of promise reactions of one engine context. Each evaluation runs
// the jobs it queued when its script ends, inside that evaluation and under
// its limits, and leaves the queue empty: no job outlives its evaluation.
class PromiseJobs final : public JS::JobQueue {
public:
    PromiseJobs(JSContext* cx, const Watchdog& watchdog);

    // Runs the queued jobs, and those they queue, in order. A job that throws
    // is dropped with its exception, as an unhandled rejection is. False when
    // the watchdog stops the evaluation or a job ends uncatchably; the jobs
    // left are then dropped.
    bool Run(JSContext* cx);
    void Clear() { jobs_.get().clear(); }

    JSObject* getIncumbentGlobal(JSContext* cx) override;
    bool enqueuePromiseJob(JSContext* cx, JS::HandleObject promise, JS::HandleObject job,
                           JS::HandleObject allocationSite,
                           JS::HandleObject incumbentGlobal) override;
    void runJobs(JSContext* cx) override { Run(cx); }
    bool empty() const override { return jobs_.get().empty(); }

private:
    class SetAside;
    js::UniquePtr<SavedJobQueue> saveJobQueue(JSContext* cx) override;

    const Watchdog& watchdog_;
    JS::PersistentRooted<JobList> jobs_;
};

} // namespace JsEvaluator::detail
