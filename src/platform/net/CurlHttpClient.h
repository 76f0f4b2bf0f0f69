#pragma once
// HTTP client on libcurl's multi interface: Post() only queues, Poll() (once a frame, main thread) moves the
// transfers on without blocking and runs the callbacks of finished ones. TLS peer and host verification are
// always on; a failed check fails the request. Only http and https addresses are accepted; redirects are
// not followed. libcurl is loaded at the first request (CurlLibrary); without it every request fails.

#include "engine/IHttpClient.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class CurlHttpClient final : public engine::IHttpClient {
public:
    explicit CurlHttpClient(engine::HttpClientOptions options = {});
    ~CurlHttpClient() override;                      // abandons open requests, no callbacks
    CurlHttpClient(const CurlHttpClient&) = delete;  // owns curl handles
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Post(engine::HttpRequest request, Callback onDone) override;
    void Poll() override;
    [[nodiscard]] std::size_t PendingCount() const override;

    // Why a base address could never be posted to ("" when it can): an http or https address with a host.
    [[nodiscard]] static std::string CheckBaseUrl(const std::string& url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
