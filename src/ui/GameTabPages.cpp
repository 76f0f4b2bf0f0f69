/*
 * Builds one tab and one page per chosen game from the templates at child 0, then slides between
 * the pages. Build fills arrGameBtn_, arrPage_ and gameIds_ in step, so one index names a game's
 * tab, page and row. RefreshBtnSelect switches the tab images and the background and, unless the
 * call is initial, animates the old and new page. The press callback has to be set before Build,
 * which wires the tabs, and the background before the RefreshBtnSelect that should fill it.
 */
#include "ui/GameTabPages.h"

#include <algorithm>

#include "core/MyUIJson.h"
#include "core/UIConfigData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "text/ArabicLabelText.h"
#include "text/Localization.h"
#include "text/LocalizationText.h"
#include "ui/PanelNodes.h"

namespace {

// Child i of parent, adding a copy of child 0 (under the same name) while there are fewer.
engine::Transform* ChildOrCopy(engine::Transform* parent, int i) {
    // The parent needs a child 0 to copy, which Build checks first. With one child and i = 2, two
    // copies are added; children from an earlier build are reused.
    while (parent->childCount() < i + 1) {
        const engine::GameObject& model = *parent->GetChild(0)->gameObject();
        engine::GameObject* copy = engine::PrefabLoader::Clone(model, parent);
        if (copy == nullptr) return nullptr;
        copy->SetName(model.name());
    }
    return parent->GetChild(i);
}

// Adds the group on first use, so page templates need not carry one.
engine::CanvasGroup* GroupOf(engine::Transform* page) {
    engine::GameObject* go = page->gameObject();
    auto* group = go->GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group : go->AddComponent<engine::CanvasGroup>();
}

void SetSprite(engine::Transform* t, const std::string& sprite) {
    if (t == nullptr) return;
    if (auto* img = t->gameObject()->GetComponent<engine::Image>()) img->sprite = sprite;
}

// A tab's optional name label: the game's name in the player's language, kept by its key for a language change.
void ShowName(engine::Transform* t, const std::string& key) {
    if (t == nullptr) return;
    // Writes the field instead of calling SetKey, which would refresh at once; Apply below sets
    // the text, also for labels without a LocalizationText.
    if (auto* loc = t->gameObject()->GetComponent<LocalizationText>()) loc->key = key;
    if (auto* label = t->gameObject()->GetComponent<engine::Text>()) {
        if (!Localization::curFont.empty()) label->font = Localization::curFont;
        ArabicLabelText::Apply(*label, key);
    }
}

}  // namespace

void GameTabPages::Build(engine::Transform* btnParent, engine::Transform* pageParent, const std::vector<int>& gameIds,
                         const PageCallback& onPage) {
    // Must come before the clearing, since Stop finds the pages through arrPage_. A slide left
    // running would go on moving pages that this build reuses.
    Stop();
    arrGameBtn_.clear();
    arrPage_.clear();
    gameIds_.clear();
    if (btnParent == nullptr || pageParent == nullptr || btnParent->childCount() == 0 ||
        pageParent->childCount() == 0) {
        engine::Debug::LogWarning("UI: game tabs need a tab and a page template as child 0, no pages built");
        return;
    }
    // Rows are resolved before any page is made, so indexes count only games that have one: for
    // ids 3, 7, 9 with no row for 7, game 9 gets index 1.
    std::vector<std::pair<int, const SkinExchange*>> games;
    for (const int id : gameIds) {
        const SkinExchange* row = MyUIJson::config.SkinExchange.Find(id);
        if (row == nullptr) {
            engine::Debug::LogWarning("UI: chosen game " + std::to_string(id) + " has no SkinExchange row, skipped");
            continue;
        }
        games.emplace_back(id, row);
    }
    // One chosen game must still show a page, not an empty screen: the first shown page is clamped.
    selectIndex_ = games.empty() ? 0 : std::clamp(options_.selectIndex, 0, static_cast<int>(games.size()) - 1);
    for (int i = 0; i < static_cast<int>(games.size()); ++i) {
        const SkinExchange& row = *games[static_cast<std::size_t>(i)].second;
        engine::Transform* tab = ChildOrCopy(btnParent, i);
        engine::Transform* page = ChildOrCopy(pageParent, i);
        // Leaves before anything is stored for this index, so the three lists keep equal lengths.
        if (tab == nullptr || page == nullptr) break;
        // Child 0 of a tab is its plain image, child 1 the selected one and child 2 the name
        // label. RefreshBtnSelect relies on the same order.
        SetSprite(tab->GetChild(0), options_.gameUrl + row.btnImgS);
        SetSprite(tab->GetChild(1), options_.gameUrl + row.btnImgB);
        ShowName(tab->GetChild(2), row.CNName);
        WireTab(*tab);
        arrGameBtn_.emplace_back(tab);
        const engine::Vec3 p = PanelNodes::LocalPos(page);
        // The selected page starts at x 0 and the others wait one page width to the right, out of
        // its place.
        PanelNodes::SetLocalPos(page, {i == selectIndex_ ? 0.0f : options_.pageOneWidth, p.y, p.z});
        GroupOf(page)->alpha = 1.0f;  // a page reused from an earlier build may have faded out
        arrPage_.emplace_back(page);
        // Stored before onPage runs, so the callback can already use Row(i).
        gameIds_.push_back(row.id);
        if (onPage) onPage(*page, row, i);
    }
}

