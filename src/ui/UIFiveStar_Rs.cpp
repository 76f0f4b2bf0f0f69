/*
 * Asks for a star rating and branches on it: the fifth star offers the store page, a lower one
 * offers feedback by mail. OnEnter resets the panel and pauses an open, moving gift, MyClick
 * passes the pressed star's index to LightStars, and leaving or destroying the panel lets the gift
 * move again. Star order in arrStar is therefore what gives a press its meaning.
 */
#include "ui/UIFiveStar_Rs.h"

#include <algorithm>

#include "core/App_Rs.h"
#include "core/GameData.h"
#include "core/LocalManage_Rs.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "sdk/SDKManager.h"
#include "ui/UIGift_Rs.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

// Changes the record in memory and marks it dirty. Both answer buttons come through here; closing
// the panel does not.
void SetFiveStar() {
    if (App_Rs::gameData == nullptr) return;
    App_Rs::gameData->hasFiveStar = true;
    if (App_Rs::LocalManage_Rs != nullptr) App_Rs::LocalManage_Rs->MarkDirty();
}

}  // namespace

void UIFiveStar_Rs::Awake() {
    UIBaseAni_Rs::Awake();
    engine::Transform* root = transform();
    arrStar.clear();
    // The stars share one name, so a path repeated in the list picks the next sibling of that name.
    for (std::size_t i = 0; i < paths_.arrStar.size(); ++i) {
        const std::string& path = paths_.arrStar[i];
        engine::GameObject* first = NodeFields::FindAt<engine::GameObject>(root, path);
        // Counts earlier uses of the same path. For five equal paths, entry 3 has 3 repeats and so
        // takes the fourth sibling of that name.
        const auto repeats = std::count(paths_.arrStar.begin(), paths_.arrStar.begin() + static_cast<long>(i), path);
        engine::GameObject* found = first;
        if (first != nullptr && repeats > 0) {
            found = nullptr;
            long seen = 0;
            engine::Transform* parent = first->transform()->parent();
            for (int c = 0; parent != nullptr && c < parent->childCount(); ++c) {
                engine::GameObject* sibling = parent->GetChild(c)->gameObject();
                if (sibling->name() != first->name()) continue;
                if (seen++ == repeats) {
                    found = sibling;
                    break;
                }
            }
        }
        // Added even when null, so the index of each later star still matches its place in the
        // list.
        arrStar.emplace_back(found);
    }
}

void UIFiveStar_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    v.Field("arrStar", paths_.arrStar);
    nodes_.Field(v, "whatDoYou", whatDoYou);
    nodes_.Field(v, "wouldYouLick", wouldYouLick);
    nodes_.Field(v, "btnFeedbackText", btnFeedbackText);
    nodes_.Field(v, "btnEvaluateUs", btnEvaluateUs);
    nodes_.Field(v, "btnFeedback", btnFeedback);
    nodes_.Field(v, "btnClose", btnClose);
}

void UIFiveStar_Rs::OnEnter() {
    UIBase::OnEnter();
    OpenAni({});
    hasUse = false;
    LightStars(-1);
    SetActive(whatDoYou, true);
    for (auto* ref : {&wouldYouLick, &btnFeedbackText, &btnEvaluateUs, &btnFeedback}) SetActive(*ref, false);
    // Scaled to nothing until GrowClose runs, either after kCloseDelay or as soon as one of the
    // lower four stars is chosen.
    if (engine::Transform* close = btnClose.Get()) close->localScale = {0.0f, 0.0f, 0.0f};
    // A gift that is already paused is left alone and not remembered, so this panel does not
    // resume a pause that it did not make.
    if (UIGift_Rs* gift = UIGift_Rs::Opened(); gift != nullptr && !gift->IsPaused()) {
        gift->PauseMove();
        hasPausedGift_ = true;
    }
    engine::Ref<UIFiveStar_Rs> self{this};
    SetDelay(
        [self] {
            if (UIFiveStar_Rs* panel = self.Get()) panel->GrowClose();
        },
        kCloseDelay);
}

void UIFiveStar_Rs::OnExit() {
    UIBase::OnExit();
    ResumeGift();
}

void UIFiveStar_Rs::OnDestroy() {
    ResumeGift();
    UIBaseAni_Rs::OnDestroy();
}

// Reached from both OnExit and OnDestroy; clearing the flag first means one pause is answered by
// at most one RestoreMove.
void UIFiveStar_Rs::ResumeGift() {
    if (!hasPausedGift_) return;
    hasPausedGift_ = false;
    if (UIGift_Rs* gift = UIGift_Rs::Opened()) gift->RestoreMove();
}

void UIFiveStar_Rs::GrowClose() {
    if (engine::Transform* close = btnClose.Get())
        (void)engine::DOScale(close, 1.0f, kGrowTime).SetEase(engine::Ease::OutBack);
}

// k is the zero-based index of the pressed star: 2 lights the first three, and -1, used by
// OnEnter, lights none and leaves the question showing.
void UIFiveStar_Rs::LightStars(int k) {
    for (int i = 0; i < static_cast<int>(arrStar.size()); ++i) {
        engine::GameObject* star = arrStar[static_cast<std::size_t>(i)].Get();
        engine::Transform* lit = star != nullptr ? star->transform()->GetChild(0) : nullptr;
        if (lit == nullptr) continue;
        lit->gameObject()->SetActive(i <= k);
        // Lit stars pop in one after another from nothing.
        if (i <= k) lit->localScale = {0.0f, 0.0f, 0.0f};
        (void)engine::DOScale(lit, 1.0f, kGrowTime).SetEase(engine::Ease::OutBack).SetDelay(kStarStagger * i);
    }
    // Index 4 is the fifth star. The close button is not hurried here; it still arrives with the
    // delay from OnEnter.
    if (k == 4) {
        SetActive(whatDoYou, false);
        SetActive(wouldYouLick, true);
        SetActive(btnEvaluateUs, true);
    } else if (k >= 0 && k < 4) {
        GrowClose();
        SetActive(whatDoYou, false);
        SetActive(btnFeedbackText, true);
        SetActive(btnFeedback, true);
    }
}

// Only the first star press of an opening counts. hasUse is set after a match, so a press that
// fits no star leaves the choice open.
void UIFiveStar_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "starGray") {
        if (hasUse) return;
        for (std::size_t i = 0; i < arrStar.size(); ++i) {
            if (obj == nullptr || arrStar[i].Get() != obj) continue;
            hasUse = true;
            LightStars(static_cast<int>(i));
            return;
        }
        return;
    }
    if (btnTag == "btnEvaluateUs") {
        SetFiveStar();
        GF::SDKManager::Jump2GpMark();
        CloseAni({});
    } else if (btnTag == "btnfeedback") {
        SetFiveStar();
        GF::SDKManager::Jump2Email("");
        CloseAni({});
    } else if (btnTag == "btnClose") {
        CloseAni({});
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}
