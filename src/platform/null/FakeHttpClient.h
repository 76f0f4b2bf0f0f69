#pragma once
// Recording HTTP client for tests: keeps every request, answers only when the test says so, and delivers
// answers on the next Poll() like a real backend. Main thread only.

#include "engine/IHttpClient.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class FakeHttpClient final : public engine::IHttpClient {
public:
    using Responder = std::function<std::optional<engine::HttpResponse>(const engine::HttpRequest&)>;

    void Post(engine::HttpRequest request, Callback onDone) override;  // recorded; waits for an answer
    void Poll() override;                                              // delivers queued answers
    [[nodiscard]] std::size_t PendingCount() const override;

    // inspection
    [[nodiscard]] const std::vector<engine::HttpRequest>& Requests() const { return requests_; }  // oldest first
    [[nodiscard]] std::size_t OpenCount() const;                  // posted, not yet answered
    [[nodiscard]] const engine::HttpRequest& OldestOpen() const;  // asserts OpenCount() > 0

    // answering; each answer reaches its callback on the next Poll()
    void AnswerOldest(engine::HttpResponse response);             // asserts OpenCount() > 0
    void AnswerOldestOk(std::string body = "{}");                 // status 200
    void AnswerOldestStatus(long status, std::string body = {});  // an HTTP error status
    void FailOldest(std::string error);                           // transport failure, status 0
    void SetResponder(Responder responder);  // answers each new request when it returns a value; {} = off
    void Clear();                            // forgets every request and the responder; open callbacks never run

    [[nodiscard]] static engine::HttpResponse Ok(std::string body);  // a 200 answer

private:
    struct Entry {
        std::size_t index = 0;  // position in requests_
        Callback onDone;
        std::optional<engine::HttpResponse> answer;  // set when the test answered
    };

    std::vector<engine::HttpRequest> requests_;
    std::vector<Entry> open_;  // oldest first
    Responder responder_;
};

}  // namespace platform
