#include "FuzzTargets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "core/DebugConfig.h"
#include "core/GameComponents.h"
#include "core/GameData.h"
#include "core/LocalManage_Rs.h"
#include "core/MyUIJson.h"
#include "core/Util.h"
#include "engine/Application.h"
#include "engine/JsonUtility.h"
#include "engine/Material.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "game/LevelSolver.h"
#include "game/Map.h"
#include "platform/gl/FontLibrary.h"
#include "sdk/SdkAb.h"
#include "sdk/ad/AdsData.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/proxy/DefaultProxy.h"

namespace fs = std::filesystem;

namespace {

std::string gWorkDir;  // holds the files a reader must find on disk

// Binary mode keeps the mutated bytes as they are, and truncation ensures that nothing of a longer
// earlier input stays behind the new text.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void ReadLevel(const std::string& text) {
    const Map map = Map::FromText(text, "Level/Level_fuzz.json", 10, 15);
    // Text that doesn't give a playable map ends here, and the solver sees only grids that the
    // game would accept.
    if (!map.IsPlayable()) return;
    // A mutated grid is a new maze: the solver must cope with it as the level generator's proofs do.
    maze::SolveOptions options;
    // The cap on search states bounds the work for a single input, since a mutated maze could
    // otherwise take very long.
    options.maxSearchStates = 2000;
    options.beamWidth = 0;
    (void)maze::LevelSolver::Solve(map.ToLevelGrid(), options);
}

// The A/B answer arrives from outside the game: every switch the game reads is read here, in every type the
// game asks for, through the same calls.
void ReadAbText(const std::string& text) {
    using sdk::bridge::Mgr;
    // The text is used in two ways: GetJsonValue parses it directly, while SdkAb and GetAb ask the
    // bridge, which is why it must be installed in the proxy before any of them is called.
    sdk::bridge::proxy::DefaultProxy::SetTestJson(text);
    sdk::SdkAb::UpdateAllowGameFun();
    (void)sdk::SdkAb::IsRateOpen();
    (void)sdk::SdkAb::IsAuditMode();
    for (const char* key : {"fun_rate_switch", "fun_rate_state", "lucky_gold_switch", "lucky_gift_switch",
                            "game_gold_switch", "wz_state", "audit_mode", "audit_mode_state", "audit_mode_switch"}) {
        (void)Mgr::GetJsonValue<int>(text, key, 0);
        (void)Mgr::GetJsonValue<std::int64_t>(text, key, 0);
        (void)Mgr::GetJsonValue<float>(text, key, 0.0f);
        (void)Mgr::GetJsonValue<double>(text, key, 0.0);
        (void)Mgr::Instance().GetAb<bool>("eid", key, false);
        (void)Mgr::Instance().GetAb<std::string>("eid", key, "");
    }
    // Takes the text out again so that it can't influence a later reader in the same process.
    sdk::bridge::proxy::DefaultProxy::SetTestJson("");
}

void ReadPrefab(const std::string& text) {
    (void)engine::PrefabLoader::InstantiateJson(text, nullptr, "Prefab/fuzz.json");
    // The objects built from the prefab go into the shared world. Without this they would pile up
    // from input to input.
    engine::World::Get().Clear();
}

void ReadFonts(const std::string& text) {
    const fs::path path = fs::path(gWorkDir) / "fonts.json";
    // FontLibrary loads from a path, so the text has to go through a file. Split runs only on a
    // table that loaded, with a string mixing ASCII and multi-byte UTF-8.
    WriteFile(path, text);
    platform::FontLibrary fonts;
    if (fonts.Load(path.string())) (void)fonts.Split("Font/Normal", false, "Tintmaze 123 \xd8\xa7\xe0\xb8\x81");
}

// The stored files are enciphered: the text is mutated before enciphering so that the JSON reader behind the
// cipher is reached, and every fourth input damages the cipher text itself.
void ReadLocalStorage(const std::string& text) {
    // The counter lives across calls, so whether an input is damaged depends on its position in
    // the run: the 4th, 8th, 12th and so on. Replaying a single input alone takes the undamaged
    // path.
    static int round = 0;
    std::string stored = GF::Util::Crypto::Encrypt(text);
    if (++round % 4 == 0 && !stored.empty()) stored[stored.size() / 2] ^= 0x5a;
    // The same text is stored under all three keys and then read as a number, a string and a
    // record, so one input also tests mismatched types.
    for (const char* key : {"fuzz_int", "fuzz_text", "fuzz_record"})
        WriteFile(fs::path(gWorkDir) / GF::Util::LocalStorage::JsonFilePath(key), stored);
    // Without clearing the cache, GetItem could answer with values from the previous input and
    // never open the new files.
    GF::Util::LocalStorage::ClearCache();
    GF::Util& util = GF::Util::Instance();
    (void)util.GetItem("fuzz_int", 0);
    (void)util.GetItem("fuzz_text", "");
    (void)util.GetItem("fuzz_record", GameData{});
}

