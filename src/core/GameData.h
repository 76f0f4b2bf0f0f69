#pragma once
// The saved player record: one instance per run, shared by every system and stored as one JSON line under the
// preference key "LocalData" (LocalManage_Rs). Field order is the stored key order. The current level is not a
// field: it lives under the preference key "Level" and is exposed here read-only.

#include "core/OrderData.h"
#include "core/SkinChildData.h"
#include "engine/FieldVisitor.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

class GameData {
public:
    GameData();  // Rest()

    // The last level index: its shown number (index + 1) still fits an int. A larger stored index plays this one,
    // and moving on from it stays on it.
    static constexpr int kLastLevelIndex = std::numeric_limits<int>::max() - 1;
    // Levels of the level-bound redeem, the step of tiXianLevel (WZManage_Rs::diamond_maxLevel).
    static constexpr float kRedeemLevelStep = 300.0f;

    void Rest();                          // every field back to its default; the level is untouched
    void Visit(engine::FieldVisitor& v);  // JSON keys = field names, "level" last (written, ignored on read)

    // level
    [[nodiscard]] int level() const;  // preference "Level"; 0 when missing
    void SetLevel(int value) const;   // only logs "无效设置Level:" + value; the level flow writes "Level" itself

    // settings
    bool SoundEnabled = true;  // sound effects
    bool MusicEnabled = true;  // background music
    bool TapEnabled = true;    // vibration
    double isNextStr = 0.0;    // OLE Automation date of the last daily reset; 0 = never
    int hasGuide = 0;          // 1 once the economy guide is completed
    int money = 0;             // unused, kept for the stored format
    bool hasAgree = false;     // the agreement screen was accepted

    // economy
    std::vector<int> arrSelectSkinId;                        // chosen outside-game ids; empty = no choice yet
    float jinBi = 0.0f;                                      // gold coins
    double zuanShi = 0.0;                                    // diamonds
    int diamondMoreFreeCount = 0;                            // free "more diamonds" draws used
    int giftCount = 0;                                       // gifts claimed
    bool isFistLevelDiamond = true;                          // the first-level diamond reward is still due
    int diamondBaoLiuCount = 0;                              // decimals shown for diamonds, 0..3
    std::map<std::string, SkinChildData> dicSkinCount;       // skin pieces by skin title
    std::map<int, std::vector<OrderData>> dicGameOrderData;  // redeem orders by outside-game id, oldest first
    float tiXianLevel = 0.0f;               // level of the next level-bound redeem; = diamond_maxLevel (300)
    bool WZIsOpen = true;                   // last known economy switch, written by the first start
    bool isMultiLanguage = false;           // unused, kept for the stored format
    std::vector<std::string> hasSendEvent;  // once-only analytics events already sent
    double allZuanShi = 0.0;                // diamonds earned in total; summed in double like zuanShi
    bool hasFiveStar = false;               // the rating prompt's rate or feedback link was followed
};
