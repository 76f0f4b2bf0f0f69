#include "GroupCommit.h"

#include "StatsStore.h"

GroupCommit::GroupCommit(StatsStore& store) : store_(store), writer_([this] { WriterLoop(); }) {}

GroupCommit::~GroupCommit() {
    Stop();
}

void GroupCommit::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
}

bool GroupCommit::Run(Job job) {
    Pending pending{std::move(job)};
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        queue_.push_back(&pending);
    }
    wake_.notify_one();
    pending.done.acquire();
    return pending.stored;
}

std::size_t GroupCommit::BatchCount() const {
    std::lock_guard lock(mutex_);
    return batches_;
}

void GroupCommit::WriterLoop() {
    std::vector<Pending*> batch;
    std::size_t expected = 0;  // jobs likely to be queued soon: the last batch's callers plus those waiting
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping with nothing left
            // Callers just answered usually send their next report within a round trip. Waiting that long
            // for them keeps keep-alive clients in one commit instead of two halves taking turns, which
            // would cost each of them two syncs per report.
            wake_.wait_until(lock, std::chrono::steady_clock::now() + kGatherWait,
                             [this, expected] { return stopping_ || queue_.size() >= expected; });
            batch.swap(queue_);
        }
        bool stored = store_.Begin();
        if (stored) {
            for (Pending* p : batch) p->job(store_);
            stored = store_.Commit();
        }
        {
            std::lock_guard lock(mutex_);
            ++batches_;
            expected = batch.size() + queue_.size();
        }
        // A caller may return (and its Pending vanish) as soon as it is released: stored is set first.
        for (Pending* p : batch) {
            p->stored = stored;
            p->done.release();
        }
        batch.clear();
    }
}
