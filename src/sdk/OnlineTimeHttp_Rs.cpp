#include "sdk/OnlineTimeHttp_Rs.h"

#include "BuildSettings.h"
#include "engine/Debug.h"
#include "engine/IHttpClient.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"
#include "engine/SystemInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <utility>

namespace sdk {
namespace {

// Request bodies keep the field order the service documents.
using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

OnlineTimeHttp_Rs::StartUpCallback& Cb() {
    static OnlineTimeHttp_Rs::StartUpCallback cb;
    return cb;
}

std::string& Base() {
    static std::string base = buildsettings::kStatsUrl;
    return base;
}

std::optional<int> IntField(const json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    const long long value = it->is_number_unsigned() && it->get<unsigned long long>() > std::numeric_limits<int>::max()
                                ? std::numeric_limits<long long>::max()
                                : it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string> TextField(const json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// A stored record that cannot be read is replaced by an empty one: the player registers again.
UserBaseData LoadRecord() {
    UserBaseData record;
    const std::string text = engine::PlayerPrefs::GetString(OnlineTimeHttp_Rs::kPrefKey);
    if (text.empty()) return record;
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Debug::LogWarning("ONLINETIME: stored _userBaseData is unreadable, starting from an empty record");
        return record;
    }
    try {
        record.id = TextField(doc, "id");
        record.origin = TextField(doc, "origin").value_or("");
        record.cash = IntField(doc, "cash").value_or(0);
        record.regTime = TextField(doc, "regTime").value_or("");
        record.errorCount = std::max(0, IntField(doc, "errorCount").value_or(0));
    } catch (const json::exception& e) {
        engine::Debug::LogWarning(std::string("ONLINETIME: stored _userBaseData is unreadable (") + e.what() +
                                  "), starting from an empty record");
        record = UserBaseData{};
    }
    return record;
}

}  // namespace

void OnlineTimeHttp_Rs::setCb(StartUpCallback callback) {
    Cb() = std::move(callback);
}

void OnlineTimeHttp_Rs::SetBaseUrl(std::string url) {
    // Operation names are appended directly, so the base must end with a separator.
    if (!url.empty() && url.back() != '/') url += '/';
    Base() = std::move(url);
}

const std::string& OnlineTimeHttp_Rs::BaseUrl() {
    return Base();
}

std::string OnlineTimeHttp_Rs::MaskId(std::string_view id) {
    if (id.empty()) return {};
    const std::size_t dash = id.find('-');
    return dash == std::string_view::npos ? std::string("****") : std::string(id.substr(0, dash + 1)) + "****";
}

void OnlineTimeHttp_Rs::Visit(engine::FieldVisitor& visitor) {
    visitor.Field("timeD", timeD);
    if (visitor.IsReading()) return;
    visitor.Field("isInit", isInit);
    visitor.Field("hasRunOver", hasRunOver);
}

void OnlineTimeHttp_Rs::Awake() {
    if (timeD < 1) {
        engine::Debug::LogWarning("ONLINETIME: report period " + std::to_string(timeD) +
                                  " s is not usable, using 15 s");
        timeD = 15;
    }
    url = BaseUrl();
    if (url.empty()) {
        engine::Debug::Log("ONLINETIME: no statistics address set, play time is not reported");
        return;
    }
    if (engine::IHttpClient::Current() == nullptr) {
        engine::Debug::LogWarning("ONLINETIME: no HTTP client, play time is not reported");
        return;
    }
    userBaseData = LoadRecord();
    if (!userBaseData.id || userBaseData.id->empty()) {
        Register();
    } else {
        isInit = true;
        Report(0, 0, 0);
    }
    StartCoroutine(Heartbeat(), "Heartbeat");
}

void OnlineTimeHttp_Rs::Start() {
    if (isInit) RunStartUp();
}

engine::Routine OnlineTimeHttp_Rs::Heartbeat() {
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(timeD)};
        if (!userBaseData.id) {
            ++userBaseData.errorCount;
            Store();
        } else if (openReport_) {
            // Sending again now would overlap the open report; this period rides on the next one instead.
            ++userBaseData.errorCount;
            Store();
            engine::Debug::Log("ONLINETIME: last report still unanswered, this period goes with the next one");
        } else {
            Report((userBaseData.errorCount + 1) * timeD, userBaseData.errorCount, 1);
        }
    }
}

