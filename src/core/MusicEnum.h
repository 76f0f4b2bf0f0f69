/*
 * Holds compile-time string constants, so that callers name a clip by identifier and a misspelt
 * identifier fails to compile instead of failing at the sound lookup.
 */
#pragma once
// Names of the reward panels' sound clips under "Audio/" (the file name without extension).

class MusicEnum {
public:
    // Apart from jindutiaoman, each text equals its identifier; if a clip file is renamed, only
    // the text changes here and the callers stay as they are.
    static constexpr const char* button = "button";
    static constexpr const char* bgmGame = "bgmGame";
    static constexpr const char* chest_moving = "chest_moving";
    static constexpr const char* chest_open = "chest_open";
    static constexpr const char* chest_reward = "chest_reward";
    static constexpr const char* diamond_get = "diamond_get";
    static constexpr const char* diamond_reach = "diamond_reach";
    static constexpr const char* diamond_roll = "diamond_roll";
    static constexpr const char* reward_show = "reward_show";
    static constexpr const char* skin_reach = "skin_reach";
    static constexpr const char* skin_show = "skin_show";
    static constexpr const char* kaic = "kaic";
    static constexpr const char* gift_show = "gift_show";
    static constexpr const char* box_get1 = "box_get1";
    static constexpr const char* box_get2 = "box_get2";
    static constexpr const char* box_get3 = "box_get3";
    static constexpr const char* jindutiao = "jindutiao";
    // The text has an extra "g" after "jin", so "correcting" it to match the identifier would
    // break the lookup.
    static constexpr const char* jindutiaoman = "jingdutiaoman";  // the clip's file is spelt so
    static constexpr const char* win = "win";
};
