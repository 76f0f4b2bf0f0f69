#pragma once
// Named native values of the SDK layer and its start-up. Text answers are "" when the native side has none.

#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

class Sdk {
public:
    static constexpr const char* Version = "SDK_12.0.0";

    // start-up
    static void OnGameInit();   // chooses the bridge, reads the remote switches
    static void OnGameEnter();  // native On("GameEnter")

    // answers
    [[nodiscard]] static bool IsSdkReady();  // "LoadingReady"
    [[nodiscard]] static bool IsUpdateUser();
    [[nodiscard]] static bool IsNetworkOk();
    [[nodiscard]] static bool HadInitNtpTime();
    [[nodiscard]] static std::int64_t GetCurrentNtpTime();  // ms since 1970-01-01 UTC
    [[nodiscard]] static int GetNotchScreen();
    [[nodiscard]] static std::string GetSysLanguageCode();
    [[nodiscard]] static std::string GetSysCountryCode();
    [[nodiscard]] static std::string GetNetCountryCode();
    [[nodiscard]] static std::string GetAppName();
    [[nodiscard]] static std::string GetEmail();
    [[nodiscard]] static std::string GetHost();
    [[nodiscard]] static std::string GetHeader();
    [[nodiscard]] static std::string GetGaId();
    [[nodiscard]] static std::string GetMediaSource();
    [[nodiscard]] static std::string GetMediaSourceAdSet();
    [[nodiscard]] static std::string GetConfigVexlyId();
    [[nodiscard]] static std::string GetTestConfig();
    [[nodiscard]] static std::string GetAbContent(std::string_view group);
    [[nodiscard]] static int GetFullAdTimes();
    [[nodiscard]] static int GetRewardAdTimes();
    [[nodiscard]] static bool NeedLog();  // the SDK layer writes its debug lines

    // settings
    static void SetAppLanguageCode(std::string_view code);
    static void SetAppCurrency(std::string_view unit, float rate, int decimalPoint);
    static void SetNeedLog(bool log);      // native "ludexlog"
    static void SetTestMode(bool isTest);  // native "testMode"
};

}  // namespace sdk

// Screens and rules name the helper without its namespace.
using Sdk = sdk::Sdk;
