#pragma once
// The reward economy's rule book: fixed numbers, amounts, display texts, timers, the economy switch, the level
// hooks, skin-piece production and analytics events. Static only; every balance lives in the bound player record.
// The panels and the SDK facade reach in through `hooks` (filled by their own code at start-up); a hook left empty
// is skipped, and the level flow still continues.
//
// Sections (grep the banners in the .cpp files)
//   set-up          Bind, InitDebugConfig, Init, hooks
//   switch          wzIsOpen, ListenerWzIsOpen, RefreshWZIsOpen, CreatorInitSelect
//   amounts         GetLevelDiamond, GetGiftDiamond, GetRound, GetLevelCoin, credits and debits
//   display         GetDiamondStr, GetJinBiStr, countdown texts
//   level hooks     OnGameStar, OnGameOver, GetIsFiveStar
//   orders          CheckOrderTimeOver, GetQueueRat, GetQueue, ShowQueue, PlaceOrder (WZManage_Rs_order.cpp)
//   skins           GetSkinWeightKey, GetArrSkinId, GetProduceSkinCount, ...     (WZManage_Rs_skin.cpp)
//   events          SendEvent, SendEventOnece, SendEventOnece2, OnGetDiamond     (WZManage_Rs_event.cpp)

#include "core/DebugConfig.h"
#include "core/GameData.h"
#include "core/OrderData.h"
#include "engine/ProcessState.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameData;
class LocalManage_Rs;
struct SkinExchangeChild;

// One analytics event as it was handed to the SDK facade (kept for state dumps and tests).
struct AnalyticsEvent {
    std::string name;
    std::optional<std::string> value1;  // absent = no value
    std::optional<std::string> value2;
};

// How this run's level flow went on and what it credited (state dumps and tests); cleared by ResetForTests.
struct EconomyRunTally {
    int gameOvers = 0;              // OnGameOver calls: won or skipped levels
    int continuations = 0;          // level continuations that ran
    int repeatedContinuations = 0;  // later calls of a continuation that already ran, dropped
    double creditedZuanShi = 0.0;   // sum of the diamond credits, as their decimal values
    double creditedJinBi = 0.0;     // sum of the coin credits
    int zuanShiCredits = 0;         // diamond credits made
    int jinBiCredits = 0;           // coin credits made
};

class WZManage_Rs {
public:
    // Seams the panels and the SDK facade fill. Each is optional; an empty one is skipped (and logged where the
    // rule cannot do without it).
    struct Hooks {
        // SDK facade
        std::function<bool()> IsFunOpen;   // SDKManager.IsFunOpen(): the remote economy switch
        std::function<bool()> IsRateOpen;  // SdkAb.IsRateOpen(): the remote rating switch
        std::function<void(const std::string&, std::function<void(const std::string&)>)> AddAbListener;  // SdkAb
        std::function<void(const std::string&, const std::optional<std::string>&, const std::optional<std::string>&)>
            Track512Commit;                    // SDKManager.Track512Commit(name, value1, value2, no params)
        std::function<void()> ShowNoGetBoxAd;  // SDKManager.OnAdClick(FullAdsType noGetBox), no callbacks
        // panels
        std::function<bool()> IsGameTopOpen;    // UIGameTop_Rs is open
        std::function<void()> OpenGameTop;      // UIManager.OpenUI(UIGameTop_Rs)
        std::function<void()> CloseGameTop;     // UIManager.CloseUI(UIGameTop_Rs)
        std::function<void()> CloseGiftIfOpen;  // UIGift_Rs.CloseGift() when the flying gift is open
        std::function<void()> ShowGift;         // UIGameTop_Rs.ShowGift()
        std::function<void()> RefreshProgress;  // UIGameTop_Rs.RefreshProgress()
        std::function<void(std::function<void()>)> BoxProgressAnction;  // UIGameTop_Rs; must run the argument once
        std::function<void(std::function<void()>)> OpenDiamondMore;     // UIDiamondMore_Rs with a continuation
        std::function<void(std::function<void()>)> OpenBonus;           // UIBonus_Rs with closeCb
        std::function<void()> RefreshWithdrawJinBi;                     // UIWithdraw_Rs.RefreshJinBi() when it is open
        std::function<void()> RefreshTopJinBi;                          // UIGameTop_Rs.RefreshJinBi() when it is open
        // random draws; empty = engine::Random (tests script them)
        std::function<int(int, int)> RangeInt;          // a <= r < b
        std::function<float(float, float)> RangeFloat;  // a <= r <= b
    };

    // fixed numbers
    // levels of the level-bound redeem; tiXianLevel step, kept with the record that starts at it
    static constexpr float diamond_maxLevel = GameData::kRedeemLevelStep;

