/*
 * Answers the remote switch questions from the bridge. The economy switch is computed once at
 * start and again on each "eid" notification, then cached in AbState, so AllowGameFun is a plain
 * read; the rating and audit answers are looked up on every call. OnGameInit has to run before
 * AllowGameFun can return true.
 */
#include "sdk/SdkAb.h"

#include "engine/Debug.h"
#include "engine/JsonReader.h"
#include "engine/ProcessState.h"
#include "sdk/bridge/Mgr.h"

#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace sdk {
namespace {

constexpr const char* kEid = "eid";

struct AbState {
    bool _allowGameFun = false;
    bridge::interf::AbActionPtr _eidABCallback;
};

AbState& Ab() {
    static AbState state;
    return state;
}

}  // namespace

// The stored callback doubles as the "already started" mark. The switch is computed before
// listening, so content already present counts without waiting for a notification.
void SdkAb::OnGameInit() {
    if (Ab()._eidABCallback) return;
    UpdateAllowGameFun();
    Ab()._eidABCallback = std::make_shared<bridge::interf::AbAction>([](bool) { UpdateAllowGameFun(); });
    bridge::Mgr::Instance().AddAbListener(kEid, Ab()._eidABCallback);
}

// Starts from false and stores the result on every path, so content that turns empty or malformed
// switches the economy off again. With AllowGameFun on, {"wz_state":1} reads as 0, 0, 1 and allows
// it; a value of 2 does not.
void SdkAb::UpdateAllowGameFun() {
    bridge::Mgr& mgr = bridge::Mgr::Instance();
    bool allow = false;
    if (mgr.Is("AllowGameFun")) {
        const std::string content = mgr.GetString("AbContent", kEid);
        if (!content.empty()) {
            if (!engine::JsonReader::Parse(content, "A/B content of group 'eid'").is_object()) {
                engine::Debug::LogWarning("SDK: A/B content of group 'eid' is not a JSON object, economy stays off");
            } else {
                const int lucky = bridge::Mgr::GetJsonValue<int>(content, "lucky_gold_switch", 0);
                const int game = bridge::Mgr::GetJsonValue<int>(content, "game_gold_switch", 0);
                const int wz = bridge::Mgr::GetJsonValue<int>(content, "wz_state", 0);
                allow = lucky == 1 || game == 1 || wz == 1;
            }
        }
    }
    Ab()._allowGameFun = allow;
}

bool SdkAb::AllowGameFun() {
    return Ab()._allowGameFun;
}

// The default 2 stands for "not set" and never opens the prompt. Either key can open it alone: a
// switch of 0 with a state of 1 still gives true.
bool SdkAb::IsRateOpen() {
    if (GetFunAb<int>("rate", "fun_rate_switch", 2) == 1) return true;
    return GetFunAb<int>("rate", "fun_rate_state", 2) == 1;
}

// Here 9 means "missing", and the switch outranks the state: switch 0 with state 1 gives false.
// The state is consulted only without a switch, and 9 there as well gives true.
bool SdkAb::IsAuditMode() {
    const int mode = GetFunAb<int>("audit_mode", "audit_mode_switch", 9);
    if (mode != 9) return mode == 1;
    const int state = GetFunAb<int>("audit_mode", "audit_mode_state", 9);
    return state == 9 || state == 1;
}

template <typename T>
T SdkAb::GetFunAb(std::string_view group, std::string_view key, const T& defaultValue) {
    return bridge::Mgr::Instance().GetAb<T>(group, key, defaultValue);
}

void SdkAb::AddAbListener(const std::string& group, const bridge::interf::AbActionPtr& action) {
    bridge::Mgr::Instance().AddAbListener(group, action);
}

void SdkAb::RemoveAbListener(const std::string& group, const bridge::interf::AbActionPtr& action) {
    bridge::Mgr::Instance().RemoveAbListener(group, action);
}

// Dropping the callback also lets OnGameInit run again.
void SdkAb::Reset() {
    Ab() = AbState{};
}

template int SdkAb::GetFunAb<int>(std::string_view, std::string_view, const int&);
template bool SdkAb::GetFunAb<bool>(std::string_view, std::string_view, const bool&);
template float SdkAb::GetFunAb<float>(std::string_view, std::string_view, const float&);
template std::string SdkAb::GetFunAb<std::string>(std::string_view, std::string_view, const std::string&);

}  // namespace sdk

REGISTER_PROCESS_STATE("sdk::SdkAb", engine::ResetStage::Services, &sdk::SdkAb::Reset);
