/*
 * Works out one reward of coins, diamonds and game pieces, shows it counting up and credits it
 * once. On entry RefreshAll sets addZuanShi and pieces_ and StartAnction sets addJinBi; these
 * amounts are what gets paid later. The claim button leads to Claim, which pays, plays the coin
 * and diamond bursts on the UIEffect_Rs overlay and ends in FinishClaim, where the cards fly, the
 * caller's callback runs and the panel closes. isPaid_ links this path with OnDestroy, which pays
 * if the panel goes before a claim.
 */
#include "ui/UICongrats_Rs.h"

#include "core/MusicEnum.h"
#include "core/MyUIJson.h"
#include "core/GameData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIEffect_Rs.h"
#include "ui/PanelNodes.h"
#include "ui/UIManager.h"
#include "ui/UIParam.h"

#include <fmt/format.h>

namespace {

using namespace PanelNodes;

void SetActive(engine::Transform* t, bool active) {
    if (t != nullptr) t->gameObject()->SetActive(active);
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------------------------

void UICongrats_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "jinBiText", jinBiText);
    nodes_.Field(v, "zuanShiText", zuanShiText);
    nodes_.Field(v, "flyFromP", flyFromP);
    // Claim takes slot 0 as the coin node and slot 1 as the diamond node, so an absent node has to
    // keep its place.
    nodes_.List(v, "arrFlyNode", arrFlyNode, NodeFields::Absent::KeepEmpty);
    nodes_.List(v, "arrCard", arrCard, NodeFields::Absent::KeepEmpty);
    v.Field("addJinBi", addJinBi);
    v.Field("addZuanShi", addZuanShi);
}

bool UICongrats_Rs::Init(const UIParams& param) {
    UIBaseAni_Rs::Init(param);
    if (!UIParam::Expect(param, {UIParamKind::Callback}, "UICongrats_Rs")) return false;
    // Claim and FinishClaim hold copies of this callback and OnDestroy calls it once more, so a
    // single run rests on RunOnce.
    closCb = RunOnce(param[0].AsCallback().value_or(nullptr));
    return true;
}

void UICongrats_Rs::OnEnter() {
    UIBase::OnEnter();
    OpenAni({});
    // RefreshAll goes first, as StartAnction counts up to the addZuanShi set there. Neither is
    // chained to the entrance, which gets an empty callback.
    RefreshAll();
    StartAnction();
}

// ---- the reward ---------------------------------------------------------------------------------------------

void UICongrats_Rs::RefreshAll() {
    addZuanShi = WZManage_Rs::GetLevelDiamond(true);
    if (engine::Text* t = jinBiText.Get()) t->text = "0";
    if (engine::Text* t = zuanShiText.Get()) t->text = "0";
    pieces_.clear();
    const std::vector<std::string> titles = WZManage_Rs::GetArrSkinId();
    for (std::size_t a = 0; a < arrCard.size(); ++a) {
        engine::Transform* cardT = arrCard[a].Get();
        if (cardT == nullptr) continue;
        // Card slot a belongs to the title at the same position; a slot past the end of titles, or
        // a title without a row, gives null.
        const SkinExchangeChild* row = a < titles.size() ? MyUIJson::config.SkinExchangeChild.Find(titles[a]) : nullptr;
        if (row == nullptr) {
            // Fewer chosen games than card slots: the slot stays empty rather than showing another game's pieces.
            SetActive(cardT, false);
            continue;
        }
        if (!row->piecesImg.empty())
            if (auto* img = cardT->gameObject()->GetComponent<engine::Image>()) img->sprite = skinUrl + row->piecesImg;
        // One badge out of three is on: S, A, and the last for whatever else the grade holds, an
        // empty one included.
        SetActive(cardT->Find("Type/jinse"), row->grade == "S");
        SetActive(cardT->Find("Type/zise"), row->grade == "A");
        SetActive(cardT->Find("Type/lanse"), row->grade != "S" && row->grade != "A");
        const float b = WZManage_Rs::GetProduceSkinCount(*row);
        SetActive(cardT, b > 0.0f);
        // A portion of zero hides the card and is left out here, so the pieces credited match the
        // cards shown.
        if (b > 0.0f) pieces_.emplace_back(row->title, b);
        if (engine::Transform* count = cardT->Find("count/Text"))
            if (auto* text = count->gameObject()->GetComponent<engine::Text>()) text->text = fmt::format("+{}", b);
    }
}

