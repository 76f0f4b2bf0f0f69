#pragma once
// Framework file and device utilities: paths under the two application directories, packaged JSON assets,
// enciphered JSON files in the data directory, a typed key-value local storage kept in such files, and the
// vibrator. One instance (Instance()), main thread only.
//   paths            streamingAssetsPath / persistentDataPath, GetFilePathOf*, GetPathsInfo
//   packaged assets  ReadFromStreamAssets (empty optional: missing/unreadable/not JSON), GetConfig (cached)
//   persistent files IsFileExistInPersistentDataPath, Read/WriteToPersistentData, RemoveFile
//   local storage    GetItem / SetItem for text, int, double, bool and records; file "ls_" + key + ".json"
//   device           Vibrate, Cancel, IsNetworkReachability
//   timers           Delay2Do (a linear tween of game time; stop it through the returned handle)
// An enciphered file holds: UTF-8 BOM, then Base64 of AES-256-ECB/PKCS#7 of the JSON text.

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/JsonUtility.h"
#include "engine/tween/Tween.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GF {

// A type that lists its fields through Visit (a record JsonUtility can read and write).
template <class T>
concept VisitableRecord = requires(T& t, engine::FieldVisitor& v) {
    t.Visit(v);
};

class Util {
public:
    [[nodiscard]] static Util& Instance();

    // paths
    [[nodiscard]] static std::string streamingAssetsPath();  // engine::Application::streamingAssetsPath
    [[nodiscard]] static std::string persistentDataPath();   // engine::Application::persistentDataPath
    [[nodiscard]] std::string GetFilePathOfStreamingAssetsPath(std::string_view filePath) const;  // dir + "/" + path
    [[nodiscard]] std::string GetFilePathOfPersistentDataPath(std::string_view filePath) const;
    [[nodiscard]] std::string GetPathsInfo()
        const;  // "streamingAssetsPath: {0} persistentDataPath: {1} dataPath: {2} "

    // packaged assets
    [[nodiscard]] std::optional<std::string> ReadTextFromStreamAssets(
        std::string_view jsonFilePath) const;  // logs "error : " + path
    template <VisitableRecord T>
    [[nodiscard]] std::optional<T> ReadFromStreamAssets(
        std::string_view jsonFilePath) const;  // empty: missing/failed/not JSON
    template <VisitableRecord T>
    [[nodiscard]] T GetConfig(std::string_view path, const std::string& key);  // first successful load per key wins

    // persistent files (names relative to the data directory)
    [[nodiscard]] bool IsFileExistInPersistentDataPath(std::string_view filePath) const;
    [[nodiscard]] engine::JsonResult ReadTextFromPersistentData(std::string_view jsonFilePath,
                                                                std::string& jsonText) const;
    bool WriteTextToPersistentData(std::string_view jsonFilePath, std::string_view jsonText) const;  // false: logged
    template <VisitableRecord T>
    [[nodiscard]] engine::JsonResult ReadFromPersistentData(std::string_view jsonFilePath,
                                                            T& record) const;  // record untouched on error
    template <VisitableRecord T>
    bool WriteToPersistentData(std::string_view jsonFilePath, const T& data,
                               bool append = false) const;  // append is ignored
    void RemoveFile(std::string_view jsonFilePath) const;   // missing: logs "File {0} is not Exist in {1}!"

    // local storage (see LocalStorage for the rules)
    [[nodiscard]] std::string GetItem(std::string_view key, std::string_view defaultValue);
    [[nodiscard]] std::string GetItem(std::string_view key,
                                      const char* defaultValue);  // keeps literals off the bool overload
    [[nodiscard]] int GetItem(std::string_view key, int defaultValue);
    [[nodiscard]] double GetItem(std::string_view key, double defaultValue);
    [[nodiscard]] bool GetItem(std::string_view key, bool defaultValue);
    template <VisitableRecord T>
    [[nodiscard]] T GetItem(std::string_view key, const T& defaultValue);
    void SetItem(std::string_view key, std::string_view value);
    void SetItem(std::string_view key, const char* value);
    void SetItem(std::string_view key, int value);
    void SetItem(std::string_view key, double value);
    void SetItem(std::string_view key, bool value);
    template <VisitableRecord T>
    void SetItem(std::string_view key, const T& value);

    // device
    void Vibrate(int64_t milliseconds);
    void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    void Cancel();
    [[nodiscard]] bool IsNetworkReachability() const;  // carrier data or local-area network

    // timers
    engine::Tween Delay2Do(float time, std::function<void()> complete, std::function<void()> update = {});  // seconds

    // The wrapper that stores a plain value as {"data": value}.
    template <class T>
    struct LocalStorageTypeData {
        T data{};
        void Visit(engine::FieldVisitor& v) { v.Field("data", data); }
    };

    // Key-value storage in enciphered files. Reads are cached per key; one key holds one type per run.
    // A key with "/", "\\" or ".." is refused (it would name a file outside the data directory).
    // An unreadable file is logged and left in place; the read returns the default.
    class LocalStorage {
    public:
        template <class T>
        [[nodiscard]] static T GetItem(std::string_view key, const T& defaultValue, bool isObject);
        template <class T>
        static void SetItem(std::string_view key, const T& value, bool isObject);
        [[nodiscard]] static std::string JsonFilePath(std::string_view key);  // "ls_" + key + ".json"
        [[nodiscard]] static bool IsValidKey(std::string_view key);           // logs a refused key
        static void ClearCache();                                             // tests; files stay

