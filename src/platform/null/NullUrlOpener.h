#pragma once
// URL opener of headless runs and tests: records what the game asked to open and opens nothing.
// Addresses with another scheme than http, https, mailto or market are refused and logged.

#include "engine/IUrlOpener.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class NullUrlOpener final : public IUrlOpener {
public:
    bool Open(std::string_view url) override;  // true for an allowed address (recorded), false otherwise

    [[nodiscard]] std::vector<std::string> Opened() const;  // in order
    void Clear();

private:
    mutable std::mutex lock_;
    std::vector<std::string> opened_;
};

}  // namespace engine
