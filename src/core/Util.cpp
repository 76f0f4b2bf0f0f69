/*
 * Gives the program enciphered text files and typed key-value storage in the persistent folder,
 * text from the packaged assets, and vibration and network queries. Stored text is enciphered with
 * AES-256 in ECB mode, turned into Base64, prefixed with a byte order mark and written; reading
 * undoes these steps in reverse order and stops at the first that fails. The typed GetItem and
 * SetItem overloads forward to LocalStorage, whose cache is one map for the whole process, emptied
 * through the process-state registration at the end.
 */
#include "core/Util.h"

#include "BuildSettings.h"
#include "engine/Application.h"
#include "engine/Cipher.h"
#include "engine/FileSystem.h"
#include "engine/ProcessState.h"
#include "engine/StreamingAssets.h"
#include "engine/Vibration.h"

#include <fmt/format.h>

#include <cstring>
#include <mutex>

namespace GF {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The key is the setting's UTF-8 bytes when it is exactly 32 bytes long (the stored files' format). A setting of
// another length cannot be an AES-256 key as it stands, so its SHA-256 is used instead of padding or cutting it.
const engine::Cipher::Key256& Key() {
    // The lambda runs on the first call only, so the length check and its log line happen once per
    // process and both directions of the cipher use the same key. Files written under one setting
    // cannot be read back under another.
    static const engine::Cipher::Key256 key = [] {
        const std::string_view text = buildsettings::kLocalStorageKey;
        engine::Cipher::Key256 k{};
        if (text.size() == k.size()) {
            std::memcpy(k.data(), text.data(), k.size());
            return k;
        }
        // Only the length is logged, never the setting's text, because that text is the key
        // itself.
        engine::Debug::Log(
            fmt::format("UTIL: the local-storage key setting has {} bytes, not 32; using its SHA-256", text.size()));
        return engine::Cipher::Sha256(text);
    }();
    return key;
}

// The result is a view into the caller's text, so that text must outlive it. One mark is dropped
// at the very start, and line ends and spaces only at the end: the mark followed by "QUJD" and a
// line end becomes "QUJD", while a leading space stays.
std::string_view WithoutBomAndTrailingBlanks(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    return text;
}

}  // namespace

Util& Util::Instance() {
    static Util instance;
    return instance;
}

// ---- paths -------------------------------------------------------------------------------------------------------

std::string Util::streamingAssetsPath() {
    return engine::Application::streamingAssetsPath;
}
std::string Util::persistentDataPath() {
    return engine::Application::persistentDataPath;
}

std::string Util::GetFilePathOfStreamingAssetsPath(std::string_view filePath) const {
    return streamingAssetsPath() + "/" + std::string(filePath);
}

std::string Util::GetFilePathOfPersistentDataPath(std::string_view filePath) const {
    // An unset data directory must not turn "ls_x.json" into "/ls_x.json" at the file-system root.
    const std::string dir = persistentDataPath();
    // With the directory "/data" the name "ls_x.json" gives "/data/ls_x.json"; with none it stays
    // a bare name, which resolves against the working directory.
    return dir.empty() ? std::string(filePath) : dir + "/" + std::string(filePath);
}

std::string Util::GetPathsInfo() const {
    return fmt::format("streamingAssetsPath: {0} persistentDataPath: {1} dataPath: {2} ", streamingAssetsPath(),
                       persistentDataPath(), engine::Application::dataPath);
}

// ---- packaged assets ---------------------------------------------------------------------------------------------

std::optional<std::string> Util::ReadTextFromStreamAssets(std::string_view jsonFilePath) const {
    std::optional<std::string> text = engine::StreamingAssets::ReadAllText(jsonFilePath);
    // The failure is logged here with its full path, but the empty optional still goes back, so
    // the caller has to handle it.
    if (!text) engine::Debug::LogError("error : " + GetFilePathOfStreamingAssetsPath(jsonFilePath));
    return text;
}