    private:
        template <class T>
        [[nodiscard]] static engine::JsonResult ReadItem(std::string_view key, T& value, bool isObject);
        template <class T>
        static bool WriteItem(std::string_view key, const T& value, bool isObject);
        static void LogTypeMismatch(std::string_view key);
        static void LogUnreadable(std::string_view key, const std::string& error);  // error names the file

        static std::map<std::string, std::any, std::less<>>& Cache();  // m_Cache
    };

    // AES-256-ECB/PKCS#7 + Base64 with the build's key.
    class Crypto {
    public:
        [[nodiscard]] static std::string Encrypt(std::string_view plain);  // Base64 text
        [[nodiscard]] static std::optional<std::string> Decrypt(
            std::string_view base64);  // empty: not Base64/wrong key
    };

private:
    Util() = default;
    static void LogConfigTypeMismatch(const std::string& key);
    std::map<std::string, std::any> m_ConfigDataDictionary;  // loaded configuration records by caller key
    float delayValue_ = 0.0f;                                // what Delay2Do tweens; nobody reads it
};

// ---- template definitions --------------------------------------------------------------------------------------

template <VisitableRecord T>
std::optional<T> Util::ReadFromStreamAssets(std::string_view jsonFilePath) const {
    const std::optional<std::string> text = ReadTextFromStreamAssets(jsonFilePath);
    if (!text) return std::nullopt;
    T record{};
    if (const engine::JsonResult result = engine::JsonUtility::FromJson(*text, record, jsonFilePath); !result.ok) {
        engine::Debug::LogError("UTIL: " + result.error + ", no record read");
        return std::nullopt;
    }
    return record;
}

template <VisitableRecord T>
T Util::GetConfig(std::string_view path, const std::string& key) {
    if (auto it = m_ConfigDataDictionary.find(key); it != m_ConfigDataDictionary.end()) {
        if (const T* cached = std::any_cast<T>(&it->second)) return *cached;
        LogConfigTypeMismatch(key);
        return ReadFromStreamAssets<T>(path).value_or(T{});
    }
    std::optional<T> loaded = ReadFromStreamAssets<T>(path);
    // A failed load is not cached, so a later call with a readable path can still fill the key.
    if (!loaded) return T{};
    m_ConfigDataDictionary.emplace(key, *loaded);
    return *loaded;
}

template <VisitableRecord T>
engine::JsonResult Util::ReadFromPersistentData(std::string_view jsonFilePath, T& record) const {
    std::string json;
    engine::JsonResult result = ReadTextFromPersistentData(jsonFilePath, json);
    if (!result.ok) return result;
    T parsed{};
    result = engine::JsonUtility::FromJson(json, parsed, jsonFilePath);
    if (result.ok && result.wrongTypeFields > 0) {
        result.ok = false;
        result.error = std::string(jsonFilePath) + " holds JSON of another shape";
    }
    if (result.ok) record = std::move(parsed);
    return result;
}

template <VisitableRecord T>
bool Util::WriteToPersistentData(std::string_view jsonFilePath, const T& data, bool /*append*/) const {
    return WriteTextToPersistentData(jsonFilePath, engine::JsonUtility::ToJson(data));
}

template <VisitableRecord T>
T Util::GetItem(std::string_view key, const T& defaultValue) {
    return LocalStorage::GetItem<T>(key, defaultValue, true);
}

template <VisitableRecord T>
void Util::SetItem(std::string_view key, const T& value) {
    LocalStorage::SetItem<T>(key, value, true);
}

template <class T>
T Util::LocalStorage::GetItem(std::string_view key, const T& defaultValue, bool isObject) {
    if (!IsValidKey(key)) return defaultValue;
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (const T* cached = std::any_cast<T>(&it->second)) return *cached;
        LogTypeMismatch(key);
        return defaultValue;
    }
    T value = defaultValue;
    if (Instance().IsFileExistInPersistentDataPath(JsonFilePath(key))) {
        if (const engine::JsonResult result = ReadItem(key, value, isObject); !result.ok) {
            // Left uncached and on disk: the player's data may still be recoverable by hand.
            LogUnreadable(key, result.error);
            return defaultValue;
        }
    } else {
        WriteItem(key, defaultValue, isObject);
    }
    cache.emplace(std::string(key), value);
    return value;
}

template <class T>
void Util::LocalStorage::SetItem(std::string_view key, const T& value, bool isObject) {
    if (!IsValidKey(key)) return;
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) it->second = value;
    WriteItem(key, value, isObject);
}

template <class T>
engine::JsonResult Util::LocalStorage::ReadItem(std::string_view key, T& value, bool isObject) {
    if constexpr (VisitableRecord<T>) {
        if (isObject) return Instance().ReadFromPersistentData(JsonFilePath(key), value);
    }
    if constexpr (!VisitableRecord<T>) {
        LocalStorageTypeData<T> wrapper{};
        engine::JsonResult result = Instance().ReadFromPersistentData(JsonFilePath(key), wrapper);
        if (result.ok && result.missingFields > 0) {
            result.ok = false;
            result.error = JsonFilePath(key) + " has no \"data\" field";
        }
        if (result.ok) value = std::move(wrapper.data);
        return result;
    }
    return engine::JsonResult{false, "a record was asked for as a plain value"};
}

template <class T>
bool Util::LocalStorage::WriteItem(std::string_view key, const T& value, bool isObject) {
    if constexpr (VisitableRecord<T>) {
        if (isObject) return Instance().WriteToPersistentData(JsonFilePath(key), value);
    }
    if constexpr (!VisitableRecord<T>) {
        return Instance().WriteToPersistentData(JsonFilePath(key), LocalStorageTypeData<T>{value});
    }
    return false;
}

}  // namespace GF
