// Built with ThreadSanitizer: native callback threads queue work while the main thread drains it.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sdk/utils/Loom.h"

using sdk::utils::Loom;

namespace {

TEST(LoomThreads, WorkQueuedFromFourThreadsDuringDrainsRunsOnceEachOnTheMainThread) {
    constexpr int kThreads = 4, kEach = 2500;
    Loom::Instance().Clear();
    // Plain ints with no lock: a callback run on a producer thread would touch them
    // unsynchronised, which ThreadSanitizer can report as a race.
    std::vector<int> runs(kThreads * kEach, 0);  // written only by the main thread, inside Update
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::atomic<int> producersDone{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // One slot per callback: thread 2 at i = 5 gets 5005. A lost callback leaves its
                // slot at 0 and a repeated one raises it to 2.
                const int id = t * kEach + i;
                Loom::QueueOnMainThread(
                    [&runs, &offMain, mainThread, id] {
                        if (std::this_thread::get_id() != mainThread) ++offMain;
                        ++runs[static_cast<std::size_t>(id)];
                    },
                    (i % 10 == 0) ? 0.001f : 0.0f);
            }
            // Raised only after this thread's last queue call, so the drain loop below overlaps
            // the queuing.
            ++producersDone;
        });
    double now = 0.0;
    while (producersDone.load() < kThreads) Loom::Instance().Update(now += 0.016);
    for (std::thread& p : producers) p.join();
    // Work may still arrive after the loop's last drain. With the threads joined nothing new
    // comes, and three steps of 16 ms outlast the 1 ms delay.
    for (int i = 0; i < 3; ++i) Loom::Instance().Update(now += 0.016);
    int wrong = 0;
    for (int r : runs) wrong += r != 1 ? 1 : 0;
    EXPECT_EQ(wrong, 0) << "every callback runs exactly once";
    EXPECT_EQ(offMain.load(), 0) << "callbacks run only inside the main thread's drain";
    EXPECT_EQ(Loom::Instance().PendingCount(), 0u);
}

}  // namespace
