/*
 * Fetches the configuration text through Mgr at start-up, turns logging on from it and sends the
 * test mode back, so Mgr needs its bridge first.
 */
#include "sdk/bridge/TestMgr.h"

#include "engine/JsonReader.h"
#include "engine/ProcessState.h"
#include "sdk/bridge/Mgr.h"

#include <nlohmann/json.hpp>

namespace sdk::bridge {

TestMgr& TestMgr::Instance() {
    static TestMgr mgr;
    return mgr;
}

void TestMgr::OnGameInit() {
    _testConfig = Mgr::Instance().GetString("TestConfig", "");
    // Logging that is already on stays on; the text can only switch it on.
    if (!NeedLog()) SetNeedLog(ReadTestBool(_testConfig, "ludexlog") || ReadTestBool(_testConfig, "log"));
    // SetTestMode itself sends nothing, so a mode set after this call does not reach the native
    // side from here.
    Mgr::Instance().SetKeyVal("testMode", testMode_ ? "1" : "0");
}

void TestMgr::Reset() {
    _testConfig.clear();
    SetNeedLog(false);
    testMode_ = false;
}

bool TestMgr::ReadTestBool(const std::string& config, const char* key) {
    if (config.empty()) return false;
    const nlohmann::json root = engine::JsonReader::Parse(config, "test configuration");
    if (!root.is_object()) return false;
    const auto it = root.find(key);
    if (it == root.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        // Exact match: "TRUE" is false, and so is a number 1 below.
        return text == "true" || text == "True";
    }
    return false;
}

}  // namespace sdk::bridge

REGISTER_PROCESS_STATE("sdk::bridge::TestMgr", engine::ResetStage::Services,
                       [] { sdk::bridge::TestMgr::Instance().Reset(); });
