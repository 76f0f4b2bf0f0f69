#include "StatsStore.h"

#include "PgStore.h"
#include "SqliteStore.h"

#include <algorithm>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool IsPostgresUri(std::string_view target) {
    return StartsWith(target, "postgresql://") || StartsWith(target, "postgres://");
}

std::string MaskTarget(std::string_view target) {
    if (!IsPostgresUri(target)) return std::string(target);
    std::string out(target);
    const std::size_t authority = out.find("://") + 3;
    const std::size_t query = std::min(out.find('?', authority), out.size());
    // The last '@' before the query ends the credentials, even when an unescaped '@' sits in the password.
    const std::size_t at = out.rfind('@', query);
    if (at != std::string::npos && at >= authority) {
        const std::size_t colon = out.find(':', authority);
        if (colon < at) out.replace(colon + 1, at - colon - 1, "***");
    }
    for (std::size_t p = out.find('?'); p != std::string::npos; p = out.find('&', p + 1)) {
        constexpr std::string_view kKey = "password=";
        if (out.compare(p + 1, kKey.size(), kKey) != 0) continue;
        const std::size_t value = p + 1 + kKey.size();
        out.replace(value, std::min(out.find('&', value), out.size()) - value, "***");
    }
    return out;
}

std::unique_ptr<StatsStore> OpenStore(const std::string& target, SyncMode sync, std::string& error) {
    if (IsPostgresUri(target)) {
        auto store = std::make_unique<PgStore>();
        if (!store->Open(target, error)) return nullptr;
        return store;
    }
    auto store = std::make_unique<SqliteStore>();
    if (!store->Open(target, sync, error)) return nullptr;
    return store;
}
