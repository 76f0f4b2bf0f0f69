#include "GuardedServer.h"

#include "Metrics.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// The server is being stopped when the library has closed its listening socket.
constexpr int kStopCheckMs = 100;
constexpr int kWriteTimeoutMs = 5000;

// Rounded up: a budget with half a millisecond left still waits instead of spinning.
int MsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeoutMs);
        if (n >= 0 || errno != EINTR) return n > 0;
    }
}

std::string AddressOf(const sockaddr_storage& addr, int* port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(addr);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        if (port != nullptr) *port = ntohs(in.sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(addr);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        if (port != nullptr) *port = ntohs(in6.sin6_port);
    }
    return text;
}

// A socket stream whose reads end at a deadline: a client dripping its headers byte by byte cannot hold a
// worker thread longer than the request budget. Reads are buffered, as the library's parser reads lines
// one byte at a time.
class DeadlineStream final : public httplib::Stream {
public:
    explicit DeadlineStream(int fd) : fd_(fd) {}

    void SetDeadline(Clock::time_point deadline) { deadline_ = deadline; }
    // The library answers a cut-off request with 400 and would read on; the connection is closed instead.
    [[nodiscard]] bool HasTimedOut() const { return timedOut_; }

    // The wait is what is left of the budget, so a false here means the budget is spent.
    bool is_readable() const override {
        if (off_ < len_ || WaitFor(fd_, POLLIN, MsUntil(deadline_))) return true;
        timedOut_ = true;
        return false;
    }
    bool is_writable() const override { return WaitFor(fd_, POLLOUT, kWriteTimeoutMs); }

    ssize_t read(char* ptr, size_t size) override {
        if (off_ == len_) {
            if (!is_readable()) return -1;
            const ssize_t n = Receive(buffer_, sizeof buffer_);
            if (n <= 0) return n;
            off_ = 0;
            len_ = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, len_ - off_);
        std::memcpy(ptr, buffer_ + off_, n);
        off_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        for (;;) {
            const ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Name(&::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Name(&::getsockname, ip, port); }
    socket_t socket() const override { return fd_; }

    [[nodiscard]] bool HasBuffered() const { return off_ < len_; }

private:
    ssize_t Receive(char* into, size_t size) const {
        for (;;) {
            const ssize_t n = ::recv(fd_, into, size, 0);
            if (n >= 0 || errno != EINTR) return n;
        }
    }
    void Name(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        port = 0;
        ip = get(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0 ? AddressOf(addr, &port) : std::string();
    }

    int fd_ = -1;
    Clock::time_point deadline_ = Clock::now();
    mutable bool timedOut_ = false;
    char buffer_[4096] = {};
    size_t off_ = 0;
    size_t len_ = 0;
};

}  // namespace

GuardedServer::GuardedServer(ServerLimits limits, Metrics* metrics) : limits_(limits), metrics_(metrics) {
    set_tcp_nodelay(true);
    set_keep_alive_max_count(limits_.maxRequestsPerConnection);
}

std::size_t GuardedServer::RefusedCount() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

// With the library's backlog, a burst of connects overflows the accept queue and the dropped ones retry a
// second later, which reads as a stalled service. Calling listen again on a listening socket resizes it.
void GuardedServer::WidenBacklog() {
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
}

bool GuardedServer::Admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    std::size_t& open = open_[address];
    if (open >= limits_.maxPerAddress) {
        ++refused_;
        if (metrics_ != nullptr) metrics_->CountConnectionRefused();
        if (open == 0) open_.erase(address);
        return false;
    }
    ++open;
    if (metrics_ != nullptr) metrics_->OpenConnection();
    return true;
}

void GuardedServer::Leave(const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto it = open_.find(address);
    if (it != open_.end() && --it->second == 0) open_.erase(it);
    if (metrics_ != nullptr) metrics_->CloseConnection();
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    const std::string address =
        ::getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &len) == 0 ? AddressOf(peer, nullptr) : "";
    bool served = false;
    if (Admit(address)) {
        const int on = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        DeadlineStream stream(sock);
        const auto budget =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits_.requestSeconds));
        const auto idle =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits_.keepAliveSeconds));
        for (std::size_t left = limits_.maxRequestsPerConnection; left > 0; --left) {
            // Idle wait in short slices, so a stop does not wait for kept connections.
            const auto idleEnd = Clock::now() + idle;
            bool ready = stream.HasBuffered();
            while (!ready && svr_sock_ != INVALID_SOCKET && Clock::now() < idleEnd)
                ready = WaitFor(sock, POLLIN, std::min(kStopCheckMs, MsUntil(idleEnd)));
            if (!ready || svr_sock_ == INVALID_SOCKET) break;
            stream.SetDeadline(Clock::now() + budget);
            bool closed = false;
            served = process_request(stream, left == 1, closed, nullptr);
            if (!served || closed || stream.HasTimedOut()) break;
        }
        Leave(address);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}
