/*
 * Reads a remembered window placement, checks it, and combines it with the command line and the
 * connected displays. Load refuses a file whose size is missing or outside the limits, but only
 * drops or defaults the other values when they are unusable. Resolve lays the given options over
 * that result and checks that the window can be reached. Save writes a placement back in the form
 * Load reads.
 */
#include "app/WindowMemory.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/FileSystem.h"
#include "engine/JsonReader.h"

namespace {

// The top strip a player grabs to move the window; the part of it that must be on a display.
constexpr int kGrabStripHeight = 16;

// Reading as long long lets the range check see a value such as 5000000000 before it is narrowed
// to int. Both bounds are allowed; a number written as 540.0 or a string gives no value.
std::optional<int> IntIn(const nlohmann::json& doc, const char* key, int lo, int hi) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

std::string WindowMemory::PathIn(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / kFileName).string();
}

std::optional<WindowPlacement> WindowMemory::Load(const std::string& path) {
    const std::optional<std::string> text = engine::FileSystem::ReadAllBytes(path);
    if (!text) return std::nullopt;  // the first start: nothing remembered yet
    const nlohmann::json doc = engine::JsonReader::Parse(*text, path);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Debug::LogWarning("WINDOW: " + path + " is not a JSON object, opening the window at its default size");
        return std::nullopt;
    }
    const auto width = IntIn(doc, "width", kMinWidth, kMaxWidth);
    const auto height = IntIn(doc, "height", kMinHeight, kMaxHeight);
    if (!width || !height) {
        engine::Debug::LogWarning("WINDOW: " + path +
                                  " has no usable width and height, opening the window at its default size");
        return std::nullopt;
    }
    WindowPlacement p;
    p.width = *width;
    p.height = *height;
    // Desktop coordinates can be negative (a display left of the first); a million pixels is past any desk.
    p.x = IntIn(doc, "x", -1000000, 1000000);
    p.y = IntIn(doc, "y", -1000000, 1000000);
    // A position needs both halves: x 100 with a missing y becomes no position at all.
    if (!p.x || !p.y) p.x = p.y = std::nullopt;
    const auto full = doc.find("fullscreen");
    p.fullscreen = full != doc.end() && full->is_boolean() && full->get<bool>();
    // Save leaves out a limit of 0, so a missing key is normal and logs nothing. A value of 1001
    // is logged and becomes 0, while the rest of the placement is kept.
    if (doc.contains("maxFps")) {
        const auto fps = IntIn(doc, "maxFps", 0, kMaxFps);
        if (!fps)
            engine::Debug::LogWarning("WINDOW: " + path + " has a maxFps that is not a whole number from 0 to " +
                                      std::to_string(kMaxFps) + ", the display's rate is used");
        p.maxFps = fps.value_or(0);
    }
    return p;
}

bool WindowMemory::Save(const std::string& path, const WindowPlacement& placement) {
    nlohmann::json doc = {
        {"width", placement.width}, {"height", placement.height}, {"fullscreen", placement.fullscreen}};
    if (placement.maxFps > 0) doc["maxFps"] = placement.maxFps;
    if (placement.x && placement.y) {
        doc["x"] = *placement.x;
        doc["y"] = *placement.y;
    }
    if (engine::FileSystem::WriteAllBytes(path, doc.dump(1) + "\n")) return true;
    engine::Debug::LogWarning("WINDOW: cannot write " + path + ", the window opens at its old place next time");
    return false;
}

WindowPlacement WindowMemory::Resolve(const Options& options, const std::optional<WindowPlacement>& saved,
                                      const std::vector<DisplayRect>& displays) {
    WindowPlacement asked;
    asked.width = options.width;
    asked.height = options.height;
    asked.fullscreen = options.fullscreen;
    // Without a saved placement the option values are used even when their "given" flags are off.
    WindowPlacement p = saved.value_or(asked);
    if (options.sizeGiven) {
        p.width = options.width;
        p.height = options.height;
    }
    if (options.fullscreenGiven) p.fullscreen = options.fullscreen;
    if (options.maxFpsGiven) p.maxFps = options.maxFps;
    if (!p.x || !p.y) return p;
    // The middle of the grab strip must be on a display; a display that was unplugged since leaves none.
    const int gx = *p.x + p.width / 2, gy = *p.y + kGrabStripHeight / 2;
    // The width is the final one, after the options. With x 2000 and width 540, gx is 2270, which
    // is off a single display covering 0 to 1919, so the position is dropped and the size kept. An
    // empty display list drops it too.
    bool reachable = false;
    for (const DisplayRect& d : displays)
        reachable = reachable || (gx >= d.x && gx < d.x + d.w && gy >= d.y && gy < d.y + d.h);
    if (!reachable) p.x = p.y = std::nullopt;
    return p;
}