void OnlineTimeHttp_Rs::Register() {
    if (registering_) return;
    const std::string id = engine::SystemInfo::productName + "-" + engine::SystemInfo::deviceUniqueIdentifier();
    ordered_json body = {{"id", id}, {"origin", "default"}, {"cash", 0}, {"region", engine::SystemInfo::RegionCode()}};
    const std::string text = body.dump();
    body["id"] = MaskId(id);
    registering_ = true;
    Post(HttpEnum::insert, text, body.dump(), &OnlineTimeHttp_Rs::OnRegistered);
}

void OnlineTimeHttp_Rs::Report(int onlineTime, int covered, int fresh) {
    if (!userBaseData.id || userBaseData.id->empty()) {
        engine::Debug::Log("注册失败不能统计时间");
        Register();
        ++userBaseData.errorCount;
        Store();
        return;
    }
    engine::Debug::Log("时间" + std::to_string(onlineTime));
    ordered_json body = {{"idAndDate", *userBaseData.id}, {"onlineTime", onlineTime}};
    const std::string text = body.dump();
    body["idAndDate"] = MaskId(*userBaseData.id);
    openReport_ = OpenReport{covered, fresh};
    Post(HttpEnum::addOnLineTime, text, body.dump(), &OnlineTimeHttp_Rs::OnReported);
}

void OnlineTimeHttp_Rs::RunStartUp() {
    if (hasRunOver) return;
    hasRunOver = true;
    if (Cb()) Cb()(userBaseData.origin);
}

void OnlineTimeHttp_Rs::OnRegistered(const engine::HttpResponse& response) {
    registering_ = false;
    if (!response.ok) return;  // already logged; the next start registers again
    const json doc = json::parse(response.body, nullptr, false);
    std::optional<std::string> id;
    if (!doc.is_discarded() && doc.is_object()) id = TextField(doc, "id");
    if (!id || id->empty()) {
        engine::Debug::LogError("ONLINETIME: registration answer carries no player id, staying unregistered");
        return;
    }
    userBaseData.id = *id;
    userBaseData.origin = TextField(doc, "origin").value_or(userBaseData.origin);
    userBaseData.regTime = TextField(doc, "regTime").value_or(userBaseData.regTime);
    userBaseData.cash = IntField(doc, "cash").value_or(userBaseData.cash);
    Store();
    isInit = true;
    RunStartUp();
    if (!openReport_) Report(0, 0, 0);
}

void OnlineTimeHttp_Rs::OnReported(const engine::HttpResponse& response) {
    const OpenReport open = openReport_.value_or(OpenReport{});
    openReport_.reset();
    if (response.ok) {
        // Periods that became due while this report was open stay counted.
        userBaseData.errorCount = std::max(0, userBaseData.errorCount - open.covered);
    } else {
        engine::Debug::Log("请求失败 ??????");
        userBaseData.errorCount += open.fresh;
    }
    Store();
}

void OnlineTimeHttp_Rs::Store() const {
    ordered_json doc;
    if (userBaseData.id) doc["id"] = *userBaseData.id;
    doc["origin"] = userBaseData.origin;
    doc["cash"] = userBaseData.cash;
    doc["regTime"] = userBaseData.regTime;
    doc["errorCount"] = userBaseData.errorCount;
    engine::PlayerPrefs::SetString(kPrefKey, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    engine::PlayerPrefs::Save();
}

void OnlineTimeHttp_Rs::Post(const char* operation, const std::string& body, const std::string& loggedBody,
                             void (OnlineTimeHttp_Rs::*onDone)(const engine::HttpResponse&)) {
    const std::string address = url + operation;
    engine::Debug::Log("post==> url:" + address + ";json:" + loggedBody);
    auto done = [self = engine::Ref<OnlineTimeHttp_Rs>(this), address, onDone](const engine::HttpResponse& r) {
        if (!r.ok) engine::Debug::LogError("ONLINETIME: request to " + address + " failed: " + r.error);
        if (auto* me = self.Get()) (me->*onDone)(r);
    };
    engine::IHttpClient* client = engine::IHttpClient::Current();
    if (client == nullptr) {
        engine::HttpResponse offline;
        offline.error = "no HTTP client";
        done(offline);
        return;
    }
    client->Post(engine::HttpRequest{address, {{"Content-Type", "application/json"}, {"Accept", "*"}}, body},
                 std::move(done));
}

}  // namespace sdk

namespace {
[[maybe_unused]] const bool kStateRegistered =
    engine::ProcessState::Register("sdk::OnlineTimeHttp_Rs", engine::ResetStage::Services, [] {
        sdk::OnlineTimeHttp_Rs::setCb(nullptr);
        sdk::OnlineTimeHttp_Rs::SetBaseUrl(buildsettings::kStatsUrl);
    });
}  // namespace
