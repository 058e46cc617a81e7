#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Delegate.h"

namespace engine {

template <class Signature>
class CallbackList;

namespace detail {

#if defined(RANGE_VALIDATE)
// Invocations of callback lists running on this thread: none between frames.
inline thread_local int t_OpenInvocations = 0;
struct InvocationCount {
    InvocationCount() { ++t_OpenInvocations; }
    ~InvocationCount() { --t_OpenInvocations; }
    InvocationCount(const InvocationCount&) = delete;
    InvocationCount& operator=(const InvocationCount&) = delete;
};
inline int OpenCallbackInvocations() { return t_OpenInvocations; }
#else
struct InvocationCount {};
inline int OpenCallbackInvocations() { return 0; }
#endif

}  // namespace detail

// The ordered multicast list behind every listener and approver list.
//
// - Add appends; the same delegate may be added twice and then runs twice.
// - Remove takes out one registration: the most recent live one equal to the delegate.
// - Invoke calls the entries in registration order. The list may change while it runs (also
//   from nested invocations): an invocation works on the list as it was when it began, so an
//   entry removed meanwhile is still called by the invocations already running and an entry
//   added meanwhile is not.
// - Entries whose owner has died are skipped and dropped.
// - Invoke and Poll never allocate. Add may grow the storage; Remove, Clear and the clean-up
//   after an invocation keep it.
//
// How changes during an invocation work: entries are only appended while an invocation runs,
// so each invocation remembers how many entries it began with. A removal while running cannot
// erase (indices must stay put); it stamps the entry with a fresh version number instead. An
// invocation that began at version V still calls entries stamped later than V. Stamped entries
// are erased once the outermost invocation has finished.
//
// Copies hold the live registrations of the source, so a cloned object's fields keep their
// listeners. A list destroyed by one of its own callbacks ends the running invocations safely.
template <class R, class... A>
class CallbackList<R(A...)> {
public:
    using DelegateType = Delegate<R(A...)>;