// ---- saves ----------------------------------------------------------------------------------------------------
// The store and the record are damaged on disk after a clean quit made the backup. Whatever the damage, the game
// opens, and when it notices the damage (it moves the store aside or keeps the record aside) the player's
// balances and level are those of the backup; the start after that saves again. Damage nobody can notice (a
// digit changed inside a value) is only required to open and save.

constexpr int kGoodLevel = 12;

GameData GoodRecord() {
    GameData d;
    d.zuanShi = 4965.25;
    d.allZuanShi = 6120.5;
    d.jinBi = 27000.0f;
    d.giftCount = 2;
    d.arrSelectSkinId = {1, 3, 5};
    d.dicGameOrderData[3].push_back(OrderData{});
    return d;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct SavedStore {
    std::string store;   // prefs.sqlite after a clean quit
    std::string backup;  // the backup that quit made
};

// Made once by the game's own store, as a clean quit leaves it.
const SavedStore& GoodStore() {
    static const SavedStore saved = [] {
        const fs::path dir = fs::temp_directory_path() / ("tintmaze-fuzz-store-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const std::string db = (dir / "prefs.sqlite").string();
        engine::PlayerPrefs::Open(db);
        engine::PlayerPrefs::SetInt("Level", kGoodLevel);
        GameData record = GoodRecord();
        engine::PlayerPrefs::SetString("LocalData", engine::JsonUtility::ToJson(record));
        for (int i = 0; i < 200; ++i) engine::PlayerPrefs::SetInt("Daily_Count_position_" + std::to_string(i), i);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Backup();
        engine::PlayerPrefs::Close();
        SavedStore s{ReadBytes(db), ReadBytes(db + ".bak")};
        fs::remove_all(dir);
        return s;
    }();
    return saved;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "\nfuzz: saves: %s\n", what.c_str());
    std::abort();
}

std::uint64_t Hash(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

bool MovedAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) return true;
    return false;
}

bool SameBalances(const GameData& a, const GameData& b) {
    return a.zuanShi == b.zuanShi && a.jinBi == b.jinBi && a.allZuanShi == b.allZuanShi && a.giftCount == b.giftCount &&
           a.dicGameOrderData.size() == b.dicGameOrderData.size();
}

// What the player must see: the backup's balances (and level, when the whole store went aside) for damage the
// game noticed as a whole; for a record with wrongly typed fields, the stored values with the backup's filling in.
void ExpectWhatCameBack(const GameData& shown, const std::string& storedRecord, bool storeMoved, const char* when) {
    GameData expected = GoodRecord();
    GameData parsed;
    const engine::JsonResult read = engine::JsonUtility::FromJson(storedRecord, parsed);
    if (!storeMoved && read.ok && read.wrongTypeFields > 0) (void)engine::JsonUtility::FromJson(storedRecord, expected);
    if (!storeMoved && read.ok && read.wrongTypeFields == 0) return;  // a record that reads is the player's record
    if (!SameBalances(shown, expected) || (storeMoved && engine::PlayerPrefs::GetInt("Level") != kGoodLevel))
        Fail(std::string(when) + ": the last good save did not come back (diamonds " + std::to_string(shown.zuanShi) +
             ", coins " + std::to_string(shown.jinBi) + ", level " +
             std::to_string(engine::PlayerPrefs::GetInt("Level")) + ")");
}

// Opens the damaged folder as a start would, checks what the player sees, then plays on and checks that the start
// after that finds what this one saved.
void StartOnDamagedSaves(const fs::path& dir, const char* when) {
    const std::string db = (dir / "prefs.sqlite").string();
    if (!engine::PlayerPrefs::Open(db)) Fail(std::string(when) + ": the store did not open");
    const bool moved = MovedAside(dir);
    const std::string storedRecord = engine::PlayerPrefs::GetString("LocalData");
    GameData shown;
    {
        LocalManage_Rs local;
        ExpectWhatCameBack(local.gameData, storedRecord, moved, when);
        local.gameData.jinBi += 1.0f;
        shown = local.gameData;
        local.WriteLevel(kGoodLevel + 1);
        local.SaveData();
    }
    if (engine::PlayerPrefs::IsSavingBlocked()) Fail(std::string(when) + ": saving stopped");
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(db);
    const LocalManage_Rs next;
    if (next.gameData.jinBi != shown.jinBi || engine::PlayerPrefs::GetInt("Level") != kGoodLevel + 1)
        Fail(std::string(when) + ": the start after it did not find what was saved");
    engine::PlayerPrefs::Close();
}

