#pragma once
// Runs store work from many request threads on writer threads, one per store connection, in batches: every
// job queued while a batch was being written goes into the next transaction, so one sync covers many reports
// and a caller is answered only once its work is on disk. With several connections (PostgreSQL), one batch
// gathers while others wait for their commit. Start at construction, Stop (or destruction) drains the queue
// first.

#include "StatsStore.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

class Metrics;

class GroupCommit {
public:
    static constexpr std::chrono::microseconds kGatherWait{2000};  // longest a queued job waits for company

    GroupCommit(std::vector<StatsStore*> stores, Metrics* metrics);  // one writer per store; metrics may be null
    ~GroupCommit();                                                  // Stop()
    GroupCommit(const GroupCommit&) = delete;                        // owns the writer threads
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Writes op inside a batch and blocks until the batch is committed; false when the commit failed (op is
    // then not stored) or the committer has stopped. The store fills in op's outcome. Safe from any thread.
    [[nodiscard]] bool Run(StoreOp& op);
    void Stop();  // commits what is queued, then ends the writer threads

    [[nodiscard]] std::size_t BatchCount() const;  // transactions committed so far

private:
    struct Pending {
        StoreOp* op = nullptr;
        bool stored = false;
        std::binary_semaphore done{0};  // released by the writer once the batch ended; wakes only this caller
    };

    void WriterLoop(StatsStore& store);

    std::vector<StatsStore*> stores_;
    Metrics* metrics_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the writers: work arrived or stop
    std::vector<Pending*> queue_;   // owned by the blocked callers
    bool stopping_ = false;
    std::size_t batches_ = 0;
    std::string lastError_;  // of the last batch; empty when it was stored
    std::vector<std::thread> writers_;
};
