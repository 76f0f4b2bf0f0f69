/*
 * Ties each input format's name to its starting texts and to a function that runs the game's own
 * reader over one text. Prepare has to run first, since it sets the folders and registers the
 * components the readers rely on; then a caller picks an entry through Formats or FindFormat and
 * calls its read function once per input. The readers drop their results, so trouble shows as a
 * crash, a hang or a sanitizer report, never as a wrong value. Those that need files overwrite the
 * same names in gWorkDir, so two processes must not share a folder.
 */
#include "FuzzTargets.h"

#include <filesystem>
#include <fstream>

#include "core/DebugConfig.h"
#include "core/GameComponents.h"
#include "core/GameData.h"
#include "core/MyUIJson.h"
#include "core/Util.h"
#include "engine/Application.h"
#include "engine/JsonUtility.h"
#include "engine/Material.h"
#include "engine/World.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "game/LevelSolver.h"
#include "game/Map.h"
#include "platform/sdl/FontLibrary.h"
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

}  // namespace

// Built on the first call and kept for the whole run, so references and the pointers from
// FindFormat stay valid. The fields are name, seed files, built-in seeds, extension and reader.
// The localstorage seeds are plain JSON because its reader enciphers them itself.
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
             // A new material for each input, so no field set by an earlier text carries over.
             engine::Material m;
             (void)engine::JsonUtility::FromJson(t, m, "Materials/fuzz.json");
         }},
        {"fonts", {"Resources/Fonts/fonts.json"}, {}, "json", ReadFonts},
        {"localstorage",
         {},
         {R"({"data":12})", R"({"data":"text"})", engine::JsonUtility::ToJson(GameData{})},
         "json",
         ReadLocalStorage},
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
