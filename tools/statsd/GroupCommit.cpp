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
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping with nothing left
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
        }
        // A caller may return (and its Pending vanish) as soon as it is released: stored is set first.
        for (Pending* p : batch) {
            p->stored = stored;
            p->done.release();
        }
        batch.clear();
    }
}
