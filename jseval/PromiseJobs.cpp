/*
 * Holds the promise jobs that scripts queue in a rooted list, to which the engine appends through
 * enqueuePromiseJob. Run calls them by index, asking the watchdog before each, and empties the
 * list however it ends.
 */
#include "PromiseJobs.h"

#include "Watchdog.h"

#include <js/CallAndConstruct.h>
#include <jsapi.h>

#include <utility>

namespace JsEvaluator::detail {

// Only a debugger sets the queue aside, and none is ever attached; this keeps
// the contract all the same.
class PromiseJobs::SetAside final : public SavedJobQueue {
public:
    SetAside(JSContext* cx, JS::PersistentRooted<JobList>& jobs)
        : jobs_(jobs), saved_(cx, std::move(jobs.get())) {
        jobs_.get().clear();
    }
    // Replaces whatever was queued meanwhile. The queue is held by reference, so it must outlive
    // this object.
    ~SetAside() override { jobs_.get() = std::move(saved_.get()); }

private:
    JS::PersistentRooted<JobList>& jobs_;
    JS::PersistentRooted<JobList> saved_;
};

PromiseJobs::PromiseJobs(JSContext* cx, const Watchdog& watchdog)
    : watchdog_(watchdog), jobs_(cx) {}

bool PromiseJobs::Run(JSContext* cx) {
    // Most runs queue nothing.
    if (empty())
        return true;
    JS::RootedObject job(cx);
    JS::RootedValue function(cx);
    JS::RootedValue ignored(cx);
    // Jobs queued meanwhile are appended, and run in their turn.
    for (std::size_t next = 0; next < jobs_.get().length(); ++next) {
        if (watchdog_.Stopped() != StopReason::None) {
            Clear();
            return false;
        }
        // Rooted apart from the list, whose storage may move when the job appends another.
        job = jobs_.get()[next];
        function.setObject(*job);
        JSAutoRealm realm(cx, job);
        if (!JS::Call(cx, JS::UndefinedHandleValue, function, JS::HandleValueArray::empty(),
                      &ignored)) {
            // A failure without a pending exception is an uncatchable end, not a throw by the job.
            if (!JS_IsExceptionPending(cx)) {
                Clear();
                return false;
            }
            // The next job must not start with this exception pending.
            JS_ClearPendingException(cx);
        }
    }
    Clear();
    return true;
}

JSObject* PromiseJobs::getIncumbentGlobal(JSContext* cx) {
    return JS::CurrentGlobalOrNull(cx);
}

bool PromiseJobs::enqueuePromiseJob(JSContext* cx, JS::HandleObject, JS::HandleObject job,
                                    JS::HandleObject, JS::HandleObject) {
    if (!jobs_.get().append(job)) {
        // The list's SystemAllocPolicy reports nothing itself, so the error is set here before
        // returning false.
        JS_ReportOutOfMemory(cx);
        return false;
    }
    return true;
}

js::UniquePtr<JS::JobQueue::SavedJobQueue> PromiseJobs::saveJobQueue(JSContext* cx) {
    auto saved = js::MakeUnique<SetAside>(cx, jobs_);
    if (!saved)
        JS_ReportOutOfMemory(cx);
    return saved;
}

} // namespace JsEvaluator::detail
