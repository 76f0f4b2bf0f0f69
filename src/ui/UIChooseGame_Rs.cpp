/*
 * Lets the player pick up to three games from a set of tiles and stores the choice in the game
 * data. Awake collects the tiles' nodes and OnEnter fills them from MyUIJson::config; a tap then
 * goes through TapTile to arrHasChoose and on to RefreshTiles, which redraws the ticks and swaps
 * the confirm button. Submit turns the flags into ids with ChosenIds and opens the gift panel
 * after the exit. arrGame, tiles_, arrHasChoose and SkinExchangeKeyList are tied together by one
 * tile index. Beside this, a self-renewing routine picks tiles for the shine.
 */
#include "ui/UIChooseGame_Rs.h"

#include <algorithm>

#include "core/App_Rs.h"
#include "core/AudioManage_Rs.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "core/MyUIJson.h"
#include "core/UIConfigData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "text/Localization.h"
#include "text/LocalizationText.h"
#include "ui/UIDiamond_Rs.h"
#include "ui/UIManager.h"

namespace {

void SetActive(const engine::Ref<engine::Transform>& t, bool active) {
    if (engine::Transform* p = t.Get()) p->gameObject()->SetActive(active);
}

void PlayMusic(const char* name) {
    if (AudioManage_Rs* audio = App_Rs::AudioManage_Rs) audio->PlayBGM(name);
}

}  // namespace

// ---- the rule of the confirm ---------------------------------------------------------------------------------

std::optional<int> UIChooseGame_Rs::TileGameId(const UIConfigData& config, int i) {
    if (i < 0 || i >= static_cast<int>(config.SkinExchangeKeyList.size())) return std::nullopt;
    const SkinExchange* row = config.SkinExchange.Find(config.SkinExchangeKeyList[static_cast<std::size_t>(i)]);
    if (row == nullptr) return std::nullopt;
    return row->id;
}

// Example: rows with ids 5, 7 and 9 have priorities 2, 1 and 3. Picking the tile of 9 gives {9};
// the fill-up adds 7, then 5, so the result is {9, 7, 5}. Picks are not cut at needCount here:
// TapTile and CanConfirm keep their number to three.
std::vector<int> UIChooseGame_Rs::ChosenIds(const UIConfigData& config, const std::vector<bool>& hasChoose) {
    std::vector<int> ids;
    auto has = [&ids](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    for (std::size_t i = 0; i < hasChoose.size(); ++i) {
        if (!hasChoose[i]) continue;
        // The tile's own row: the key list names the games in tile order, whatever their ids are.
        if (const std::optional<int> id = TileGameId(config, static_cast<int>(i)); id && !has(*id)) ids.push_back(*id);
    }
    // The fill-up draws from the whole table, not from the key list, so a game without a tile can
    // be added too.
    std::vector<const SkinExchange*> rows;
    for (const auto& entry : config.SkinExchange) rows.push_back(&entry.second);
    // Stable, so games of equal priority keep the file's order and every player with the same choice gets the same.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SkinExchange* a, const SkinExchange* b) { return a->priority < b->priority; });
    for (const SkinExchange* row : rows) {
        // Runs out with the table: a table of fewer than needCount games gives a shorter choice, never a repeat.
        if (static_cast<int>(ids.size()) >= needCount) break;
        if (!has(row->id)) ids.push_back(row->id);
    }
    return ids;
}

// ---- setup --------------------------------------------------------------------------------------------------

void UIChooseGame_Rs::Awake() {
    UIBaseAni_Rs::Awake();
    tiles_.clear();
    for (const engine::Ref<engine::Transform>& ref : arrGame) {
        engine::Transform* tile = ref.Get();
        TileNodes nodes;
        if (tile != nullptr) {
            if (engine::Transform* t = tile->Find("choose/btnGameType/Image")) nodes.tick = t->gameObject();
            if (engine::Transform* t = tile->Find("choose/onChoose"))
                nodes.onChoose = t->gameObject()->GetComponent<engine::Image>();
            nodes.shine = tile->Find("choose/liuguang2");
            if (engine::Transform* s = nodes.shine.Get(); s != nullptr && s->childCount() > 0)
                nodes.streak = s->GetChild(0);
        }
        // Pushed for a null tile as well, with empty nodes: FillTiles and TapTile index tiles_
        // with an arrGame position and do not check it against the size of tiles_.
        tiles_.push_back(nodes);
    }
}

void UIChooseGame_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    // The position in this list picks the key in SkinExchangeKeyList, so an absent tile has to
    // keep its slot; dropping it would shift the later tiles onto other games.
    nodes_.List(v, "arrGame", arrGame, NodeFields::Absent::KeepEmpty);
    nodes_.Field(v, "btnContent", btnContent);
    nodes_.Field(v, "btnSunmit", btnSunmit);
    nodes_.Field(v, "btnSunmitGray", btnSunmitGray);
    v.Field("shineTime", shineTime);
    v.Field("shineDelayMin", shineDelayMin);
    v.Field("shineDelayMax", shineDelayMax);
}

