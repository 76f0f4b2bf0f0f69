/*
 * Prices, credits and displays the two in-game currencies and drives the reward panels that follow
 * a level. Amounts are worked out from the balances in the player record, which Data() looks up on
 * each call, and return to it through the two credit methods, which save before they send their
 * events. Panels, random draws and the remote switch are reached through optional hooks, and
 * wzIsOpen decides whether a finished level passes through the reward chain or goes straight on.
 * The MyUIJson tables must be loaded before Init and CreatorInitSelect, which build their lists
 * from them.
 */
#include "economy/WZManage_Rs.h"

#include "core/App_Rs.h"
#include "core/Format.h"
#include "core/GameData.h"
#include "core/LocalManage_Rs.h"
#include "core/MyUIJson.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/FileSystem.h"
#include "engine/Random.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <set>

namespace {

LocalManage_Rs* gLocal = nullptr;  // Bind's record; without one the application root's

// Looked up afresh on each use, so a record bound or loaded later takes effect at once. The result
// can be null, and callers have to test it.
LocalManage_Rs* Local() {
    return gLocal != nullptr ? gLocal : App_Rs::LocalManage_Rs;
}

std::set<std::string>& OnceKeys() {
    static std::set<std::string> keys;
    return keys;
}

std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    if (value < 10) text.insert(text.begin(), '0');
    return text;
}

