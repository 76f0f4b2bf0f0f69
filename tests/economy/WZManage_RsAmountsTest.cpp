#include "EconomyFixture.h"

#include "engine/Debug.h"

#include <sqlite3.h>

#include <clocale>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using AmountsTest = EconomyFixture;

// The balance lies so close to 10000 that the ordinary rules pay 0.001, yet the first call pays
// 150 and makes no draw. It clears the flag, so the second call falls through to those rules.
TEST_F(AmountsTest, FirstLevelPaysOneHundredFiftyOnceWhateverTheBalance) {
    data().zuanShi = 9999.97;
    EXPECT_EQ(WZManage_Rs::GetLevelDiamond(true), 150.0f);
    EXPECT_FALSE(data().isFistLevelDiamond);
    EXPECT_TRUE(floatCalls.empty());
    EXPECT_EQ(WZManage_Rs::GetLevelDiamond(true), 0.001f);  // now the ordinary rules
}

// The payment is the remainder to 10000 divided by 15 plus the draw, and doubled for a box. From
// 0, a draw of 10 gives 10000 / 25 = 400, or 800 with a box; from 9000, a draw of 5 gives 1000 /
// 20 = 50. At 9999.5 it is 0.5 / 15 x 0.28 = 0.0093, floored to 0.009. Near or past the target it
// is a flat 0.001, which a box does not double.
TEST_F(AmountsTest, LevelPaymentShrinksTowardsTheTargetAndKeepsTheDecimalsItNeeds) {
    struct Case {
        double zuanShi;
        float r;
        bool isbox;
        float expected;
        int decimals;  // diamondBaoLiuCount afterwards, from 0
    };
    // clang-format off
    const Case cases[] = {
        {0.0,     0.0f,  false, 660.0f, 0},    // 666.67 floored to tens
        {0.0,     10.0f, false, 400.0f, 0},
        {0.0,     10.0f, true,  800.0f, 0},
        {9000.0,  5.0f,  false, 50.0f,  0},
        {9970.0,  0.0f,  false, 2.0f,   0},    // below 30: no tens, GetRound floors to 2
        {9990.0,  0.0f,  false, 0.6f,   1},
        {9999.5,  0.0f,  false, 0.009f, 3},    // cut to 28 % from 9999
        {9999.95, 0.0f,  false, 0.001f, 3},    // the last wave: no draw
        {12000.0, 0.0f,  true,  0.001f, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zuanShi) + " r=" + std::to_string(c.r));
        // Without this reset the first case would take the 150 of the first level.
        data().isFistLevelDiamond = false;
        // The decimals only grow, so a finer payment in one case would show up in the next.
        data().diamondBaoLiuCount = 0;
        data().zuanShi = c.zuanShi;
        // Assigned, not appended: the last-wave cases draw nothing, and a leftover value must not
        // reach the following case.
        floats = {c.r};
        EXPECT_FLOAT_EQ(WZManage_Rs::GetLevelDiamond(c.isbox), c.expected);
        EXPECT_EQ(data().diamondBaoLiuCount, c.decimals);
    }
}

TEST_F(AmountsTest, LevelDrawIsFromZeroToTenInclusive) {
    data().isFistLevelDiamond = false;
    (void)WZManage_Rs::GetLevelDiamond(false);
    // Exactly one draw per payment. The size is asserted first because the next line indexes the
    // list.
    ASSERT_EQ(floatCalls.size(), 1u);
    EXPECT_EQ(floatCalls[0], std::make_pair(0.0f, 10.0f));
}

