#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/CoreStates.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using detail::QueueState;

// The current context's queue: a task posted from another thread runs in the frames of the
// context current when it was posted.
QueueState& State() { return Context::CurrentCore().queue; }

// Stops a task's exception here so that Drain still reaches the lines that empty the batch and
// reset the draining flag; with the flag left set, later drains would return 0.
void RunGuarded(const MainThreadQueue::Task& task) {
    try {
        task();
    } catch (const std::exception& e) {
        Log::Error("A posted task failed: {0}", e.what());
    } catch (...) {
        Log::Error("A posted task failed: {0}", "unknown exception");
    }
}

}  // namespace

void MainThreadQueue::Post(Task task) {
    if (!task) return;
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.pending.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
    QueueState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.draining) return 0;
        s.draining = true;
        std::swap(s.pending, s.running);
    }
    // Tasks run outside the lock so they can post follow-up work without deadlocking.
    for (const Task& task : s.running) RunGuarded(task);
    size_t ran = s.running.size();
    s.running.clear();
    std::lock_guard lock(s.mutex);
    s.draining = false;
    return ran;
}

void MainThreadQueue::Clear() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.pending.clear();
}

size_t MainThreadQueue::PendingCount() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    return s.pending.size();
}

}  // namespace engine
