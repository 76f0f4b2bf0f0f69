/*
 * Supplies a lasting device id and the region named by the locale. The id is read from a file in
 * the data directory, or made and written there if the file is missing or holds no UUID, and is
 * then cached with the directory it belongs to. RegionCode chooses one environment variable and
 * leaves the parsing to RegionFromLocale.
 */
#include "engine/SystemInfo.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <random>

namespace engine {
namespace {

constexpr const char* kDeviceIdFile = "/device_id";

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

namespace {

// The id of the data directory it was read from; another directory reads its own.
struct DeviceIdCache {
    std::mutex mutex;
    std::string dir;
    std::string id;
};

DeviceIdCache& IdCache() {
    static DeviceIdCache cache;
    return cache;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    DeviceIdCache& c = IdCache();
    // Held during the file access too, so two threads asking at the same time cannot each make an
    // id.
    std::lock_guard lock(c.mutex);
    if (c.id.empty() || c.dir != Application::persistentDataPath) {
        c.dir = Application::persistentDataPath;
        c.id = DeviceIdFromDirectory(c.dir);
    }
    return c.id;
}

void SystemInfo::Reset() {
    productName = "Tintmaze";
    DeviceIdCache& c = IdCache();
    std::lock_guard lock(c.mutex);
    // Only the cache is forgotten; the file stays, so the next request reads the same id back from
    // it.
    c.dir.clear();
    c.id.clear();
}

std::string SystemInfo::DeviceIdFromDirectory(const std::string& dataDir) {
    // Each call without a directory makes a different id; only the cache in deviceUniqueIdentifier
    // keeps it steady during a run.
    if (dataDir.empty()) return NewUuid();
    const std::string path = dataDir + kDeviceIdFile;
    if (const std::optional<std::string> stored = FileSystem::ReadAllBytes(path)) {
        // The id is stored with a final newline, and those 37 characters would fail IsUuid.
        const std::string id = Trimmed(*stored);
        if (IsUuid(id)) return id;
        Debug::LogWarning("SYSTEM: device id in " + path + " is unreadable, made a new one");
    }
    const std::string id = NewUuid();
    if (!FileSystem::WriteAllBytes(path, id + "\n")) {
        Debug::LogWarning("SYSTEM: cannot write " + path + ", the device id lasts only this run");
    }
    return id;
}

std::string SystemInfo::RegionCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set decides, even if it names no region: LC_ALL=C gives "ZZ"
        // although LANG may be "en_US".
        if (value != nullptr && *value != '\0') return RegionFromLocale(value);
    }
    return "ZZ";
}

std::string SystemInfo::RegionFromLocale(std::string_view locale) {
    // language[_REGION][.charset][@modifier]; "C" and "POSIX" name no region.
    const std::size_t underscore = locale.find_first_of("_-");
    if (underscore == std::string_view::npos) return "ZZ";
    // "pt_BR.UTF-8" leaves "BR.UTF-8" and then "BR". In "C.UTF-8" the first separator is the dash
    // inside the charset, which leaves "8", and the length check below turns that into "ZZ".
    std::string_view rest = locale.substr(underscore + 1);
    rest = rest.substr(0, rest.find_first_of(".@"));
    if (rest.size() != 2 || !std::isalpha(static_cast<unsigned char>(rest[0])) ||
        !std::isalpha(static_cast<unsigned char>(rest[1]))) {
        return "ZZ";
    }
    std::string region(rest);
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return region;
}

std::string SystemInfo::NewUuid() {
    // Independent of Random, so a fixed game seed does not repeat ids and making one uses up none
    // of the game's draws.
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            id += '-';
        } else if (i == 14) {
            id += '4';  // version 4: random
        } else if (i == 19) {
            // 8 plus 0 to 3 gives 8, 9, a or b, the digits whose top two bits are 10.
            id += kHex[8 + nibble(device) % 4];  // variant 10xx
        } else {
            id += kHex[nibble(device)];
        }
    }
    return id;
}

bool SystemInfo::IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Fails both for a missing dash and for one in the wrong place. Upper-case digits pass,
        // and the version and variant digits are not checked.
        if (dash != (text[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace engine