// Seconds within the current minute, rounded down: 125.9 gives 5. Rounding up could yield 60,
// which no clock text may show.
int WholeSeconds(float t) {
    return std::max(0, GF::Format::ToInt32(std::floor(std::fmod(t, 60.0f))));
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------------

void WZManage_Rs::Bind(LocalManage_Rs* local) {
    // Only the pointer is kept, so the record must outlive its use here. Binding null goes back to
    // the application root's record.
    gLocal = local;
}

GameData& WZManage_Rs::Data() {
    if (LocalManage_Rs* local = Local()) return local->gameData;
    // Reached only when start-up forgot to bind; a scratch record keeps the game running and the fault visible.
    static GameData scratch;
    LogOnce("unbound", "ECONOMY: no player record loaded yet, using a scratch record that is never saved");
    return scratch;
}

// Without a record this does nothing, so changes made to Data()'s scratch record are dropped.
void WZManage_Rs::MarkDirty() {
    if (LocalManage_Rs* local = Local()) local->MarkDirty();
}

void WZManage_Rs::SaveNow() {
    if (LocalManage_Rs* local = Local()) local->SaveData();
}

std::string WZManage_Rs::ReadFromStreamAssets(const std::string& jsonFilePath) {
    return MyUIJson::ReadFromStreamAssets(jsonFilePath);
}

std::string WZManage_Rs::GetFilePathOfStreamingAssetsPath(const std::string& filePath) {
    return MyUIJson::GetFilePathOfStreamingAssetsPath(filePath);
}

void WZManage_Rs::InitDebugConfig() {
    // A named file replaces the packaged one completely: if it cannot be read, empty text is
    // parsed and the packaged flags are not tried.
    if (!debugConfigFile.empty()) {
        const auto text = engine::FileSystem::ReadAllBytes(debugConfigFile);
        if (!text) engine::Debug::LogWarning("ECONOMY: cannot read '" + debugConfigFile + "', all debug flags off");
        debugConfig = DebugConfig::Parse(text.value_or(""), debugConfigFile);
        LocalManage_Rs::DebugLogJson(debugConfig);
        return;
    }
    const std::string file = "DebugConfig.json";
    debugConfig = DebugConfig::Parse(ReadFromStreamAssets(file), file);
    LocalManage_Rs::DebugLogJson(debugConfig);
}

void WZManage_Rs::Init() {
    // Cleared first because the skin lists below are appended to; a second Init would otherwise
    // list each title twice.
    dicGradSkinMax.clear();
    dicGTypeSkin.clear();
    // arrGrad and arrGradMax are paired by index, so their first three entries must stay in the
    // same order.
    for (int i = 0; i < 3; ++i) dicGradSkinMax[arrGrad[i]] = arrGradMax[i];
    for (const auto& [title, row] : MyUIJson::config.SkinExchangeChild) {
        dicGTypeSkin[row.type].push_back(row.title);
    }
}

// The bound record is left alone, so a test that bound its own must also call Bind(nullptr) before
// that record goes away.
void WZManage_Rs::ResetForTests() {
    dicGradSkinMax.clear();
    dicGTypeSkin.clear();
    isForecOpen.reset();
    debugConfig = DebugConfig{};
    hooks = Hooks{};
    OnceKeys().clear();
    EventRecord().clear();
    tally = EconomyRunTally{};
}

void WZManage_Rs::LogOnce(const std::string& key, const std::string& text) {
    // insert reports true only for a new key, so the key alone decides: a different text under a
    // used key is not logged.
    if (OnceKeys().insert(key).second) engine::Debug::LogWarning(text);
}

int WZManage_Rs::DrawInt(int a, int b) {
    // An installed hook replaces the engine's generator, which makes draws repeatable. It receives
    // the same bounds and must treat them as engine::Random::Range does.
    return hooks.RangeInt ? hooks.RangeInt(a, b) : engine::Random::Range(a, b);
}

float WZManage_Rs::DrawFloat(float a, float b) {
    return hooks.RangeFloat ? hooks.RangeFloat(a, b) : engine::Random::Range(a, b);
}

// ---- switch --------------------------------------------------------------------------------------------------

bool WZManage_Rs::wzIsOpen() {
    if (!MyUIJson::isLoaded) {
        // Without the tables there are no games, skins or weights to pay out, so the maze runs alone.
        LogOnce("noconfig", "ECONOMY: no usable myUISJson.json, the reward economy stays off");
        return false;
    }
    // The override wins in both directions: a stored false keeps the economy shut even when the
    // remote switch or the debug flag is on. It comes after the table check, so it cannot open an
    // economy without data.
    if (isForecOpen.has_value()) return *isForecOpen;
    const bool sdkOpen = hooks.IsFunOpen ? hooks.IsFunOpen() : false;
    return sdkOpen || debugConfig.isWzForceOpen;
}

void WZManage_Rs::ListenerWzIsOpen() {
    if (!hooks.AddAbListener) {
        LogOnce("noablistener", "ECONOMY: no remote-switch listener available, the switch is read only at start");
        return;
    }
    static const std::function<void(const std::string&)> listener = [](const std::string&) {
        // The listener ignores its argument and asks wzIsOpen again. The event is meant for a
        // change from closed to open, so the recorded flag is compared before the refresh runs
        // hooks that could alter it.
        if (!Data().WZIsOpen && wzIsOpen()) SendEventOnece2("user_change");
        RefreshWZIsOpen();
    };
    hooks.AddAbListener("eid", listener);
}

void WZManage_Rs::RefreshWZIsOpen() {
    if (wzIsOpen()) {
        if (hooks.OpenGameTop) hooks.OpenGameTop();
    } else {
        if (hooks.CloseGiftIfOpen) hooks.CloseGiftIfOpen();
        if (hooks.CloseGameTop) hooks.CloseGameTop();
    }
    // Runs with the switch open or closed, so the choice of games is already there when the
    // economy opens later.
    CreatorInitSelect();
}

void WZManage_Rs::CreatorInitSelect() {
    GameData& data = Data();
    // An existing choice is kept, even one of fewer than three games. If the table was empty
    // nothing was stored, and the next call tries again.
    if (!data.arrSelectSkinId.empty()) return;
    std::vector<const SkinExchange*> rows;
    for (const auto& entry : MyUIJson::config.SkinExchange) rows.push_back(&entry.second);
    // Stable, so games of equal priority keep the file's order and every run chooses the same.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SkinExchange* a, const SkinExchange* b) { return a->priority < b->priority; });
    if (rows.size() < 3) {
        LogOnce("fewgames", "ECONOMY: myUISJson.json lists " + std::to_string(rows.size()) +
                                " outside games, fewer than three, chose those");
    }
    for (std::size_t i = 0; i < rows.size() && i < 3; ++i) data.arrSelectSkinId.push_back(rows[i]->id);
    LocalManage_Rs::DebugLogJson(data.arrSelectSkinId);
    MarkDirty();
}

// ---- amounts -------------------------------------------------------------------------------------------------

float WZManage_Rs::GetLastWaveDiamond() {
    return diamond_max - diamond_times * diamond_least;
}

// The literal 0.001 takes the place of the float diamond_least used in GetLastWaveDiamond; change
// the two together.
double WZManage_Rs::LastWaveThreshold() {
    // The float form is 9999.9502; balances are doubles, and exactly 9999.95 must already count as the last wave.
    return static_cast<double>(diamond_max) - static_cast<double>(diamond_times) * 0.001;
}

// Pricing changes the record: it uses up the first-level payment and may raise the number of
// decimals shown. Call it once per payout and keep the result, as a second call can give another
// amount.
float WZManage_Rs::GetLevelDiamond(bool isbox) {
    GameData& data = Data();
    if (data.isFistLevelDiamond) {
        data.isFistLevelDiamond = false;
        return 150.0f;
    }
    if (data.zuanShi >= LastWaveThreshold()) {
        data.diamondBaoLiuCount = 3;
        return diamond_least;
    }
    // The payout is the distance to diamond_max over a partly random divisor, so it shrinks as the
    // balance grows: with a divisor of 20, 1000 left pays 50 and 100 left pays 5.
    const float r = DrawFloat(0.0f, diamond_float);
    auto x =
        static_cast<float>((static_cast<double>(diamond_max) - data.zuanShi) / static_cast<double>(r + diamond_base));
    // Doubling comes before the cut to tens, so a box amount of 17 becomes 34 and then 30. Amounts
    // under 30 are left for GetRound to cut.
    if (isbox) x *= 2.0f;
    if (data.zuanShi >= diamond_max2) x *= 0.28f;
    if (x >= 30.0f) x = 10.0f * std::floor(x / 10.0f);
    return GetRound(x);
}

float WZManage_Rs::GetRound(float num) {
    GameData& data = Data();
    if (!(num > diamond_least)) {  // also catches NaN
        data.diamondBaoLiuCount = 3;
        return diamond_least;
    }
    int a = 0;
    float scale = 1.0f;
    // Finds the first decimal place with a nonzero digit, three at most. For 0.0345 the scaled
    // value goes 0.0345, 0.345, 3.45, so a ends at 2 and the result is floor(3.45) / 100 = 0.03;
    // 7.8 skips the loop and gives 7.
    while (a < 3 && scale * num < 1.0f) {
        ++a;
        scale *= 10.0f;
    }
    // The count only grows here, so a later whole-number payout does not hide decimals already in
    // the balance.
    data.diamondBaoLiuCount = std::max(data.diamondBaoLiuCount, a);
    return std::floor(scale * num) / scale;
}

float WZManage_Rs::GetGiftDiamond() {
    GameData& data = Data();
    if (data.zuanShi >= giftShowMax) {
        // Priced on ordinary payments; the first level's payment stays due for the level that earns it.
        const bool firstDue = data.isFistLevelDiamond;
        data.isFistLevelDiamond = false;
        const float amount = 3.0f * GetLevelDiamond(false);
        data.isFistLevelDiamond = firstDue;
        return amount;
    }
    // Pays a third of the remaining distance, rounded down: 1000 left gives 333.3 and pays 330,
    // while 50 left gives 16.7 and pays 16.
    const auto x = static_cast<float>((static_cast<double>(diamond_max) - data.zuanShi) / 3.0);
    return x >= 30.0f ? 10.0f * std::floor(x / 10.0f) : std::floor(x);
}

float WZManage_Rs::GetLevelCoin() {
    const float coins = Data().jinBi;
    if (coins < jinBi_max2) return 10000.0f;
    if (coins < jinBi_max) return 1000.0f;
    return 0.0f;
}

bool WZManage_Rs::GetDiamondMoreIsFree() {
    // Counts 0, 1 and 2 are free. This only tests the count and does not raise it, so asking again
    // uses nothing up.
    return Data().diamondMoreFreeCount < 3;
}

bool WZManage_Rs::GetGiftIsFree() {
    return Data().giftCount < 2;
}

void WZManage_Rs::CreditZuanShi(float addCount) {
    GameData& data = Data();
    // The total earned is summed like the balance, so thousands of credits leave no drift between them.
    const double amount = DecimalValue(addCount);
    data.zuanShi += amount;
    data.allZuanShi += amount;
    tally.creditedZuanShi += amount;
    ++tally.zuanShiCredits;
    // A kill after the event has gone out must not take the credit back: the store has it first.
    SaveNow();
    OnGetDiamond();
}

void WZManage_Rs::CreditJinBi(float addCount) {
    GameData& data = Data();
    data.jinBi += addCount;
    tally.creditedJinBi += addCount;
    ++tally.jinBiCredits;
    SaveNow();
    // The event carries the new balance, not the amount added.
    SendEvent("get_coin", data.jinBi);
}

double WZManage_Rs::DecimalValue(float amount) {
    // Seven significant digits is all a float holds; its shortest text is the amount the rules meant.
    const std::string text = GF::Format::General(amount);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text that does not parse to its very end falls back to the plain cast, so a half-read number
    // is never credited.
    if (ec != std::errc{} || end != text.data() + text.size()) return static_cast<double>(amount);
    return value;
}

void WZManage_Rs::DebitJinBi(float cost) {
    // The balance is not checked here, so callers must compare it with the cost first or it goes
    // below zero.
    Data().jinBi -= cost;
    MarkDirty();
}

// ---- display -------------------------------------------------------------------------------------------------

std::string WZManage_Rs::GetDiamondStr() {
    return GetDiamondStr(Data().zuanShi);
}

std::string WZManage_Rs::GetDiamondStr(double count) {
    static constexpr std::string_view kPattern = "#0.000000";
    // A stored count outside 0..6 would cut the pattern past its end; the nearest valid count is shown instead.
    const int decimals = std::clamp(Data().diamondBaoLiuCount, 0, 6);
    // Keeps "#0" plus, when decimals are wanted, the point and that many zeros: 2 decimals take 5
    // characters, "#0.00". With none the point must go too, hence the separate case.
    const std::size_t n = decimals == 0 ? 2 : static_cast<std::size_t>(decimals) + 3;
    return GF::Format::Custom(count, kPattern.substr(0, n));
}

std::string WZManage_Rs::GetDiamondBalanceStr(double count) {
    const int decimals = std::clamp(Data().diamondBaoLiuCount, 0, 6);
    // Nine decimals first, so a stored 0.29 (0.28999…) still reads 0.29; then the surplus digits are cut.
    std::string text = GF::Format::Custom(count, "#0.000000000");
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) return text;
    // Cutting keeps the text from rounding up to more than the player owns: 12.349 with two
    // decimals reads 12.34.
    return decimals == 0 ? text.substr(0, dot) : text.substr(0, dot + 1 + static_cast<std::size_t>(decimals));
}

