/*
 * Runs coroutines as timed sequences owned by components, each held in a slot of the current
 * context's entry list. Start takes over the coroutine frame, fills a slot and resumes it at once;
 * a wait then records in that slot the suspended frame and when it may go on. Two passes per frame
 * resume the entries whose wait is due, and Finish frees the slot and destroys the frame once the
 * root is done or a stop was asked for. The index of the executing entry ties a wait to its slot,
 * so a wait is recorded only while Resume is on the stack.
 */
#include "engine/core/Coroutine.h"

#include <exception>
#include <new>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/CoreStates.h"
#include "engine/core/FreeSlots.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Recycles coroutine frames by size class (64-byte steps up to 4 KiB). One per process, not per
// context: it is an allocator, and a frame may end while another context is current.
class FramePool {
public:
    static constexpr std::size_t Step = 64;
    static constexpr std::size_t Classes = 64;

    void* Allocate(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= Classes) return ::operator new(size);
        if (FreeBlock* block = m_Free[c]) {
            m_Free[c] = block->next;
            return block;
        }
        // The whole class size is allocated, not the requested size, so the block fits a later
        // request of the same class.
        return ::operator new((c + 1) * Step);
    }

    // The size must be the one given to Allocate, as it alone decides whether the block joins a
    // free list or goes back to the heap.
    void Free(void* p, std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= Classes) {
            ::operator delete(p);
            return;
        }
        auto* block = static_cast<FreeBlock*>(p);
        block->next = m_Free[c];
        m_Free[c] = block;
    }

private:
    struct FreeBlock {
        // The link is written into the freed block itself, so the free lists need no memory of
        // their own.
        FreeBlock* next;
    };
    // Sizes 1 to 64 give class 0 and 65 gives class 1, a 128-byte block; 4096 gives 63, the last
    // pooled class. Zero is handled apart because size - 1 would wrap around.
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Step; }
    FreeBlock* m_Free[Classes] = {};
};

FramePool& Frames() {
    static FramePool pool;
    return pool;
}

using Entry = detail::SequenceEntry;
using detail::SchedulerState;

SchedulerState& S() { return Context::CurrentCore().sequences; }

}  // namespace

// Owner bookkeeping lives on Component; this is the one place that writes it.
struct CoroutineOwnerAccess {
    static void Add(Component* c) { ++c->m_CoroutineCount; }
    static void Remove(Component* c) {
        RANGE_ASSERT(c->m_CoroutineCount > 0, "a timed sequence ended that its owner did not count");
        // Tested again after the assertion, so the count stays at zero if execution goes on past
        // it.
        if (c->m_CoroutineCount > 0) --c->m_CoroutineCount;
    }
};

namespace {

void Finish(uint32_t index) {
    SchedulerState& s = S();
    RANGE_ASSERT(index < s.entries.size() && s.entries[index].used, "a timed sequence that is not running was ended");
    RANGE_ASSERT(s.running > 0, "the running count of timed sequences went below zero");
    Entry& e = s.entries[index];
    Coroutine::Handle root = e.root;
    Component* owner = e.owner;
    // The slot is emptied and returned before the frame is destroyed, because destructors run by
    // that may re-enter the scheduler, reuse this slot or grow the list and leave e dangling.
    e.root = {};
    e.leaf = {};
    e.owner = nullptr;
    e.used = false;
    e.kind = WaitKind::None;
    // Raising the generation makes handles to the ended sequence stale. Zero is skipped on
    // wrap-around, as it is the generation of a default handle.
    if (++e.generation == 0) e.generation = 1;
    s.freeEntries.push_back(index);
    --s.running;
    // The owner's memory outlives its sequences: destruction stops them before freeing it.
    CoroutineOwnerAccess::Remove(owner);
    // Destroying the frame runs the destructors of its locals, which may stop other sequences.
    if (root) root.destroy();
}

void Resume(uint32_t index) {
    SchedulerState& s = S();
    RANGE_ASSERT(index < s.entries.size() && s.entries[index].used && s.entries[index].leaf,
                 "a timed sequence that is not running was resumed");
    // A sequence may start another from its body, which nests Resume; the outer index is put back
    // afterwards so that the outer sequence's next wait lands in its own slot.
    uint32_t previous = s.current;
    s.current = index;
    {
        Entry& e = s.entries[index];
        e.running = true;
        // Cleared before resuming, so a sequence that suspends without recording a new wait is not
        // woken by its old one.
        e.kind = WaitKind::None;
    }
    std::coroutine_handle<> leaf = s.entries[index].leaf;
    leaf.resume();
    s.current = previous;
    Entry& e = s.entries[index];  // the list may have grown during the resume
    e.running = false;
    // Done is asked of the root, not the leaf: a nested coroutine that ends passes control to its
    // parent within the same resume.
    if (e.root.done() || e.stopRequested) Finish(index);
}

bool IsReady(const Entry& e, int64_t frame, int64_t ticks, double realtime) {
    switch (e.kind) {
        case WaitKind::NextFrame: return frame >= e.readyFrame;
        case WaitKind::Seconds: return ticks >= e.deadlineTicks;
        case WaitKind::Realtime: return realtime >= e.realDeadline;
        // End-of-frame waits land here too, which keeps the frame pass from resuming them.
        default: return false;
    }
}

}  // namespace

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Returning the awaiting coroutine's handle transfers control straight to it without deepening
    // the stack; with none, the no-op handle lets control return to Resume.
    if (auto next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() const {
    try {
        // Rethrown only to learn its type. The exception stops here, so a parent awaiting this
        // coroutine continues as if it had ended normally.
        throw;
    } catch (const std::exception& ex) {
        Log::Error("A timed sequence ended with an exception: {0}", ex.what());
    } catch (...) {
        Log::Error("A timed sequence ended with an unknown exception.");
    }
}

void* Coroutine::promise_type::operator new(std::size_t size) { return Frames().Allocate(size); }
void Coroutine::promise_type::operator delete(void* p, std::size_t size) { Frames().Free(p, size); }

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) const noexcept {
    SchedulerState& s = S();
    if (s.current == CoroutineHandle::InvalidIndex) {
        Log::Error("A timed sequence waited without having been started on a component; it will not resume.");
        return;
    }
    Entry& e = s.entries[s.current];
    // With nested coroutines, h is the innermost frame, so the next resume continues there and not
    // at the root.
    e.leaf = h;
    e.kind = kind;
    const int64_t frame = Time::frameCount();
    switch (kind) {
        case WaitKind::NextFrame: e.readyFrame = frame + 1; break;
        case WaitKind::Seconds: e.deadlineTicks = Time::timeTicks() + Time::SecondsToTicks(duration); break;
        case WaitKind::Realtime: e.realDeadline = Time::realtimeSinceStartup() + duration; break;
        // A wait made in frame 10 before the end-of-frame pass is due in that pass; one made
        // during the pass is due in frame 11, so no sequence runs twice in one pass.
        case WaitKind::EndOfFrame: e.readyFrame = s.inEndOfFrame ? frame + 1 : frame; break;
        case WaitKind::None: break;
    }
}

