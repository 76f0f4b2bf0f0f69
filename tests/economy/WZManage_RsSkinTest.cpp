/*
 * Follows a chest from balance to pieces. The balance selects a band key, the key selects each
 * chosen game's weight list, an integer draw picks the skin, and a float draw picks the portion
 * that goes into dicSkinCount. The tests script the draws through ints and floats and read the
 * requested ranges back from intCalls and floatCalls, so both the result and the sum of the
 * weights are checked.
 */
#include "EconomyFixture.h"

#include "engine/Debug.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using SkinTest = EconomyFixture;

// The title must exist in the loaded tables. The reference points into MyUIJson::config, so fetch
// the row again after LoadTables.
const SkinExchangeChild& Row(const std::string& title) {
    return *MyUIJson::config.SkinExchangeChild.Find(title);
}

TEST_F(SkinTest, InitGroupsSkinTitlesByGameInTableOrder) {
    EXPECT_EQ(WZManage_Rs::dicGTypeSkin.at(1), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(WZManage_Rs::dicGTypeSkin.at(2), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(WZManage_Rs::dicGradSkinMax.at("A"), 75.0f);
    WZManage_Rs::Init();  // a second call rebuilds instead of doubling the lists
    EXPECT_EQ(WZManage_Rs::dicGTypeSkin.at(1).size(), 3u);
}

TEST_F(SkinTest, BalanceShareFindsItsHalfOpenBandAndFallsBackToTheLastOne) {
    // The share is the balance divided by 10000. 6000 gives 0.6 and belongs to the band it opens,
    // not the one it closes; 10000 and 25000 lie past every half-open band and take the last key.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0,0.6"},      {5999.99, "0,0.6"},   {6000.0, "0.6,0.7"},  {9500.0, "0.95,0.999"},
        {9990.0, "0.999,1"}, {10000.0, "0.999,1"}, {25000.0, "0.999,1"},
    };
    for (const auto& [zuanShi, band] : cases) {
        SCOPED_TRACE(zuanShi);
        data().zuanShi = zuanShi;
        EXPECT_EQ(WZManage_Rs::GetSkinWeightKey(), band);
    }
    // A key that cannot be parsed is logged and skipped: 1000 gives a share of 0.1, which the
    // second key covers.
    MyUIJson::config.SkinWeightKeyList = {"oops", "0,0.5"};
    const engine::LogCapture log;
    data().zuanShi = 1000.0;
    EXPECT_EQ(WZManage_Rs::GetSkinWeightKey(), "0,0.5");
    EXPECT_TRUE(log.Contains("'oops'"));
}

TEST_F(SkinTest, IntegerWeightsNeverDrawAZeroWeight) {
    const std::vector<int> weights = {0, 3, 1};
    const int expected[] = {1, 1, 1, 2};  // r = 0..3 of a sum of 4: three quarters, one quarter
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        ints = {r};
        EXPECT_EQ(WZManage_Rs::GetWeightIndex(weights), expected[r]);
        EXPECT_EQ(intCalls.back(), std::make_pair(0, 4));
    }
    intCalls.clear();
    EXPECT_EQ(WZManage_Rs::GetWeightIndex(std::vector<int>{0, 0}), 0);
    EXPECT_EQ(WZManage_Rs::GetWeightIndex(std::vector<int>{}), 0);
    EXPECT_TRUE(intCalls.empty());  // nothing to draw from
    ints = {5};
    // Counted as 0,5,5 the sum is 10, and a draw of 5 passes the running total 5 and lands on
    // index 2. Adding the -5 would shrink the range to 5.
    EXPECT_EQ(WZManage_Rs::GetWeightIndex(std::vector<int>{-5, 5, 5}), 2);  // a negative weight counts as 0
    EXPECT_EQ(intCalls.back(), std::make_pair(0, 10));
}