fs::path FreshSaveFolder() {
    const fs::path dir = fs::path(gWorkDir) / "saves";
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The mutated bytes are a damaged copy of the store; their hash picks how the damage lands: the bytes as the file
// (truncation, flipped and inserted bytes), one page overwritten, one byte of the table definition changed, or
// garbage in a write-ahead or rollback journal beside a sound store.
void ReadStore(const std::string& bytes) {
    const SavedStore& good = GoodStore();
    const fs::path dir = FreshSaveFolder();
    const fs::path db = dir / "prefs.sqlite";
    WriteFile(dir / "prefs.sqlite.bak", good.backup);
    const std::uint64_t h = Hash(bytes);
    std::string store = good.store;
    const std::size_t pages = store.size() / 4096;
    switch (h % 5) {
        case 0:
            store = bytes;
            break;
        case 1: {
            const std::size_t page = (h >> 8) % pages;
            const std::size_t offset = page * 4096 + (page == 0 ? 100 : 0) + (h >> 24) % 512;
            store.replace(offset, std::min(bytes.size(), store.size() - offset) / 8, bytes.substr(0, 512));
            store.resize(good.store.size(), '\0');
            break;
        }
        case 2: {
            const std::size_t table = store.find("CREATE TABLE prefs");
            if (table != std::string::npos) store[table + 13 + (h >> 8) % 70] ^= static_cast<char>(1 + (h >> 16) % 255);
            break;
        }
        case 3:
            WriteFile(dir / "prefs.sqlite-wal", bytes);
            break;
        default:
            WriteFile(dir / "prefs.sqlite-journal", bytes);
            break;
    }
    WriteFile(db, store);
    StartOnDamagedSaves(dir, "store");
}

// The record as stored text, damaged: a record that no longer reads gives way to the backup's.
void ReadRecord(const std::string& text) {
    const SavedStore& good = GoodStore();
    const fs::path dir = FreshSaveFolder();
    WriteFile(dir / "prefs.sqlite", good.store);
    WriteFile(dir / "prefs.sqlite.bak", good.backup);
    engine::PlayerPrefs::Open((dir / "prefs.sqlite").string());
    engine::PlayerPrefs::SetString("LocalData", text);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    StartOnDamagedSaves(dir, "record");
}

}  // namespace

const std::vector<FuzzFormat>& Formats() {
    static const std::vector<FuzzFormat> formats = {
        {"level",
         {"StreamingAssets/Level/Level_0.json", "StreamingAssets/Level/Level_57.json",
          "StreamingAssets/Level/Level_228.json"},
         {},
         "json",
         ReadLevel},
        {"uiconfig",
         {"StreamingAssets/myUISJson.json"},
         {},
         "json",
         [](const std::string& t) { (void)MyUIJson::Parse(t, MyUIJson::kFileName); }},
        {"ads",
         {"StreamingAssets/Config/AdsConfig.json"},
         {},
         "json",
         [](const std::string& t) { (void)sdk::ad::AdsData::Parse(t, sdk::ad::AdsData::kPath); }},
        {"debugconfig",
         {"StreamingAssets/DebugConfig.json"},
         {},
         "json",
         [](const std::string& t) { (void)DebugConfig::Parse(t, "DebugConfig.json"); }},
        {"ab", {}, {sdk::bridge::proxy::DefaultProxy::BuiltInTestJson()}, "json", ReadAbText},
        {"prefab",
         {"Resources/Prefab/Ball.json", "Resources/Prefab/DefCube.json", "Resources/UIPrefabs/UIGuoChang.json"},
         {},
         "json",
         ReadPrefab},
        {"material",
         {"Resources/Materials/ball.json", "Resources/Materials/background.json"},
         {},
         "json",
         [](const std::string& t) {
             engine::Material m;
             (void)engine::JsonUtility::FromJson(t, m, "Materials/fuzz.json");
         }},
        {"fonts", {"Resources/Fonts/fonts.json"}, {}, "json", ReadFonts},
        {"localstorage",
         {},
         {R"({"data":12})", R"({"data":"text"})", engine::JsonUtility::ToJson(GameData{})},
         "json",
         ReadLocalStorage},
        {"store", {}, {GoodStore().store}, "sqlite", ReadStore},
        {"record", {}, {engine::JsonUtility::ToJson(GoodRecord())}, "json", ReadRecord},
    };
    return formats;
}

// The match is exact and case-sensitive, and the result points into the static list, so the caller
// must not free it.
const FuzzFormat* FindFormat(std::string_view name) {
    for (const FuzzFormat& f : Formats())
        if (f.name == name) return &f;
    return nullptr;
}

// The work folder serves both as gWorkDir, where the readers write, and as the engine's persistent
// data path, so stored files written here can be found by the game's storage code. A folder that
// already exists is accepted.
void Prepare(const std::string& assets, const std::string& workDir) {
    gWorkDir = workDir;
    fs::create_directories(workDir);
    engine::Application::dataPath = assets;
    engine::Application::streamingAssetsPath = (fs::path(assets) / "StreamingAssets").string();
    engine::Application::resourcesPath = (fs::path(assets) / "Resources").string();
    engine::Application::persistentDataPath = workDir;
    RegisterGameComponents(engine::ComponentRegistry::Get());
    sdk::bridge::Mgr::Instance().SetBridgeChoice(sdk::bridge::BridgeKind::Platform);
}
