/*
 * Checks which analytics events WZManage_Rs sends and which it remembers as sent. The tests
 * prepare the save through data(), call a send or credit function, then compare event names in
 * order. TakeEventNames hands out the names since its previous call, while SentEvents still holds
 * the events with their values. Once-only events are remembered in data().hasSendEvent, so names
 * written there beforehand put a player at a chosen point of the event chain.
 */
#include "EconomyFixture.h"

#include "engine/Debug.h"

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using EventTest = EconomyFixture;
using Names = std::vector<std::string>;

const Names kLowerMilestones = {"get_50", "get_60", "get_70", "get_80",   "get_90",
                                "get_95", "get_98", "get_99", "get_99.9", "get_100"};

// gb08_cash11 passes only once gb02_aduser is in hasSendEvent. The refused call must leave no
// record, or the later call would count as a repeat and the event would be lost.
TEST_F(EventTest, GatedEventsWaitForTheEconomyUserMarkerAndAreNotRecordedMeanwhile) {
    WZManage_Rs::SendEventOnece("gb08_cash11");
    EXPECT_TRUE(TakeEventNames().empty());
    EXPECT_TRUE(data().hasSendEvent.empty());

    WZManage_Rs::SendEventOnece("gb01_alluser");
    WZManage_Rs::SendEventOnece("gb02_aduser");
    WZManage_Rs::SendEventOnece("gb08_cash11");
    WZManage_Rs::SendEventOnece("gb08_cash11");
    EXPECT_EQ(TakeEventNames(), (Names{"gb01_alluser", "gb02_aduser", "gb08_cash11"}));
    EXPECT_EQ(data().hasSendEvent, (Names{"gb01_alluser", "gb02_aduser", "gb08_cash11"}));
}

TEST_F(EventTest, UngatedOnceEventLogsAndCommitsOnlyTheFirstTime) {
    const engine::LogCapture log;
    WZManage_Rs::SendEventOnece2("user_change");
    WZManage_Rs::SendEventOnece2("user_change");
    EXPECT_EQ(TakeEventNames(), Names{"user_change"});
    EXPECT_EQ(log.Count("user_change"), 1u);
}

// A credit moves this pair on by one step: gb04_get1 goes first and gb05_get2 waits for the next
// credit. get_diamond has no once-only limit.
TEST_F(EventTest, DiamondCreditsReportFirstAndSecondCreditForGatedInPlayers) {
    data().hasSendEvent = {"gb02_aduser"};
    WZManage_Rs::CreditZuanShi(150.0f);
    EXPECT_EQ(TakeEventNames(), (Names{"get_diamond", "gb04_get1"}));
    EXPECT_EQ(WZManage_Rs::SentEvents().front().value1, "150");
    WZManage_Rs::CreditZuanShi(660.0f);
    EXPECT_EQ(TakeEventNames(), (Names{"get_diamond", "gb05_get2"}));
    WZManage_Rs::CreditZuanShi(400.0f);
    EXPECT_EQ(TakeEventNames(), Names{"get_diamond"});
}

TEST_F(EventTest, MilestonesAreCommittedOnceEachAsTheTotalPassesThem) {
    struct Step {
        float credit;
        Names expected;
    };
    // With gb04_get1 and gb05_get2 already recorded, only milestones can join get_diamond. The
    // totals run 4900 + 700 = 5600, then 6100, then 9100, where one credit passes three milestones
    // and sends them in rising order.
    data().hasSendEvent = {"gb02_aduser", "gb04_get1", "gb05_get2"};
    data().allZuanShi = 4900.0f;
    const Step steps[] = {
        {700.0f, {"get_diamond", "get_50"}},
        {500.0f, {"get_diamond", "get_60"}},
        {3000.0f, {"get_diamond", "get_70", "get_80", "get_90"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.credit);
        WZManage_Rs::CreditZuanShi(s.credit);
        EXPECT_EQ(TakeEventNames(), s.expected);
    }
}

TEST_F(EventTest, TwoTimesTheTargetCommitsTheTwoHundredEventsOnly) {
    Names recorded = {"gb02_aduser", "gb05_get2", "gb07_get100", "gb04_get1"};
    recorded.insert(recorded.end(), kLowerMilestones.begin(), kLowerMilestones.end());
    // gb06_getlast is absent from the record and is still not sent: it depends on the balance
    // zuanShi, not on the total allZuanShi, which reaches 19000 + 6000 = 25000 here.
    data().hasSendEvent = recorded;
    data().allZuanShi = 19000.0f;
    WZManage_Rs::CreditZuanShi(6000.0f);
    EXPECT_EQ(TakeEventNames(), (Names{"get_diamond", "gb09_get200", "get_200"}));
    EXPECT_EQ(WZManage_Rs::SentEvents().front().value1, "25000");
}

TEST_F(EventTest, PlayersWhoMetTheEconomyOffGetOnlyTheUngatedMilestones) {
    data().allZuanShi = 9999.0f;
    data().zuanShi = 9999.0;
    WZManage_Rs::CreditZuanShi(1.0f);
    Names expected = {"get_diamond"};
    expected.insert(expected.end(), kLowerMilestones.begin(), kLowerMilestones.end());
    EXPECT_EQ(TakeEventNames(), expected);

    // Once the marker is there, even a tiny credit sends the gated events whose conditions already
    // hold. gb05_get2 stays back because gb04_get1 was not yet recorded when this credit came.
    data().hasSendEvent.push_back("gb02_aduser");
    WZManage_Rs::CreditZuanShi(0.001f);
    EXPECT_EQ(TakeEventNames(), (Names{"get_diamond", "gb04_get1", "gb06_getlast", "gb07_get100"}));
}

TEST_F(EventTest, LastWaveEventStartsAtExactlyNineThousandNineHundredNinetyNinePointNineFive) {
    data().hasSendEvent = {"gb02_aduser", "gb04_get1", "gb05_get2"};
    data().zuanShi = 9999.0;
    WZManage_Rs::CreditZuanShi(0.95f);  // float 0.95 lands a hair below 9999.95
    // The expected answer comes from the balance as stored, so rounding cannot upset the check;
    // the exact bound is tested below by setting the balance directly.
    const bool reached = data().zuanShi >= 9999.95;
    const Names names = TakeEventNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "gb06_getlast") != names.end(), reached);
    data().zuanShi = 9999.95;
    WZManage_Rs::OnGetDiamond();
    EXPECT_EQ(std::count(data().hasSendEvent.begin(), data().hasSendEvent.end(), "gb06_getlast"), 1);
}