std::string WZManage_Rs::GetJinBiStr(float count) {
    return GF::Format::Int(GF::Format::ToInt32(count));
}

void WZManage_Rs::RefreshAllDiamondStr() {
    // Calling an empty std::function throws std::bad_function_call, so each hook is tested before
    // use.
    if (hooks.RefreshWithdrawJinBi) hooks.RefreshWithdrawJinBi();
    if (hooks.RefreshTopJinBi) hooks.RefreshTopJinBi();
}

std::string WZManage_Rs::ChangToTimeStr(float leftTime) {
    // Written as a negated comparison so that NaN, as well as zero and expired times, shows as
    // zeros. A value of 3725.9 gives "01:02:05".
    if (!(leftTime > 0.0f)) return "00:00:00";
    const int h = GF::Format::ToInt32(leftTime / 3600.0f);
    const int m = GF::Format::ToInt32(leftTime / 60.0f) % 60;
    return TwoDigits(h).append(1, ':').append(TwoDigits(m)).append(1, ':').append(TwoDigits(WholeSeconds(leftTime)));
}

std::string WZManage_Rs::ChangToTimeStr2(float leftTime) {
    if (!(leftTime > 0.0f)) return "00:00";
    // Minutes are not wrapped at 60, since no hours are shown: 3725 seconds read "62:05".
    const int m = GF::Format::ToInt32(leftTime / 60.0f);
    return TwoDigits(m).append(1, ':').append(TwoDigits(WholeSeconds(leftTime)));
}

