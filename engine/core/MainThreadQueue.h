#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Hands work from other threads (service callbacks, loaders) to the main thread. Any thread may
// post; the frame loop drains once per frame on the main thread.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Thread-safe.
    static void Post(Task task);
    // Runs, in posting order per thread, every task posted before this call began. Tasks posted
    // while draining wait for the next call. A task that throws is logged and the rest still
    // run. A nested call from inside a task does nothing. Returns the number of tasks run.
    static size_t Drain();
    // Drops every pending task without running it. Thread-safe.
    static void Clear();
    // Thread-safe.
    static size_t PendingCount();
};

}  // namespace engine
