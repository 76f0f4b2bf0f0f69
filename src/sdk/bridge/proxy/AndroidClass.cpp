/*
 * Looks up native class names by key, reading them from the activity's JSON text on the first Get
 * and answering from a map afterwards. A key that is absent, or whose value is not a string, gives
 * an empty name.
 */
#include "sdk/bridge/proxy/AndroidClass.h"

#include "engine/Debug.h"
#include "engine/INativeRuntime.h"
#include "engine/JsonReader.h"

#include <nlohmann/json.hpp>

namespace sdk::bridge::proxy {

std::string AndroidClass::Get(std::string_view key) {
    if (!built_) Build();
    const auto it = jObject.find(key);
    return it == jObject.end() ? std::string() : it->second;
}

void AndroidClass::Build() {
    const engine::NativeRef player = runtime_.FindClass(kPlayerClass);
    const engine::NativeRef activity = runtime_.GetStaticField(player, "currentActivity").AsObject();
    if (!activity) throw engine::NativeError("no current activity");
    const std::string text = runtime_.Call(activity, "toString", engine::NativeKind::String, {}).AsString();
    const nlohmann::json root = engine::JsonReader::Parse(text, "the activity text");
    if (!root.is_object()) throw engine::NativeError("the activity text is not a JSON object: " + text);
    engine::Debug::Log("clazz:" + root.dump());
    for (const auto& [key, value] : root.items())
        if (value.is_string()) jObject[key] = value.get<std::string>();
    // Set last, so a throw above leaves it false and the next Get reads the activity again.
    built_ = true;
}

}  // namespace sdk::bridge::proxy