    CallbackList() = default;
    CallbackList(const CallbackList& other) { AppendLiveOf(other); }
    CallbackList(CallbackList&& other) noexcept { StealFrom(other); }
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) AssignFrom(other);
        return *this;
    }
    CallbackList& operator=(CallbackList&& other) {
        if (this == &other) return *this;
        if (IsInvoking()) {
            AssignFrom(other);
            other.Clear();
        } else {
            StealFrom(other);
        }
        return *this;
    }
    ~CallbackList() { EndInvocations(); }

    // Empty delegates are ignored.
    void Add(const DelegateType& callback) {
        if (!callback) return;
        if (!IsInvoking()) CompactIfNeeded();
        m_Entries.push_back({callback, 0});
    }

    // Removes the most recent live registration equal to `callback`; false when there is none.
    bool Remove(const DelegateType& callback) {
        for (size_t i = m_Entries.size(); i-- > 0;) {
            Entry& entry = m_Entries[i];
            if (entry.removedAt != 0 || !(entry.callback == callback)) continue;
            if (IsInvoking()) {
                MarkRemoved(entry);
            } else {
                m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    void Clear() {
        if (!IsInvoking()) {
            m_Entries.clear();
            m_Version = 0;
            m_HasStamped = false;
            return;
        }
        const uint32_t stamp = ++m_Version;
        for (Entry& entry : m_Entries) {
            if (entry.removedAt == 0) entry.removedAt = stamp;
        }
        m_HasStamped = true;
    }

    // Registrations that would be called by an invocation starting now.
    size_t Count() const {
        size_t count = 0;
        for (const Entry& entry : m_Entries) {
            if (IsLive(entry)) ++count;
        }
        return count;
    }

    // True when an invocation starting now would call nothing. Stops at the first live entry.
    bool Empty() const {
        for (const Entry& entry : m_Entries) {
            if (IsLive(entry)) return false;
        }
        return true;
    }

    // Whether `callback` is registered (live) at least once.
    bool Contains(const DelegateType& callback) const {
        for (const Entry& entry : m_Entries) {
            if (IsLive(entry) && entry.callback == callback) return true;
        }
        return false;
    }

    // Calls every entry in registration order and returns how many were called. Results of
    // non-void callbacks are discarded.
    size_t Invoke(A... args) {
        size_t called = 0;
        Visit([&](const DelegateType& callback) {
            callback(args...);
            ++called;
            return true;
        });
        return called;
    }

    // Asks each approver in registration order and stops at the first that refuses. True when
    // all allowed, also when there is none.
    bool Poll(A... args)
        requires std::is_same_v<R, bool>
    {
        return Visit([&](const DelegateType& callback) { return callback(args...); });
    }

private:
    struct Entry {
        DelegateType callback;
        uint32_t removedAt;  // 0 while registered, else the version at which it was removed
    };

    // One per running invocation, on its stack; the innermost is m_Frames.
    struct Frame {
        Frame* outer;
        bool listDestroyed;
    };

    // Runs `step` on each entry the invocation sees until it returns false; returns false if
    // some step did. The callback is copied before the call, since the call may append to the
    // list and move the entries.
    template <class Step>
    bool Visit(Step&& step) {
        [[maybe_unused]] detail::InvocationCount counted;
        Frame frame{m_Frames, false};
        m_Frames = &frame;
        FrameGuard guard{this, &frame};
        const uint32_t startVersion = m_Version;
        const size_t count = m_Entries.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = m_Entries[i];
            if (entry.removedAt != 0 && entry.removedAt <= startVersion) continue;
            if (!entry.callback.IsOwnerAlive()) {
                if (entry.removedAt == 0) MarkRemoved(entry);
                continue;
            }
            const DelegateType callback = entry.callback;
            const bool goOn = step(callback);
            if (frame.listDestroyed) return goOn;
            if (!goOn) return false;
        }
        return true;
    }

    // Pops the frame and cleans up after the outermost invocation, also when a callback throws.
    struct FrameGuard {
        CallbackList* list;
        Frame* frame;
        ~FrameGuard() {
            if (frame->listDestroyed) return;
            RANGE_ASSERT(list->m_Frames == frame, "a callback list's invocations ended out of order");
            list->m_Frames = frame->outer;
            if (!list->m_Frames) list->CompactIfNeeded();
        }
    };

    bool IsInvoking() const { return m_Frames != nullptr; }

    static bool IsLive(const Entry& entry) { return entry.removedAt == 0 && entry.callback.IsOwnerAlive(); }

    void MarkRemoved(Entry& entry) {
        entry.removedAt = ++m_Version;
        m_HasStamped = true;
    }

    void CompactIfNeeded() {
        if (!m_HasStamped) return;
        std::erase_if(m_Entries, [](const Entry& entry) { return entry.removedAt != 0; });
        m_Version = 0;
        m_HasStamped = false;
    }

    // The running invocations stop at once, without touching the list again.
    void EndInvocations() noexcept {
        for (Frame* frame = m_Frames; frame; frame = frame->outer) frame->listDestroyed = true;
        m_Frames = nullptr;
    }

    void AppendLiveOf(const CallbackList& other) {
        m_Entries.reserve(m_Entries.size() + other.m_Entries.size());
        for (const Entry& entry : other.m_Entries) {
            if (entry.removedAt == 0) m_Entries.push_back({entry.callback, 0});
        }
    }

    // Moving a list out from under its own invocation ends that invocation, as destroying it would.
    void StealFrom(CallbackList& other) noexcept {
        EndInvocations();
        other.EndInvocations();
        m_Entries = std::move(other.m_Entries);
        other.m_Entries.clear();
        m_HasStamped = other.m_HasStamped;
        CompactIfNeeded();
        other.m_Version = 0;
        other.m_HasStamped = false;
    }

    // While this list is being invoked, assignment behaves as Clear followed by an Add of each
    // of the other's registrations, so the running invocations keep their view.
    void AssignFrom(const CallbackList& other) {
        if (IsInvoking()) {
            Clear();
        } else {
            m_Entries.clear();
            m_Version = 0;
            m_HasStamped = false;
        }
        AppendLiveOf(other);
    }

    std::vector<Entry> m_Entries;
    Frame* m_Frames = nullptr;
    uint32_t m_Version = 0;
    bool m_HasStamped = false;
};

}  // namespace engine
