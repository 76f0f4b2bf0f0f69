/*
 * Files batch sizes and commit times into histograms and writes the counters out as one Prometheus
 * page. ObserveBatch feeds both histograms; Render goes through the metrics in a fixed order and
 * puts a Head before the samples of each. Buckets hold plain per-interval counts and are summed
 * into the cumulative form only while rendering, which keeps an observation down to a few atomic
 * steps.
 */
#include "Metrics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Indexed by the numeric value of Refusal, so the order must follow the enum: UnknownId is 1 and
// prints as "unknown_id". The assertion below checks the number of names, not their order.
constexpr const char* kRefusalNames[] = {"bad_request", "unknown_id", "store_failed"};
static_assert(std::size(kRefusalNames) == kRefusalCount, "a label for every refusal");

// Shortest text that reads back as the same double; Prometheus parses Go's float syntax, which this is.
std::string Number(double value) {
    // Seventeen significant digits bring back every finite double, so this is the fallback when no
    // shorter form does.
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.17g", value);
    // For 0.025 one digit reads back as another number and two give "0.025"; 1024 needs four,
    // since three give "1.02e+03".
    for (int digits = 1; digits < 17; ++digits) {
        char shorter[32] = {};
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, value);
        if (std::strtod(shorter, nullptr) == value) return shorter;
    }
    return text;
}

void Head(std::string& out, const char* name, const char* type, const char* help) {
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

// The name may already carry its label set, as the callers for refusals and buckets pass it.
void Sample(std::string& out, const std::string& name, std::uint64_t value) {
    out += name + " " + std::to_string(value) + "\n";
}

// Writes a line for a reason even while its count is zero, so each series exists from the first
// scrape.
template <std::size_t N>
void Refusals(std::string& out, const char* name, const char* help,
              const std::array<std::atomic<std::uint64_t>, N>& counts) {
    Head(out, name, "counter", help);
    for (std::size_t i = 0; i < N; ++i)
        Sample(out, std::string(name) + "{reason=\"" + kRefusalNames[i] + "\"}", counts[i].load());
}

}  // namespace

template <std::size_t N>
void Metrics::Histogram<N>::Observe(const std::array<double, N>& bounds, double value) {
    // Bounds are inclusive: with 1, 2, 4 a value of 3 or 4 lands in the bucket of 4. A value above
    // the last bound leaves i at N and goes to overflow.
    std::size_t i = 0;
    while (i < N && value > bounds[i]) ++i;
    if (i < N) {
        ++buckets[i];
    } else {
        ++overflow;
    }
    sum.fetch_add(value);
    ++count;
}

template <std::size_t N>
void Metrics::Histogram<N>::Render(std::string& out, const char* name, const std::array<double, N>& bounds) const {
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // Prometheus wants each bucket to include the smaller ones: stored counts 2, 0, 5 come out
        // as 2, 2, 7.
        cumulative += buckets[i].load();
        Sample(out, std::string(name) + "_bucket{le=\"" + Number(bounds[i]) + "\"}", cumulative);
    }
    // Read after the buckets, and count is bumped last, so +Inf never falls below a finite bucket.
    cumulative += overflow.load();
    // An observation under way may be in its bucket but not yet in count, or in count after its
    // bucket was read; the larger figure covers both. With 7 in the buckets and a count of 6, this
    // prints 7.
    Sample(out, std::string(name) + "_bucket{le=\"+Inf\"}", std::max(cumulative, count.load()));
    out += std::string(name) + "_sum " + Number(sum.load()) + "\n";
    Sample(out, std::string(name) + "_count", std::max(cumulative, count.load()));
}

void Metrics::ObserveBatch(std::size_t operations, double seconds, bool committed) {
    // A failed batch still enters both histograms below, so they describe attempts, not just
    // commits.
    if (!committed) ++batchesFailed_;
    batchSizes_.Observe(kBatchSizeBounds, static_cast<double>(operations));
    batchSeconds_.Observe(kLatencyBounds, seconds);
}

std::string Metrics::Render() const {
    std::string out;
    Head(out, "statsd_reports_accepted_total", "counter", "Well-formed play-time reports handed to the store.");
    Sample(out, "statsd_reports_accepted_total", reportsAccepted_.load());
    Head(out, "statsd_reports_committed_total", "counter", "Play-time reports committed and answered 200.");
    Sample(out, "statsd_reports_committed_total", reportsCommitted_.load());
    Refusals(out, "statsd_reports_refused_total", "Play-time reports not answered 200, by reason.", reportsRefused_);
    Head(out, "statsd_registrations_committed_total", "counter", "Registrations committed and answered 200.");
    Sample(out, "statsd_registrations_committed_total", registrationsCommitted_.load());
    Refusals(out, "statsd_registrations_refused_total", "Registrations not answered 200, by reason.",
             registrationsRefused_);
    Head(out, "statsd_commit_batch_size", "histogram", "Requests written per store transaction.");
    batchSizes_.Render(out, "statsd_commit_batch_size", kBatchSizeBounds);
    Head(out, "statsd_commit_seconds", "histogram", "Time to write and commit one batch.");
    batchSeconds_.Render(out, "statsd_commit_seconds", kLatencyBounds);
    Head(out, "statsd_commit_failures_total", "counter", "Batches the store did not commit.");
    Sample(out, "statsd_commit_failures_total", batchesFailed_.load());
    Head(out, "statsd_open_connections", "gauge", "Client connections open now.");
    // The gauge is signed, so it is written here and not through Sample, which takes an unsigned
    // value.
    out += "statsd_open_connections " + std::to_string(openConnections_.load()) + "\n";
    Head(out, "statsd_connections_refused_total", "counter", "Connections closed on arrival for the per-address cap.");
    Sample(out, "statsd_connections_refused_total", connectionsRefused_.load());
    Head(out, "statsd_store_info", "gauge", "The store in use.");
    out += "statsd_store_info{store=\"" + store_ + "\"} 1\n";
    return out;
}
