/*
 * Draws the coin and diamond balances and the chest progress from the economy's record, and takes
 * turns showing the promotional buttons. The record is read afresh on each refresh and not copied
 * here, so a change to it shows only after a refresh call. The economy reaches the bar through the
 * hooks that ConnectEconomy installs; those acting on the bar's contents find it with OpenTop,
 * while opening and closing go straight to UIManager. Showing the bar restarts the rotation from
 * aniIndex, which survives hiding, so the button last on show comes first again.
 */
#include "ui/UIGameTop_Rs.h"

#include "core/Format.h"
#include "core/GameData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

// The second remainder keeps negative levels in range, as C++ gives -1 % 3 = -1: level -1 yields
// step 2 and a fill of 2/3. Level 7 yields 1/3, and level 6 yields 0, so the bar falls back to
// empty on a multiple of three and never returns 1.
float TopProgressFill(int level) {
    const int step = ((level % 3) + 3) % 3;
    return static_cast<float>(step) / 3.0f;
}

namespace {

// StartRotation starts and stops the routine under this one name; with two different names the old
// routine would keep running beside the new one.
constexpr const char* kRotation = "btnRotation";

// The bar as the economy sees it: shown in its layer, not merely cached (a parked bar keeps its object).
UIGameTop_Rs* OpenTop() {
    UIManager* ui = UIManager::Instance();
    auto* top = ui != nullptr ? ui->GetCom<UIGameTop_Rs>(EUITYPE::UIGameTop_Rs) : nullptr;
    if (top == nullptr || !ui->UIHadInVisibleList(top)) return nullptr;
    return top;
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------------

void UIGameTop_Rs::Visit(engine::FieldVisitor& v) {
    UIBase::Visit(v);
    nodes_.Field(v, "jinBi", jinBi);
    nodes_.Field(v, "zuanShi", zuanShi);
    nodes_.Field(v, "zuanShiNode", zuanShiNode);
    nodes_.Field(v, "jinBiNode", jinBiNode);
    nodes_.Field(v, "cardNode", cardNode);
    nodes_.Field(v, "topNode", topNode);
    nodes_.List(v, "arrBtnAni", arrBtnAni, NodeFields::Absent::Skip);
    v.Field("aniIndex", aniIndex);
    nodes_.Field(v, "btnZuanSi", btnZuanSi);
    nodes_.Field(v, "progressImg", progressImg);
    v.Field("rotateSeconds", rotateSeconds);
}

void UIGameTop_Rs::OnEnter() {
    UIBase::OnEnter();
    RefreshJinBi();
    StartRotation();
    if (hasShiPei_) return;
    // Set even when topNode turns out not to be a RectTransform, so the shift is not tried again
    // on a later entry.
    hasShiPei_ = true;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(topNode.Get())) ShiPeiNotchScreen(rect);
}

// A parked bar is shown again without OnEnter; balances credited meanwhile must show at once, and the rotation
// routine ended when the bar was hidden.
void UIGameTop_Rs::OnEnable() {
    UIBase::OnEnable();
    RefreshJinBi();
    StartRotation();
}

// ---- balances and progress -----------------------------------------------------------------------------------

void UIGameTop_Rs::RefreshJinBi() {
    const GameData& data = WZManage_Rs::Data();
    if (engine::Text* t = jinBi.Get()) t->text = GF::Format::Int(GF::Format::ToInt32(data.jinBi));
    if (engine::Text* t = zuanShi.Get()) t->text = WZManage_Rs::GetDiamondBalanceStr(data.zuanShi);
}

void UIGameTop_Rs::ShowGift() {
    const int level = WZManage_Rs::Data().level();
    // The gift flies when (level + 1) modulo giftDirection equals giftStartLevel. With a direction
    // of 3 and a start of 0, for example, levels 2, 5 and 8 pass. giftDirection must not be zero.
    if (WZManage_Rs::giftStartLevel != (level + 1) % WZManage_Rs::giftDirection) return;
    OpenIfAvailable(EUITYPE::UIGift_Rs, "the flying gift");
}

void UIGameTop_Rs::RefreshProgress() {
    if (engine::Image* img = progressImg.Get()) img->fillAmount = TopProgressFill(WZManage_Rs::Data().level());
}

void UIGameTop_Rs::BoxProgressAnction(std::function<void()> cb) {
    if (cb) cb();
}

// ---- buttons -------------------------------------------------------------------------------------------------

void UIGameTop_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnRedeem") {
        OpenIfAvailable(EUITYPE::UISkinExchange_Rs, "the skin screen");
    } else if (btnTag == "jinbi" || btnTag == "zuanShi" || btnTag == "btnZhuanShi") {
        OpenIfAvailable(EUITYPE::UIWithdraw_Rs, "the withdraw panel");
    } else if (btnTag == "btnSet") {
        OpenIfAvailable(EUITYPE::UISet_Rs, "the settings");
    } else {
        UIBase::MyClick(btnTag, obj);
    }
}

