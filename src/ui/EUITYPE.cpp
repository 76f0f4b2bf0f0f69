#include "ui/EUITYPE.h"

namespace {

constexpr const char* kNames[kEUITYPECount] = {
    "UITest",
    "UILoading_Rs",
    "UIResult",
    "UIMain",
    "UIGame",
    "UIAgree_Rs",
    "UISkinExchange_Rs",
    "UISkinRules_Rs",
    "UIInstructions_Rs",
    "UIMorePieces_Rs",
    "UIBonus_Rs",
    "UICongrats_Rs",
    "UIDiamond_Rs",
    "UIDiamondMore_Rs",
    "TestUi_Rs",
    "UIEffect_Rs",
    "UIWithdraw_Rs",
    "UISet_Rs",
    "UIChooseGame_Rs",
    "UIOrderTip_Rs",
    "UIGift_Rs",
    "UIEnterID_Rs",
    "UIGameTop_Rs",
    "UIGift2_Rs",
    "UIGuide_Rs",
    "UIFiveStar_Rs",
    "GameScene",
    "UIGuoChang",
};

}  // namespace

const char* EUITYPEName(EUITYPE type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < kEUITYPECount ? kNames[v] : nullptr;
}

std::optional<EUITYPE> EUITYPEFromName(std::string_view name) {
    for (int i = 0; i < kEUITYPECount; ++i)
        if (name == kNames[i]) return static_cast<EUITYPE>(i);
    return std::nullopt;
}

std::optional<EUITYPE> EUITYPEFromInt(int value) {
    if (value < 0 || value >= kEUITYPECount) return std::nullopt;
    return static_cast<EUITYPE>(value);
}
