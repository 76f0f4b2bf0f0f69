#pragma once
// Shared steps of the network tests: post through a client and pump it until the answer arrives.

#include "engine/IHttpClient.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

inline engine::HttpRequest JsonPost(std::string url, std::string body) {
    return engine::HttpRequest{
        std::move(url), {{"Content-Type", "application/json"}, {"Accept", "*"}}, std::move(body)};
}

// Pumps like the main loop does, one Poll per "frame", until the callback ran or 20 s passed.
inline std::optional<engine::HttpResponse> Pump(engine::IHttpClient& client, engine::HttpRequest request) {
    std::optional<engine::HttpResponse> result;
    client.Post(std::move(request), [&result](const engine::HttpResponse& r) { result = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return result;
}
