/*
 * Turns a request body into a status and JSON reply for registering a player and for adding online
 * seconds. Both operations parse and check the body on the calling thread, so a bad one is
 * answered without touching the store. The store work then goes as one job to the group committer,
 * and the caller blocks until its batch ends. Jobs hand results back through captured locals,
 * which count only if the commit succeeded.
 */
#include "StatsService.h"

#include "GroupCommit.h"
#include "StatsStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>

namespace {

using nlohmann::json;

ServiceReply Error(int status, const std::string& why) {
    return ServiceReply{status, json{{"error", why}}.dump()};
}

// Ids end up one per line in the report, so control characters are refused.
bool IsCleanId(const std::string& id) {
    if (id.empty() || id.size() > StatsService::kMaxIdBytes) return false;
    for (const char c : id) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::optional<json> ParseObject(std::string_view body) {
    if (body.size() > StatsService::kMaxBodyBytes) return std::nullopt;
    // With exceptions off, malformed text yields a discarded value instead of throwing.
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

// Absent, non-text and overlong fields all give nullopt, so a caller with an optional field must
// test for its presence first. The limit counts bytes after JSON escapes are decoded.
std::optional<std::string> TextField(const json& doc, const char* key, std::size_t maxBytes) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    std::string text = it->get<std::string>();
    if (text.size() > maxBytes) return std::nullopt;
    return text;
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

json Answer(const PlayerRow& row) {
    return json{{"id", row.id}, {"origin", row.origin}, {"cash", row.cash}, {"regTime", row.regTime}};
}

}  // namespace

ServiceReply StatsService::Insert(std::string_view body) {
    const std::optional<json> doc = ParseObject(body);
    if (!doc) return Error(400, "body is not a JSON object of at most 16 KiB");
    const std::optional<std::string> id = TextField(*doc, "id", kMaxIdBytes);
    if (!id || !IsCleanId(*id)) return Error(400, "id must be 1 to 200 printable bytes");
    std::string region = "??";
    if (doc->contains("region")) {
        const std::optional<std::string> given = TextField(*doc, "region", 16);
        if (!given) return Error(400, "region must be text of at most 16 bytes");
        region = *given;
    }

    ServiceReply reply;
    // Capturing by reference works because Run returns only after the job has finished or was
    // refused. Lookup and insert share one job, so no other job can add the same id between them.
    const bool stored = writer_.Run([&](StatsStore& store) {
        if (std::optional<PlayerRow> known = store.Find(*id)) {
            reply = ServiceReply{200, Answer(*known).dump()};
            return;
        }
        // The service decides origin and cash; what the client proposes for them is not trusted.
        const PlayerRow row{*id, "default", 0, region, UtcNow(), 0};
        reply = store.Insert(row) ? ServiceReply{200, Answer(row).dump()} : Error(500, "player could not be stored");
    });
    // The reply was built before the commit, so a failed commit must replace it.
    return stored ? reply : Error(500, "player could not be stored");
}

ServiceReply StatsService::AddOnLineTime(std::string_view body) {
    const std::optional<json> doc = ParseObject(body);
    if (!doc) return Error(400, "body is not a JSON object of at most 16 KiB");
    const std::optional<std::string> id = TextField(*doc, "idAndDate", kMaxIdBytes);
    if (!id || !IsCleanId(*id)) return Error(400, "idAndDate must be 1 to 200 printable bytes");
    const auto seconds = doc->find("onlineTime");
    if (seconds == doc->end() || !seconds->is_number_integer()) return Error(400, "onlineTime must be an integer");
    const long long value = seconds->get<long long>();
    // A value above the signed range wraps in the line above: 18446744073709551615 reads as -1.
    // The limit is 366 * 86400 = 31622400 seconds.
    if (seconds->is_number_unsigned() &&
        seconds->get<unsigned long long>() > static_cast<unsigned long long>(kMaxReportSeconds)) {
        return Error(400, "onlineTime out of range");
    }
    if (value < 0 || value > kMaxReportSeconds) return Error(400, "onlineTime out of range");

    std::optional<std::int64_t> total;
    const bool stored = writer_.Run([&](StatsStore& store) { total = store.AddSeconds(*id, value); });
    // Tested before total: if the transaction never began, the job did not run and the empty total
    // would pass for an unknown id.
    if (!stored) return Error(500, "report could not be stored");
    if (!total) return Error(404, "unknown id");
    return ServiceReply{200, json{{"id", *id}, {"onlineTime", *total}}.dump()};
}