void UIGameTop_Rs::OpenIfAvailable(EUITYPE type, const char* what) {
    UIManager* ui = UIManager::Instance();
    // The enum's name doubles as the prefab's name under UIPrefabs/, so renaming one without the
    // other makes the panel count as unavailable.
    const std::string name = EUITYPEName(type);
    // Asked before opening, so a panel this build lacks costs one clear line instead of a template error.
    if (ui == nullptr || !engine::PrefabLoader::Exists("UIPrefabs/" + name)) {
        engine::Debug::LogWarning("TOPBAR: " + std::string(what) + " (" + name + ") is not available, nothing opened");
        return;
    }
    (void)ui->OpenUI(type);
}

// ---- rotation ------------------------------------------------------------------------------------------------

void UIGameTop_Rs::StartRotation() {
    // OnEnter and OnEnable both come through here; stopping first leaves a single routine however
    // often they run. An inactive bar starts none and gets its rotation from OnEnable later.
    StopCoroutine(kRotation);
    if (arrBtnAni.empty() || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(RotationRoutine(), kRotation);
}

void UIGameTop_Rs::ShowAniButton() {
    const int n = static_cast<int>(arrBtnAni.size());
    for (int i = 0; i < n; ++i) {
        engine::Transform* btn = arrBtnAni[static_cast<std::size_t>(i)].Get();
        if (btn == nullptr) continue;
        // A turn may begin while tweens of the last one are pending; left alive, they would pull
        // the same scale two ways.
        engine::Tweens::KillByTarget(btn);
        if (i == aniIndex) {
            // The delay equals the shrink time below, so the new button starts to grow at 0.15 s,
            // when the old one has gone, and is full size at 0.3 s.
            engine::DOScale(btn, 1.0f, 0.15f).SetEase(engine::Ease::InSine).SetDelay(0.15f);
        } else {
            engine::DOScale(btn, 0.0f, 0.15f).SetEase(engine::Ease::OutSine);
        }
    }
}

engine::Routine UIGameTop_Rs::RotationRoutine() {
    while (!arrBtnAni.empty()) {
        // aniIndex is also a template field and may hold any number; it is wrapped into the list
        // before use. With three buttons, 4 becomes 1 and -1 becomes 2.
        aniIndex = ((aniIndex % static_cast<int>(arrBtnAni.size())) + static_cast<int>(arrBtnAni.size())) %
                   static_cast<int>(arrBtnAni.size());
        ShowAniButton();
        co_await engine::WaitForSeconds{rotateSeconds};
        aniIndex = (aniIndex + 1) % static_cast<int>(arrBtnAni.size());
    }
}

// ---- economy hooks -------------------------------------------------------------------------------------------

void UIGameTop_Rs::ConnectEconomy() {
    auto& hooks = WZManage_Rs::hooks;
    hooks.IsGameTopOpen = [] { return OpenTop() != nullptr; };
    hooks.OpenGameTop = [] {
        if (UIManager* ui = UIManager::Instance()) (void)ui->OpenUI(EUITYPE::UIGameTop_Rs);
    };
    hooks.CloseGameTop = [] {
        if (UIManager* ui = UIManager::Instance()) ui->CloseUI(EUITYPE::UIGameTop_Rs);
    };
    hooks.ShowGift = [] {
        if (UIGameTop_Rs* top = OpenTop()) top->ShowGift();
    };
    hooks.RefreshProgress = [] {
        if (UIGameTop_Rs* top = OpenTop()) top->RefreshProgress();
    };
    hooks.BoxProgressAnction = [](std::function<void()> next) {
        if (UIGameTop_Rs* top = OpenTop()) {
            // With the bar closed the callback still has to run, hence the other branch: dropping
            // it, as the refresh hooks drop their call, would leave the caller's sequence waiting.
            top->BoxProgressAnction(std::move(next));
        } else if (next) {
            next();
        }
    };
    hooks.RefreshTopJinBi = [] {
        if (UIGameTop_Rs* top = OpenTop()) top->RefreshJinBi();
    };
}
