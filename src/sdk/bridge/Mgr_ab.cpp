// A/B values and the currency setting: the parts of Mgr that read or write JSON.
#include "sdk/bridge/Mgr.h"

#include "engine/Debug.h"
#include "engine/JsonReader.h"
#include "sdk/bridge/TestMgr.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using engine::Debug;

namespace sdk::bridge {
namespace {

// The value as text, the way the native side's JSON library prints it.
std::string ValueText(const nlohmann::json& value) {
    // Strings are returned bare, since dump() would wrap them in quotes and "12" could then not be
    // converted to a number.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    // An empty text makes ReadValue answer the default, so a JSON null counts as a missing key.
    if (value.is_null()) return {};
    return value.dump();
}

template <typename T>
bool ParseInteger(const std::string& text, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number in range. For int, "12" gives 12, while "12px", "1.5",
    // "+5" and "99999999999" are refused and out keeps its old value.
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

bool ParseReal(const std::string& text, double& out) {
    // strtod skips leading spaces by itself, so " 1.5" has to be refused here. Empty text would
    // otherwise pass the end check below and count as 0.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" ends one short of the end and
    // is refused.
    if (end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}

// ReadValue picks one of these overloads by the type of its result, so each type offered by GetAb
// needs its own.
bool Convert(const std::string& text, int& out) {
    return ParseInteger(text, out);
}
bool Convert(const std::string& text, std::int64_t& out) {
    return ParseInteger(text, out);
}
bool Convert(const std::string& text, std::string& out) {
    out = text;
    return true;
}
bool Convert(const std::string& text, double& out) {
    return ParseReal(text, out);
}
bool Convert(const std::string& text, float& out) {
    double value = 0.0;
    if (!ParseReal(text, value)) return false;
    out = static_cast<float>(value);
    return true;
}
bool Convert(const std::string& text, bool& out) {
    // Lower-casing lets both the "True" made by ValueText and a JSON string such as "TRUE" match.
    // Numbers are refused, so 1 gives the default and not true.
    std::string lower;
    for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true")
        out = true;
    else if (lower == "false")
        out = false;
    else
        return false;
    return true;
}

// Used for log lines only; a bool is spelled the way ValueText spells it.
template <typename T>
std::string Show(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else
        return fmt::format("{}", value);
}

template <typename T>
T ReadValue(const nlohmann::json& object, std::string_view childKey, const T& defaultValue) {
    if (!object.is_object()) return defaultValue;
    const auto it = object.find(childKey);
    if (it == object.end()) return defaultValue;
    const std::string text = ValueText(*it);
    // An empty JSON string stops here too, so even for std::string the caller gets the default
    // instead of "".
    if (text.empty()) return defaultValue;
    T result = defaultValue;
    // Convert may refuse the text, for example "abc" for an int, and the default is then answered
    // without a log line.
    return Convert(text, result) ? result : defaultValue;
}

}  // namespace

template <typename T>
T Mgr::GetJsonValue(std::string_view objectText, std::string_view childKey, const T& defaultValue) {
    const nlohmann::json object = engine::JsonReader::Parse(objectText, "A/B text");
    return ReadValue(object, childKey, defaultValue);
}

template <typename T>
T Mgr::GetAb(std::string_view group, std::string_view childKey, const T& defaultValue) {
    // GetString is guarded, so a failing native call yields "" and takes the default branch below.
    const std::string content = GetString("AbContent", group);
    const bool needLog = TestMgr::Instance().NeedLog();
    if (content.empty()) {
        if (needLog)
            Debug::Log(fmt::format("SdkMgr:--GetAb-default:serverName:{}--value:{}", group, Show(defaultValue)));
        return defaultValue;
    }
    const nlohmann::json object = engine::JsonReader::Parse(content, fmt::format("A/B content of group '{}'", group));
    // This only reports the problem; ReadValue makes the same test and answers the default.
    if (!object.is_object())
        Debug::LogWarning(fmt::format("SDK: A/B content of group '{}' is not a JSON object, used the default for '{}'",
                                      group, childKey));
    const T result = ReadValue(object, childKey, defaultValue);
    if (needLog)
        Debug::Log(fmt::format("SdkMgr:--GetAb-GetJsonValue:jo:{}--childKey:{}--defaultValue:{}--result:{}", content,
                               childKey, Show(defaultValue), Show(result)));
    return result;
}

void Mgr::SetAppCurrency(std::string_view unit, float rate, int decimalPoint) {
    // An empty unit leaves the setting sent earlier untouched, as nothing reaches the bridge.
    if (unit.empty()) return;
    nlohmann::json object = nlohmann::json::object();
    object["currenyUnit"] = std::string(unit);
    // Through the shortest float text, so 0.1f travels as 0.1 rather than 0.10000000149.
    object["currencyRate"] = std::strtod(fmt::format("{}", rate).c_str(), nullptr);
    object["decimalPoint"] = decimalPoint;
    // Sent through SetKeyVal, so it shares the guard, the debug line and the early-call warning.
    SetKeyVal("AppCurrency", object.dump());
}

// The template bodies are in this source file, so other files can link only to the types
// instantiated here. A new type needs a line for GetAb, one for GetJsonValue and a Convert
// overload.
template int Mgr::GetAb<int>(std::string_view, std::string_view, const int&);
template std::int64_t Mgr::GetAb<std::int64_t>(std::string_view, std::string_view, const std::int64_t&);
template float Mgr::GetAb<float>(std::string_view, std::string_view, const float&);
template double Mgr::GetAb<double>(std::string_view, std::string_view, const double&);
template bool Mgr::GetAb<bool>(std::string_view, std::string_view, const bool&);
template std::string Mgr::GetAb<std::string>(std::string_view, std::string_view, const std::string&);
template int Mgr::GetJsonValue<int>(std::string_view, std::string_view, const int&);
template std::int64_t Mgr::GetJsonValue<std::int64_t>(std::string_view, std::string_view, const std::int64_t&);
template float Mgr::GetJsonValue<float>(std::string_view, std::string_view, const float&);
template double Mgr::GetJsonValue<double>(std::string_view, std::string_view, const double&);
template bool Mgr::GetJsonValue<bool>(std::string_view, std::string_view, const bool&);
template std::string Mgr::GetJsonValue<std::string>(std::string_view, std::string_view, const std::string&);

}  // namespace sdk::bridge
