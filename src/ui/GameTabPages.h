#pragma once
// The row of game tabs and the sliding pages of a redeem screen (withdraw panel, skin screen): one tab and one
// page per chosen outside game, built from copies of child 0 of their parents, and the 0.3-s slide between pages.
// Not a component: the panel owns one, builds it on entry and forwards its tab presses. Tweens it starts have the
// pages as targets, so they die with the panel.
//
//   SetTabPress(onPress)                            what a press on a tab's Button calls (set before Build)
//   Build(btnParent, pageParent, gameIds, onPage)   tabs and pages, each page handed to onPage once
//   RefreshBtnSelect(t, isInitial)                  tab images, background, and the slide from the old page
//   IndexOfTab(obj)                                 the index of a pressed tab ("btnGameOne"), or nullopt
//   Stop()                                          ends both pages' slides and fades where they are
//
// A tab has two children: child 0 the plain image (gameUrl + btnImgS), child 1 the selected one (gameUrl +
// btnImgB). A page that has no CanvasGroup gets one; Build makes every page opaque again.
// Tab templates need no onClick binding: a copied tab has no panel root for a binding to name, so Build wires
// every tab's Button (one without persistent calls or listeners) to onPress itself.
//
// Use (GameTabScreen, the base of both redeem screens, does the Awake and MyClick parts):
//   Awake:    tabs_.SetBackground(gameBg); tabs_.SetTabPress([self](GameObject& tab) { self->OnClick(&tab); });
//   OnEnter:  tabs_.Build(btnParent, pageParent, data.arrSelectSkinId, [](Transform& page, const SkinExchange& row,
//                 int) { /* fill the page */ });
//             tabs_.RefreshBtnSelect(tabs_.SelectIndex(), true);   // the initial selection: draws, no slide
//   MyClick("btnGameOne", obj):  if (auto i = tabs_.IndexOfTab(obj)) tabs_.RefreshBtnSelect(*i, false);

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine
struct SkinExchange;

class GameTabPages {
public:
    struct Options {
        std::string gameUrl = "UIRes/WZRes/";  // = "UIRes/WZRes/"; folder of the tab and background pictures
        float pageOneWidth = 852.0f;           // = 852; canvas units a page slides
        float slideTime = 0.3f;                // = 0.3; seconds, linear move; the old page fades out-sine
        int selectIndex = 1;                   // = 1; page shown first (clamped to the pages built)
    };
    // Called once per page while building, after the page is placed: the page, its game's row, its index.
    using PageCallback = std::function<void(engine::Transform& page, const SkinExchange& row, int index)>;
    // Called with the pressed tab; a panel usually forwards it to its OnClick, which ends in IndexOfTab.
    using TabPress = std::function<void(engine::GameObject& tab)>;

    GameTabPages() = default;
    explicit GameTabPages(Options options) : options_(std::move(options)), selectIndex_(options_.selectIndex) {}

    // build: ids without a SkinExchange row are logged and skipped; a parent without child 0 builds nothing
    void Build(engine::Transform* btnParent, engine::Transform* pageParent, const std::vector<int>& gameIds,
               const PageCallback& onPage);
    void SetBackground(engine::Image* gameBg);                             // optional
    void SetTabPress(TabPress onPress) { onPress_ = std::move(onPress); }  // optional

    // selection: t out of range is logged and ignored; isInitial only draws (no slide)
    void RefreshBtnSelect(int t, bool isInitial);
    [[nodiscard]] std::optional<int> IndexOfTab(const engine::GameObject* obj) const;  // obj or a child of a tab
    void Stop();

    // state
    [[nodiscard]] int SelectIndex() const { return selectIndex_; }
    [[nodiscard]] int PageCount() const { return static_cast<int>(arrPage_.size()); }
    [[nodiscard]] engine::Transform* Page(int i) const;  // nullptr when out of range or gone
    [[nodiscard]] engine::Transform* Tab(int i) const;   // nullptr when out of range or gone
    [[nodiscard]] const SkinExchange* Row(int i) const;  // the game of page i; nullptr when out of range

private:
    void WireTab(engine::Transform& tab) const;
    void StopPage(engine::Transform* page) const;

    Options options_;
    int selectIndex_ = 1;
    std::vector<engine::Ref<engine::Transform>> arrGameBtn_;  // tabs, in arrSelectSkinId order
    std::vector<engine::Ref<engine::Transform>> arrPage_;     // pages, same order
    std::vector<int> gameIds_;                                // the game of each page
    engine::Ref<engine::Image> gameBg_;                       // shows gameUrl + img of the selected game
    TabPress onPress_;
};