void Util::LogConfigTypeMismatch(const std::string& key) {
    engine::Debug::LogError("UTIL: config key '" + key + "' holds a record of another type, read it again uncached");
}

// ---- persistent files --------------------------------------------------------------------------------------------

bool Util::IsFileExistInPersistentDataPath(std::string_view filePath) const {
    return engine::FileSystem::IsFile(GetFilePathOfPersistentDataPath(filePath));
}

// Each stage fails with its own message, and jsonText is assigned only after the last one
// succeeds, so on failure it still holds what the caller put there.
engine::JsonResult Util::ReadTextFromPersistentData(std::string_view jsonFilePath, std::string& jsonText) const {
    const std::string path = GetFilePathOfPersistentDataPath(jsonFilePath);
    const std::optional<std::string> bytes = engine::FileSystem::ReadAllBytes(path);
    if (!bytes) return {false, fmt::format("{} is missing or unreadable", jsonFilePath)};
    const std::optional<std::string> cipher = engine::Cipher::Base64Decode(WithoutBomAndTrailingBlanks(*bytes));
    if (!cipher) return {false, fmt::format("{} is not Base64 text", jsonFilePath)};
    std::optional<std::string> plain = engine::Cipher::AesEcbDecrypt(*cipher, Key());
    if (!plain) return {false, fmt::format("{} does not decipher with this build's key", jsonFilePath)};
    jsonText = std::move(*plain);
    return {};
}

bool Util::WriteTextToPersistentData(std::string_view jsonFilePath, std::string_view jsonText) const {
    const std::string path = GetFilePathOfPersistentDataPath(jsonFilePath);
    // The mark stays outside the cipher and the Base64 text, which is why the reader strips it
    // before decoding.
    const std::string content = std::string(kBom) + Crypto::Encrypt(jsonText);
    if (engine::FileSystem::WriteAllBytes(path, content)) return true;
    engine::Debug::LogError("UTIL: could not write " + path + ", its previous content is kept");
    return false;
}

void Util::RemoveFile(std::string_view jsonFilePath) const {
    const std::string path = GetFilePathOfPersistentDataPath(jsonFilePath);
    // A missing file leaves nothing to remove, so it gets a warning and an early return; the error
    // below is kept for a file that exists and will not go.
    if (!engine::FileSystem::IsFile(path)) {
        engine::Debug::LogWarning(fmt::format("File {0} is not Exist in {1}!", jsonFilePath, persistentDataPath()));
        return;
    }
    if (!engine::FileSystem::Remove(path))
        engine::Debug::LogError("UTIL: could not remove " + path + ", left in place");
}

// ---- local storage -----------------------------------------------------------------------------------------------

std::string Util::GetItem(std::string_view key, std::string_view defaultValue) {
    return LocalStorage::GetItem<std::string>(key, std::string(defaultValue), false);
}
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and beats the one to string_view. A null pointer counts as empty text, and
// the explicit string_view keeps the call from coming back here.
std::string Util::GetItem(std::string_view key, const char* defaultValue) {
    return GetItem(key, std::string_view(defaultValue != nullptr ? defaultValue : ""));
}
int Util::GetItem(std::string_view key, int defaultValue) {
    return LocalStorage::GetItem<int>(key, defaultValue, false);
}
double Util::GetItem(std::string_view key, double defaultValue) {
    return LocalStorage::GetItem<double>(key, defaultValue, false);
}
bool Util::GetItem(std::string_view key, bool defaultValue) {
    return LocalStorage::GetItem<bool>(key, defaultValue, false);
}

void Util::SetItem(std::string_view key, std::string_view value) {
    LocalStorage::SetItem<std::string>(key, std::string(value), false);
}
// The same trap on writing: SetItem("name", "abc") would otherwise store true instead of the text.
void Util::SetItem(std::string_view key, const char* value) {
    SetItem(key, std::string_view(value != nullptr ? value : ""));
}
void Util::SetItem(std::string_view key, int value) {
    LocalStorage::SetItem<int>(key, value, false);
}
void Util::SetItem(std::string_view key, double value) {
    LocalStorage::SetItem<double>(key, value, false);
}
void Util::SetItem(std::string_view key, bool value) {
    LocalStorage::SetItem<bool>(key, value, false);
}

