/*
 * Keeps two lists: requests_ logs what was posted, and open_ holds the callbacks still to be run,
 * each with the index of its request. An answer, whether from the responder or from one of the
 * answering methods, is only stored in the entry; Poll later removes answered entries and runs
 * their callbacks.
 */
#include "platform/null/FakeHttpClient.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

namespace platform {

void FakeHttpClient::Post(engine::HttpRequest request, Callback onDone) {
    Entry entry{requests_.size(), std::move(onDone), std::nullopt};
    // Must run before the request is moved into the log on the next line.
    if (responder_) entry.answer = responder_(request);
    requests_.push_back(std::move(request));
    open_.push_back(std::move(entry));
}

void FakeHttpClient::Poll() {
    // Take the answered entries out first: their callbacks may post new requests.
    std::vector<Entry> done;
    // The stable form keeps both groups in posting order, on which the oldest-first lookups
    // depend. With A and C answered and B not, open_ becomes B, A, C; then A and C are delivered
    // and B stays.
    auto it = std::stable_partition(open_.begin(), open_.end(), [](const Entry& e) { return !e.answer.has_value(); });
    std::move(it, open_.end(), std::back_inserter(done));
    open_.erase(it, open_.end());
    for (Entry& entry : done) {
        if (entry.onDone) entry.onDone(*entry.answer);
    }
}

// Counts answered entries until Poll delivers them: after two posts and one answer this gives 2,
// while OpenCount gives 1.
std::size_t FakeHttpClient::PendingCount() const {
    return open_.size();
}

std::size_t FakeHttpClient::OpenCount() const {
    return static_cast<std::size_t>(
        std::count_if(open_.begin(), open_.end(), [](const Entry& e) { return !e.answer.has_value(); }));
}

const engine::HttpRequest& FakeHttpClient::OldestOpen() const {
    auto it = std::find_if(open_.begin(), open_.end(), [](const Entry& e) { return !e.answer.has_value(); });
    assert(it != open_.end() && "OldestOpen called with no unanswered request");
    // The reference points into a vector, so a later Post or Clear may invalidate it.
    return requests_[it->index];
}

void FakeHttpClient::AnswerOldest(engine::HttpResponse response) {
    // Skips entries that already have an answer, so repeated calls before a Poll answer successive
    // requests.
    auto it = std::find_if(open_.begin(), open_.end(), [](const Entry& e) { return !e.answer.has_value(); });
    assert(it != open_.end() && "AnswerOldest called with no unanswered request");
    if (it != open_.end()) it->answer = std::move(response);
}

void FakeHttpClient::AnswerOldestOk(std::string body) {
    AnswerOldest(Ok(std::move(body)));
}

void FakeHttpClient::AnswerOldestStatus(long status, std::string body) {
    engine::HttpResponse response;
    response.status = status;
    response.ok = status >= 200 && status < 300;
    response.body = std::move(body);
    if (!response.ok) response.error = "HTTP status " + std::to_string(status);
    AnswerOldest(std::move(response));
}

void FakeHttpClient::FailOldest(std::string error) {
    engine::HttpResponse response;
    response.error = std::move(error);
    AnswerOldest(std::move(response));
}

void FakeHttpClient::SetResponder(Responder responder) {
    responder_ = std::move(responder);
}

void FakeHttpClient::Clear() {
    requests_.clear();
    open_.clear();
    responder_ = nullptr;
}

engine::HttpResponse FakeHttpClient::Ok(std::string body) {
    engine::HttpResponse response;
    response.ok = true;
    response.status = 200;
    response.body = std::move(body);
    return response;
}

}  // namespace platform
