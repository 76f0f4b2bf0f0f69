/*
 * Keeps a table of named writers and turns it into one JSON document on request. Adding a section
 * stores a callback, so nothing is read from the game until Build or Lookup calls BuildJson, which
 * runs the writers, parses their text and puts each value under its section's name. Build prints
 * the resulting tree, while Lookup walks it along a dotted path to a single value. Sections must
 * be added before a dump, and Clear drops them all, the built-in ones included.
 */
#include "app/StateDump.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "core/App_Rs.h"
#include "core/GameData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/JsonUtility.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "sdk/SDKManager.h"
#include "sdk/SdkRecord.h"
#include "sdk/bridge/Mgr.h"
#include "text/Localization.h"

namespace {

// A function-local static is built on first use, so a section can be added during static
// initialization too. std::less<> lets RemoveSection search with a string_view without making a
// string.
std::map<std::string, StateDump::SectionWriter, std::less<>>& Sections() {
    static std::map<std::string, StateDump::SectionWriter, std::less<>> sections;
    return sections;
}

// Prefs, labels and the language code can hold any bytes (a damaged store, a command line): invalid UTF-8 is
// shown as U+FFFD instead of aborting the dump.
std::string Dump(const nlohmann::json& j, int indent = -1) {
    // An indent of -1 gives one line. Writers that use this replace bad bytes before BuildJson
    // parses their text back.
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json EventJson(const AnalyticsEvent& e) {
    nlohmann::json j{{"name", e.name}};
    if (e.value1) j["value1"] = *e.value1;
    if (e.value2) j["value2"] = *e.value2;
    return j;
}

nlohmann::json BuildJson() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, writer] : Sections()) {
        std::string text = "null";
        try {
            // text changes only when the writer returns, so an empty or throwing writer leaves
            // "null". Exceptions of other types pass on to the caller.
            if (writer) text = writer();
        } catch (const nlohmann::json::exception& e) {
            // One section a library refused must not cost the whole dump.
            engine::Debug::LogWarning("DUMP: section '" + name + "' failed (" + e.what() + "), shown as null");
        }
        nlohmann::json value = engine::JsonReader::Parse(text, "dump section '" + name + "'");
        if (value.is_discarded()) {
            engine::Debug::LogWarning("DUMP: section '" + name + "' wrote invalid JSON, shown as text");
            // The raw text becomes a JSON string: a writer returning abc shows as "abc", and the
            // other sections are unaffected.
            value = text;
        }
        out[name] = std::move(value);
    }
    return out;
}

}  // namespace

void StateDump::AddSection(std::string name, SectionWriter writer) {
    Sections()[std::move(name)] = std::move(writer);
}

void StateDump::RemoveSection(std::string_view name) {
    if (auto it = Sections().find(name); it != Sections().end()) Sections().erase(it);
}

void StateDump::Clear() {
    Sections().clear();
}

