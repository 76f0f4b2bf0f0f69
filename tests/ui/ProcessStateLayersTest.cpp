// The game layers above the engine register their process-wide state too; this program links all of them.
#include "app/PanelCommands.h"
#include "app/RewardCommands.h"
#include "app/StateDump.h"
#include "core/App_Rs.h"
#include "core/Broadcast.h"
#include "core/GameData.h"
#include "core/MyUIJson.h"
#include "economy/WZManage_Rs.h"
#include "engine/ProcessState.h"
#include "game/TouchTool.h"
#include "sdk/OnlineTimeHttp_Rs.h"
#include "sdk/ad/AdsData.h"
#include "sdk/utils/Loom.h"
#include "text/Localization.h"
#include "text/LocalizationEvent.h"
#include "ui/BaseUI.h"
#include "ui/GameHooks.h"
#include "ui/ShiPei1_Rs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A plain function, so that its address can be registered as a listener both with GF::Broadcast
// and, wrapped in a GF::CallBack, with LocalizationEvent.
void Listener() {}

// Each row names one holder of process-wide state, a way to dirty it and a check that it is back
// at its start value. The loop dirties one holder at a time and resets everything, so rows do not
// depend on each other's order.
TEST(ProcessStateLayers, ResetAllPutsEveryGameLayerHolderBackToItsStartState) {
    // Static, because App_Rs keeps the bare address and because a lambda without captures can name
    // only objects of static storage.
    static GameData data;
    // Gives the first row the same starting point that later rows get from the reset inside the
    // loop.
    engine::ProcessState::ResetAll();
    struct Case {
        const char* holder;
        std::function<void()> dirty;
        std::function<bool()> isClean;
    };
    // The checks look for the probe value or for the known start value. A new holder needs its own
    // row here, since nothing in the loop discovers holders by itself.
    const Case cases[] = {
        {"GF::Broadcast", [] { GF::Broadcast::AddListener("ProcessStateProbe", &Listener); },
         [] { return !GF::Broadcast::HasEvent("ProcessStateProbe"); }},
        {"App_Rs", [] { App_Rs::gameData = &data; }, [] { return App_Rs::gameData == nullptr; }},
        {"MyUIJson", [] { MyUIJson::isLoaded = true; }, [] { return !MyUIJson::isLoaded; }},
        {"WZManage_Rs", [] { WZManage_Rs::hooks.IsFunOpen = [] { return true; }; },
         [] { return !WZManage_Rs::hooks.IsFunOpen; }},
        {"Localization", [] { Localization::curLanguage = "ja"; }, [] { return Localization::curLanguage == "en"; }},
        {"LocalizationEvent",
         [] { LocalizationEvent::AddListener(LocalizationEventType::ChangeLanguage, GF::CallBack<>(&Listener)); },
         [] { return LocalizationEvent::dicEvents.empty(); }},
        {"TouchTool", [] { (void)TouchTool::onDown.Add([](engine::Vec3, int) {}); },
         [] { return TouchTool::onDown.empty(); }},
        {"BaseUI", [] { BaseUI::effectPlayer = [](std::string_view) {}; }, [] { return !BaseUI::effectPlayer; }},
        {"sdk::utils::Loom", [] { sdk::utils::Loom::QueueOnMainThread([] {}, 5.0f); },
         [] { return sdk::utils::Loom::Instance().PendingCount() == 0; }},
        {"sdk::OnlineTimeHttp_Rs", [] { sdk::OnlineTimeHttp_Rs::SetBaseUrl("http://127.0.0.1:1/"); },
         [] { return sdk::OnlineTimeHttp_Rs::BaseUrl() != "http://127.0.0.1:1/"; }},
        {"StateDump", [] { StateDump::AddSection("probe", [] { return std::string("1"); }); },
         [] { return StateDump::Lookup("probe").empty(); }},
        {"sdk::ad::AdsData", [] { sdk::ad::AdsData::Load(std::string(R"({"serverIdKey": "probe"})")); },
         [] { return sdk::ad::AdsData::Instance().ads.serverIdKey != "probe"; }},
        {"ShiPei1_Rs",
         [] {
             // Both values differ from their start values of 0 and -0.05, and the check wants both
             // back, so a reset that restores just one of them fails the row.
             ShiPei1_Rs::device_width = 1080.0f;
             ShiPei1_Rs::offsetRate = 0.0f;
         },
         [] { return ShiPei1_Rs::device_width == 0.0f && ShiPei1_Rs::offsetRate == -0.05f; }},
        {"GameHooks", [] { GameHooks::hooks.StartKip = [] {}; }, [] { return !GameHooks::hooks.StartKip; }},
        {"PanelCommands", [] { PanelCommands::callbacksRun = 3; }, [] { return PanelCommands::callbacksRun == 0; }},
        {"RewardCommands", [] { RewardCommands::callbacksRun = 2; }, [] { return RewardCommands::callbacksRun == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        c.dirty();
        // Without this a row whose dirty step had no effect would pass trivially. Being an ASSERT,
        // it ends the whole test, so later rows do not run after such a failure.
        ASSERT_FALSE(c.isClean()) << "the row does not dirty its holder";
        engine::ProcessState::ResetAll();
        // An EXPECT, so one holder that was not reset is reported under its name and the remaining
        // rows still run.
        EXPECT_TRUE(c.isClean());
    }
}

}  // namespace