    static constexpr float diamond_max = 10000.0f;     // redeem target and price of a diamond order
    static constexpr float diamond_max2 = 9999.0f;     // from here a level payment is cut to 28 %
    static constexpr float jinBi_max = 1199000.0f;     // from here a chest pays no coins
    static constexpr float jinBi_max2 = 1000000.0f;    // from here a chest pays 1000 coins
    static constexpr float coinChangeDiamondCost[2] = {1200000.0f, 2000000.0f};  // coin price of the two exchanges
    static constexpr float coinChangeDiamondGet[2] = {5.0f, 10.0f};              // diamonds they give
    static constexpr float diamond_liBao = 2000.0f;                              // big gift
    static constexpr float diamond_base = 15.0f;                    // fixed part of the level-payment divisor
    static constexpr float diamond_float = 10.0f;                   // upper bound of its random part
    static constexpr float diamond_least = 0.001f;                  // smallest diamond payment
    static constexpr float diamond_times = 50.0f;                   // smallest payments kept back below the target
    static constexpr const char* arrGrad[3] = {"S", "A", "B"};      // skin grades
    static constexpr float arrGradMax[3] = {100.0f, 75.0f, 50.0f};  // pieces that complete a skin of each grade
    static constexpr float skin_least = 0.1f;             // complete when at most this many pieces are missing
    static constexpr float skinAdCountOneDay = 5.0f;      // speed-up adverts per skin per day
    static constexpr float skinAdCd = 300.0f;             // seconds between two adverts of one skin
    static constexpr float yellowOrderSubTion = 3600.0f;  // seconds one advert takes off a yellow order
    static constexpr int yellowOredrMaxAd = 20;           // speed-ups per yellow order per day
    static constexpr float yellowOrderTime = 86400.0f;    // seconds of play a yellow order waits
    static constexpr int redOredrNeedAd = 50;             // adverts that activate a red order
    static constexpr float redOrderTime = 86400.0f;       // seconds a red order may wait for them
    static constexpr float arrQueueRat[5] = {1.0f, 0.8f, 0.6f, 0.4f, 0.3f};  // queue scale factors
    static constexpr int giftDirection = 3;        // the flying gift comes every this many levels
    static constexpr int giftStartLevel = 2;       // its phase in that cycle
    static constexpr float giftShowMax = 9800.0f;  // from here a gift pays three level payments

    // run-time state
    static inline std::map<std::string, float> dicGradSkinMax;           // grade -> completing count; Init
    static inline std::map<int, std::vector<std::string>> dicGTypeSkin;  // game id -> skin titles, table order; Init
    static inline std::optional<bool> isForecOpen;                       // forced switch (test panel only)
    static inline DebugConfig debugConfig;                               // InitDebugConfig
    static inline std::string debugConfigFile;  // = ""; a DebugConfig.json outside the package (--debug-config)
    static inline Hooks hooks;

    static inline EconomyRunTally tally;  // this run's level flow and credits

    // ---- set-up
    static void Bind(LocalManage_Rs* local);  // the record all rules read and change; nullptr = App_Rs's
    [[nodiscard]] static GameData& Data();    // bound record, else App_Rs's (a logged scratch record before both)
    static void InitDebugConfig();            // reads "DebugConfig.json" and logs it
    [[nodiscard]] static std::string ReadFromStreamAssets(const std::string& jsonFilePath);  // "" when unreadable
    [[nodiscard]] static std::string GetFilePathOfStreamingAssetsPath(const std::string& filePath);
    static void Init();           // builds dicGradSkinMax and dicGTypeSkin from the loaded tables; may be called again
    static void ResetForTests();  // clears run-time state, hooks, once-logs and the event record

    // ---- switch
    [[nodiscard]] static bool wzIsOpen();  // forced value, else SDK switch or isWzForceOpen; off without tables
    static void ListenerWzIsOpen();        // subscribes to the remote key "eid"
    static void RefreshWZIsOpen();         // standing panels follow the switch, then CreatorInitSelect
    static void CreatorInitSelect();       // default choice of (up to) three games for a player without one

    // ---- amounts
    [[nodiscard]] static float GetLevelDiamond(bool isbox);  // a won level's diamonds; isbox doubles
    [[nodiscard]] static float GetGiftDiamond();
    [[nodiscard]] static float GetLastWaveDiamond();   // 9999.95
    [[nodiscard]] static float GetRound(float num);    // floors to one significant digit below 1
    [[nodiscard]] static float GetLevelCoin();         // 10000, 1000 or 0 by the coin balance
    [[nodiscard]] static bool GetDiamondMoreIsFree();  // diamondMoreFreeCount < 3
    [[nodiscard]] static bool GetGiftIsFree();         // giftCount < 2
    // Credits and debits change the record, mark it for saving and send the credit events.
    static void CreditZuanShi(float addCount);  // zuanShi and allZuanShi += addCount, saved, then OnGetDiamond
    static void CreditJinBi(float addCount);    // jinBi += addCount, saved, then "get_coin"
    static void DebitJinBi(float cost);         // jinBi -= cost (coin exchange)
    // The amount a float stands for as its decimal (0.001f -> 0.001, not 0.0010000000475): what double
    // balances add, so the stored figure never creeps past the shown one.
    [[nodiscard]] static double DecimalValue(float amount);

