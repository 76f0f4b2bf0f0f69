#pragma once
// Registers the player with the statistics service, then reports play time every timeD seconds.
// Placed once in the first scene. Relies on Awake (read the record, register or report 0, start the heartbeat)
// and Start (the start-up callback). Requests go through engine::IHttpClient::Current(); an empty base address
// or no client turns reporting off. At most one registration and one report are unanswered at a time: a beat
// that finds a report still open keeps its period in errorCount for the next report.

#include "engine/Behaviour.h"
#include "engine/FieldVisitor.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct HttpResponse;
}

namespace sdk {

// Operation names appended to the base address.
struct HttpEnum {
    static constexpr const char* insert = "insert";
    static constexpr const char* addOnLineTime = "addOnLineTime";
};

// The player's record, stored as JSON under "_userBaseData".
struct UserBaseData {
    std::optional<std::string> id;  // issued at registration; absent before
    std::string origin;             // from the service
    int cash = 0;                   // from the service
    std::string regTime;            // from the service
    int errorCount = 0;             // report periods not yet confirmed by the service
};

class OnlineTimeHttp_Rs final : public engine::Behaviour {
public:
    using StartUpCallback = std::function<void(const std::string& origin)>;

    static constexpr const char* kPrefKey = "_userBaseData";

    // settings
    static void setCb(StartUpCallback callback);  // shared by all instances; = none
    static void SetBaseUrl(std::string url);      // = buildsettings::kStatsUrl; "" turns reporting off
    [[nodiscard]] static const std::string& BaseUrl();

    // lifecycle
    [[nodiscard]] std::string_view TypeName() const override { return "OnlineTimeHttp_Rs"; }
    void Visit(engine::FieldVisitor& visitor) override;  // timeD from the prefab; isInit, hasRunOver in dumps
    void Awake() override;
    void Start() override;

    // state (tests, dumps)
    [[nodiscard]] const UserBaseData& GetUserBaseData() const { return userBaseData; }
    [[nodiscard]] bool IsInit() const { return isInit; }
    [[nodiscard]] bool HasRunOver() const { return hasRunOver; }
    [[nodiscard]] bool IsReportOpen() const { return openReport_.has_value(); }
    [[nodiscard]] bool IsRegistering() const { return registering_; }

    // The logged form of an id: what precedes the first '-' is kept, the device part is masked.
    [[nodiscard]] static std::string MaskId(std::string_view id);

    std::string url;  // base address; requests go to url + operation name
    int timeD = 15;   // report period, seconds of game time

private:
    struct OpenReport {
        int covered = 0;  // periods of errorCount this report also carries
        int fresh = 0;    // periods it adds (1 for a beat, 0 for the start-up report)
    };

    engine::Routine Heartbeat();
    void Register();
    void Report(int onlineTime, int covered, int fresh);
    void RunStartUp();
    void OnRegistered(const engine::HttpResponse& response);
    void OnReported(const engine::HttpResponse& response);
    void Store() const;
    void Post(const char* operation, const std::string& body, const std::string& loggedBody,
              void (OnlineTimeHttp_Rs::*onDone)(const engine::HttpResponse&));

    UserBaseData userBaseData;
    bool isInit = false;
    bool hasRunOver = false;
    bool registering_ = false;
    std::optional<OpenReport> openReport_;
};

}  // namespace sdk
