/*
 * Runs a row of chests through three parallel lists (nodes, home positions, states) that share one
 * index. OnEnter fills them and hands RefreshAll to the entrance; a tap reaches OpenAnction
 * directly, or through RequestAdOpen once the advert has paid out. OpenAnction marks the chest
 * hid, plays a chain of delayed steps and opens the reward panel with a callback into
 * OnRewardBack. That step redraws the row for the next choice or, when hasOpenCount has reached
 * the row's length, leaves. Delayed steps hold a Ref, because the panel may be gone when they run.
 */
#include "ui/UIBonus_Rs.h"

#include "core/MusicEnum.h"
#include "core/GameData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "sdk/SDKManager.h"
#include "ui/PanelNodes.h"
#include "ui/UIManager.h"
#include "ui/UIParam.h"

#include <fmt/format.h>

namespace {

using namespace PanelNodes;

void SetChildActive(engine::Transform* parent, int index, bool active) {
    engine::Transform* child = parent != nullptr ? parent->GetChild(index) : nullptr;
    if (child != nullptr) child->gameObject()->SetActive(active);
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------------------------

void UIBonus_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.List(v, "arrBaoXiang", arrBaoXiang, NodeFields::Absent::Skip);
    nodes_.Field(v, "baoXiangParent", baoXiangParent);
    nodes_.Field(v, "btnContinue", btnContinue);
    nodes_.Field(v, "openP", openP);
    v.Field("hasOpenCount", hasOpenCount);
    v.Field("hasLookAd", hasLookAd);
    v.Field("isShowContinue", isShowContinue);
}

bool UIBonus_Rs::Init(const UIParams& param) {
    UIBaseAni_Rs::Init(param);
    if (!UIParam::Expect(param, {UIParamKind::Callback}, "UIBonus_Rs")) return false;
    closeCb = RunOnce(param[0].AsCallback().value_or(nullptr));
    return true;
}

// Goes to UIBase::OnEnter directly, past UIBaseAni_Rs, and starts OpenAni itself so that
// RefreshAll can be passed as its callback.
void UIBonus_Rs::OnEnter() {
    SetDelay([] { PlayEffect(MusicEnum::reward_show); }, kSoundDelay);
    UIBase::OnEnter();
    arrBaoXiangInitP.clear();
    arrStatu.clear();
    // Both lists get an entry even for a null chest: index i must mean the same chest in
    // arrBaoXiang, arrBaoXiangInitP and arrStatu. The positions are taken before OpenAnction moves
    // a chest, since they are where it returns to.
    for (std::size_t i = 0; i < arrBaoXiang.size(); ++i) {
        engine::Transform* chest = arrBaoXiang[i].Get();
        arrBaoXiangInitP.push_back(chest != nullptr ? LocalPos(chest) : engine::Vec3{});
        arrStatu.push_back(BtnStatu::free);
    }
    engine::Ref<UIBonus_Rs> self{this};
    OpenAni([self] {
        if (UIBonus_Rs* p = self.Get()) p->RefreshAll();
    });
    GF::SDKManager::OnUIShow(GF::FullAdsType::noGetBox);
}

// ---- the row ------------------------------------------------------------------------------------------------

engine::Transform* UIBonus_Rs::Graphic(int chest) const {
    if (chest < 0 || chest >= static_cast<int>(arrBaoXiang.size())) return nullptr;
    engine::Transform* t = arrBaoXiang[static_cast<std::size_t>(chest)].Get();
    return t != nullptr ? t->GetChild(0) : nullptr;
}

void UIBonus_Rs::ShowGraphicChild(int chest, int child, bool show) {
    SetChildActive(Graphic(chest), child, show);
}

void UIBonus_Rs::RefreshAll() {
    // Adverts are reported as on offer from the second round on: with nothing opened yet the
    // chests are free and no advert button shows.
    if (hasOpenCount > 0) GF::SDKManager::OnUIShow(GF::RewardAdsType::getExtraBox);
    // Stops at the shorter list, so a call before OnEnter has filled arrStatu touches no chest;
    // arrBaoXiangInitP grows together with arrStatu and needs no bound of its own.
    for (std::size_t i = 0; i < arrBaoXiang.size() && i < arrStatu.size(); ++i) {
        engine::Transform* chest = arrBaoXiang[i].Get();
        if (chest == nullptr) continue;
        SetLocalPos(chest, arrBaoXiangInitP[i]);
        const BtnStatu statu = arrStatu[i];
        (void)engine::DOScale(chest, statu == BtnStatu::hid ? kHidScale : 1.0f, kRefreshTime)
            .SetEase(engine::Ease::Linear);
        SetChildActive(chest, 1, statu == BtnStatu::needAd);
        SetChildActive(chest, 2, statu == BtnStatu::free);
        ShowGraphicChild(static_cast<int>(i), 0, false);
        ShowGraphicChild(static_cast<int>(i), 1, false);
    }
    if (engine::Transform* t = title.Get()) (void)engine::DOScale(t, 1.0f, kRefreshTime).SetEase(engine::Ease::Linear);
    if (engine::Transform* c = btnContinue.Get()) {
        // Before the first opening, continue is set to zero size at once, with no tween. Later
        // OpenAnction has raised isShowContinue and it grows back to 1.
        if (isShowContinue) {
            (void)engine::DOScale(c, 1.0f, kRefreshTime).SetEase(engine::Ease::Linear);
        } else {
            c->localScale = {0.0f, 0.0f, 0.0f};
        }
    }
}

// Matches by the button's direct parent, so a button nested deeper under a chest gives -1. The
// parent is tested for null because an empty slot in the row would otherwise match it.
int UIBonus_Rs::IndexOfButton(const engine::GameObject* btn) const {
    engine::Transform* parent = btn != nullptr ? btn->transform()->parent() : nullptr;
    for (std::size_t i = 0; parent != nullptr && i < arrBaoXiang.size(); ++i)
        if (arrBaoXiang[i].Get() == parent) return static_cast<int>(i);
    return -1;
}

// ---- opening a chest ----------------------------------------------------------------------------------------

void UIBonus_Rs::OpenAnction(engine::GameObject* btn) {
    const int index = IndexOfButton(btn);
    if (index < 0 || index >= static_cast<int>(arrStatu.size())) {
        engine::Debug::LogWarning("UI: UIBonus_Rs was asked to open a chest of a button outside its row, ignored");
        return;
    }
    // A needAd chest passes this check, because RequestAdOpen ends here as well; the price is
    // settled by which button was tapped, not by this method.
    if (arrStatu[static_cast<std::size_t>(index)] == BtnStatu::hid || isClosing_) {
        engine::Debug::LogWarning(fmt::format("UI: UIBonus_Rs chest {} is already open or the panel is closing, "
                                              "not opened again", index));
        return;
    }
    // Counted before the animation: in a row of three the third opening makes it 3, and
    // OnRewardBack leaves instead of redrawing.
    ++hasOpenCount;
    // Paired with the LowerAnction in the reveal step below, about 1.3 s later (0.5 move, 0.5
    // wait, 0.3 reveal).
    RaiseAnction();
    isShowContinue = true;
    engine::Transform* chest = arrBaoXiang[static_cast<std::size_t>(index)].Get();
    // Set at once, not when the lid opens: a second tap or a late advert answer during the move
    // finds hid and is turned away. It must also come before the loop below that turns free into
    // needAd, or this chest would be offered again.
    arrStatu[static_cast<std::size_t>(index)] = BtnStatu::hid;
    SetChildActive(chest, 1, false);
    SetChildActive(chest, 2, false);

    PlayEffect(MusicEnum::chest_moving);
    engine::Transform* graphic = Graphic(index);
    if (graphic != nullptr) {
        if (auto* img = graphic->gameObject()->GetComponent<engine::Image>()) img->sprite = kClosedSprite;
        (void)engine::DOScale(graphic, 1.0f, kMoveTime);
    }
    const engine::Vec3 target = openP ? LocalPos(openP.Get()) : arrBaoXiangInitP[static_cast<std::size_t>(index)];
    // The steps below are nested, each started by the one before, and each asks the Ref again,
    // since the panel can be destroyed during the waits between them.
    engine::Ref<UIBonus_Rs> self{this};
    (void)MoveLocal(chest, target, kMoveTime).SetEase(engine::Ease::Linear).OnComplete([self, index] {
        UIBonus_Rs* p = self.Get();
        if (p == nullptr) return;
        p->SetDelay(
            [self, index] {
                UIBonus_Rs* q = self.Get();
                if (q == nullptr) return;
                PlayEffect(MusicEnum::chest_open);
                if (engine::Transform* g = q->Graphic(index))
                    if (auto* img = g->gameObject()->GetComponent<engine::Image>()) img->sprite = kOpenSprite;
                q->SetDelay(
                    [self, index] {
                        UIBonus_Rs* r = self.Get();
                        if (r == nullptr) return;
                        r->ShowGraphicChild(index, 0, true);
                        r->LowerAnction();
                        if (UIManager* ui = UIManager::Instance()) {
                            // Kept in a variable because it has two users: the reward panel, and
                            // the fallback below for an OpenUI that returns null. Without the
                            // fallback the row would stay shrunk and continue hidden.
                            auto back = [self, index] {
                                if (UIBonus_Rs* b = self.Get()) {
                                    b->OnRewardBack(index);
                                } else {
                                    engine::Debug::Log("UI: the bonus chest panel closed before its reward came back, "
                                                       "nothing to return to");
                                }
                            };
                            if (ui->OpenUI(EUITYPE::UICongrats_Rs, UIParams{UIParam(std::function<void()>(back))}) ==
                                nullptr) {
                                engine::Debug::LogWarning("UI: the reward panel did not open, chest returned");
                                back();
                            }
                        }
                        r->SetDelay(
                            [self, index] {
                                if (UIBonus_Rs* s = self.Get()) {
                                    s->ShowGraphicChild(index, 1, true);
                                    s->ShowGraphicChild(index, 2, true);
                                }
                            },
                            kRevealStep);
                    },
                    kRevealStep);
            },
            kOpenWait);
    });

    engine::Transform* parent = baoXiangParent.Get();
    for (std::size_t i = 0; parent != nullptr && i < arrBaoXiang.size(); ++i) {
        engine::Transform* other = parent->GetChild(static_cast<int>(i));
        if (other != nullptr && other != chest) (void)engine::DOScale(other, 0.0f, kHideTime);
    }
    if (engine::Transform* t = title.Get()) (void)engine::DOScale(t, 0.0f, kHideTime);
    if (engine::Transform* c = btnContinue.Get()) (void)engine::DOScale(c, 0.0f, kHideTime);
    // From here on the rest of the row costs an advert; the buttons follow with the next
    // RefreshAll.
    for (BtnStatu& statu : arrStatu)
        if (statu == BtnStatu::free) statu = BtnStatu::needAd;
    WZManage_Rs::SendEvent("extra_bonus", static_cast<float>(hasOpenCount),
                           static_cast<float>(WZManage_Rs::Data().zuanShi));
}

void UIBonus_Rs::OnRewardBack(int index) {
    if (isClosing_) return;
    if (hasOpenCount >= static_cast<int>(arrBaoXiang.size())) {
        Leave();
        return;
    }
    // The chest is put home at zero size, so RefreshAll grows it there from 0 to 0.7 instead of
    // shrinking it from full size.
    if (engine::Transform* chest = arrBaoXiang[static_cast<std::size_t>(index)].Get()) {
        SetLocalPos(chest, arrBaoXiangInitP[static_cast<std::size_t>(index)]);
        chest->localScale = {0.0f, 0.0f, 0.0f};
    }
    RefreshAll();
}

// ---- buttons and exit ---------------------------------------------------------------------------------------

void UIBonus_Rs::RequestAdOpen(engine::GameObject* btn) {
    const int index = IndexOfButton(btn);
    if (index < 0) return;
    engine::Ref<UIBonus_Rs> self{this};
    engine::Ref<engine::GameObject> button{btn};
    // The answer may come after the panel has gone or the chest was opened another way: it opens nothing then.
    auto reward = [self, button, index] {
        UIBonus_Rs* p = self.Get();
        if (p == nullptr || p->isClosing_) {
            engine::Debug::Log("UI: a chest advert was watched after the bonus panel closed, no chest opened");
            return;
        }
        // Two adverts can be asked for on the same chest: the first answer marks it hid, the
        // second stops here.
        if (index >= static_cast<int>(p->arrStatu.size()) || p->arrStatu[static_cast<std::size_t>(index)] == BtnStatu::hid) {
            engine::Debug::Log(fmt::format("UI: chest {} was already opened when its advert came back, not paid twice",
                                           index));
            return;
        }
        // Set when the advert pays out, not on the tap: MyClick reads it to spare this player the
        // noGetBox advert on continue.
        p->hasLookAd = true;
        p->OpenAnction(button.Get());
    };
    GF::SDKManager::OnAdClick(GF::RewardAdsType::getExtraBox, reward, nullptr);
}

void UIBonus_Rs::Leave() {
    if (isClosing_) return;
    // The continuation is taken out first: the panel is gone when the exit ends.
    CloseAni([cb = closeCb] {
        if (cb) cb();
    });
}

void UIBonus_Rs::CloseAni(std::function<void()> cb) {
    if (isClosing_) {
        engine::Debug::Log("UI: UIBonus_Rs is already closing, second close ignored");
        return;
    }
    // Raised before the base exit starts, so a tap, an advert answer or a returning reward panel
    // during the animation already sees it.
    isClosing_ = true;
    UIBaseAni_Rs::CloseAni(std::move(cb));
}

void UIBonus_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnOpen") {
        OpenAnction(obj);
    } else if (btnTag == "btnAdOpen") {
        RequestAdOpen(obj);
    } else if (btnTag == "btnContinue") {
        // Has to come before the advert: a second tap on continue during the exit would otherwise
        // ask for one more.
        if (isClosing_) return;
        if (!hasLookAd) GF::SDKManager::OnAdClick(GF::FullAdsType::noGetBox, nullptr);
        Leave();
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}
