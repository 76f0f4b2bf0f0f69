/*
 * Defines the player's saved state: its defaults, and the single field walk that serves both
 * reading and writing. Construction goes through Rest, so a new object and a reset one start from
 * the same values. The level is the exception: it lives in PlayerPrefs under its own key, and the
 * copy in the save is output only.
 */
#include "core/GameData.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

#include <charconv>
#include <climits>

namespace {

// Outside-game ids are stored as the decimal text of the number (JSON object keys are text).
void VisitOrderMap(engine::FieldVisitor& v, std::map<int, std::vector<OrderData>>& map) {
    v.Map("dicGameOrderData", engine::MapAccess{
                                  [&map] {
                                      std::vector<std::string> keys;
                                      keys.reserve(map.size());
                                      // These keys tell the visitor which lists to write; on
                                      // reading, ids come from the stored text instead.
                                      for (const auto& entry : map) keys.push_back(std::to_string(entry.first));
                                      return keys;
                                  },
                                  [&map] { map.clear(); },
                                  [&map](const std::string& key, engine::FieldVisitor& f) {
                                      int id = 0;
                                      const char* end = key.data() + key.size();
                                      const auto res = std::from_chars(key.data(), end, id);
                                      // The whole key must be a number: "12" gives 12, "12x" stops
                                      // before the end, and an empty or out-of-range key sets an
                                      // error. A bad key costs only its own list, and the
                                      // remaining ones still load.
                                      if (res.ec != std::errc{} || res.ptr != end) {
                                          engine::Debug::LogWarning("SAVE: order list key '" + key +
                                                                    "' in LocalData is not a game id, skipped");
                                          return;
                                      }
                                      // When reading, map[id] creates the list to be filled; when
                                      // writing, the id came from the map and already exists.
                                      engine::VisitList(f, key, map[id]);
                                  },
                              });
}

}  // namespace

GameData::GameData() {
    Rest();
}

// A new saved field needs a default here and a line in Visit. The level is not reset by this,
// because it is not a member.
void GameData::Rest() {
    SoundEnabled = true;
    MusicEnabled = true;
    TapEnabled = true;
    isNextStr = 0.0;
    hasGuide = 0;
    money = 0;
    hasAgree = false;
    arrSelectSkinId = {};
    jinBi = 0.0f;
    zuanShi = 0.0;
    diamondMoreFreeCount = 0;
    giftCount = 0;
    isFistLevelDiamond = true;
    diamondBaoLiuCount = 0;
    dicSkinCount = {};
    dicGameOrderData = {};
    tiXianLevel = kRedeemLevelStep;
    WZIsOpen = true;
    isMultiLanguage = false;
    hasSendEvent = {};
    allZuanShi = 0.0;
    hasFiveStar = false;
}

int GameData::level() const {
    // Read afresh on every call, with 0 when no level has been stored.
    return engine::PlayerPrefs::GetInt("Level", 0);
}

void GameData::SetLevel(int value) const {
    engine::Debug::LogWarning("无效设置Level:" + std::to_string(value));
}

void GameData::Visit(engine::FieldVisitor& v) {
    // The key texts are the save format, odd spellings included; renaming one would make existing
    // saves lose that value.
    v.Field("SoundEnabled", SoundEnabled);
    v.Field("MusicEnabled", MusicEnabled);
    v.Field("TapEnabled", TapEnabled);
    v.Field("isNextStr", isNextStr);
    v.Field("hasGuide", hasGuide);
    v.Field("money", money);
    v.Field("hasAgree", hasAgree);
    v.Field("arrSelectSkinId", arrSelectSkinId);
    v.Field("jinBi", jinBi);
    v.Field("zuanShi", zuanShi);
    v.Field("diamondMoreFreeCount", diamondMoreFreeCount);
    v.Field("giftCount", giftCount);
    v.Field("isFistLevelDiamond", isFistLevelDiamond);
    v.Field("diamondBaoLiuCount", diamondBaoLiuCount);
    engine::VisitMap(v, "dicSkinCount", dicSkinCount);
    VisitOrderMap(v, dicGameOrderData);
    v.Field("tiXianLevel", tiXianLevel);
    v.Field("WZIsOpen", WZIsOpen);
    v.Field("isMultiLanguage", isMultiLanguage);
    v.Field("hasSendEvent", hasSendEvent);
    v.Field("allZuanShi", allZuanShi);
    v.Field("hasFiveStar", hasFiveStar);
    // The stored level is written for the format's sake and never read back: a present key only goes through
    // the read-only setter, which logs it.
    int stored = v.IsReading() ? INT_MIN : level();
    v.Field("level", stored);
    // INT_MIN surviving the read means the key was absent. A save holding 12 only logs 12, and
    // level() still answers from PlayerPrefs.
    if (v.IsReading() && stored != INT_MIN) SetLevel(stored);
}
