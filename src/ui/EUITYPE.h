#pragma once
// Panel identifiers. The values are fixed: templates and other code refer to them by number. A panel's
// template is "UIPrefabs/" + EUITYPEName(id).
//   EUITYPE_LIST      the one list of identifiers and their numbers; the enum, its count and its names come
//                     from it, so adding a panel is one line there
//   EUITYPEName       "UIBonus_Rs"; nullptr for a value outside the list
//   EUITYPEFromName   the identifier of a name, empty when unknown
//   EUITYPEFromInt    the identifier of a number, empty when outside 0..kEUITYPECount-1

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

// X(name, number), in number order without gaps: the names are looked up by number (checked below).
#define EUITYPE_LIST(X)     \
    X(UITest, 0)            \
    X(UILoading_Rs, 1)      \
    X(UIResult, 2)          \
    X(UIMain, 3)            \
    X(UIGame, 4)            \
    X(UIAgree_Rs, 5)        \
    X(UISkinExchange_Rs, 6) \
    X(UISkinRules_Rs, 7)    \
    X(UIInstructions_Rs, 8) \
    X(UIMorePieces_Rs, 9)   \
    X(UIBonus_Rs, 10)       \
    X(UICongrats_Rs, 11)    \
    X(UIDiamond_Rs, 12)     \
    X(UIDiamondMore_Rs, 13) \
    X(TestUi_Rs, 14)        \
    X(UIEffect_Rs, 15)      \
    X(UIWithdraw_Rs, 16)    \
    X(UISet_Rs, 17)         \
    X(UIChooseGame_Rs, 18)  \
    X(UIOrderTip_Rs, 19)    \
    X(UIGift_Rs, 20)        \
    X(UIEnterID_Rs, 21)     \
    X(UIGameTop_Rs, 22)     \
    X(UIGift2_Rs, 23)       \
    X(UIGuide_Rs, 24)       \
    X(UIFiveStar_Rs, 25)    \
    X(GameScene, 26)        \
    X(UIGuoChang, 27)       \
    X(UIDaily_Rs, 28)

enum class EUITYPE {
#define EUITYPE_ENUMERATOR(name, number) name = number,
    EUITYPE_LIST(EUITYPE_ENUMERATOR)
#undef EUITYPE_ENUMERATOR
};

namespace euitype_internal {

inline constexpr int kNumbers[] = {
#define EUITYPE_NUMBER(name, number) number,
    EUITYPE_LIST(EUITYPE_NUMBER)
#undef EUITYPE_NUMBER
};

inline constexpr const char* kNames[] = {
#define EUITYPE_NAME(name, number) #name,
    EUITYPE_LIST(EUITYPE_NAME)
#undef EUITYPE_NAME
};

[[nodiscard]] constexpr bool NumbersRunFromZeroInListOrder() {
    for (std::size_t i = 0; i < std::size(kNumbers); ++i)
        if (kNumbers[i] != static_cast<int>(i)) return false;
    return true;
}

}  // namespace euitype_internal

inline constexpr int kEUITYPECount = static_cast<int>(std::size(euitype_internal::kNumbers));

static_assert(
    euitype_internal::NumbersRunFromZeroInListOrder(),
    "EUITYPE_LIST: numbers must be 0, 1, 2, ... in list order, without gaps, since names are found by number");

[[nodiscard]] const char* EUITYPEName(EUITYPE type);
[[nodiscard]] std::optional<EUITYPE> EUITYPEFromName(std::string_view name);
[[nodiscard]] std::optional<EUITYPE> EUITYPEFromInt(int value);