void UICongrats_Rs::StartAnction() {
    addJinBi = WZManage_Rs::GetLevelCoin();
    if (addJinBi == 0.0f && !arrFlyNode.empty()) SetActive(arrFlyNode[0].Get(), false);
    const engine::Vec3 from = flyFromP ? LocalPos(flyFromP.Get()) : engine::Vec3{};
    for (std::size_t i = 0; i < arrFlyNode.size(); ++i) {
        engine::Transform* fly = arrFlyNode[i].Get();
        if (fly == nullptr) continue;
        // Nodes leave one after another: node 0 at once, node 1 after one kFlyStagger, node 2
        // after two. Flight, growth and sound share the delay.
        const float delay = kFlyStagger * static_cast<float>(i);
        engine::Transform* count = fly->Find("count");
        if (count != nullptr) count->localScale = {0.0f, 0.0f, 0.0f};
        // Home place and full size are read before the next lines overwrite them; read later, the
        // node would fly to its own start and grow to nothing.
        const engine::Vec3 home = LocalPos(fly);
        const engine::Vec3 scale = fly->localScale;
        SetLocalPos(fly, from);
        fly->localScale = {0.0f, 0.0f, 0.0f};
        engine::Ref<engine::Transform> countRef{count};
        (void)MoveLocal(fly, home, kFlyTime).SetEase(engine::Ease::Linear).SetDelay(delay).OnComplete([countRef] {
            if (engine::Transform* c = countRef.Get()) (void)engine::DOScale(c, 1.0f, kCountGrow).SetDelay(kCountDelay);
        });
        (void)engine::DOScale(fly, scale, kFlyTime).SetEase(engine::Ease::OutBack, kFlyOvershoot).SetDelay(delay);
        SetDelay([] { PlayEffect(MusicEnum::chest_reward); }, delay);
    }
    engine::Ref<engine::Text> coinText = jinBiText;
    engine::Ref<engine::Text> diamondText = zuanShiText;
    // The callbacks below take the texts and amounts by value, not the panel, so a count still
    // running when the panel goes finds an empty Ref at worst.
    const float coins = addJinBi;
    const float diamonds = addZuanShi;
    (void)JumpScoreEffect(
        jinBiText.Get(), 0.0f, coins, kJumpTime, kCoinJumpDelay,
        [coinText, coins] {
            if (engine::Text* t = coinText.Get()) t->text = "+" + WZManage_Rs::GetJinBiStr(coins);
        },
        [coinText](float v) {
            if (engine::Text* t = coinText.Get()) t->text = "+" + WZManage_Rs::GetJinBiStr(v);
        });
    (void)JumpScoreEffect(
        zuanShiText.Get(), 0.0f, diamonds, kJumpTime, kDiamondJumpDelay,
        [diamondText, diamonds] {
            if (engine::Text* t = diamondText.Get()) t->text = "+" + WZManage_Rs::GetDiamondStr(diamonds);
        },
        [diamondText](float v) {
            if (engine::Text* t = diamondText.Get()) t->text = "+" + WZManage_Rs::GetDiamondStr(v);
        });
}

void UICongrats_Rs::CreditPieces() {
    // Neither empties pieces_ nor checks for an earlier payment: callers raise isPaid_ first, and
    // that is what prevents a second credit.
    for (const auto& [title, count] : pieces_) WZManage_Rs::AddSkinCount(title, count);
}

// ---- the claim ----------------------------------------------------------------------------------------------

