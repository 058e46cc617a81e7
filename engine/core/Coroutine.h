#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Component;

// Identifies a running timed sequence, for stopping it. Stale handles are harmless.
struct CoroutineHandle {
    static constexpr uint32_t InvalidIndex = 0xFFFFFFFFu;
    uint32_t index = InvalidIndex;
    uint32_t generation = 0;

    bool IsValid() const { return index != InvalidIndex; }
    bool operator==(const CoroutineHandle&) const = default;
};

// The return type of a timed sequence:
//
//     Coroutine C_DoBurst() {
//         for (int i = 0; i < 3; ++i) { Shoot(); co_await m_BurstWait; }
//     }
//
// A sequence is started on a component (Component::StartCoroutine), which owns it: the engine
// resumes it after its waits and ends it when the component's object is deactivated or destroyed.
// Awaiting another Coroutine runs that one to its end as part of this sequence.
class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the sequence awaiting this one, if any

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const;

        // Frames come from a recycling pool, so starting sequences in steady state does not
        // reach the general heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_Handle); }
    Handle Release() { return std::exchange(m_Handle, {}); }

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & noexcept { return {m_Handle}; }
    NestedAwaiter operator co_await() && noexcept { return {m_Handle}; }

private:
    explicit Coroutine(Handle h) : m_Handle(h) {}
    void Reset() {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

// What a sequence can wait for. Wait values hold durations, not deadlines, so one value can be
// kept in a field and awaited again and again, also by sequences running at the same time.
namespace Wait {

// Resumes in the next frame, after that frame's frame hooks. Runs at time scale 0 too.
struct NextFrame {};

// Resumes in the first frame whose game time is at least the start time plus the duration.
// Stands still at time scale 0. A duration of 0 or less does not wait at all.
struct Seconds {
    float duration = 0.0f;
    constexpr Seconds() = default;
    constexpr explicit Seconds(float d) : duration(d) {}
};

// Like Seconds, on real time: keeps running while the game is paused.
struct Realtime {
    float duration = 0.0f;
    constexpr Realtime() = default;
    constexpr explicit Realtime(float d) : duration(d) {}
};

// Resumes after the current frame has been rendered.
struct EndOfFrame {};

}  // namespace Wait

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, EndOfFrame };

// Awaiter used for every wait kind; the scheduler records the wait of the running sequence.
struct WaitAwaiter {
    WaitKind kind;
    double duration;
    bool await_ready() const noexcept {
        return (kind == WaitKind::Seconds || kind == WaitKind::Realtime) && duration <= 0.0;
    }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

// Found by argument-dependent lookup, so they live beside the wait types.
namespace Wait {
inline WaitAwaiter operator co_await(NextFrame) noexcept { return {WaitKind::NextFrame, 0.0}; }
inline WaitAwaiter operator co_await(EndOfFrame) noexcept { return {WaitKind::EndOfFrame, 0.0}; }
inline WaitAwaiter operator co_await(const Seconds& w) noexcept { return {WaitKind::Seconds, w.duration}; }
inline WaitAwaiter operator co_await(const Realtime& w) noexcept { return {WaitKind::Realtime, w.duration}; }
}  // namespace Wait

class CoroutineScheduler {
public:
    static CoroutineHandle Start(Component* owner, Coroutine routine);
    static void Stop(CoroutineHandle handle);
    static void StopAll(Component* owner);
    static bool IsRunning(CoroutineHandle handle);

    // Frame phases: after frame hooks (next-frame, seconds and real-time waits) and after
    // rendering (end-of-frame waits).
    static void ResumeFrameWaits();
    static void ResumeEndOfFrameWaits();
    // Ends every sequence (engine shutdown).
    static void Clear();
    static size_t RunningCount();
};

}  // namespace engine
