#pragma once
// Registers the player with the statistics service, then reports play time every timeD seconds.
// Placed once in the first scene. Relies on Awake (read the record, register or report 0, start the heartbeat),
// Start (the start-up callback) and OnDestroy (keep the part-period). Requests go through
// engine::IHttpClient::Current(); an empty base address or no client turns reporting off. At most one
// registration and one report are unanswered at a time: a beat that finds a report still open keeps its period
// for the next report. Every played second is in the saved record until an answer settles it; at quit the open
// requests get a bounded wait.
//
// Double counting: the request carries no key the service could deduplicate on, so a report whose answer is
// lost (timeout, cut connection, answer that does not parse, quit before the answer) is kept as "unconfirmed".
// The service answers every report with its new total; the next answer tells how much of the unconfirmed time
// had arrived, and only the rest is sent again. A player that has just registered is known to hold 0 there.
// Without a known total the rest is sent again (at least once).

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
    std::optional<std::string> id;          // issued at registration; absent before
    std::string origin;                     // from the service
    int cash = 0;                           // from the service
    std::string regTime;                    // from the service
    long long unreported = 0;               // seconds played that the service surely lacks; saved as whole periods
                                            // ("errorCount", as older builds read it) plus "errorSeconds"
    long long unconfirmed = 0;              // seconds sent whose answer never came; settled by the next total
    std::optional<long long> serviceTotal;  // the service's sum after the last answer that carried one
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
    void OnDestroy() override;  // keeps the part-period since the last beat in the record

    // quitting
    void SettleAtQuit();  // part-period into the record, then waits up to quitWait s for open answers

    // state (tests, dumps)
    [[nodiscard]] const UserBaseData& GetUserBaseData() const { return userBaseData; }
    [[nodiscard]] bool IsInit() const { return isInit; }
    [[nodiscard]] bool HasRunOver() const { return hasRunOver; }
    [[nodiscard]] bool IsReportOpen() const { return openReport_.has_value(); }
    [[nodiscard]] bool IsRegistering() const { return registering_; }

    // The logged form of an id: what precedes the first '-' is kept, the device part is masked.
    [[nodiscard]] static std::string MaskId(std::string_view id);

    std::string url;        // base address; requests go to url + operation name
    int timeD = 15;         // report period, seconds of game time
    float quitWait = 1.5f;  // seconds of real time the open requests get at quit; 0..10

private:
    struct OpenReport {
        long long sent = 0;  // seconds this report carries
    };

    engine::Routine Heartbeat();
    void Register();
    void Report(long long onlineTime);
    void KeepPlayedTime();  // the seconds since the last accounted beat, once
    bool Settle(const engine::HttpResponse& response, long long sent);  // false: the answer was no answer
    void RunStartUp();
    void OnRegistered(const engine::HttpResponse& response);
    void OnReported(const engine::HttpResponse& response);
    bool ReportDuePeriods();  // sends the whole periods waiting, if none is open; true when sent
    void Store() const;
    void Post(const char* operation, const std::string& body, const std::string& loggedBody,
              void (OnlineTimeHttp_Rs::*onDone)(const engine::HttpResponse&));

    UserBaseData userBaseData;
    bool isInit = false;
    bool hasRunOver = false;
    bool registering_ = false;
    std::optional<OpenReport> openReport_;
    bool active_ = false;      // reporting is on: an address and a client were there at Awake
    bool quitting_ = false;    // no new requests once the app quits
    bool keptPlayed_ = false;  // the part-period went into the record
    double startTime_ = 0.0;   // engine::Time::time at Awake
    long long beats_ = 0;      // heartbeats accounted since Awake
    int quitListener_ = -1;
};

}  // namespace sdk
