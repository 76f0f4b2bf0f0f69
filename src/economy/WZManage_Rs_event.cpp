#include "economy/WZManage_Rs.h"

#include "core/Format.h"
#include "core/GameData.h"
#include "engine/Debug.h"

#include <algorithm>
#include <utility>

// ---- events --------------------------------------------------------------------------------------------------

namespace {

struct Milestone {
    float share;  // of diamond_max
    const char* name;
};

constexpr Milestone kMilestones[] = {
    {0.5f, "get_50"},  {0.6f, "get_60"},  {0.7f, "get_70"},     {0.8f, "get_80"},  {0.9f, "get_90"},  {0.95f, "get_95"},
    {0.98f, "get_98"}, {0.99f, "get_99"}, {0.999f, "get_99.9"}, {1.0f, "get_100"}, {2.0f, "get_200"}, {3.0f, "get_300"},
};

bool HasSent(const GameData& data, const std::string& name) {
    return std::find(data.hasSendEvent.begin(), data.hasSendEvent.end(), name) != data.hasSendEvent.end();
}

}  // namespace

std::deque<AnalyticsEvent>& WZManage_Rs::EventRecord() {
    static std::deque<AnalyticsEvent> record;
    return record;
}

const std::deque<AnalyticsEvent>& WZManage_Rs::SentEvents() {
    return EventRecord();
}

void WZManage_Rs::Commit(const std::string& name, std::optional<std::string> value1,
                         std::optional<std::string> value2) {
    if (hooks.Track512Commit) hooks.Track512Commit(name, value1, value2);
    std::deque<AnalyticsEvent>& record = EventRecord();
    record.push_back(AnalyticsEvent{name, std::move(value1), std::move(value2)});
    if (record.size() > kMaxRecordedEvents) record.pop_front();
}

void WZManage_Rs::SendEvent(const std::string& name, std::optional<std::string> value1,
                            std::optional<std::string> value2) {
    Commit(name, std::move(value1), std::move(value2));
}

void WZManage_Rs::SendEvent(const std::string& name, float value1, std::optional<std::string> value2) {
    Commit(name, GF::Format::General(value1), std::move(value2));
}

void WZManage_Rs::SendEvent(const std::string& name, float value1, float value2) {
    Commit(name, GF::Format::General(value1), GF::Format::General(value2));
}

void WZManage_Rs::SendEventOnece(const std::string& name) {
    GameData& data = Data();
    if (HasSent(data, name)) return;
    const bool gateOpen = name == "gb01_alluser" || name == "gb02_aduser" || HasSent(data, "gb02_aduser");
    // A closed gate records nothing, so the same request can still go out once the player is gated in.
    if (!gateOpen) return;
    data.hasSendEvent.push_back(name);
    MarkDirty();
    Commit(name, std::nullopt, std::nullopt);
}

void WZManage_Rs::SendEventOnece2(const std::string& name) {
    GameData& data = Data();
    if (HasSent(data, name)) return;
    engine::Debug::LogWarning(name);
    data.hasSendEvent.push_back(name);
    MarkDirty();
    Commit(name, std::nullopt, std::nullopt);
}

void WZManage_Rs::OnGetDiamond() {
    const GameData& data = Data();
    SendEvent("get_diamond", static_cast<float>(data.allZuanShi));
    SendEventOnece(HasSent(data, "gb04_get1") ? "gb05_get2" : "gb04_get1");
    if (data.zuanShi >= LastWaveThreshold()) SendEventOnece("gb06_getlast");
    // Compared in float, as the milestone shares are: a total of exactly a share's diamonds reaches it.
    const auto a = static_cast<float>(data.allZuanShi / diamond_max);
    if (a >= 3.0f) {
        SendEventOnece("gb11_get300");
    } else if (a >= 2.0f) {
        SendEventOnece("gb09_get200");
    } else if (a >= 1.0f) {
        SendEventOnece("gb07_get100");
    }
    for (const Milestone& m : kMilestones) {
        if (a >= m.share) SendEventOnece2(m.name);
    }
}
