#pragma once
// A bare blocking HTTP/1.1 client over one kept loopback connection, for load and probe loops in the tests,
// where the game's client (one request at a time through a pumped queue) would be the bottleneck.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class RawHttp {
public:
    struct Answer {
        int status = -1;  // -1: no answer (connection failed or cut)
        std::string body;
    };

    RawHttp(int port, double timeoutSeconds = 5.0) : port_(port), timeout_(timeoutSeconds) {}
    ~RawHttp() { Close(); }
    RawHttp(const RawHttp&) = delete;  // owns the socket
    RawHttp& operator=(const RawHttp&) = delete;

    Answer Post(const std::string& path, const std::string& body) { return Send("POST", path, body); }
    Answer Get(const std::string& path) { return Send("GET", path, ""); }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        buffer_.clear();
    }

private:
    bool Connect() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        timeval wait{static_cast<time_t>(timeout_),
                     static_cast<suseconds_t>((timeout_ - static_cast<int>(timeout_)) * 1e6)};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port_));
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) return true;
        Close();
        return false;
    }

    Answer Send(const char* method, const std::string& path, const std::string& body) {
        if (fd_ < 0 && !Connect()) return {};
        const std::string request = std::string(method) + " " + path +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                    "Content-Length: " +
                                    std::to_string(body.size()) + "\r\n\r\n" + body;
        if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return Fail();
        std::size_t headEnd = std::string::npos;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return Fail();
        Answer answer;
        answer.status = buffer_.size() > 12 ? std::atoi(buffer_.c_str() + 9) : -1;
        std::size_t length = 0;
        const std::size_t at = Lower(buffer_.substr(0, headEnd)).find("content-length:");
        if (at != std::string::npos) length = std::strtoul(buffer_.c_str() + at + 15, nullptr, 10);
        const bool closes = Lower(buffer_.substr(0, headEnd)).find("connection: close") != std::string::npos;
        while (buffer_.size() < headEnd + 4 + length)
            if (!Fill()) return Fail();
        answer.body = buffer_.substr(headEnd + 4, length);
        buffer_.erase(0, headEnd + 4 + length);
        if (closes) Close();
        return answer;
    }

    bool Fill() {
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    Answer Fail() {
        Close();
        return {};
    }

    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return text;
    }

    int port_ = 0;
    double timeout_ = 5.0;
    int fd_ = -1;
    std::string buffer_;
};
