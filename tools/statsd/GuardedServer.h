#pragma once
// Plain-HTTP server that keeps slow or greedy clients from starving the rest: a client has requestSeconds
// from the first byte of a request to its last, holds at most maxPerAddress connections at once (more are
// closed on accept), and idle keep-alive connections end after keepAliveSeconds. Replies go out with TCP
// no-delay. The accept loop, routing and parsing stay the library's; only the per-connection loop is ours.

#include <httplib.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

class Metrics;

struct ServerLimits {
    double requestSeconds = 3.0;                    // = 3 s to send one request line, headers and body
    double keepAliveSeconds = 5.0;                  // = 5 s idle before a kept connection is closed
    std::size_t maxPerAddress = 64;                 // = 64 open connections per client address
    std::size_t maxRequestsPerConnection = 100000;  // = 100000, then the connection closes
};

class GuardedServer final : public httplib::Server {
public:
    GuardedServer(ServerLimits limits, Metrics* metrics);  // metrics may be null

    [[nodiscard]] std::size_t RefusedCount() const;  // connections closed for the per-address cap
    void WidenBacklog();                             // after binding: the library listens with a backlog of 5

private:
    bool process_and_close_socket(socket_t sock) override;
    [[nodiscard]] bool Admit(const std::string& address);
    void Leave(const std::string& address);

    ServerLimits limits_;
    Metrics* metrics_ = nullptr;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::size_t> open_;  // connections per peer address
    std::size_t refused_ = 0;
};
