#include "Engine.h"

#include "PromiseJobs.h"

#include <js/Context.h>
#include <js/GCAPI.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <js/Stack.h>
#include <jsapi.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <malloc.h>
#include <pthread.h>
#include <stdexcept>

namespace JsEvaluator::detail {

namespace {

// The watchdog bounds memory; the engine's own heap limit would only make
// large scripts fail early with "out of memory".
constexpr std::uint32_t HEAP_MAX_BYTES = std::numeric_limits<std::uint32_t>::max();
// Evaluations leave garbage the engine's own triggers collect late: each one
// makes a script and environments. Collecting once the heap has grown by a
// few MB keeps the memory of a long run of evaluations flat and its caches warm.
constexpr unsigned EVALUATIONS_PER_HEAP_CHECK = 64;
constexpr std::uint32_t HEAP_GROWTH_BEFORE_COLLECTION = std::uint32_t{2} << 20;
constexpr std::size_t FALLBACK_STACK_BYTES = std::size_t{8} << 20;
constexpr std::size_t MAX_STACK_BYTES = std::size_t{256} << 20;

std::atomic<int> liveContexts{0};

// JS_Init once per process; JS_ShutDown at exit once every context is gone.
struct EngineLifetime {
    bool started = JS_Init();
    ~EngineLifetime() {
        if (started && liveContexts.load() == 0)
            JS_ShutDown();
    }
};

void StartEngine() {
    static EngineLifetime engine;
    if (!engine.started)
        throw std::runtime_error("The JavaScript engine could not be initialised.");
}

std::size_t ThreadStackBytes() {
    std::size_t size = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    if (size == 0 || size > MAX_STACK_BYTES)
        size = FALLBACK_STACK_BYTES;
    return size;
}

// Deep recursion must end in "too much recursion", never in a crash: leave a
// quarter of the stack (at least 256 KiB) for raising the error itself.
std::size_t NativeStackQuota() {
    const std::size_t size = ThreadStackBytes();
    const std::size_t reserve = std::max(size / 4, std::size_t{256} << 10);
    return size > 2 * reserve ? size - reserve : size / 2;
}

bool ContinueEvaluation(JSContext* cx) {
    // Registered only once the host and its watchdog exist.
    auto* host = static_cast<ContextHost*>(JS_GetContextPrivate(cx));
    return host->Guard().Stopped() == StopReason::None;
}

thread_local std::weak_ptr<ContextHost> threadHost;

} // namespace

void ClearUpperVectorState() {
#if defined(__x86_64__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        __asm__ volatile("vzeroupper");
#endif
}

std::shared_ptr<ContextHost> ContextHost::ForThisThread() {
    std::shared_ptr<ContextHost> host = threadHost.lock();
    if (!host) {
        host.reset(new ContextHost());
        threadHost = host;
    }
    return host;
}

ContextHost::ContextHost() {
    StartEngine();
    cx_ = JS_NewContext(HEAP_MAX_BYTES);
    if (!cx_)
        throw std::runtime_error("The JavaScript engine could not create a context.");
    ++liveContexts;
    try {
        JS_SetNativeStackQuota(cx_, NativeStackQuota());
        JS_SetContextPrivate(cx_, this);
        watchdog_ = std::make_unique<Watchdog>([this] { Interrupt(); });
        jobs_ = std::make_unique<PromiseJobs>(cx_, *watchdog_);
        JS::SetJobQueue(cx_, jobs_.get());
        if (!JS::InitSelfHostedCode(cx_) || !JS_AddInterruptCallback(cx_, ContinueEvaluation))
            throw std::runtime_error("The JavaScript engine could not initialise its context.");
    } catch (...) {
        ReleaseJobs();
        watchdog_.reset();
        JS_DestroyContext(cx_);
        --liveContexts;
        throw;
    }
}

ContextHost::~ContextHost() {
    inspector_.reset();
    ReleaseJobs();
    watchdog_.reset();
    JS_DestroyContext(cx_);
    --liveContexts;
}

// The queue roots its jobs in the context, so it goes first; every
// evaluation has emptied it.
void ContextHost::ReleaseJobs() {
    JS::SetJobQueue(cx_, nullptr);
    jobs_.reset();
}

Inspector& ContextHost::Parser() {
    if (!inspector_)
        inspector_ = std::make_unique<Inspector>(cx_);
    return *inspector_;
}

void ContextHost::Interrupt() const {
    JS_RequestInterruptCallback(cx_);
}

void ContextHost::EvaluationDone(bool stopped) {
    if (stopped) {
        JS::PrepareForFullGC(cx_);
        JS::NonIncrementalGC(cx_, JS::GCOptions::Shrink, JS::GCReason::API);
        malloc_trim(0);
        heapAfterCollection_ = JS_GetGCParameter(cx_, JSGC_BYTES);
    } else if (++sinceCheck_ >= EVALUATIONS_PER_HEAP_CHECK) {
        sinceCheck_ = 0;
        if (JS_GetGCParameter(cx_, JSGC_BYTES) >
            heapAfterCollection_ + HEAP_GROWTH_BEFORE_COLLECTION) {
            JS_GC(cx_);
            heapAfterCollection_ = JS_GetGCParameter(cx_, JSGC_BYTES);
        } else {
            JS_MaybeGC(cx_);
        }
    }
}

} // namespace JsEvaluator::detail
