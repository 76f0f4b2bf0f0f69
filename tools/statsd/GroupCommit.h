#pragma once
// Runs store work from many request threads on one writer thread, in batches: every job queued while the
// previous batch was being written goes into the next transaction, so one sync covers many reports and a
// caller is answered only once its work is on disk. Start at construction, Stop (or destruction) drains the
// queue first.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

class StatsStore;

class GroupCommit {
public:
    using Job = std::function<void(StatsStore&)>;

    static constexpr std::chrono::microseconds kGatherWait{2000};  // longest a queued job waits for company

    explicit GroupCommit(StatsStore& store);
    ~GroupCommit();                            // Stop()
    GroupCommit(const GroupCommit&) = delete;  // owns the writer thread
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Runs job inside a batch and blocks until the batch is committed; false when the commit failed (the
    // job's changes are then not stored) or the committer has stopped. Safe from any thread.
    [[nodiscard]] bool Run(Job job);
    void Stop();  // commits what is queued, then ends the writer thread

    [[nodiscard]] std::size_t BatchCount() const;  // transactions committed so far

private:
    struct Pending {
        Job job;
        bool stored = false;
        std::binary_semaphore done{0};  // released by the writer once the batch ended; wakes only this caller
    };

    void WriterLoop();

    StatsStore& store_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the writer: work arrived or stop
    std::vector<Pending*> queue_;   // owned by the blocked callers
    bool stopping_ = false;
    std::size_t batches_ = 0;
    std::thread writer_;
};
