#include "sdk/OnlineTimeHttp_Rs.h"

#include "BuildSettings.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/IHttpClient.h"
#include "engine/JsonReader.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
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

std::optional<long long> LongField(const json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    if (it->is_number_unsigned() && it->get<unsigned long long>() > std::numeric_limits<long long>::max())
        return std::nullopt;
    return it->get<long long>();
}

std::optional<int> IntField(const json& doc, const char* key) {
    const std::optional<long long> value = LongField(doc, key);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<std::string> TextField(const json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Seconds fields of the record: negative or absurd values (a hand-edited or damaged store) count as none.
long long SecondsField(const json& doc, const char* key) {
    constexpr long long kMax = 100LL * 366 * 24 * 3600;
    const long long value = LongField(doc, key).value_or(0);
    return value < 0 || value > kMax ? 0 : value;
}

// A stored record that cannot be read is replaced by an empty one: the player registers again.
UserBaseData LoadRecord(int period) {
    UserBaseData record;
    const std::string text = engine::PlayerPrefs::GetString(OnlineTimeHttp_Rs::kPrefKey);
    if (text.empty()) return record;
    const json doc = engine::JsonReader::Parse(text, OnlineTimeHttp_Rs::kPrefKey);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Debug::LogWarning("ONLINETIME: stored _userBaseData is unreadable, starting from an empty record");
        return record;
    }
    try {
        record.id = TextField(doc, "id");
        record.origin = TextField(doc, "origin").value_or("");
        record.cash = IntField(doc, "cash").value_or(0);
        record.regTime = TextField(doc, "regTime").value_or("");
        record.unreported = std::max(0, IntField(doc, "errorCount").value_or(0)) * static_cast<long long>(period) +
                            SecondsField(doc, "errorSeconds");
        record.unconfirmed = SecondsField(doc, "unconfirmed");
        record.serviceTotal = LongField(doc, "serviceTotal");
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
    visitor.Field("quitWait", quitWait);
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
    if (!(quitWait >= 0.0f && quitWait <= 10.0f)) {
        engine::Debug::LogWarning("ONLINETIME: quit wait " + std::to_string(quitWait) +
                                  " s is out of 0..10, using 1.5 s");
        quitWait = 1.5f;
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
    userBaseData = LoadRecord(timeD);
    active_ = true;
    startTime_ = engine::Time::time;
    quitListener_ = engine::Application::AddQuitListener([self = engine::Ref<OnlineTimeHttp_Rs>(this)] {
        if (auto* me = self.Get()) me->SettleAtQuit();
    });
    if (!userBaseData.id || userBaseData.id->empty()) {
        Register();
    } else {
        isInit = true;
        Report(0);
    }
    StartCoroutine(Heartbeat(), "Heartbeat");
}

void OnlineTimeHttp_Rs::Start() {
    if (isInit) RunStartUp();
}

void OnlineTimeHttp_Rs::OnDestroy() {
    if (quitListener_ >= 0) engine::Application::RemoveQuitListener(quitListener_);
    quitListener_ = -1;
    KeepPlayedTime();
}

void OnlineTimeHttp_Rs::SettleAtQuit() {
    if (quitListener_ < 0) return;
    quitting_ = true;
    // Saved first, so a kill during the wait still finds every second in the record.
    KeepPlayedTime();
    // Periods still riding on a beat that will never come go now (an open request sends them on its answer).
    ReportDuePeriods();
    engine::IHttpClient* client = engine::IHttpClient::Current();
    // No frames run any more, so the client is pumped here; loopback answers take milliseconds, a lost
    // network costs the player at most quitWait at exit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(quitWait);
    while (client != nullptr && (openReport_ || registering_) && std::chrono::steady_clock::now() < deadline) {
        client->Poll();
        if (openReport_ || registering_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (openReport_) engine::Debug::Log("ONLINETIME: report unanswered at quit, kept as unconfirmed for next time");
}

void OnlineTimeHttp_Rs::KeepPlayedTime() {
    if (keptPlayed_ || !active_) return;
    keptPlayed_ = true;
    // Whole seconds only: the service counts seconds, and rounding up would report time not played.
    const double beyondBeats = engine::Time::time - startTime_ - static_cast<double>(beats_) * timeD;
    const auto part = static_cast<long long>(std::floor(std::max(0.0, beyondBeats) + 1e-3));
    userBaseData.unreported += part;
    Store();
}

engine::Routine OnlineTimeHttp_Rs::Heartbeat() {
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(timeD)};
        if (quitting_) co_return;
        ++beats_;
        userBaseData.unreported += timeD;
        if (!userBaseData.id) {
            Store();
        } else if (openReport_) {
            // Sending again now would overlap the open report; this period rides on the next one instead.
            Store();
            engine::Debug::Log("ONLINETIME: last report still unanswered, this period goes with the next one");
        } else {
            Report(userBaseData.unreported);
        }
    }
}

void OnlineTimeHttp_Rs::Register() {
    if (registering_ || quitting_) return;
    const std::string id = engine::SystemInfo::productName + "-" + engine::SystemInfo::deviceUniqueIdentifier();
    ordered_json body = {{"id", id}, {"origin", "default"}, {"cash", 0}, {"region", engine::SystemInfo::RegionCode()}};
    const std::string text = body.dump();
    body["id"] = MaskId(id);
    registering_ = true;
    Post(HttpEnum::insert, text, body.dump(), &OnlineTimeHttp_Rs::OnRegistered);
}

// The seconds sent leave unreported at once; until the answer settles them they are saved as unconfirmed.
void OnlineTimeHttp_Rs::Report(long long onlineTime) {
    if (!userBaseData.id || userBaseData.id->empty()) {
        engine::Debug::Log("注册失败不能统计时间");
        Register();
        Store();
        return;
    }
    engine::Debug::Log("时间" + std::to_string(onlineTime));
    ordered_json body = {{"idAndDate", *userBaseData.id}, {"onlineTime", onlineTime}};
    const std::string text = body.dump();
    body["idAndDate"] = MaskId(*userBaseData.id);
    userBaseData.unreported -= onlineTime;
    openReport_ = OpenReport{onlineTime};
    Store();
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
    const json doc = engine::JsonReader::Parse(response.body, "the registration answer");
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
    // Only a player without an id registers, and no report goes out without one: the service holds nothing
    // for it yet unless its answer says otherwise. Knowing the total from here on is what lets a report whose
    // answer is lost be settled by the next answer instead of being sent again.
    userBaseData.serviceTotal = LongField(doc, "onlineTime").value_or(0);
    Store();
    isInit = true;
    RunStartUp();
    if (openReport_) return;
    // At quit the start-up report is pointless, but the periods played while registering are not.
    if (!quitting_) {
        Report(0);
    } else {
        ReportDuePeriods();
    }
}

void OnlineTimeHttp_Rs::OnReported(const engine::HttpResponse& response) {
    const long long sent = openReport_.value_or(OpenReport{}).sent;
    openReport_.reset();
    // While playing, periods that came due meanwhile ride on the next beat; at quit there is no next beat,
    // so they go now, within the quit wait. Only after an answer: a failing service gets no second try.
    const bool answered = Settle(response, sent);
    if (answered && quitting_ && ReportDuePeriods()) return;
    Store();
}

bool OnlineTimeHttp_Rs::ReportDuePeriods() {
    const long long whole = userBaseData.unreported / timeD * timeD;
    if (whole <= 0 || openReport_ || !userBaseData.id || userBaseData.id->empty()) return false;
    Report(whole);
    return true;
}

bool OnlineTimeHttp_Rs::Settle(const engine::HttpResponse& response, long long sent) {
    UserBaseData& d = userBaseData;
    const json doc = response.ok ? json::parse(response.body, nullptr, false) : json();
    const bool answered = response.ok && !doc.is_discarded() && doc.is_object();
    if (!answered) {
        engine::Debug::Log("请求失败 ??????");
        if (response.ok) engine::Debug::LogWarning("ONLINETIME: report answer is not a JSON object, report kept");
        // An error status comes from a service that did not add the time; without a readable answer
        // nobody knows.
        if (response.ok || response.status == 0) {
            d.unconfirmed += sent;
        } else {
            d.unreported += sent;
        }
        return false;
    }
    const std::optional<long long> total = LongField(doc, "onlineTime");
    if (d.unconfirmed > 0) {
        // The only writer of this id is this device: what the total grew by beyond this report is
        // what had arrived of the unconfirmed time.
        long long arrived = 0;
        if (total && d.serviceTotal) arrived = std::clamp(*total - sent - *d.serviceTotal, 0LL, d.unconfirmed);
        d.unreported += d.unconfirmed - arrived;
        d.unconfirmed = 0;
    }
    d.serviceTotal = total;
    return true;
}

void OnlineTimeHttp_Rs::Store() const {
    const long long period = std::max(1, timeD);
    const long long unconfirmed = userBaseData.unconfirmed + (openReport_ ? openReport_->sent : 0);
    const long long periods = std::min<long long>(userBaseData.unreported / period, std::numeric_limits<int>::max());
    ordered_json doc;
    if (userBaseData.id) doc["id"] = *userBaseData.id;
    doc["origin"] = userBaseData.origin;
    doc["cash"] = userBaseData.cash;
    doc["regTime"] = userBaseData.regTime;
    doc["errorCount"] = periods;
    doc["errorSeconds"] = userBaseData.unreported - periods * period;
    doc["unconfirmed"] = unconfirmed;
    if (userBaseData.serviceTotal) doc["serviceTotal"] = *userBaseData.serviceTotal;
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

REGISTER_PROCESS_STATE("sdk::OnlineTimeHttp_Rs", engine::ResetStage::Services, [] {
    sdk::OnlineTimeHttp_Rs::setCb(nullptr);
    sdk::OnlineTimeHttp_Rs::SetBaseUrl(buildsettings::kStatsUrl);
});
