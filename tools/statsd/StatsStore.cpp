#include "StatsStore.h"

#include "PgStore.h"
#include "SqliteStore.h"

#include <algorithm>
#include <vector>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool IsPostgresUri(std::string_view target) {
    return StartsWith(target, "postgresql://") || StartsWith(target, "postgres://");
}

namespace {

// The password parts of a URI: the user part after its ':' and every password= value.
std::vector<std::string> Secrets(std::string_view target) {
    std::vector<std::string> secrets;
    if (!IsPostgresUri(target)) return secrets;
    const std::string text(target);
    const std::size_t authority = text.find("://") + 3;
    const std::size_t query = std::min(text.find('?', authority), text.size());
    const std::size_t at = text.rfind('@', query);
    const std::size_t colon = text.find(':', authority);
    if (at != std::string::npos && at >= authority && colon < at)
        secrets.push_back(text.substr(colon + 1, at - colon - 1));
    constexpr std::string_view kKey = "password=";
    for (std::size_t p = text.find('?'); p != std::string::npos; p = text.find('&', p + 1)) {
        if (text.compare(p + 1, kKey.size(), kKey) != 0) continue;
        const std::size_t value = p + 1 + kKey.size();
        secrets.push_back(text.substr(value, std::min(text.find('&', value), text.size()) - value));
    }
    return secrets;
}

}  // namespace

std::string MaskSecrets(std::string_view text, std::string_view target) {
    std::string out(text);
    for (const std::string& secret : Secrets(target)) {
        // The client library may quote a piece of a password it parsed wrongly (split at an '@' or a '%').
        std::vector<std::string> pieces{secret};
        std::size_t start = 0;
        for (std::size_t i = 0; i <= secret.size(); ++i) {
            if (i < secret.size() && secret[i] != '@' && secret[i] != '%') continue;
            if (i > start) pieces.push_back(secret.substr(start, i - start));
            start = i + 1;
        }
        for (const std::string& piece : pieces) {
            if (piece.size() < 2) continue;
            for (std::size_t p = out.find(piece); p != std::string::npos; p = out.find(piece, p + 3))
                out.replace(p, piece.size(), "***");
        }
    }
    return out;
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
