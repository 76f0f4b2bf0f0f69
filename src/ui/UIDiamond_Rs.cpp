/*
 * Shows a one-time diamond gift and pays it on "btnClaim". A stored flag, written by SetDue and
 * read by IsDue, tells whether the gift is still owed; the claim clears it. OnEnter fixes the
 * amount, MyClick pays that same amount through the reward overlay or directly, and the exit then
 * opens the guide if the record has none yet.
 */
#include "ui/UIDiamond_Rs.h"

#include <sstream>

#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIManager.h"

void UIDiamond_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "zuanShiText", zuanShiText);
    nodes_.Field(v, "zuanShiIcon", zuanShiIcon);
}

// Not due is stored as a missing key, which IsDue reads as 0.
void UIDiamond_Rs::SetDue(bool due) {
    if (due)
        engine::PlayerPrefs::SetInt(kDueKey, 1);
    else
        engine::PlayerPrefs::DeleteKey(kDueKey);
}

bool UIDiamond_Rs::IsDue() { return engine::PlayerPrefs::GetInt(kDueKey, 0) != 0; }

void UIDiamond_Rs::OnEnter() {
    UIBase::OnEnter();
    OpenAni({});
    // Reset on each entry, so a panel entered again can be claimed again.
    isPaid = false;
    addCount = WZManage_Rs::diamond_liBao;
    std::ostringstream amount;
    amount << addCount;
    if (engine::Text* t = zuanShiText.Get()) t->text = "+" + amount.str();
    SetDelay([] { PlayEffect(MusicEnum::gift_show); }, 0.5f);
}

void UIDiamond_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag != "btnClaim") {
        UIBaseAni_Rs::MyClick(btnTag, obj);
        return;
    }
    // A second press during the burst or the exit ends here, before it can pay twice.
    if (isPaid) return;
    isPaid = true;
    // Paid from this frame on (the credit below is saved with this frame's record).
    SetDue(false);
    engine::Ref<UIDiamond_Rs> self{this};
    auto done = [self] {
        UIDiamond_Rs* panel = self.Get();
        if (panel == nullptr) return;
        panel->CloseAni([] {
            // Checked after the exit animation; a nonzero value means no guide is opened.
            if (WZManage_Rs::Data().hasGuide != 0) return;
            UIManager* ui = UIManager::Instance();
            if (ui == nullptr || ui->OpenUI(EUITYPE::UIGuide_Rs) == nullptr)
                engine::Debug::LogWarning("GIFT: the guide panel is not available, nothing opened");
        });
    };
    const engine::Vec3 from = zuanShiIcon.Get() != nullptr ? zuanShiIcon.Get()->position() : transform()->position();
    UIEffect_Rs* effect = UIEffect_Rs::Opened();
    if (effect != nullptr) {
        effect->AddZuanShiEffect(from, addCount, done, false);
    } else {
        // The gift is earned with or without the flight.
        engine::Debug::LogWarning("GIFT: the reward overlay is not open, credited without the burst");
        WZManage_Rs::CreditZuanShi(addCount);
        SetDelay(done, 0.0f);
    }
}