void StateDump::AddBuiltInSections() {
    AddSection("frame", [] { return std::to_string(engine::Time::frameCount); });
    AddSection("time", [] { return Dump(nlohmann::json(engine::Time::time)); });
    AddSection("clock", [] { return Dump(nlohmann::json(engine::FormatIso(engine::Clock::NowLocal()))); });
    AddSection("gameData", [] {
        // The pointer is read at dump time, not captured, so the section follows a new boot and is
        // null after App_Rs::Shutdown.
        return App_Rs::gameData != nullptr ? engine::JsonUtility::ToJson(*App_Rs::gameData) : std::string("null");
    });
    AddSection("analytics", [] {
        // Economy events as the game raised them, and what reached the native SDK.
        nlohmann::json events = nlohmann::json::array();
        for (const auto& e : WZManage_Rs::SentEvents()) events.push_back(EventJson(e));
        // Starting from array() makes a run without tracks print [] instead of null.
        nlohmann::json tracks = nlohmann::json::array();
        for (const auto& t : sdk::SdkRecord::Instance().Tracks())
            tracks.push_back({{"src", t.src}, {"name", t.name}, {"expands", t.expands}});
        return Dump(nlohmann::json{{"events", events}, {"sent", tracks}});
    });
    AddSection("adverts", [] {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& a : sdk::SdkRecord::Instance().AdRequests())
            list.push_back(
                {{"request", a.request}, {"adsType", a.adsType}, {"position", a.position}, {"outcome", a.outcome}});
        return Dump(list);
    });
    AddSection("sdkSteps", [] {
        nlohmann::json list = nlohmann::json::array();
        for (const std::string& step : sdk::SdkRecord::Instance().Steps()) list.push_back(step);
        return Dump(list);
    });
    AddSection("loadingBar", [] {
        // The bar's drive: its share of the 15 s while it runs, 1 once it has run to the end.
        const auto& steps = sdk::SdkRecord::Instance().Steps();
        // This test comes first because an inactive tween reads as 0 below.
        if (std::find(steps.begin(), steps.end(), "LoadingBarFull") != steps.end()) return std::string("1");
        const engine::Tween t = GF::SDKManager::LoadTween();
        const float d = t.IsActive() ? t.Duration(false) : 0.0f;
        // d is 0 without an active tween, and the test avoids dividing by it. With 3 of 15 seconds
        // elapsed the result is about 0.2.
        return Dump(nlohmann::json(d > 0 ? t.Elapsed(false) / d : 0.0f));
    });
    AddSection("economyOn", [] { return Dump(nlohmann::json(WZManage_Rs::wzIsOpen())); });
    AddSection("levelFlow", [] {
        const EconomyRunTally& t = WZManage_Rs::tally;
        return Dump(nlohmann::json{
            {"gameOvers", t.gameOvers}, {"continuations", t.continuations}, {"repeated", t.repeatedContinuations}});
    });
    AddSection("credits", [] {
        const EconomyRunTally& t = WZManage_Rs::tally;
        return Dump(nlohmann::json{{"zuanShi", t.creditedZuanShi},
                                   {"jinBi", t.creditedJinBi},
                                   {"zuanShiCredits", t.zuanShiCredits},
                                   {"jinBiCredits", t.jinBiCredits}});
    });
    // Which native SDK stand-in answers: shows a failed start falling back to the empty one.
    AddSection("sdkBridge", [] {
        sdk::bridge::Mgr& mgr = sdk::bridge::Mgr::Instance();
        // getBridge is called only once a bridge has been chosen; until then the section says
        // "none".
        return Dump(nlohmann::json(mgr.HasChosenBridge() ? mgr.getBridge().TypeName() : "none"));
    });
    AddSection("texts", [] {
        // What the labels on screen show, in scene order: lets a tool check a language without a screenshot.
        nlohmann::json list = nlohmann::json::array();
        std::vector<engine::Text*> labels;
        for (engine::GameObject* root : engine::World::Get().Roots()) root->GetComponentsInChildren(labels, false);
        for (engine::Text* t : labels) {
            if (!t->enabled() || t->text.empty()) continue;
            list.push_back({{"path", t->gameObject()->Path()}, {"text", t->text}});
            if (list.size() >= 300) break;
        }
        return Dump(list);
    });
    AddSection("curLanguage", [] { return Dump(nlohmann::json(Localization::curLanguage)); });
    AddSection("curFont", [] { return Dump(nlohmann::json(Localization::curFont)); });
    AddSection("level", [] { return std::to_string(engine::PlayerPrefs::GetInt("Level", 0)); });
    AddSection("prefs", [] {
        nlohmann::json prefs = nlohmann::json::object();
        // A key stays one flat name even when it holds dots; Lookup's longest match depends on
        // that.
        for (const std::string& key : engine::PlayerPrefs::Keys()) prefs[key] = engine::PlayerPrefs::ValueText(key);
        return Dump(prefs);
    });
}

std::string StateDump::Build(bool pretty) {
    return Dump(BuildJson(), pretty ? 2 : -1);
}

// Runs every section's writer, even for one value. "prefs.Level" takes "prefs" at the root, then
// "Level" inside it; an empty path returns the whole dump.
std::string StateDump::Lookup(std::string_view path) {
    const nlohmann::json root = BuildJson();
    const nlohmann::json* cur = &root;
    // Section names may themselves hold dots ("prefs.Daily_Count_x"): match the longest known key first.
    std::string rest(path);
    while (!rest.empty()) {
        if (!cur->is_object() && !cur->is_array()) return {};
        const nlohmann::json* next = nullptr;
        std::size_t used = 0;
        if (cur->is_object()) {
            for (auto it = cur->begin(); it != cur->end(); ++it) {
                const std::string& key = it.key();
                // A key must end where rest ends or at a dot, so the key "Level" does not match
                // "Level2". With keys "a" and "a.b", the path "a.b" takes the longer one; the
                // search does not go back to "a" if that leads nowhere.
                if (rest.compare(0, key.size(), key) == 0 && (rest.size() == key.size() || rest[key.size()] == '.') &&
                    key.size() > used) {
                    next = &it.value();
                    used = key.size();
                }
            }
        } else {
            const std::size_t dot = rest.find('.');
            const std::string part = rest.substr(0, dot);
            if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return {};
            const std::size_t index = std::stoul(part);
            if (index >= cur->size()) return {};
            next = &(*cur)[index];
            used = part.size();
        }
        if (next == nullptr) return {};
        cur = next;
        // The 1 skips the dot: "prefs.Level" with used at 5 leaves "Level".
        rest = used < rest.size() ? rest.substr(used + 1) : std::string{};
    }
    // Strings come back without JSON quotes, so callers can compare the plain text; numbers, null
    // and whole objects come back as compact JSON.
    return cur->is_string() ? cur->get<std::string>() : Dump(*cur);
}

// Clearing also destroys whatever the writers captured; the next run has to add its sections
// again.
REGISTER_PROCESS_STATE("StateDump", engine::ResetStage::Services, &StateDump::Clear);