TEST_F(SkinTest, FloatWeightsTakeTheFirstRunningTotalAtOrAboveTheDraw) {
    const std::vector<float> weights = {0.5f, 0.0f, 1.5f};
    // The running totals are 0.5, 0.5 and 2.0. A draw of 0.5 still takes index 0, 0.51 skips the
    // zero weight, and the upper end 2.0 still finds an entry. Integer draws need a total strictly
    // above the draw instead.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.5f, 0}, {0.51f, 2}, {2.0f, 2}};
    for (const auto& [r, expected] : cases) {
        SCOPED_TRACE(r);
        floats = {r};
        EXPECT_EQ(WZManage_Rs::GetWeightIndex(weights), expected);
        EXPECT_EQ(floatCalls.back(), std::make_pair(0.0f, 2.0f));
    }
}

TEST_F(SkinTest, ChestDrawsOneSkinPerChosenGameSkippingCompleteSkins) {
    data().arrSelectSkinId = {1, 2, 3};
    data().dicSkinCount["a1"].count = 100.0f;  // complete
    // One draw per game, in the chosen order: 0 of the weights 0,3,1 gives a2, 3 of 2,2 gives b2,
    // and 0 of a single weight gives c1.
    ints = {0, 3, 0};
    const engine::LogCapture log;
    EXPECT_EQ(WZManage_Rs::GetArrSkinId(), (std::vector<std::string>{"a2", "b2", "c1"}));
    // Game 1 weighs 0,3,1; game 2 uses the second list 2,2; game 3's list is cut to its one skin.
    EXPECT_EQ(intCalls, (std::vector<std::pair<int, int>>{{0, 4}, {0, 4}, {0, 1}}));
    EXPECT_TRUE(log.Contains("more weights than game 3"));
}

TEST_F(SkinTest, ChestDrawFallsBackToTheFirstSkinWhenNothingCanBeDrawn) {
    data().arrSelectSkinId = {1, 2, 6};
    data().zuanShi = 10000.0;  // band "0.999,1": game 1 weighs only a3
    data().dicSkinCount["a3"].count = 50.0f;
    data().dicSkinCount["b1"].count = 100.0f;
    data().dicSkinCount["b2"].count = 49.95f;
    const engine::LogCapture log;
    // Game 1: its only weighted skin is complete; game 2: all complete; game 6 has no skins at all.
    EXPECT_EQ(WZManage_Rs::GetArrSkinId(), (std::vector<std::string>{"a1", "b1"}));
    // When the weights sum to zero no draw is made. Game 6 adds no entry either, so the result can
    // be shorter than the list of chosen games.
    EXPECT_TRUE(intCalls.empty());
    EXPECT_TRUE(log.Contains("outside game 6 has no skins"));

    MyUIJson::config.SkinWeightKeyList.clear();  // no band at all
    data().dicSkinCount.clear();
    EXPECT_EQ(WZManage_Rs::GetArrSkinId(), (std::vector<std::string>{"a1", "b1"}));
    EXPECT_TRUE(log.Contains("SkinWeightKeyList"));
    EXPECT_EQ(log.Count("SkinWeightKeyList"), 1u);
    (void)WZManage_Rs::GetArrSkinId();
    EXPECT_EQ(log.Count("SkinWeightKeyList"), 1u);  // logged once per run
}

TEST_F(SkinTest, PortionIsDrawnByBandAndDroppedWhenItWouldReachTheCompletingCount) {
    struct Case {
        const char* title;
        float count;
        float r;
        float expected;
    };
    // The count picks the band and r picks the portion. For a1 at 60 the running totals are 0,1,2,
    // so 0.5 lands on index 1 and gives 0.5. The portion is dropped when count plus portion is
    // equal to or above the completing count, not only when above it.
    const Case cases[] = {
        {"a1", 0.0f, 0.0f, 4.0f},    // band 0 (below 50), first portion
        {"a1", 10.0f, 1.5f, 0.5f},   // band 0, second portion
        {"a1", 60.0f, 0.5f, 0.5f},   // band 1 weighs 0,1,1
        {"a1", 99.5f, 1.5f, 0.0f},   // above every bound: band 0; 99.5 + 0.5 reaches 100
        {"a1", 99.5f, 3.0f, 0.45f},  // 99.95 stays below 100
        {"a2", 73.0f, 0.0f, 0.0f},   // 73 + 2 reaches 75
        {"a2", 72.9f, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.count));
        data().dicSkinCount[c.title].count = c.count;
        floats = {c.r};
        EXPECT_FLOAT_EQ(WZManage_Rs::GetProduceSkinCount(Row(c.title)), c.expected);
    }
    EXPECT_EQ(floatCalls[1], std::make_pair(0.0f, 3.0f));
    EXPECT_EQ(floatCalls[2], std::make_pair(0.0f, 2.0f));
}

