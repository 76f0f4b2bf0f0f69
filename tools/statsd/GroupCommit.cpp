#include "GroupCommit.h"

#include "Metrics.h"

#include <cstdio>

GroupCommit::GroupCommit(std::vector<StatsStore*> stores, Metrics* metrics)
    : stores_(std::move(stores)), metrics_(metrics) {
    for (StatsStore* store : stores_) writers_.emplace_back([this, store] { WriterLoop(*store); });
}

GroupCommit::~GroupCommit() {
    Stop();
}

void GroupCommit::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& writer : writers_)
        if (writer.joinable()) writer.join();
}

bool GroupCommit::Run(StoreOp& op) {
    Pending pending{&op};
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

void GroupCommit::WriterLoop(StatsStore& store) {
    std::vector<Pending*> batch;
    std::vector<StoreOp*> ops;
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
            if (queue_.empty()) continue;  // another writer took them meanwhile
            batch.swap(queue_);
        }
        ops.clear();
        for (Pending* p : batch) ops.push_back(p->op);
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        const bool stored = store.WriteBatch(ops, error);
        if (metrics_ != nullptr)
            metrics_->ObserveBatch(
                ops.size(), std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), stored);
        {
            std::lock_guard lock(mutex_);
            // A failing store is logged when its error changes, not once per batch and writer.
            if (!stored && error != lastError_)
                std::fprintf(stderr, "statsd: a batch of %zu was not stored, answered as failed: %s\n", ops.size(),
                             error.c_str());
            if (stored && !lastError_.empty()) std::fprintf(stderr, "statsd: the store works again\n");
            lastError_ = stored ? std::string() : error;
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