void UIChooseGame_Rs::OnEnter() {
    // The base entrance is skipped on purpose: the tiles are the first thing the player sees, at rest.
    UIBase::OnEnter();
    if (engine::Image* m = mask.Get()) m->color.a = kMaskAlpha;
    isSubmitted_ = false;
    // FillTiles must run first: it sizes arrHasChoose for RefreshTiles and sets hasGame, without
    // which ScheduleShine finds no tile and stops.
    FillTiles();
    RefreshTiles(true);
    PlayMusic(MusicEnum::kaic);
    ScheduleShine();
}

void UIChooseGame_Rs::FillTiles() {
    const UIConfigData& config = MyUIJson::config;
    arrHasChoose.assign(arrGame.size(), false);
    if (config.SkinExchangeKeyList.size() > arrGame.size()) {
        engine::Debug::LogWarning("CHOOSE: myUISJson.json lists " + std::to_string(config.SkinExchangeKeyList.size()) +
                                  " outside games, the panel has " + std::to_string(arrGame.size()) +
                                  " tiles, the rest are not offered");
    }
    for (std::size_t i = 0; i < arrGame.size(); ++i) {
        engine::Transform* tile = arrGame[i].Get();
        if (tile == nullptr) continue;
        const std::optional<int> id = TileGameId(config, static_cast<int>(i));
        // The key list is indexed without a check here because a value in id already proves that i
        // lies inside it.
        const SkinExchange* row = id ? config.SkinExchange.Find(config.SkinExchangeKeyList[i]) : nullptr;
        tiles_[i].hasGame = row != nullptr;
        // A tile with no game behind it could only store an id the economy does not know: it is not offered.
        tile->gameObject()->SetActive(row != nullptr);
        if (row == nullptr) continue;
        if (auto* img = tile->gameObject()->GetComponent<engine::Image>())
            img->sprite = std::string(url) + row->chooseGameImg;
        if (engine::Transform* name = tile->Find("name")) {
            // A LocalizationText is given the key itself; a plain Text gets the string looked up
            // once, at this moment.
            if (auto* loc = name->gameObject()->GetComponent<LocalizationText>())
                loc->SetKey(row->CNName);
            else if (auto* text = name->gameObject()->GetComponent<engine::Text>())
                text->text = Localization::GetValue(row->CNName);
        }
    }
}

// ---- tiles and confirm ----------------------------------------------------------------------------------------

int UIChooseGame_Rs::ChosenCount() const {
    return static_cast<int>(std::count(arrHasChoose.begin(), arrHasChoose.end(), true));
}

void UIChooseGame_Rs::RefreshTiles(bool first) {
    for (std::size_t i = 0; i < tiles_.size() && i < arrHasChoose.size(); ++i) {
        const bool chosen = arrHasChoose[i];
        if (engine::GameObject* tick = tiles_[i].tick.Get()) tick->SetActive(chosen);
        engine::Image* frame = tiles_[i].onChoose.Get();
        if (frame == nullptr) continue;
        // Fades in a frame that is about to switch on. Frames already active are left alone, or
        // each tap would make the earlier choices flicker. activeSelf has to be read before the
        // SetActive below changes it.
        if (!frame->gameObject()->activeSelf() && chosen) {
            frame->color.a = 0.0f;
            (void)engine::DOFade(frame, 1.0f, kFrameFade);
        }
        frame->gameObject()->SetActive(chosen);
    }
    if (first) {
        ShowConfirm();
        return;
    }
    engine::Transform* holder = btnContent.Get();
    if (holder == nullptr) {
        ShowConfirm();
        return;
    }
    // The confirm buttons swap at the peak of the pulse, 0.1 s after the tap, and the holder takes
    // another 0.1 s back. Until the swap the old button is still on screen, which is why Submit
    // checks the count again. LowerAnction in the callback pairs with this call.
    RaiseAnction();
    engine::Ref<UIChooseGame_Rs> self{this};
    (void)engine::DOScale(holder, kPulseScale, kPulseHalf).SetEase(engine::Ease::Linear).OnComplete([self] {
        UIChooseGame_Rs* panel = self.Get();
        if (panel == nullptr) return;
        panel->LowerAnction();
        panel->ShowConfirm();
        if (engine::Transform* h = panel->btnContent.Get())
            (void)engine::DOScale(h, 1.0f, kPulseHalf).SetEase(engine::Ease::OutBack);
    });
}

void UIChooseGame_Rs::ShowConfirm() {
    const bool allowed = CanConfirm(ChosenCount());
    SetActive(btnSunmit, allowed);
    SetActive(btnSunmitGray, !allowed);
}