TEST_F(SkinTest, SkinCompletesWhenAtMostATenthOfAPieceIsMissing) {
    const std::pair<float, bool> gradeB[] = {{49.95f, true}, {49.85f, false}, {0.0f, false}};
    for (const auto& [count, complete] : gradeB) {
        SCOPED_TRACE(count);
        data().dicSkinCount["b2"].count = count;
        EXPECT_EQ(WZManage_Rs::GetSkinIsMax("b2"), complete);
    }
    data().dicSkinCount["a1"].count = 99.5f;
    // Portions that would reach 100 are dropped, so a skin is completed through the tolerance
    // instead: 99.5 + 0.45 = 99.95 leaves 0.05 missing, within the allowed tenth.
    WZManage_Rs::AddSkinCount("a1", 0.45f);
    EXPECT_TRUE(WZManage_Rs::GetSkinIsMax("a1"));
    EXPECT_TRUE(local_->IsDirty());
    EXPECT_EQ(WZManage_Rs::GetSkinNeedCount(Row("a1")), 100.0f);

    EXPECT_FALSE(WZManage_Rs::GetSkinIsMax("never_seen"));
    EXPECT_TRUE(data().dicSkinCount.contains("never_seen"));  // touched entries exist from then on
}

TEST_F(SkinTest, BrokenProductionRowsGiveNoPiecesInsteadOfReadingPastTheirEnds) {
    struct Case {
        const char* name;
        const char* title;
        float count;
        float r;
        const char* logged;
    };
    const Case cases[] = {
        {"grade without a production row", "d1", 0.0f, 0.0f, "grade 'Z'"},
        {"fewer portions than weights", "a2", 0.0f, 3.0f, "no readable portion 2"},
        {"band without weights", "b2", 15.0f, 0.0f, "no weights for band 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data().dicSkinCount[c.title].count = c.count;
        floats = {c.r};
        const engine::LogCapture log;
        EXPECT_EQ(WZManage_Rs::GetProduceSkinCount(Row(c.title)), 0.0f);
        EXPECT_TRUE(log.Contains(c.logged));
    }

    // All weights zero: the first portion, no division anywhere.
    LoadTables(R"({"SkinExchangeChild": {"s": {"title": "s", "type": 1, "grade": "S"}},
                   "SkinProductionWeight": {"S": {"arrRang": "0", "arr_string": ["0,0"], "arrProduce": "3,1"}}})");
    floats = {};
    // The weights 0,0 sum to 0, so the draw covers 0 to 0 and the first running total already
    // meets it, which gives the first portion, 3.
    EXPECT_EQ(WZManage_Rs::GetProduceSkinCount(Row("s")), 3.0f);
    EXPECT_EQ(floatCalls.back(), std::make_pair(0.0f, 0.0f));
}

TEST_F(SkinTest, TestRoundsAddTenPortionsPerChosenGame) {
    data().arrSelectSkinId = {2};
    // Each round: the int draw picks b1 (first list cut to 5,3; r=0), the float draw its first portion of 4.
    for (int i = 0; i < 10; ++i) {
        ints.push_back(0);
        floats.push_back(0.0f);
    }
    // GetTest runs ten rounds by itself, each using one integer and one float draw; ten portions
    // of 4 make the 40.
    WZManage_Rs::GetTest();
    EXPECT_FLOAT_EQ(data().dicSkinCount.at("b1").count, 40.0f);
}

}  // namespace