// The first stretch of the routine runs before this returns. Without an owner the frame is
// destroyed unrun and the handle is invalid.
CoroutineHandle CoroutineScheduler::Start(Component* owner, Coroutine routine) {
    SchedulerState& s = S();
    Coroutine::Handle root = routine.Release();
    if (!root || !owner) {
        if (root) root.destroy();
        return {};
    }
    const uint32_t index = TakeSlot(s.entries, s.freeEntries);
    Entry& e = s.entries[index];
    e.root = root;
    e.leaf = root;
    e.owner = owner;
    e.ownerHandle = owner->GetHandle();
    e.used = true;
    e.running = false;
    e.stopRequested = false;
    ++s.running;
    CoroutineOwnerAccess::Add(owner);
    // Built before Resume, which may finish the entry and raise its generation, or grow the list
    // and invalidate e. A routine that never suspends therefore yields an already stale handle.
    CoroutineHandle handle{index, e.generation};
    Resume(index);
    return handle;
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    SchedulerState& s = S();
    if (!handle.IsValid() || handle.index >= s.entries.size()) return;
    Entry& e = s.entries[handle.index];
    if (!e.used || e.generation != handle.generation) return;
    // A frame that is still executing must not be destroyed, so Resume ends it once control comes
    // back.
    if (e.running) {
        e.stopRequested = true;  // ends when it next suspends
        return;
    }
    Finish(handle.index);
}

void CoroutineScheduler::StopAll(Component* owner) {
    SchedulerState& s = S();
    // Walks by index and rereads the size, because Finish can run destructors that change the
    // list.
    for (uint32_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (!e.used || e.owner != owner) continue;
        if (e.running) {
            e.stopRequested = true;
        } else {
            Finish(i);
        }
    }
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) {
    SchedulerState& s = S();
    if (!handle.IsValid() || handle.index >= s.entries.size()) return false;
    const Entry& e = s.entries[handle.index];
    return e.used && e.generation == handle.generation && !e.stopRequested;
}

void CoroutineScheduler::ResumeFrameWaits() {
    SchedulerState& s = S();
    // The clocks are read once, so the whole pass compares against the same moment.
    const int64_t frame = Time::frameCount();
    const int64_t ticks = Time::timeTicks();
    const double realtime = Time::realtimeSinceStartup();
    for (uint32_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (!e.used || e.running) continue;
        // Checked before the wait, so a sequence whose owner has died ends now, however long it
        // still had to wait.
        if (!e.ownerHandle.IsAlive()) {
            Finish(i);
            continue;
        }
        if (IsReady(e, frame, ticks, realtime)) Resume(i);
    }
}

void CoroutineScheduler::ResumeEndOfFrameWaits() {
    SchedulerState& s = S();
    const int64_t frame = Time::frameCount();
    s.inEndOfFrame = true;
    for (uint32_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (!e.used || e.running || e.kind != WaitKind::EndOfFrame) continue;
        if (!e.ownerHandle.IsAlive()) {
            Finish(i);
            continue;
        }
        if (frame >= e.readyFrame) Resume(i);
    }
    s.inEndOfFrame = false;
}

void CoroutineScheduler::Clear() {
    SchedulerState& s = S();
    for (uint32_t i = 0; i < s.entries.size(); ++i) {
        // Finished slots stay in the list with their raised generations, so handles from before do
        // not match sequences started later.
        if (s.entries[i].used && !s.entries[i].running) Finish(i);
    }
}

// Counts sequences that are waiting as well as those executing.
size_t CoroutineScheduler::RunningCount() { return S().running; }

}  // namespace engine
