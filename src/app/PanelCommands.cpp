/*
 * Lets a script open, close and check UI panels, and writes the state of the panels into the state
 * dump. Install finds or builds the panel manager, zeroes the callback counters and registers the
 * dump section; AddCommands gives a runner its handlers. A handler turns its first word into a
 * panel type, fetches the manager afresh, then acts or compares, and words a failure as what was
 * wanted and what was found. Callback parameters made here count up callbacksRun, which the dump
 * then shows.
 */
#include "app/PanelCommands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/RewardCommands.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "core/App_Rs.h"
#include "core/GameManagerZL_Rs.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/prefab/PrefabLoader.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UIRoot.h"

namespace {

constexpr const char* kUIRootPrefab = "Prefab/UIRoot";

StepOutcome PanelFail(std::string error) {
    return StepOutcome::Fail(std::move(error));
}

// A word that reads as a number must fit the parameter it becomes: no wrapped int, no nan or inf.
bool IsUsableNumber(const std::string& word) {
    // Tried as a whole integer first, then as a float; *end tells whether the whole word was read.
    // So 3000000000 is refused as too big for an int and never reaches the float test, 1e99 is
    // refused because strtof returns infinity, and 12x passes as text.
    char* end = nullptr;
    errno = 0;
    const long long i = std::strtoll(word.c_str(), &end, 10);
    if (!word.empty() && *end == '\0')
        return errno == 0 && i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    const float f = std::strtof(word.c_str(), &end);
    if (!word.empty() && *end == '\0') return std::isfinite(f);
    return true;  // not a number: a text parameter
}

// Tries the fixed words first, then a whole integer, then a float, and keeps the rest as a string:
// 2 becomes an int, 2.0 a float, 2x a string. The cast to int keeps its value only because the
// open command has passed the word through IsUsableNumber before.
UIParam ParseParam(const std::string& word, const std::string& panel) {
    if (word == "none") return {};
    if (word == "true") return true;
    if (word == "false") return false;
    // The panel name is copied into the callback, since it may be called long after the script
    // line has finished.
    if (word == "callback")
        return UIParam([panel] {
            ++PanelCommands::callbacksRun;
            engine::Debug::Log("SCRIPT: callback of " + panel + " ran");
        });
    char* end = nullptr;
    const long i = std::strtol(word.c_str(), &end, 10);
    if (!word.empty() && *end == '\0') return static_cast<int>(i);
    const float f = std::strtof(word.c_str(), &end);
    if (!word.empty() && *end == '\0') return f;
    return word;
}

std::optional<EUITYPE> TypeOf(const std::string& name) {
    if (auto t = EUITYPEFromName(name)) return t;
    char* end = nullptr;
    // IsUsableNumber alone is not enough here: it also accepts text and finite fractions, so *end
    // must show that the word was read to its end as an integer.
    const long v = std::strtol(name.c_str(), &end, 10);
    // Any number that fits goes through, so a script can check how the manager treats an unknown one.
    if (!name.empty() && *end == '\0' && IsUsableNumber(name)) return static_cast<EUITYPE>(v);
    return std::nullopt;
}

// Fills error only when it returns nullptr, so a caller tests the pointer and not the text.
UIManager* Manager(std::string& error) {
    UIManager* m = UIManager::Instance();
    if (m == nullptr) error = "a panel manager in the scene, found none";
    return m;
}

}  // namespace

