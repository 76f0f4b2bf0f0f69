#pragma once
// Panel identifiers. The values are fixed: templates and other code refer to them by number. A panel's
// template is "UIPrefabs/" + EUITYPEName(id).
//   EUITYPEName       "UIBonus_Rs"; nullptr for a value outside the list
//   EUITYPEFromName   the identifier of a name, empty when unknown
//   EUITYPEFromInt    the identifier of a number, empty when outside 0..27

#include <optional>
#include <string_view>

enum class EUITYPE {
    UITest = 0,
    UILoading_Rs = 1,
    UIResult = 2,
    UIMain = 3,
    UIGame = 4,
    UIAgree_Rs = 5,
    UISkinExchange_Rs = 6,
    UISkinRules_Rs = 7,
    UIInstructions_Rs = 8,
    UIMorePieces_Rs = 9,
    UIBonus_Rs = 10,
    UICongrats_Rs = 11,
    UIDiamond_Rs = 12,
    UIDiamondMore_Rs = 13,
    TestUi_Rs = 14,
    UIEffect_Rs = 15,
    UIWithdraw_Rs = 16,
    UISet_Rs = 17,
    UIChooseGame_Rs = 18,
    UIOrderTip_Rs = 19,
    UIGift_Rs = 20,
    UIEnterID_Rs = 21,
    UIGameTop_Rs = 22,
    UIGift2_Rs = 23,
    UIGuide_Rs = 24,
    UIFiveStar_Rs = 25,
    GameScene = 26,
    UIGuoChang = 27,
};

inline constexpr int kEUITYPECount = 28;

[[nodiscard]] const char* EUITYPEName(EUITYPE type);
[[nodiscard]] std::optional<EUITYPE> EUITYPEFromName(std::string_view name);
[[nodiscard]] std::optional<EUITYPE> EUITYPEFromInt(int value);
