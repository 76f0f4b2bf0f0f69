#pragma once
// The two operations of the statistics service, independent of the HTTP server: a request body in, a status
// and a JSON answer out. Bad bodies get 400 and change nothing. A 200 is given only once the change is
// committed; store work runs through the group committer. Safe from any thread.

#include "Metrics.h"

#include <cstddef>
#include <string>
#include <string_view>

class GroupCommit;
class Metrics;

struct ServiceReply {
    int status = 200;
    std::string body;  // JSON
};

class StatsService {
public:
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024;  // larger bodies are refused with 400
    static constexpr std::size_t kMaxIdBytes = 200;
    static constexpr long long kMaxReportSeconds = 366LL * 24 * 3600;  // one report never covers more

    StatsService(GroupCommit& writer, Metrics& metrics) : writer_(writer), metrics_(metrics) {}

    // {"id","origin","cash","region"} -> {"id","origin","cash","regTime"}; a known id answers its stored record
    [[nodiscard]] ServiceReply Insert(std::string_view body);
    // {"idAndDate","onlineTime"} -> {"id","onlineTime"} with the new total; 404 for an unknown id
    [[nodiscard]] ServiceReply AddOnLineTime(std::string_view body);

private:
    [[nodiscard]] ServiceReply RefuseReport(Refusal why, int status, const std::string& text);

    GroupCommit& writer_;
    Metrics& metrics_;
};
