/*
 * Gives names to the text keys under which the bridge manager looks up native values, and starts
 * the SDK layer. Apart from NeedLog, which asks TestMgr, the getters and setters are single calls
 * to bridge::Mgr and keep nothing here, so each getter asks the manager again. OnGameInit has to
 * run before the values are used, because it sets up the manager.
 */
#include "sdk/Sdk.h"

#include "engine/Debug.h"
#include "sdk/SdkAb.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/TestMgr.h"

namespace sdk {
namespace {

bridge::Mgr& M() {
    return bridge::Mgr::Instance();
}

}  // namespace

// The manager goes first: SdkAb reads its switches and registers its listener through it.
void Sdk::OnGameInit() {
    M().OnGameInit();
    SdkAb::OnGameInit();
    if (NeedLog()) engine::Debug::Log(std::string("OnGameInit():SDK:") + Version);
}

// SDKManager calls this last when the loading bar is full, after the opening advert was requested.
void Sdk::OnGameEnter() {
    M().OnGameEnter();
}

// SDKManager polls this on every update of the loading bar to decide whether to speed it up.
bool Sdk::IsSdkReady() {
    return M().Is("LoadingReady");
}
bool Sdk::IsUpdateUser() {
    return M().Is("UpdateUser");
}
bool Sdk::IsNetworkOk() {
    return M().Is("NetworkOk");
}
bool Sdk::HadInitNtpTime() {
    return M().HadInitNtpTime();
}
std::int64_t Sdk::GetCurrentNtpTime() {
    return M().GetLong("CurrentNtpTime");
}
int Sdk::GetNotchScreen() {
    return M().GetInt("NotchScreen");
}
std::string Sdk::GetSysLanguageCode() {
    return M().GetString("SysLanguageCode", "");
}
std::string Sdk::GetSysCountryCode() {
    return M().GetString("SysCountryCode", "");
}
std::string Sdk::GetNetCountryCode() {
    return M().GetString("NetCountryCode", "");
}
std::string Sdk::GetAppName() {
    return M().GetString("AppName", "");
}
std::string Sdk::GetEmail() {
    return M().GetString("Email", "");
}
std::string Sdk::GetHost() {
    return M().GetString("Host", "");
}
std::string Sdk::GetHeader() {
    return M().GetString("Header", "");
}
std::string Sdk::GetGaId() {
    return M().GetString("GaId", "");
}
std::string Sdk::GetMediaSource() {
    return M().GetString("MediaSource", "");
}
std::string Sdk::GetMediaSourceAdSet() {
    return M().GetString("MediaSourceAdSet", "");
}
std::string Sdk::GetConfigVexlyId() {
    return M().GetString("VexlyId", "");
}
std::string Sdk::GetTestConfig() {
    return M().GetString("TestConfig", "");
}
// Here the second argument selects the A/B group; the other text getters pass "" in its place.
std::string Sdk::GetAbContent(std::string_view group) {
    return M().GetString("AbContent", group);
}
int Sdk::GetFullAdTimes() {
    return M().GetInt("FullAdTimes");
}
int Sdk::GetRewardAdTimes() {
    return M().GetInt("RewardAdTimes");
}
bool Sdk::NeedLog() {
    return bridge::TestMgr::Instance().NeedLog();
}

void Sdk::SetAppLanguageCode(std::string_view code) {
    M().SetKeyVal("AppLanguageCode", code);
}
void Sdk::SetAppCurrency(std::string_view unit, float rate, int decimalPoint) {
    M().SetAppCurrency(unit, rate, decimalPoint);
}
// Switches travel as text, "1" for on and "0" for off.
void Sdk::SetNeedLog(bool log) {
    M().SetKeyVal("ludexlog", log ? "1" : "0");
}
void Sdk::SetTestMode(bool isTest) {
    M().SetKeyVal("testMode", isTest ? "1" : "0");
}

}  // namespace sdk
