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
    const std::optional<std::string> id = doc ? TextField(*doc, "id", kMaxIdBytes) : std::nullopt;
    std::optional<std::string> region = "??";
    if (doc && doc->contains("region")) region = TextField(*doc, "region", 16);
    if (!doc || !id || !IsCleanId(*id) || !region) {
        metrics_.CountRegistrationRefused(Refusal::BadRequest);
        if (!doc) return Error(400, "body is not a JSON object of at most 16 KiB");
        if (!id || !IsCleanId(*id)) return Error(400, "id must be 1 to 200 printable bytes");
        return Error(400, "region must be text of at most 16 bytes");
    }

    // The service decides origin and cash; what the client proposes for them is not trusted.
    StoreOp op;
    op.kind = StoreOp::Kind::Register;
    op.row = PlayerRow{*id, "default", 0, *region, UtcNow(), 0};
    if (!writer_.Run(op) || !op.found) {
        metrics_.CountRegistrationRefused(Refusal::StoreFailed);
        return Error(500, "player could not be stored");
    }
    metrics_.CountRegistrationCommitted();
    return ServiceReply{200, Answer(op.row).dump()};
}

ServiceReply StatsService::RefuseReport(Refusal why, int status, const std::string& text) {
    metrics_.CountReportRefused(why);
    return Error(status, text);
}

ServiceReply StatsService::AddOnLineTime(std::string_view body) {
    const std::optional<json> doc = ParseObject(body);
    if (!doc) return RefuseReport(Refusal::BadRequest, 400, "body is not a JSON object of at most 16 KiB");
    const std::optional<std::string> id = TextField(*doc, "idAndDate", kMaxIdBytes);
    if (!id || !IsCleanId(*id))
        return RefuseReport(Refusal::BadRequest, 400, "idAndDate must be 1 to 200 printable bytes");
    const auto seconds = doc->find("onlineTime");
    if (seconds == doc->end() || !seconds->is_number_integer())
        return RefuseReport(Refusal::BadRequest, 400, "onlineTime must be an integer");
    const long long value = seconds->get<long long>();
    const bool tooLarge = seconds->is_number_unsigned() &&
                          seconds->get<unsigned long long>() > static_cast<unsigned long long>(kMaxReportSeconds);
    if (tooLarge || value < 0 || value > kMaxReportSeconds)
        return RefuseReport(Refusal::BadRequest, 400, "onlineTime out of range");

    metrics_.CountReportAccepted();
    StoreOp op;
    op.kind = StoreOp::Kind::Report;
    op.row.id = *id;
    op.seconds = value;
    if (!writer_.Run(op)) return RefuseReport(Refusal::StoreFailed, 500, "report could not be stored");
    if (!op.found) return RefuseReport(Refusal::UnknownId, 404, "unknown id");
    metrics_.CountReportCommitted();
    return ServiceReply{200, json{{"id", *id}, {"onlineTime", op.total}}.dump()};
}
