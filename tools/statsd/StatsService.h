#pragma once
// The two operations of the statistics service, independent of the HTTP server: a request body in, a status
// and a JSON answer out. Bad bodies get 400 and change nothing. Calls are serialised; safe from any thread.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

class StatsStore;

struct ServiceReply {
    int status = 200;
    std::string body;  // JSON
};

class StatsService {
public:
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024;  // larger bodies are refused with 400
    static constexpr std::size_t kMaxIdBytes = 200;
    static constexpr long long kMaxReportSeconds = 366LL * 24 * 3600;  // one report never covers more

    explicit StatsService(StatsStore& store) : store_(store) {}

    // {"id","origin","cash","region"} -> {"id","origin","cash","regTime"}; a known id answers its stored record
    [[nodiscard]] ServiceReply Insert(std::string_view body);
    // {"idAndDate","onlineTime"} -> {"id","onlineTime"} with the new total; 404 for an unknown id
    [[nodiscard]] ServiceReply AddOnLineTime(std::string_view body);

private:
    StatsStore& store_;
    std::mutex mutex_;
};