double WZManage_Rs::SecondsSince(double start) {
    // The start is an OLE automation date, counted in days, and must be local time like the clock
    // it is compared with. A start in the future gives a negative result.
    return engine::SecondsBetween(engine::FromOADate(start), engine::Clock::NowLocal());
}

std::string WZManage_Rs::GetLeftTimeStr(double start, float allTime) {
    return ChangToTimeStr(static_cast<float>(static_cast<double>(allTime) - SecondsSince(start)));
}

std::string WZManage_Rs::GetLeftTimeStr2(double start, float allTime) {
    return ChangToTimeStr2(static_cast<float>(static_cast<double>(allTime) - SecondsSince(start)));
}

// ---- level hooks ---------------------------------------------------------------------------------------------

void WZManage_Rs::OnGameStar() {
    SendEvent("game_start", static_cast<float>(Data().level()));
    if (hooks.IsGameTopOpen && hooks.IsGameTopOpen()) {
        if (hooks.ShowGift) hooks.ShowGift();
        if (hooks.RefreshProgress) hooks.RefreshProgress();
    }
}

namespace {

// Wraps a callback so that only its first call runs; later calls are logged and dropped. The flag is shared by
// every copy of the wrapper (panels copy callbacks freely), hence the shared_ptr.
std::function<void()> Once(std::function<void()> callback, std::string what, int* repeats = nullptr) {
    // The repeats counter is held as a raw pointer, so it must outlive every copy of the wrapper.
    auto called = std::make_shared<bool>(false);
    return [called, callback = std::move(callback), what = std::move(what), repeats] {
        if (*called) {
            engine::Debug::LogWarning("ECONOMY: " + what + " called again, ignored");
            if (repeats != nullptr) ++*repeats;
            return;
        }
        *called = true;
        // The flag is already set at this point, so a callback that calls its own wrapper again is
        // dropped instead of recursing.
        if (callback) callback();
    };
}

}  // namespace

