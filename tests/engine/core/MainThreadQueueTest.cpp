/*
 * Checks the queue that carries tasks from other threads to the thread that calls Drain. Post may
 * be called from several threads at once, while the tasks themselves run inside Drain, in the
 * order in which each thread posted them. A drain takes only the tasks that were waiting when it
 * began, so a task that posts another cannot keep it going forever. Because the queue is shared by
 * the whole process, the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::MainThreadQueue;

namespace {

// The queue is process-wide; every test starts and ends with it empty.
class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }
};

}  // namespace

TEST_F(MainThreadQueueTest, TasksFromManyThreadsAllRunInPostingOrderPerThread) {
    constexpr int threads = 4, perThread = 500;
    std::vector<std::vector<int>> seen(threads);  // only touched on this thread, inside Drain
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([t, &seen] {
            // t is copied because the loop changes it. The vectors need no lock, since this inner
            // task runs only in Drain on the test's own thread.
            for (int i = 0; i < perThread; ++i) MainThreadQueue::Post([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    // After the join nothing more can be posted, so the count of 4 * 500 = 2000 is exact.
    for (auto& p : posters) p.join();

    EXPECT_EQ(MainThreadQueue::PendingCount(), static_cast<size_t>(threads * perThread));
    EXPECT_EQ(MainThreadQueue::Drain(), static_cast<size_t>(threads * perThread));
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(perThread));
        for (int i = 0; i < perThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, PostingWhileDrainingLosesNothing) {
    std::atomic<bool> done{false};
    std::atomic<int> ran{0};
    constexpr int total = 20000;
    std::thread poster([&] {
        for (int i = 0; i < total; ++i) MainThreadQueue::Post([&ran] { ++ran; });
        done = true;
    });
    while (!done) MainThreadQueue::Drain();
    poster.join();
    // The loop can end with tasks still queued, namely those posted after its last drain began and
    // before done was set.
    MainThreadQueue::Drain();
    EXPECT_EQ(ran.load(), total);
}

TEST_F(MainThreadQueueTest, TasksPostedDuringDrainWaitForTheNextDrain) {
    std::vector<int> order;
    MainThreadQueue::Post([&] {
        order.push_back(1);
        MainThreadQueue::Post([&] { order.push_back(3); });
        EXPECT_EQ(MainThreadQueue::Drain(), 0u);  // a nested drain must not run the new task early
    });
    MainThreadQueue::Post([&] { order.push_back(2); });

    EXPECT_EQ(MainThreadQueue::Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The task posted from inside the first one is still waiting; neither the nested drain nor the
    // outer one took it.
    EXPECT_EQ(MainThreadQueue::PendingCount(), 1u);
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadQueueTest, AThrowingTaskIsLoggedAndTheRestStillRun) {
    LogCapture log;
    int ran = 0;
    MainThreadQueue::Post([&] { ++ran; });
    MainThreadQueue::Post([] { throw std::runtime_error("store unreachable"); });
    // Throws something that is not a std::exception, so it has no message, but it still has to be
    // caught and logged.
    MainThreadQueue::Post([] { throw 42; });
    MainThreadQueue::Post([&] { ++ran; });

    // The two failed tasks count as handled.
    EXPECT_EQ(MainThreadQueue::Drain(), 4u);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "A posted task failed: store unreachable"), 1u);
    // The shorter text matches both failures, the longer one above only the one that carried a
    // message.
    EXPECT_EQ(log.Count(LogLevel::Error, "A posted task failed"), 2u);
}

TEST_F(MainThreadQueueTest, ClearDropsPendingTasksUnrun) {
    bool ran = false;
    MainThreadQueue::Post([&] { ran = true; });
    MainThreadQueue::Post({});  // an empty task is ignored
    EXPECT_EQ(MainThreadQueue::PendingCount(), 1u);
    MainThreadQueue::Clear();
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
    EXPECT_EQ(MainThreadQueue::Drain(), 0u);
    EXPECT_FALSE(ran);
}