TEST_F(EventTest, ValuesAreSentInTheGeneralNumberFormatAndReachTheSdk) {
    std::vector<AnalyticsEvent> sdk;
    WZManage_Rs::hooks.Track512Commit = [&](const std::string& name, const std::optional<std::string>& v1,
                                            const std::optional<std::string>& v2) {
        sdk.push_back({name, v1, v2});
    };
    WZManage_Rs::SendEvent("c_redeem", 1.0f, 2.0f);
    // Seven digits must come out in full; default %g formatting keeps six significant digits and
    // would give 1.199e+06.
    WZManage_Rs::SendEvent("get_coin", 1199000.0f);
    WZManage_Rs::SendEvent("diamond_up", "2", "660.5");
    WZManage_Rs::SendEvent("guide_01");
    ASSERT_EQ(sdk.size(), 4u);
    EXPECT_EQ(sdk[0].value1, "1");
    EXPECT_EQ(sdk[0].value2, "2");
    EXPECT_EQ(sdk[1].value1, "1199000");
    EXPECT_FALSE(sdk[1].value2.has_value());
    EXPECT_EQ(sdk[2].value2, "660.5");
    EXPECT_FALSE(sdk[3].value1.has_value());
    EXPECT_EQ(WZManage_Rs::SentEvents().size(), 4u);
}

TEST_F(EventTest, EventRecordKeepsOnlyTheNewestEntries) {
    for (std::size_t i = 0; i < WZManage_Rs::kMaxRecordedEvents + 5; ++i) {
        // The value is the loop index, so the last entry shows which end is trimmed: index
        // kMaxRecordedEvents + 4 survives and the oldest sends go.
        WZManage_Rs::SendEvent("game_start", static_cast<float>(i));
    }
    EXPECT_EQ(WZManage_Rs::SentEvents().size(), WZManage_Rs::kMaxRecordedEvents);
    EXPECT_EQ(WZManage_Rs::SentEvents().back().value1, std::to_string(WZManage_Rs::kMaxRecordedEvents + 4));
}

TEST_F(EventTest, OnceOnlyEventsStaySentAcrossARestart) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tm_economy_restart_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "prefs.db").string();

    ASSERT_TRUE(engine::PlayerPrefs::Open(db));
    {
        LocalManage_Rs first;
        WZManage_Rs::Bind(&first);
        WZManage_Rs::SendEventOnece("gb01_alluser");
        WZManage_Rs::SendEventOnece2("get_50");
        EXPECT_TRUE(first.FlushIfDirty());  // the frame loop's flush, no pause or quit
    }
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(db));
    {
        LocalManage_Rs second;
        WZManage_Rs::Bind(&second);
        TakeEventNames();
        WZManage_Rs::SendEventOnece("gb01_alluser");
        WZManage_Rs::SendEventOnece2("get_50");
        // get_60 is new in this session. Its arrival proves that sending works, so the silence of
        // the other two comes from the reloaded record.
        WZManage_Rs::SendEventOnece2("get_60");
        EXPECT_EQ(TakeEventNames(), Names{"get_60"});
        // Must happen before second is destroyed, or WZManage_Rs would stay bound to a dead
        // object.
        WZManage_Rs::Bind(local_.get());
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