// The key "volume" is stored in "ls_volume.json", so renaming a key leaves its old file behind.
std::string Util::LocalStorage::JsonFilePath(std::string_view key) {
    return "ls_" + std::string(key) + ".json";
}

// The key becomes part of a file name, so separators and ".." are refused wherever they stand:
// "a.b" passes, "a/b" and "a..b" do not. An empty key passes too and names "ls_.json".
bool Util::LocalStorage::IsValidKey(std::string_view key) {
    const bool escapes = key.find('/') != std::string_view::npos || key.find('\\') != std::string_view::npos ||
                         key.find("..") != std::string_view::npos;
    if (!escapes) return true;
    engine::Debug::LogWarning("LOCALSTORAGE: key '" + std::string(key) +
                              "' would name a file outside the data folder, refused");
    return false;
}

// Forgets the values in memory only; the files on disk stay.
void Util::LocalStorage::ClearCache() {
    Cache().clear();
}

void Util::LocalStorage::LogTypeMismatch(std::string_view key) {
    engine::Debug::LogError("LOCALSTORAGE: key '" + std::string(key) +
                            "' holds a value of another type, returned the default");
}

// The key is left out of the line because the errors of ReadTextFromPersistentData already start
// with the file name, which contains it.
void Util::LocalStorage::LogUnreadable(std::string_view /*key*/, const std::string& error) {
    engine::Debug::LogError("LOCALSTORAGE: " + error + ", returned the default and left the file as it is");
}

// A function-local static is built on first use, so the map is ready even for a call made during
// static initialisation. std::less<> allows lookup by string_view without building a string, and
// std::any lets values of different types share the map.
std::map<std::string, std::any, std::less<>>& Util::LocalStorage::Cache() {
    static std::map<std::string, std::any, std::less<>> cache;
    return cache;
}

// ---- cipher ------------------------------------------------------------------------------------------------------

std::string Util::Crypto::Encrypt(std::string_view plain) {
    // Encryption only fails when OpenSSL cannot allocate; an empty text then writes an unreadable file, which the
    // reader reports instead of trusting.
    return engine::Cipher::Base64Encode(engine::Cipher::AesEcbEncrypt(plain, Key()).value_or(std::string()));
}

// Accepts a whole file's content as well as the bare result of Encrypt, since a leading mark is
// stripped first. Both failures give an empty optional without telling which stage failed;
// ReadTextFromPersistentData repeats the steps itself to name it.
std::optional<std::string> Util::Crypto::Decrypt(std::string_view base64) {
    const std::optional<std::string> cipher = engine::Cipher::Base64Decode(WithoutBomAndTrailingBlanks(base64));
    if (!cipher) return std::nullopt;
    return engine::Cipher::AesEcbDecrypt(*cipher, Key());
}

// ---- device ------------------------------------------------------------------------------------------------------

void Util::Vibrate(int64_t milliseconds) {
    engine::Vibration::Vibrate(milliseconds);
}
void Util::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    engine::Vibration::Vibrate(pattern, repeat);
}
void Util::Cancel() {
    engine::Vibration::Cancel();
}

// Any state other than NotReachable counts as reachable. This only reads the reported state and
// contacts no server, so a request may still fail after true.
bool Util::IsNetworkReachability() const {
    return engine::Application::internetReachability != engine::NetworkReachability::NotReachable;
}

}  // namespace GF

// Values cached before a process-state reset would otherwise outlive it and hide what the files
// hold by then.
REGISTER_PROCESS_STATE("GF::Util::LocalStorage", engine::ResetStage::Services, &GF::Util::LocalStorage::ClearCache);
