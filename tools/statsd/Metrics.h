#pragma once
// Counters of the statistics service, read as Prometheus text at GET /metrics. Every update is one atomic
// step, so request threads and the committer count without a lock; a scrape may see one counter a step ahead
// of another, never a torn value.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

enum class Refusal { BadRequest, UnknownId, StoreFailed };  // why a request was not answered 200
inline constexpr std::size_t kRefusalCount = 3;

class Metrics {
public:
    // commit batches: sizes in reports, latencies in seconds (upper bounds of the histogram buckets)
    static constexpr std::array<double, 11> kBatchSizeBounds{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
    static constexpr std::array<double, 12> kLatencyBounds{0.0005, 0.001, 0.002, 0.005, 0.01, 0.025,
                                                           0.05,   0.1,   0.25,  0.5,   1,    2.5};

    explicit Metrics(std::string store) : store_(std::move(store)) {}

    // requests
    void CountReportAccepted() { ++reportsAccepted_; }  // well-formed, handed to the store
    void CountReportCommitted() { ++reportsCommitted_; }
    void CountReportRefused(Refusal why) { ++reportsRefused_[static_cast<std::size_t>(why)]; }
    void CountRegistrationCommitted() { ++registrationsCommitted_; }
    void CountRegistrationRefused(Refusal why) { ++registrationsRefused_[static_cast<std::size_t>(why)]; }
    // store
    void ObserveBatch(std::size_t operations, double seconds, bool committed);
    // connections
    void OpenConnection() { ++openConnections_; }
    void CloseConnection() { --openConnections_; }
    void CountConnectionRefused() { ++connectionsRefused_; }

    [[nodiscard]] std::string Render() const;  // Prometheus text exposition format, version 0.0.4

private:
    template <std::size_t N>
    struct Histogram {
        std::array<std::atomic<std::uint64_t>, N> buckets{};  // not cumulative; the last bound's overflow in +Inf
        std::atomic<std::uint64_t> overflow{0};
        std::atomic<std::uint64_t> count{0};
        std::atomic<double> sum{0.0};
        void Observe(const std::array<double, N>& bounds, double value);
        void Render(std::string& out, const char* name, const std::array<double, N>& bounds) const;
    };

    std::string store_;  // "sqlite" or "postgresql"
    std::atomic<std::uint64_t> reportsAccepted_{0};
    std::atomic<std::uint64_t> reportsCommitted_{0};
    std::array<std::atomic<std::uint64_t>, kRefusalCount> reportsRefused_{};
    std::atomic<std::uint64_t> registrationsCommitted_{0};
    std::array<std::atomic<std::uint64_t>, kRefusalCount> registrationsRefused_{};
    std::atomic<std::uint64_t> batchesFailed_{0};
    Histogram<kBatchSizeBounds.size()> batchSizes_;
    Histogram<kLatencyBounds.size()> batchSeconds_;
    std::atomic<std::int64_t> openConnections_{0};
    std::atomic<std::uint64_t> connectionsRefused_{0};
};