int UIChooseGame_Rs::TileIndexOf(const engine::Transform* tile) const {
    // The null check matters because arrGame may hold empty slots, and a null tile would otherwise
    // match the first of them.
    for (std::size_t i = 0; i < arrGame.size(); ++i)
        if (tile != nullptr && arrGame[i].Get() == tile) return static_cast<int>(i);
    return -1;
}

void UIChooseGame_Rs::TapTile(engine::GameObject* btn) {
    // The button sits in the tile's "choose" holder.
    const engine::Transform* holder = btn != nullptr ? btn->transform()->parent() : nullptr;
    // Two levels up, from button to holder to tile: the reverse of the path by which Awake finds
    // the tick.
    const int i = TileIndexOf(holder != nullptr ? holder->parent() : nullptr);
    if (i < 0 || i >= static_cast<int>(arrHasChoose.size()) || !tiles_[static_cast<std::size_t>(i)].hasGame) {
        engine::Debug::LogWarning("CHOOSE: a game button outside the panel's tiles was pressed, ignored");
        return;
    }
    const auto at = static_cast<std::size_t>(i);
    // With three chosen, a tap on a fourth tile does nothing, while a tap on a chosen one still
    // takes it back.
    if (ChosenCount() >= needCount && !arrHasChoose[at]) return;
    arrHasChoose[at] = !arrHasChoose[at];
    RefreshTiles(false);
}

void UIChooseGame_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnGameType") {
        TapTile(obj);
    } else if (btnTag == "btnSunmit") {
        Submit();
    } else if (btnTag == "btnSunmitGray") {
        // Nothing chosen yet (or the pulse still shows the old state): the greyed double only swallows the tap.
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}

void UIChooseGame_Rs::Submit() {
    // isSubmitted_ stops a second tap during the exit from storing and closing again; OnEnter
    // clears it.
    if (isSubmitted_ || !CanConfirm(ChosenCount())) return;
    isSubmitted_ = true;
    GameData& data = WZManage_Rs::Data();
    data.arrSelectSkinId = ChosenIds(MyUIJson::config, arrHasChoose);
    UIDiamond_Rs::SetDue(true);
    WZManage_Rs::MarkDirty();
    // The callback captures nothing of the panel, so it does not depend on the panel still being
    // there. The music changes whether or not the gift panel opened.
    CloseAni([] {
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr || ui->OpenUI(EUITYPE::UIDiamond_Rs) == nullptr)
            engine::Debug::LogWarning("CHOOSE: the big gift panel is not available, the maze is played without it");
        PlayMusic(MusicEnum::bgmGame);
    });
}

// ---- shine ----------------------------------------------------------------------------------------------------

void UIChooseGame_Rs::ScheduleShine() {
    std::vector<int> shown;
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i].hasGame && tiles_[i].streak) shown.push_back(static_cast<int>(i));
    if (shown.empty()) return;
    // The count is passed as the upper bound and the result is used as an index, so Range must
    // exclude it: four candidates give 0 to 3.
    const int tile = shown[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(shown.size())))];
    const float delay = engine::Random::Range(shineDelayMin, shineDelayMax);
    // A routine of this panel: it ends when the panel does.
    engine::Ref<UIChooseGame_Rs> self{this};
    (void)SetDelay(
        [self, tile] {
            // The next wait counts from the start of this sweep, not its end; with the defaults a
            // 0.6 s sweep is over well before the 1.5 s minimum.
            if (UIChooseGame_Rs* panel = self.Get()) {
                panel->PlayShine(tile);
                panel->ScheduleShine();
            }
        },
        delay);
}

void UIChooseGame_Rs::PlayShine(int tile) {
    engine::Transform* streak = tiles_[static_cast<std::size_t>(tile)].streak.Get();
    engine::Transform* shine = tiles_[static_cast<std::size_t>(tile)].shine.Get();
    auto* rect = dynamic_cast<engine::RectTransform*>(streak);
    auto* area = dynamic_cast<engine::RectTransform*>(shine);
    if (rect == nullptr || area == nullptr) return;
    ++shineCount_;
    lastShineTile_ = tile;
    // State kShineState: one sweep from left of the picture to right of it, clipped by the holder.
    const float width = area->sizeDelta.x + rect->sizeDelta.x;
    // Ends a sweep still running on this streak, which can happen when shineTime is set longer
    // than the delay; two tweens would fight over the same x.
    engine::Tweens::KillByTarget(rect);
    // Example: a holder 200 wide and a streak 60 wide give width 260, so x runs from -130 to 130.
    // With both centred, the streak starts just outside the left edge and ends just outside the
    // right one.
    rect->anchoredPosition.x = -width * 0.5f;
    (void)engine::DOAnchorPosX(rect, width * 0.5f, shineTime).SetEase(engine::Ease::Linear);
}