// From 1 upwards the fraction is dropped (59.9 gives 59); below 1 the first significant digit is
// kept, so 0.0347 gives 0.03 and needs two decimals. Anything under 0.001 is raised to 0.001. The
// stored decimals never go down: 59.9 needs none but leaves a count of 2 as it was.
TEST_F(AmountsTest, RoundingKeepsOneFlooredSignificantDigitBelowOne) {
    struct Case {
        float num;
        int before;
        float expected;
        int after;
    };
    const Case cases[] = {
        {0.001f, 0, 0.001f, 3}, {0.0005f, 1, 0.001f, 3}, {0.0347f, 0, 0.03f, 2},
        {59.9f, 0, 59.0f, 0},   {59.9f, 2, 59.0f, 2},    {0.5f, 0, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        data().diamondBaoLiuCount = c.before;
        EXPECT_FLOAT_EQ(WZManage_Rs::GetRound(c.num), c.expected);
        EXPECT_EQ(data().diamondBaoLiuCount, c.after);
    }
}

// From 5000 a third of the remainder is 1666.67, floored to tens as 1660; from 9799.9 it is 66.7,
// so 60. At 9800 the rule changes: 200 / 15 floors to 13, and three of those make 39.
TEST_F(AmountsTest, GiftPaysAThirdOfTheRemainderUntilNineThousandEightHundred) {
    data().isFistLevelDiamond = false;
    struct Case {
        double zuanShi;
        float expected;
    };
    const Case cases[] = {
        {5000.0, 1660.0f}, {9799.9, 60.0f}, {9800.0, 39.0f},  // from 9800: three level payments of floor(200 / 15)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zuanShi);
        data().zuanShi = c.zuanShi;
        // One zero is enough even if the gift draws several times, since an empty queue returns
        // the lower bound, also 0.
        floats = {0.0f};
        EXPECT_FLOAT_EQ(WZManage_Rs::GetGiftDiamond(), c.expected);
    }
    // The gift is priced on ordinary payments: the first level's 150 stays due for the level that earns it.
    data().isFistLevelDiamond = true;
    floats = {0.0f};
    // The balance is still 9800 from the last case, so the same 39 is due. A gift that used the
    // first-level rule would pay from the 150 and clear the flag.
    EXPECT_FLOAT_EQ(WZManage_Rs::GetGiftDiamond(), 39.0f);
    EXPECT_TRUE(data().isFistLevelDiamond);
}

// Each threshold belongs to the lower payment: exactly 1000000 coins already pays 1000, and
// exactly 1199000 pays nothing.
TEST_F(AmountsTest, ChestCoinsStepDownAtTheTwoCoinBalances) {
    const std::pair<float, float> cases[] = {
        {999999.0f, 10000.0f}, {1000000.0f, 1000.0f}, {1198999.0f, 1000.0f}, {1199000.0f, 0.0f}};
    for (const auto& [coins, expected] : cases) {
        SCOPED_TRACE(coins);
        data().jinBi = coins;
        EXPECT_EQ(WZManage_Rs::GetLevelCoin(), expected);
    }
}

// The counts are of those already used: three draws and two gifts are free, so the third draw is
// still free at a count of 2.
TEST_F(AmountsTest, FreeDrawsAndGiftsEndAtTheirCounts) {
    data().diamondMoreFreeCount = 2;
    data().giftCount = 1;
    EXPECT_TRUE(WZManage_Rs::GetDiamondMoreIsFree());
    EXPECT_TRUE(WZManage_Rs::GetGiftIsFree());
    data().diamondMoreFreeCount = 3;
    data().giftCount = 2;
    EXPECT_FALSE(WZManage_Rs::GetDiamondMoreIsFree());
    EXPECT_FALSE(WZManage_Rs::GetGiftIsFree());
}

TEST_F(AmountsTest, DiamondTextShowsTheDecimalsOfTheFinestPayment) {
    struct Case {
        int decimals;
        double count;
        const char* expected;
    };
    const Case cases[] = {
        {0, 1234.7, "1235"},
        {2, 9999.996, "10000.00"},
        {3, 9999.95, "9999.950"},
        {1, 0.05, "0.1"},
        {0, 0.0, "0"},
        {3, 123456.7855, "123456.786"},
        {7, 1.5, "1.500000"},  // a stored count past the pattern's
                               // six decimals
        {-2, 1.5, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        data().diamondBaoLiuCount = c.decimals;
        EXPECT_EQ(WZManage_Rs::GetDiamondStr(c.count), c.expected);
    }
    data().diamondBaoLiuCount = 0;
    data().zuanShi = 660.4;
    // Without an argument the text is made from the balance in the record.
    EXPECT_EQ(WZManage_Rs::GetDiamondStr(), "660");
}

TEST_F(AmountsTest, BalanceTextsIgnoreACommaDecimalProcessLocale) {
    // Copied into a string because the next `setlocale` call may overwrite the buffer behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    data().diamondBaoLiuCount = 3;
    EXPECT_EQ(WZManage_Rs::GetDiamondStr(9999.9505), "9999.951");
    // Coins are cut, not rounded: the fraction of nearly 0.9 is dropped.
    EXPECT_EQ(WZManage_Rs::GetJinBiStr(1199000.9f), "1199000");
    WZManage_Rs::SendEvent("get_coin", 1234.5f);
    EXPECT_EQ(WZManage_Rs::SentEvents().back().value1, "1234.5");
    // The locale belongs to the whole process and would carry over into later tests. The checks
    // above are EXPECTs, so a failed one still reaches this line.
    std::setlocale(LC_ALL, previous.c_str());
}

// Fractions of a second are dropped, so 59.99 shows 59. The largest unit does not wrap: 90061 s is
// 25 hours, or 1501 minutes in the short form. Negative and NaN times read as zero.
TEST_F(AmountsTest, CountdownTextsPadToTwoDigitsAndStopAtZero) {
    struct Case {
        float t;
        const char* hms;
        const char* ms;
    };
    const Case cases[] = {
        {3725.5f, "01:02:05", "62:05"},
        {90061.0f, "25:01:01", "1501:01"},
        {125.0f, "00:02:05", "02:05"},
        {59.99f, "00:00:59", "00:59"},
        {0.0f, "00:00:00", "00:00"},
        {-1.0f, "00:00:00", "00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00:00", "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(WZManage_Rs::ChangToTimeStr(c.t), c.hms);
        EXPECT_EQ(WZManage_Rs::ChangToTimeStr2(c.t), c.ms);
    }
}

// After 100 of 300 seconds, 200 remain, shown as 03:20. The next move brings the total to 86399 s,
// one second before a red order's time is over; the last second reaches the limit, which itself
// counts as over.
TEST_F(AmountsTest, LeftTimeCountsWallClockSecondsFromAStoredMoment) {
    const double start = engine::Clock::NowOADate();
    clock_.Advance(100.0);
    EXPECT_EQ(WZManage_Rs::GetLeftTimeStr(start, 300.0f), "00:03:20");
    EXPECT_EQ(WZManage_Rs::GetLeftTimeStr2(start, 300.0f), "03:20");
    clock_.Advance(86400.0 - 101.0);
    EXPECT_FALSE(WZManage_Rs::CheckOrderTimeOver(start, WZManage_Rs::redOrderTime));
    clock_.Advance(1.0);
    EXPECT_TRUE(WZManage_Rs::CheckOrderTimeOver(start, WZManage_Rs::redOrderTime));
}

TEST_F(AmountsTest, CreditsAreSavedAtOnceAndDebitsMarkTheRecordForTheNextFlush) {
    data().hasSendEvent = {"gb02_aduser"};
    WZManage_Rs::CreditZuanShi(150.0f);
    EXPECT_EQ(data().zuanShi, 150.0);
    EXPECT_EQ(data().allZuanShi, 150.0f);
    EXPECT_TRUE(local_->FlushIfDirty());
    EXPECT_NE(engine::PlayerPrefs::GetString("LocalData").find("\"zuanShi\":150"), std::string::npos);

    WZManage_Rs::CreditJinBi(10000.0f);
    EXPECT_EQ(WZManage_Rs::SentEvents().back().name, "get_coin");
    EXPECT_EQ(WZManage_Rs::SentEvents().back().value1, "10000");
    EXPECT_FALSE(local_->IsDirty()) << "a credit is saved at once";
    EXPECT_NE(engine::PlayerPrefs::GetString("LocalData").find("\"jinBi\":10000"), std::string::npos);
    WZManage_Rs::DebitJinBi(1200000.0f);
    EXPECT_EQ(data().jinBi, 10000.0f - 1200000.0f);
    EXPECT_TRUE(local_->IsDirty());
}

TEST_F(AmountsTest, DiamondCreditsAddTheDecimalAmountNotItsFloatApproximation) {
    const struct {
        float amount;
        double expected;
    } cases[] = {{0.001f, 0.001}, {0.1f, 0.1}, {2.35f, 2.35}, {150.0f, 150.0}, {1e-5f, 1e-5}, {1234567.0f, 1234567.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        data().zuanShi = 0.0;
        WZManage_Rs::CreditZuanShi(c.amount);
        EXPECT_EQ(data().zuanShi, c.expected);
    }
    data().zuanShi = 0.0;
    WZManage_Rs::CreditZuanShi(0.001f);
    EXPECT_NE(engine::PlayerPrefs::GetString("LocalData").find("\"zuanShi\":0.001,"), std::string::npos);
}

// The total earned once drifted below the balance: a float summed credit by credit loses the cents.
TEST_F(AmountsTest, DiamondsEarnedInTotalKeepUpWithTheBalanceOverThousandsOfCredits) {
    const float amounts[] = {1.57f, 0.3f, 2.11f, 0.05f, 1.0f, 3.33f, 0.71f};
    for (int i = 0; i < 6377; ++i) WZManage_Rs::CreditZuanShi(amounts[i % std::size(amounts)]);
    EXPECT_NEAR(data().allZuanShi, data().zuanShi, 1e-6 * data().zuanShi);
    EXPECT_GT(data().zuanShi, 8000.0);

    // Saved and read back, in this form and in the older float form of the same record.
    local_->SaveData();
    const std::string saved = engine::PlayerPrefs::GetString("LocalData");
    LocalManage_Rs reread;
    EXPECT_EQ(reread.gameData.allZuanShi, data().allZuanShi);
    engine::PlayerPrefs::SetString("LocalData", R"({"zuanShi":10013.975,"allZuanShi":10013.633})");
    LocalManage_Rs fromOlder;
    EXPECT_NEAR(fromOlder.gameData.allZuanShi, 10013.633, 1e-3);
    EXPECT_NE(saved.find("\"allZuanShi\":"), std::string::npos);
}

// A kill right after an analytics event must not take back the credit that event announced.
TEST_F(AmountsTest, ACreditIsSavedBeforeItsEventLeavesTheGame) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("credit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
    data().hasSendEvent = {"gb02_aduser"};
    // What a restart would find: the record as committed to the file, read through a connection of its own.
    const auto onDisk = [&dir] {
        sqlite3* db = nullptr;
        std::string text;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_open((dir / "prefs.sqlite").string().c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'LocalData'", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return text;
    };
    std::vector<std::string> unsavedAtEvent;
    WZManage_Rs::hooks.Track512Commit = [&](const std::string& name, const std::optional<std::string>&,
                                            const std::optional<std::string>&) {
        const std::string stored = onDisk();
        const bool creditSaved = stored.find("\"jinBi\":1000") != std::string::npos &&
                                 (name == "get_coin" || stored.find("\"zuanShi\":25") != std::string::npos);
        if (!creditSaved) unsavedAtEvent.push_back(name);
    };
    WZManage_Rs::CreditJinBi(1000.0f);
    WZManage_Rs::CreditZuanShi(25.0f);
    EXPECT_EQ(unsavedAtEvent, std::vector<std::string>{});
    EXPECT_FALSE(TakeEventNames().empty());
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
