#include "StatsdProcess.h"
#include "engine/ProcessState.h"

#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/net/CurlHttpClient.h"
#include "sdk/OnlineTimeHttp_Rs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using sdk::OnlineTimeHttp_Rs;

// The whole path: reporter -> curl -> reference service -> database, with frames that also wait a little
// real time so loopback answers arrive.
TEST(OnlineTimeStatsdTest, PlayTimeReachesTheServiceDatabase) {
    TempDir dir;
    const auto db = dir.Path() / "stats.db";
    std::string id;  // read before the reset below: without a data directory the id lasts one process
    {
        StatsdProcess server(db);
        ASSERT_TRUE(server.Started()) << server.FirstLine();
        platform::CurlHttpClient client;
        engine::ProcessState::ResetAll();
        engine::IHttpClient::SetCurrent(&client);
        OnlineTimeHttp_Rs::SetBaseUrl("http://127.0.0.1:" + std::to_string(server.Port()) + "/wz");
        const int pump = engine::World::Get().AddHook(engine::FramePhase::LateFrame, [&client] { client.Poll(); });

        auto* reporter = engine::GameObject::Create("OnlineTime")->AddComponent<OnlineTimeHttp_Rs>();
        auto frame = [] {
            engine::World::Get().Tick(0.25f);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        };
        for (int i = 0; i < 2000 && !reporter->IsInit(); ++i) frame();
        ASSERT_TRUE(reporter->IsInit());
        for (int i = 0; i < 2 * 60; ++i) frame();  // two beats of game time
        // Waiting for the answers must not play on: on a loaded machine another beat would come due meanwhile.
        auto drain = [] {
            engine::World::Get().Tick(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        };
        for (int i = 0; i < 2000 && (reporter->IsReportOpen() || client.PendingCount() > 0); ++i) drain();
        EXPECT_EQ(reporter->GetUserBaseData().unreported, 0);
        EXPECT_EQ(reporter->GetUserBaseData().unconfirmed, 0);

        id = engine::SystemInfo::productName + "-" + engine::SystemInfo::deviceUniqueIdentifier();
        engine::World::Get().RemoveHook(pump);
        engine::ProcessState::ResetAll();
    }
    EXPECT_EQ(StatsdProcess::Report(db), id + " 30\n");
}

}  // namespace
