/*
 * Polls a running evaluation from a second thread and interrupts it when it passes a limit or a
 * stop is requested. Begin and End bracket the evaluation under the mutex, while Watch lets
 * CheckRunning compare its time and memory with the limits at each poll. Begin, Restart and End
 * all advance the evaluation number, and a stop is stored with the number it was found for, so a
 * late one matches nothing.
 */
#include "Watchdog.h"

#include "Texts.h"
#include "text_encoding.h"

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace JsEvaluator::detail {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto POLL_INTERVAL = std::chrono::milliseconds(5);
// Between the evaluations of a long run the watchdog keeps polling instead of
// sleeping, so that starting an evaluation never has to wake it.
constexpr auto IDLE_BEFORE_SLEEP = std::chrono::milliseconds(250);

std::string SecondsText(std::chrono::milliseconds time) {
    const long long ms = time.count();
    if (ms % 1000 == 0)
        return std::to_string(ms / 1000);
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%lld.%03lld", ms / 1000, ms % 1000);
    std::string text = buffer.data();
    // Drops trailing zeros: 1500 ms is written "1.500" and becomes "1.5". Whole seconds have
    // returned earlier, so a nonzero digit stops the trimming before the point.
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

std::string SizeText(std::size_t bytes) {
    struct Unit {
        std::size_t size;
        const char* name;
    };
    static constexpr std::array<Unit, 3> units{
        {{std::size_t{1} << 30, "GiB"}, {std::size_t{1} << 20, "MiB"}, {1024, "KiB"}}};
    for (const Unit& unit : units) {
        // The largest unit that divides evenly wins, so nothing is rounded: 1.5 GiB is written
        // "1536 MiB" and 1500 stays "1500 bytes".
        if (bytes != 0 && bytes % unit.size == 0)
            return std::to_string(bytes / unit.size) + " " + unit.name;
    }
    return std::to_string(bytes) + " bytes";
}

// Resident set size of this process, 0 when unknown.
std::size_t ResidentBytes() {
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::array<char, 128> buffer{};
    // One byte is left unread so that the zeroed buffer stays terminated for sscanf.
    const ssize_t length = ::read(fd, buffer.data(), buffer.size() - 1);
    ::close(fd);
    unsigned long long total = 0;
    unsigned long long resident = 0;
    if (length <= 0 || std::sscanf(buffer.data(), "%llu %llu", &total, &resident) != 2)
        return 0;
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace

std::u16string StopText(StopReason reason, const Limits& limits) {
    if (reason == StopReason::Request)
        return u"Error: stopped";
    if (reason == StopReason::Memory)
        return WidenAscii("Error: evaluation stopped: more than " + SizeText(limits.memoryBytes) +
                          " of memory");
    return WidenAscii("Error: evaluation stopped after " + SecondsText(limits.time) + " s");
}

Watchdog::Watchdog(std::function<void()> interrupt)
    : interrupt_(std::move(interrupt)), lastActive_(Clock::now()), thread_([this] { Watch(); }) {}

Watchdog::~Watchdog() {
    {
        // Set under the mutex, or Watch could test quit_ just before the change, miss the
        // notification and sleep on while join waits.
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Watchdog::Begin(const Limits& limits, const std::atomic<bool>& stopRequest) {
    std::unique_lock lock(mutex_);
    running_ = true;
    begun_ = evaluation_.fetch_add(1, std::memory_order_relaxed) + 1;
    start_ = Clock::now();
    limits_ = limits;
    stopRequest_ = &stopRequest;
    // While Watch is only polling it sees running_ at its next round, so the notification is
    // saved.
    const bool wake = sleeping_;
    lock.unlock();
    if (wake)
        wake_.notify_all();
}

void Watchdog::End() {
    std::lock_guard lock(mutex_);
    running_ = false;
    stopRequest_ = nullptr;
    // An interrupt still pending must not stop what the engine runs next.
    evaluation_.fetch_add(1, std::memory_order_relaxed);
    lastActive_ = Clock::now();
}

void Watchdog::Watch() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (running_) {
            CheckRunning(lock);
            wake_.wait_for(lock, POLL_INTERVAL);
        } else if (Clock::now() - lastActive_ < IDLE_BEFORE_SLEEP) {
            wake_.wait_for(lock, POLL_INTERVAL);
        } else {
            sleeping_ = true;
            wake_.wait(lock, [this] { return quit_ || running_; });
            sleeping_ = false;
        }
    }
}

void Watchdog::CheckRunning(std::unique_lock<std::mutex>& lock) {
    // This number is stored with a stop found below: evaluation 5 out of time becomes 5 << 2 | 1 =
    // 21, which Stopped splits back into 5 and 1.
    const std::uint64_t evaluation = evaluation_.load(std::memory_order_relaxed);
    // The file is read without the mutex so that Begin and End need not wait for it. If they or
    // Restart have moved on meanwhile, the sample belongs to no current evaluation and is dropped.
    lock.unlock();
    const std::size_t resident = ResidentBytes();
    lock.lock();
    if (!running_ || evaluation != evaluation_.load(std::memory_order_relaxed))
        return;
    lastActive_ = Clock::now();
    // The growth of an evaluation counts from the first look at it, and so
    // does the time of one that Restart began.
    if (measured_ != evaluation) {
        measured_ = evaluation;
        baseline_ = resident;
        if (begun_ != evaluation)
            start_ = lastActive_;
    }
    // The order decides which reason wins when several hold. Testing resident > baseline_ first
    // keeps the unsigned difference from wrapping when the process has shrunk.
    StopReason reason = StopReason::None;
    if (stopRequest_->load(std::memory_order_relaxed))
        reason = StopReason::Request;
    else if (lastActive_ - start_ >= limits_.time)
        reason = StopReason::Time;
    else if (resident > baseline_ && resident - baseline_ > limits_.memoryBytes)
        reason = StopReason::Memory;
    if (reason == StopReason::None)
        return;
    // The first reason found for an evaluation stays its reason.
    if (Stopped() == StopReason::None)
        stop_.store(evaluation << REASON_BITS | static_cast<std::uint64_t>(reason),
                    std::memory_order_relaxed);
    // Asked again at every poll: a long native operation may miss one request.
    lock.unlock();
    interrupt_();
    lock.lock();
}

} // namespace JsEvaluator::detail