// The whole reward is credited at the claim, in one frame and so one save: a quit while the coins fly must not
// cost the diamonds, whose burst afterwards only shows them. The bursts belong to the always-open overlay, so the
// chain captures the amounts and only its panel steps check the Ref.
void UICongrats_Rs::Claim() {
    // A second tap, or a claim during the exit, stops here. isPaid_ is raised before the first
    // credit so that OnDestroy will not pay the same reward again.
    if (isPaid_ || isClosing_) return;
    isPaid_ = true;
    CreditPieces();
    UIEffect_Rs* fx = UIEffect_Rs::Opened();
    if (fx == nullptr) {
        engine::Debug::LogWarning("UI: no reward overlay open, the chest's coins and diamonds were credited directly");
        WZManage_Rs::CreditJinBi(addJinBi);
        WZManage_Rs::CreditZuanShi(addZuanShi);
        FinishClaim();
        return;
    }
    engine::Transform* coin = !arrFlyNode.empty() ? arrFlyNode[0].Get() : nullptr;
    engine::Transform* diamond = arrFlyNode.size() > 1 ? arrFlyNode[1].Get() : nullptr;
    // World positions are read now, while the nodes are there: the diamond burst starts later,
    // when the panel may be gone. A missing node falls back to the panel's own position.
    const engine::Vec3 coinFrom = coin != nullptr ? coin->position() : transform()->position();
    const engine::Vec3 diamondFrom = diamond != nullptr ? diamond->position() : transform()->position();
    SetActive(coin, false);
    PlayEffect(MusicEnum::box_get1);
    engine::Ref<UICongrats_Rs> self{this};
    const float diamonds = addZuanShi;
    const std::function<void()> back = closCb;
    // No CreditJinBi call stands on this path, so the coins' credit rests on AddJinBiEffect; the
    // diamonds are credited right after this call.
    fx->AddJinBiEffect(
        coinFrom, addJinBi,
        [self, diamonds, diamondFrom, back] {
            UICongrats_Rs* p = self.Get();
            if (p != nullptr) {
                if (p->arrFlyNode.size() > 1) SetActive(p->arrFlyNode[1].Get(), false);
                PlayEffect(MusicEnum::box_get2);
            }
            // Asked for again, because the overlay found at the claim may have closed while the
            // coins flew. Without it the diamond burst is skipped, but the return step still runs.
            UIEffect_Rs* overlay = UIEffect_Rs::Opened();
            if (overlay == nullptr) {
                if (UICongrats_Rs* q = self.Get()) q->FinishClaim(); else if (back) back();
                return;
            }
            overlay->ShowZuanShiEffect(
                diamondFrom, diamonds,
                [self, back] {
                    if (UICongrats_Rs* q = self.Get()) {
                        PlayEffect(MusicEnum::box_get3);
                        q->FinishClaim();
                    } else if (back) {
                        back();
                    }
                },
                true);
        },
        true);
    WZManage_Rs::CreditZuanShi(diamonds);
}

// The cards fly (only those shown: a hidden card would never land), then the return step and the exit.
void UICongrats_Rs::FinishClaim() {
    std::vector<engine::Ref<engine::Transform>> shown;
    for (const auto& card : arrCard)
        if (engine::Transform* t = card.Get(); t != nullptr && t->gameObject()->activeSelf()) shown.push_back(card);
    engine::Ref<UICongrats_Rs> self{this};
    const std::function<void()> back = closCb;
    // The callback runs before the exit starts, so UIBonus_Rs redraws its row while this panel is
    // still closing. It also runs when this panel is already gone.
    auto done = [self, back] {
        if (back) back();
        if (UICongrats_Rs* p = self.Get()) p->CloseAni({});
    };
    if (UIEffect_Rs* fx = UIEffect_Rs::Opened()) {
        fx->AddCardEffect(shown, done);
    } else {
        done();
    }
}

void UICongrats_Rs::CloseAni(std::function<void()> cb) {
    if (isClosing_) {
        engine::Debug::Log("UI: UICongrats_Rs is already closing, second close ignored");
        return;
    }
    // Claim reads this too: once the exit has begun the button no longer pays, and OnDestroy takes
    // over the credit.
    isClosing_ = true;
    UIBaseAni_Rs::CloseAni(std::move(cb));
}

void UICongrats_Rs::OnDestroy() {
    // With 0 coins, 5 diamonds and no pieces the condition holds and the reward is credited; when
    // nothing was won even the log line is left out.
    if (!isPaid_ && (addJinBi > 0.0f || addZuanShi > 0.0f || !pieces_.empty())) {
        // Closed before the claim (a scene change, a script): the reward shown is still the player's.
        isPaid_ = true;
        CreditPieces();
        WZManage_Rs::CreditJinBi(addJinBi);
        WZManage_Rs::CreditZuanShi(addZuanShi);
        engine::Debug::Log(fmt::format("UI: the reward panel closed before its claim, credited {} coins, {} diamonds "
                                       "and {} piece portions directly",
                                       addJinBi, addZuanShi, pieces_.size()));
    }
    // The chest panel waits for this step to give back its continue button; a reward panel destroyed from
    // outside must still hand it, or the player is left with no way on. Runs once: a finished claim used it.
    if (closCb) closCb();
    UIBaseAni_Rs::OnDestroy();
}

void UICongrats_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnClaim") {
        // Hidden on the first tap, so the button is gone while the bursts play.
        if (obj != nullptr) obj->SetActive(false);
        Claim();
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}