void GameTabPages::RefreshBtnSelect(int t, bool isInitial) {
    if (t < 0 || t >= PageCount()) {
        engine::Debug::LogWarning("UI: game tab " + std::to_string(t) + " does not exist, selection kept");
        return;
    }
    // An initial call makes old equal to t: tabs and background are set, then the function returns
    // before the slide.
    const int old = isInitial ? t : selectIndex_;
    selectIndex_ = t;
    for (int i = 0; i < static_cast<int>(arrGameBtn_.size()); ++i) {
        engine::Transform* tab = arrGameBtn_[static_cast<std::size_t>(i)].Get();
        if (tab == nullptr) continue;
        if (engine::Transform* plain = tab->GetChild(0)) plain->gameObject()->SetActive(i != t);
        if (engine::Transform* selected = tab->GetChild(1)) selected->gameObject()->SetActive(i == t);
    }
    if (engine::Image* bg = gameBg_.Get()) {
        if (const SkinExchange* row = Row(t)) bg->sprite = options_.gameUrl + row->img;
    }
    if (old == t) return;
    // d is where the old page goes, and the new one enters from the opposite side. With a width of
    // 1000, going from 0 to 2 gives d = -1000: page 2 comes from 1000 to 0 and page 0 leaves to
    // -1000. Going back reverses both.
    const float d = old > t ? options_.pageOneWidth : -options_.pageOneWidth;
    engine::Transform* next = Page(t);
    engine::Transform* prev = Page(old);
    // A press during a slide restarts both pages from where they are, so no old tween fights the new one.
    StopPage(next);
    StopPage(prev);
    if (next != nullptr) {
        const engine::Vec3 p = PanelNodes::LocalPos(next);
        PanelNodes::SetLocalPos(next, {-d, p.y, p.z});
        // The page may have been faded to 0 when it was last left.
        GroupOf(next)->alpha = 1.0f;
        (void)PanelNodes::MoveLocal(next, {0.0f, p.y, p.z}, options_.slideTime).SetEase(engine::Ease::Linear);
    }
    if (prev != nullptr) {
        const engine::Vec3 p = PanelNodes::LocalPos(prev);
        (void)PanelNodes::MoveLocal(prev, {d, p.y, p.z}, options_.slideTime).SetEase(engine::Ease::Linear);
        (void)engine::DOFade(GroupOf(prev), 0.0f, options_.slideTime).SetEase(engine::Ease::OutSine);
    }
}

std::optional<int> GameTabPages::IndexOfTab(const engine::GameObject* obj) const {
    if (obj == nullptr) return std::nullopt;
    for (int i = 0; i < static_cast<int>(arrGameBtn_.size()); ++i) {
        const engine::Transform* tab = arrGameBtn_[static_cast<std::size_t>(i)].Get();
        // Compares by ancestry, so an object below a tab also finds that tab's index.
        if (tab != nullptr && obj->transform()->IsChildOf(tab)) return i;
    }
    return std::nullopt;
}

void GameTabPages::SetBackground(engine::Image* gameBg) {
    gameBg_ = engine::Ref<engine::Image>{gameBg};
}

void GameTabPages::WireTab(engine::Transform& tab) const {
    if (!onPress_) return;
    auto* button = tab.gameObject()->GetComponent<engine::Button>();
    // A button that already has a template binding or a listener is left alone. Without this, a
    // rebuild over reused tabs would add a second listener and one press would fire twice.
    if (button == nullptr || !button->onClick.persistentCalls.empty() || button->onClick.ListenerCount() > 0) return;
    // The listener keeps its own copy of onPress_, so replacing the callback later does not reach
    // tabs already wired.
    button->onClick.AddListener([press = onPress_, ref = engine::Ref<engine::GameObject>{tab.gameObject()}] {
        if (engine::GameObject* go = ref.Get()) press(*go);
    });
}

void GameTabPages::Stop() {
    for (const auto& page : arrPage_) StopPage(page.Get());
}

void GameTabPages::StopPage(engine::Transform* page) const {
    if (page == nullptr) return;
    (void)engine::Tweens::KillByTarget(page);
    // The fade runs on the group and not on the transform, so it has to be killed separately. The
    // group is only looked up here, not added as in GroupOf.
    if (auto* group = page->gameObject()->GetComponent<engine::CanvasGroup>())
        (void)engine::Tweens::KillByTarget(group);
}

engine::Transform* GameTabPages::Page(int i) const {
    return i >= 0 && i < PageCount() ? arrPage_[static_cast<std::size_t>(i)].Get() : nullptr;
}

engine::Transform* GameTabPages::Tab(int i) const {
    return i >= 0 && i < static_cast<int>(arrGameBtn_.size()) ? arrGameBtn_[static_cast<std::size_t>(i)].Get()
                                                              : nullptr;
}

const SkinExchange* GameTabPages::Row(int i) const {
    if (i < 0 || i >= static_cast<int>(gameIds_.size())) return nullptr;
    // Looked up by id on each call instead of keeping a pointer into the config; the result is
    // null when the table has no such row, so callers must check it.
    return MyUIJson::config.SkinExchange.Find(gameIds_[static_cast<std::size_t>(i)]);
}
