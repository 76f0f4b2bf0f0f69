#pragma once
// Fixture of the panel tests: a clean world and tween pool, a state manager for the button guards, the UI
// root built from the game's own UIRoot prefab, and panel templates written per test into a temporary
// Resources folder ("UIPrefabs/<name>.json"). Frames are 1/60 s, as headless runs use. Panels of the reward economy
// call SetUpEconomy, which binds the economy to a fresh player record and writes the shipped templates they name.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/App_Rs.h"
#include "core/GameComponents.h"
#include "core/GameData.h"
#include "core/GameManagerZL_Rs.h"
#include "core/LocalManage_Rs.h"
#include "core/MyUIJson.h"
#include "economy/WZManage_Rs.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/IAudioDevice.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/tween/TweenManager.h"
#include "text/Localization.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace paneltest {

// The checked-in template of panel `name`, as the game ships it.
inline std::string Shipped(const std::string& name) {
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/Resources/UIPrefabs/" + name + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped template of `name` with one field of its panel behaviour replaced.
inline std::string ShippedWith(const std::string& name, const std::string& field, const nlohmann::json& value) {
    nlohmann::json tree = nlohmann::json::parse(Shipped(name));
    tree["components"][0][field] = value;
    return tree.dump();
}

// A panel that writes every life-cycle call into a shared trace, as "<name>:<call>".
class TracePanel : public UIBase {
public:
    // Static, so the calls of several panels land in one list in the order they happened; clicks
    // below is kept per panel instead.
    static inline std::vector<std::string> trace;
    void OnEnter() override {
        // The base call comes first, so the trace entry is written after whatever UIBase does in
        // the same step.
        UIBase::OnEnter();
        trace.push_back(gameObject()->name() + ":OnEnter");
    }
    void OnResume() override {
        UIBase::OnResume();
        trace.push_back(gameObject()->name() + ":OnResume");
    }
    void OnPause() override {
        UIBase::OnPause();
        trace.push_back(gameObject()->name() + ":OnPause");
    }
    void OnExit() override {
        UIBase::OnExit();
        trace.push_back(gameObject()->name() + ":OnExit");
    }
    bool Init(const UIParams& param) override {
        UIBase::Init(param);
        // The number is the parameter count: a panel named "A" given two parameters logs
        // "A:Init2".
        trace.push_back(gameObject()->name() + ":Init" + std::to_string(param.size()));
        return true;
    }
    void MyClick(const std::string& btnTag, engine::GameObject*) override { clicks.push_back(btnTag); }
    std::vector<std::string> clicks;
    std::string_view TypeName() const override { return "TracePanel"; }
};

constexpr float kFrame = 1.0f / 60.0f;

class PanelScene : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            RegisterUiComponents(engine::ComponentRegistry::Get());
            if (!engine::ComponentRegistry::Get().Has("LocalizationText"))
                RegisterTextComponents(engine::ComponentRegistry::Get());
            // Panels of the game folder (the daily card) load in panel tests like the others.
            if (!engine::ComponentRegistry::Get().Has("UIDaily_Rs"))
                RegisterGameplayComponents(engine::ComponentRegistry::Get());
            engine::ComponentRegistry::Get().Register<TracePanel>("TracePanel");
            return true;
        }();
        (void)registered;
        engine::ProcessState::ResetAll();
        TracePanel::trace.clear();
        root_ =
            std::filesystem::temp_directory_path() / ("tintmaze_panels_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "UIPrefabs");
        engine::Application::resourcesPath = root_.string();
        engine::Application::streamingAssetsPath = std::string(TINTMAZE_ASSETS) + "/StreamingAssets";
        gameData_ = std::make_unique<GameData>();
        manager_ = std::make_unique<GameManagerZL_Rs>(*gameData_);
        App_Rs::GameManager = manager_.get();
        App_Rs::gameData = gameData_.get();
    }
    void TearDown() override {
        if (local_) {
            WZManage_Rs::Bind(nullptr);
            WZManage_Rs::ResetForTests();
        }
        engine::ProcessState::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        if (local_) {
            local_.reset();
            engine::PlayerPrefs::DeleteAll();
        }
    }

    // Empty preferences, the shipped tables in English, the economy bound to a fresh record in local_, the UI
    // root, and the shipped templates of `names`. Hooks a panel connects come after: the reset clears them.
    void SetUpEconomy(std::initializer_list<std::string_view> names) {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        WZManage_Rs::ResetForTests();
        MyUIJson::Init();
        WZManage_Rs::Init();
        Localization::curLanguage = "en";
        local_ = std::make_unique<LocalManage_Rs>();
        WZManage_Rs::Bind(local_.get());
        ASSERT_NO_FATAL_FAILURE(BuildRoot());
        for (const std::string_view name : names) WriteTemplate(std::string(name), Shipped(std::string(name)));
    }

    // The game's UI root; `withCamera` false drops its "UICamera" child.
    void BuildRoot(bool withCamera = true) {
        std::ifstream in(std::string(TINTMAZE_ASSETS) + "/Resources/Prefab/UIRoot.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A failed ASSERT leaves this helper but not the calling test, so uiRoot and ui may still
        // be null after BuildRoot returns.
        ASSERT_FALSE(text.empty());
        if (!withCamera) {
            // The child is renamed rather than removed, so a lookup by name misses it. The text
            // must match the prefab's spacing exactly: if it is absent, find returns npos and
            // replace throws std::out_of_range.
            const std::string node = "\"name\": \"UICamera\"";
            text.replace(text.find(node), node.size(), "\"name\": \"NoCamera\"");
        }
        uiRoot = engine::PrefabLoader::InstantiateJson(text, nullptr, "UIRoot");
        ASSERT_NE(uiRoot, nullptr);
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }

    void WriteTemplate(const std::string& name, const std::string& json) {
        std::ofstream(root_ / "UIPrefabs" / (name + ".json")) << json;
        // Drops templates already loaded, so a second write under the same name takes effect. The
        // temporary stream above has closed by now, so the file is complete.
        engine::PrefabLoader::ClearCache();
    }
    // A full-screen panel node of `type` (component type name) with the given UIBase fields and children.
    static std::string Panel(const std::string& name, const std::string& type, int uiType, int level, int out,
                             int sibling, const std::string& extraFields = "", const std::string& children = "[]") {
        // The arguments are pasted in unescaped: extraFields must start with its own comma, as in
        // `, "X": 1`, and children must be a whole JSON array.
        return R"({"name": ")" + name + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                  "components": [{"type": ")" +
               type + R"(", "UIType": )" + std::to_string(uiType) + R"(, "UILevelType": )" + std::to_string(level) +
               R"(, "UIOutType": )" + std::to_string(out) + R"(, "SiblingIndex": )" + std::to_string(sibling) +
               extraFields + R"(}],
                  "children": )" +
               children + "}";
    }

    static void Frame() { engine::World::Get().Tick(kFrame); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Rounds to the nearest frame: 0.3 s is 18 frames, and anything under half a frame runs none.
    static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Tests expect this to be back at 0 once an effect or a pop-up's entrance has finished.
    [[nodiscard]] int Holds() const { return manager_->PlayAnctionCount(); }

    engine::GameObject* uiRoot = nullptr;
    UIManager* ui = nullptr;
    std::unique_ptr<GameData> gameData_;
    std::unique_ptr<GameManagerZL_Rs> manager_;
    std::unique_ptr<LocalManage_Rs> local_;  // the bound player record; set by SetUpEconomy

private:
    std::filesystem::path root_;
};

}  // namespace paneltest
