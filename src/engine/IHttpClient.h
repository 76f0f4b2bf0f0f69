#pragma once
// HTTP client seam: the game posts requests and gets each answer on a later frame, on the main thread.
// Backends live in src/platform (curl for real runs, a recording fake for tests).
//   HttpRequest / HttpResponse   plain values handed across the seam
//   HttpClientOptions            timeouts, CA file and answer size limit, given to a backend at construction
//   IHttpClient                  Post + Poll (once a frame), and the process-wide current client

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;                                           // absolute http:// or https:// address
    std::vector<std::pair<std::string, std::string>> headers;  // name, value; sent in this order
    std::string body;                                          // sent as is (UTF-8 JSON for the game)
};

struct HttpResponse {
    bool ok = false;    // true only when an answer arrived whole and its status is 2xx
    long status = 0;    // HTTP status code; 0 when no answer arrived (connect, TLS, timeout, size limit)
    std::string body;   // the answer body, possibly partial when ok is false
    std::string error;  // why the request failed; empty when ok
};

struct HttpClientOptions {
    long connectTimeoutMs = 5000;             // = 5 s to reach the server and finish the TLS handshake
    long totalTimeoutMs = 15000;              // = 15 s for the whole request, answer included
    std::string caFile;                       // = "" uses the system trust store; else a PEM bundle to trust
    std::size_t maxResponseBytes = 1u << 20;  // = 1 MiB; a longer answer fails the request
};

class IHttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~IHttpClient() = default;

    // Starts a POST. onDone runs exactly once, from a later Poll() on the thread that calls Poll(), never from
    // inside Post(); a failure to start is delivered the same way. Requests still open when the client is
    // destroyed are abandoned without calling onDone. TLS peer and host checks are always on.
    virtual void Post(HttpRequest request, Callback onDone) = 0;

    // Advances open requests without blocking and runs the callbacks of finished ones; the main loop calls it
    // once a frame. Callbacks may Post() again; those requests finish in a later Poll().
    virtual void Poll() = 0;

    [[nodiscard]] virtual std::size_t PendingCount() const = 0;  // requests whose callback has not run yet

    // current client
    static IHttpClient* Current();                // nullptr until the app sets one; callers treat that as offline
    static void SetCurrent(IHttpClient* client);  // not owned; clear it before destroying the client
};

}  // namespace engine