void PanelCommands::AddCommands(ScriptRunner& runner) {
    runner.AddCommand(
        "open",
        [](const ScriptRunner::Args& a) {
            if (a.empty()) return StepOutcome::WrongUse();
            const auto type = TypeOf(a[0]);
            if (!type) return PanelFail("a panel identifier, found '" + a[0] + "'");
            std::string error;
            UIManager* m = Manager(error);
            if (m == nullptr) return PanelFail(error);
            if (a.size() == 1) {
                (void)m->OpenUI(*type);
            } else {
                UIParams params;
                // The words are checked and converted one after the other before OpenUI is called,
                // so a bad one at the end still leaves the panel unopened.
                for (std::size_t i = 1; i < a.size(); ++i) {
                    if (!IsUsableNumber(a[i]))
                        return PanelFail("a parameter within int range or a finite number, found '" + a[i] + "'");
                    params.push_back(ParseParam(a[i], a[0]));
                }
                (void)m->OpenUI(*type, params);
            }
            return StepOutcome{};
        },
        "open NAME [params…]");
    runner.AddCommand(
        "close",
        [](const ScriptRunner::Args& a) {
            if (a.size() != 1) return StepOutcome::WrongUse();
            const auto type = TypeOf(a[0]);
            if (!type) return PanelFail("a panel identifier, found '" + a[0] + "'");
            std::string error;
            UIManager* m = Manager(error);
            if (m == nullptr) return PanelFail(error);
            // The step reports success without looking at the result; expect panel is the way to
            // check that the panel closed.
            m->CloseUI(*type);
            return StepOutcome{};
        },
        "close NAME");
    runner.AddCommand(
        "expect panel",
        [](const ScriptRunner::Args& a) {
            if (a.size() != 2) return StepOutcome::WrongUse();
            const auto type = TypeOf(a[0]);
            if (!type) return PanelFail("a panel identifier, found '" + a[0] + "'");
            std::string error;
            UIManager* m = Manager(error);
            if (m == nullptr) return PanelFail(error);
            UIBase* panel = m->CachedPanel(*type);
            // Being cached is not enough to count as open: the panel must stand in the visible
            // list too.
            const bool open = panel != nullptr && m->UIHadInVisibleList(panel);
            UIBase* focused = m->GetHandleAbleUI();
            // open is tested before focused because, with nothing cached and nothing focused, both
            // pointers are nullptr and would compare equal.
            const std::string found = !open ? "closed" : focused == panel ? "open and focused" : "open, not focused";
            // A focused panel also passes as open.
            if (a[1] == "open") return open ? StepOutcome{} : PanelFail("panel " + a[0] + " open, found " + found);
            if (a[1] == "closed") return !open ? StepOutcome{} : PanelFail("panel " + a[0] + " closed, found " + found);
            if (a[1] == "focused")
                return open && focused == panel ? StepOutcome{}
                                                : PanelFail("panel " + a[0] + " focused, found " + found);
            // The state word is checked last, so a misspelled one shows the usage only once the
            // panel type and the manager have been found.
            return StepOutcome::WrongUse();
        },
        "expect panel NAME open|closed|focused");
}

// Returns the text null, still valid JSON, when there is no manager. A layer without visible
// panels is written as an empty list rather than left out.
std::string PanelCommands::DumpSection() {
    const UIManager* m = UIManager::Instance();
    if (m == nullptr) return "null";
    nlohmann::json out;
    nlohmann::json layers = nlohmann::json::object();
    for (int i = 0; i < kEUILEVELTYPECount; ++i) {
        const auto level = static_cast<EUILEVELTYPE>(i);
        nlohmann::json list = nlohmann::json::array();
        for (const UIBase* p : m->VisiblePanels(level)) {
            const char* name = EUITYPEName(p->UIType);
            list.push_back({{"name", name != nullptr ? name : "?"},
                            {"siblingIndex", p->SiblingIndex},
                            {"animation", p->AniState()},
                            {"holds", p->AnctionHolds()}});
        }
        layers[EUILEVELTYPEName(level)] = std::move(list);
    }
    out["layers"] = std::move(layers);
    nlohmann::json cached = nlohmann::json::array();
    for (const UIBase* p : m->CachedPanels()) cached.push_back(EUITYPEName(p->UIType));
    out["cached"] = std::move(cached);
    const UIBase* focused = m->GetHandleAbleUI();
    const ::UIRoot* root = m->UIRoot.Get();
    out["uiRoot"] = root != nullptr ? nlohmann::json(root->gameObject()->Path()) : nlohmann::json(nullptr);
    out["focused"] = focused != nullptr ? nlohmann::json(EUITYPEName(focused->UIType)) : nlohmann::json(nullptr);
    out["isPlayAnction"] = App_Rs::GameManager != nullptr ? App_Rs::GameManager->PlayAnctionCount() : 0;
    out["callbacksRun"] = callbacksRun;
    out["rewardCallbacksRun"] = RewardCommands::callbacksRun;
    return out.dump();
}

// Has to run after the scene is built: earlier, Instance could find no manager yet, and a UI root
// would be built from the prefab beside the scene's own.
void PanelCommands::Install() {
    if (UIManager::Instance() == nullptr) {
        // The panel manager belongs in the scene prefab; a scene without one still gets working panels.
        engine::Debug::LogWarning(std::string("UI: the scene has no panel manager, built ") + kUIRootPrefab);
        if (engine::GameObject* root = engine::PrefabLoader::Instantiate(kUIRootPrefab))
            root->SetName("UIRoot");
        else
            engine::Debug::LogError(std::string("UI: ") + kUIRootPrefab + " did not load, no panels this run");
    }
    // Both counters start from zero here, so the dump does not show callbacks counted before this
    // call.
    callbacksRun = 0;
    RewardCommands::callbacksRun = 0;
    // DumpSection is handed over as a function, so it reads the manager when it is called, not
    // now.
    StateDump::AddSection("panels", [] { return DumpSection(); });
}