// With the economy open the order is diamond panel, box step, bonus chests if asked for, then
// closeCb. Each stage receives the next one as a callback, captured by value because panels may
// call it after this method has returned.
void WZManage_Rs::OnGameOver(std::function<void()> closeCb, bool isShowBonus) {
    SendEvent("game_success", static_cast<float>(Data().level()));
    ++tally.gameOvers;
    const std::function<void()> close = Once(
        [cb = std::move(closeCb)] {
            // Counted inside the wrapper, so only first calls add up: 5 game overs with 4
            // continuations mean that one level has not gone on yet.
            ++tally.continuations;
            if (cb) cb();
        },
        "level continuation", &tally.repeatedContinuations);
    if (!wzIsOpen()) {
        if (hooks.ShowNoGetBoxAd) hooks.ShowNoGetBoxAd();
        close();
        return;
    }
    const std::function<void()> next = isShowBonus ? std::function<void()>([close] {
        if (hooks.OpenBonus) {
            hooks.OpenBonus(close);
        } else {
            engine::Debug::LogWarning("ECONOMY: the bonus panel is not available, continued the level flow");
            close();
        }
    })
                                                   : close;
    // Needs its own guard, since the one in close protects only the last stage; a panel reporting
    // twice would otherwise run the box step twice. The top bar is tested when the draw ends, not
    // when the level does.
    const std::function<void()> afterDraw = Once(
        [next] {
            // Without the top bar there is no box step to wait for; the level flow must still go on.
            if (hooks.IsGameTopOpen && hooks.IsGameTopOpen() && hooks.BoxProgressAnction) {
                hooks.BoxProgressAnction(next);
            } else {
                next();
            }
        },
        "diamond panel continuation");
    if (!hooks.OpenDiamondMore) {
        // The box step and the chests still follow, as they would after the draw.
        engine::Debug::LogWarning("ECONOMY: the diamond panel is not available, continued the level flow");
        afterDraw();
        return;
    }
    hooks.OpenDiamondMore(afterDraw);
}

bool WZManage_Rs::GetIsFiveStar() {
    const bool rateOpen = (hooks.IsRateOpen && hooks.IsRateOpen()) || debugConfig.isRateForceOpen;
    engine::Debug::LogWarning(std::string("IsRateOpen: ") + (rateOpen ? "True" : "False"));
    const GameData& data = Data();
    if (!rateOpen || data.hasFiveStar) return false;
    const int level = data.level();
    // Exact matches, so a player who passes level 4 while rating is closed is next asked at 13,
    // and after 22 no more.
    return level == 4 || level == 13 || level == 22;
}
