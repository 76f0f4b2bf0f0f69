#pragma once
// Test switches read from the native "TestConfig" text at start-up: whether the SDK layer writes its
// "SdkMgr:" debug lines (NeedLog) and whether the native side runs in test mode.

#include <atomic>
#include <string>

namespace sdk::bridge {

class TestMgr {
public:
    [[nodiscard]] static TestMgr& Instance();

    void OnGameInit();  // after Mgr has chosen its bridge

    [[nodiscard]] bool NeedLog() const { return needLog_.load(std::memory_order_relaxed); }  // any thread
    void SetNeedLog(bool value) { needLog_.store(value, std::memory_order_relaxed); }
    [[nodiscard]] bool TestMode() const { return testMode_; }
    void SetTestMode(bool value) { testMode_ = value; }
    [[nodiscard]] const std::string& TestConfig() const { return _testConfig; }
    void Reset();  // back to the start state (tests)

    // true only for a JSON object whose key holds true (or the text "true"); anything else is false
    [[nodiscard]] static bool ReadTestBool(const std::string& config, const char* key);

private:
    std::string _testConfig;
    std::atomic<bool> needLog_{false};  // read by native callback threads
    bool testMode_ = false;
};

}  // namespace sdk::bridge
