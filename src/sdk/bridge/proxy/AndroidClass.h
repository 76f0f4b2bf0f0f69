#pragma once
// Names of the native SDK's classes, read once from the current activity: its "toString" text is a JSON
// object with "bridge", "iad", "iab", "intp" and "ishare". Throws engine::NativeError when that fails.

#include <map>
#include <string>
#include <string_view>

namespace engine {
class INativeRuntime;
}

namespace sdk::bridge::proxy {

class AndroidClass {
public:
    static constexpr const char* kPlayerClass = "tintmaze.engine.GamePlayer";  // holds "currentActivity"

    explicit AndroidClass(engine::INativeRuntime& runtime) : runtime_(runtime) {}

    [[nodiscard]] std::string Get(std::string_view key);  // "" when the activity names no such class

private:
    void Build();

    engine::INativeRuntime& runtime_;
    bool built_ = false;
    std::map<std::string, std::string, std::less<>> jObject;  // key → class name
};

}  // namespace sdk::bridge::proxy
