/*
 * Checks the queue that carries callbacks from other threads to the main thread. Tests queue
 * callbacks through Loom and call Frame(), which moves the fixture's clock on and drains what is
 * due; the callbacks then record what ran. The cases cover order, delays in engine time, a reset
 * timeline, a throwing action and producers that race the drain.
 */
#include "SdkTestSupport.h"

#include "engine/Debug.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using sdk::utils::Loom;

class LoomTest : public SdkTest {};

TEST_F(LoomTest, QueuedActionsRunInOrderOnTheNextDrainAndNotWhileQueued) {
    std::vector<int> ran;
    Loom::QueueOnMainThread([&] {
        ran.push_back(1);
        Loom::QueueOnMainThread([&] { ran.push_back(3); });  // queued during a drain: next frame
    });
    Loom::QueueOnMainThread([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(LoomTest, DelayedActionsRunOnceTheirEngineTimeIsReached) {
    Frame(10.0);  // engine time 10 s
    std::vector<std::string> ran;
    // Starting at 10 s shows that delays count from the moment of queueing: the two actions fall
    // due at 12.0 and 10.5.
    Loom::QueueOnMainThread([&] { ran.push_back("late"); }, 2.0f);
    Loom::QueueOnMainThread([&] { ran.push_back("soon"); }, 0.5f);
    struct Step {
        double advance;
        std::vector<std::string> expected;
    };
    // The clock reads 10.25, 10.5, 11.5, 12.0 and 17.0 after these steps; the last one shows that
    // nothing runs twice.
    const Step steps[] = {
        {0.25, {}},      {0.25, {"soon"}},  // due exactly at 10.5
        {1.0, {"soon"}}, {0.5, {"soon", "late"}}, {5.0, {"soon", "late"}},
    };
    for (const Step& step : steps) {
        Frame(step.advance);
        SCOPED_TRACE(now_);
        EXPECT_EQ(ran, step.expected);
    }
    EXPECT_EQ(Loom::Instance().PendingCount(), 0u);
}

TEST_F(LoomTest, ClearStartsANewTimelineSoDelaysCountFromZeroAgain) {
    Frame(100.0);
    Loom::Instance().Clear();
    now_ = 0.0;  // the next user of the loom drives a clock that starts again
    bool ran = false;
    // A due time still based on the old clock would be 100.5, which the frame at 0.5 would not
    // reach.
    Loom::QueueOnMainThread([&] { ran = true; }, 0.5f);
    Frame(0.5);
    EXPECT_TRUE(ran);
}

TEST_F(LoomTest, AFailingActionIsLoggedAndTheRestStillRun) {
    engine::LogCapture log;
    int ran = 0;
    Loom::QueueOnMainThread([] { throw std::runtime_error("boom"); });
    Loom::QueueOnMainThread([&] { ++ran; });
    Frame();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("LOOM: queued action failed (boom), skipped"));
}

TEST_F(LoomTest, ActionsQueuedFromManyThreadsWhileDrainingAreEachRunExactlyOnce) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2500;
    std::vector<int> hits(kThreads * kPerThread, 0);  // main thread only
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ++started;
            for (int i = 0; i < kPerThread; ++i) {
                const int id = t * kPerThread + i;
                // Every tenth action takes the delayed path, so both paths are filled while frames
                // drain them.
                Loom::QueueOnMainThread([&hits, id] { ++hits[id]; }, (i % 10 == 0) ? 0.001f : 0.0f);
            }
        });
    }
    while (started.load() < kThreads) std::this_thread::yield();
    for (int frame = 0; frame < 50; ++frame) Frame();  // drains race the producers
    for (std::thread& thread : threads) thread.join();
    // With all producers joined, a whole second goes far past the 0.001 s delays and picks up
    // whatever the racing frames left.
    Frame(1.0);
    for (int id = 0; id < kThreads * kPerThread; ++id) {
        if (hits[id] != 1) {
            ADD_FAILURE() << "callback " << id << " ran " << hits[id] << " times";
            break;
        }
    }
}