    // ---- display
    [[nodiscard]] static std::string GetDiamondStr();              // zuanShi
    [[nodiscard]] static std::string GetDiamondStr(double count);  // "#0", "#0.0" … by diamondBaoLiuCount
    // A diamond balance as every screen shows it: cut, never rounded, to the decimals GetDiamondStr shows, so no
    // figure reaches a threshold (a redeem's 10000) that the balance has not.
    [[nodiscard]] static std::string GetDiamondBalanceStr(double count);
    [[nodiscard]] static std::string GetJinBiStr(float count);  // whole coins
    static void RefreshAllDiamondStr();
    [[nodiscard]] static std::string ChangToTimeStr(float leftTime);   // "hh:mm:ss", hours unbounded
    [[nodiscard]] static std::string ChangToTimeStr2(float leftTime);  // "mm:ss", minutes unbounded
    [[nodiscard]] static std::string GetLeftTimeStr(double start, float allTime);
    [[nodiscard]] static std::string GetLeftTimeStr2(double start, float allTime);
    [[nodiscard]] static double SecondsSince(double start);  // local clock now minus an OLE Automation date

    // ---- level hooks
    static void OnGameStar();
    // closeCb continues the level flow; it runs exactly once whatever the panels do (a repeat is ignored, logged).
    static void OnGameOver(std::function<void()> closeCb, bool isShowBonus);
    [[nodiscard]] static bool GetIsFiveStar();

    // ---- orders
    [[nodiscard]] static bool CheckOrderTimeOver(double start, float allTime);
    [[nodiscard]] static float GetQueueRat();
    [[nodiscard]] static int GetQueue(double start, float rat);
    static int ShowQueue(OrderData& order);  // GetQueue of a green order, never above what it showed before
    // Takes the price, appends a red order to the game's list, marks the record and sends the order event.
    static void PlaceOrder(int gameId, bool isLevel, int adCount);
    // A red order's adverts since it was placed. An advert count below the stored baseline (the count restarted:
    // a new process on a stand-in, a reinstall) moves the baseline down, so the count never goes negative.
    [[nodiscard]] static int GetRedAdCount(OrderData& order, int adCount);
    // The state rules of one order with the advert count now (red -> yellow / gray, yellow -> green), and its
    // once-only state event. Marks the record when the order changed.
    static void RefreshOrderState(OrderData& order, int adCount);

    // ---- skins
    [[nodiscard]] static std::string GetSkinWeightKey();
    [[nodiscard]] static std::vector<std::string> GetArrSkinId();  // one per chosen game with a skin list
    [[nodiscard]] static int GetWeightIndex(const std::vector<int>& arrWeight);
    [[nodiscard]] static int GetWeightIndex(const std::vector<float>& arrWeight);
    [[nodiscard]] static float GetProduceSkinCount(const SkinExchangeChild& data);  // 0 when none
    static void AddSkinCount(const std::string& skinId, float count);
    [[nodiscard]] static float GetSkinNeedCount(const SkinExchangeChild& data);
    [[nodiscard]] static bool GetSkinIsMax(const std::string& skID);
    static void GetTest();  // ten rounds of chest production at once (test panel)

    // ---- events
    static void SendEvent(const std::string& name, std::optional<std::string> value1 = {},
                          std::optional<std::string> value2 = {});
    static void SendEvent(const std::string& name, float value1, std::optional<std::string> value2 = {});
    static void SendEvent(const std::string& name, float value1, float value2);
    static void SendEventOnece(const std::string& name);                  // once per record, gated on "gb02_aduser"
    static void SendEventOnece2(const std::string& name);                 // once per record, no gate
    static void OnGetDiamond();                                           // after a diamond credit
    [[nodiscard]] static const std::deque<AnalyticsEvent>& SentEvents();  // newest last, at most kMaxRecordedEvents
    static constexpr std::size_t kMaxRecordedEvents = 1000;

    // internal helpers shared by the rule files
    static void LogOnce(const std::string& key, const std::string& text);  // one warning per key per run
    static void MarkDirty();                                               // marks the bound record for saving
    static void SaveNow();  // saves the bound record at once (a credit, before anyone outside hears of it)
    [[nodiscard]] static int DrawInt(int a, int b);
    [[nodiscard]] static float DrawFloat(float a, float b);
    [[nodiscard]] static double LastWaveThreshold();  // 9999.95 in double precision, for balance comparisons

private:
    static std::deque<AnalyticsEvent>& EventRecord();
    static void Commit(const std::string& name, std::optional<std::string> value1, std::optional<std::string> value2);
};

// Registered in the header: code writes these fields directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kWZManage_RsRegistered =
    engine::ProcessState::Register("WZManage_Rs", engine::ResetStage::Services, [] {
        WZManage_Rs::Bind(nullptr);
        WZManage_Rs::ResetForTests();
    });
