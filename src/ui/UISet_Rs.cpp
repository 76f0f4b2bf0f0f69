/*
 * Shows three on/off switches from the player record and passes presses on to the audio manager or
 * the SDK. A switch press changes the setting, marks the record dirty and redraws the looks from
 * the saved flags, so the record remains the one source of what is shown. OnEnter draws the same
 * looks at opening, and OnExit hands control back through onClosed.
 */
#include "ui/UISet_Rs.h"

#include "core/App_Rs.h"
#include "core/AudioManage_Rs.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/LocalManage_Rs.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "sdk/SDKManager.h"

namespace {

// Expects the "on" look as child 0 and the "off" look as child 1; a missing one is skipped.
// Swapping them in the template would invert the display.
void ShowSwitch(const engine::Ref<engine::Transform>& ref, bool on) {
    engine::Transform* t = ref.Get();
    if (t == nullptr) return;
    if (engine::Transform* onLook = t->GetChild(0)) onLook->gameObject()->SetActive(on);
    if (engine::Transform* offLook = t->GetChild(1)) offLook->gameObject()->SetActive(!on);
}

void MarkDirty() {
    if (App_Rs::LocalManage_Rs != nullptr) App_Rs::LocalManage_Rs->MarkDirty();
}

}  // namespace

void UISet_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "soundBtn", soundBtn);
    nodes_.Field(v, "musicBtn", musicBtn);
    nodes_.Field(v, "zdBtn", zdBtn);
}

void UISet_Rs::OnEnter() {
    UIBaseAni_Rs::OnEnter();
    ShowSwitches();
}

void UISet_Rs::OnExit() {
    UIBaseAni_Rs::OnExit();
    if (!onClosed) return;
    // Moved out and cleared before the call, so a callback that reopens this panel or sets a new
    // onClosed is not overwritten afterwards. The explicit nullptr is needed because a moved-from
    // std::function is left in an unspecified state.
    const std::function<void()> closed = std::move(onClosed);
    onClosed = nullptr;
    closed();
}

void UISet_Rs::ShowSwitches() {
    const GameData* data = App_Rs::gameData;
    // Without a record the switches keep the look they already have.
    if (data == nullptr) return;
    ShowSwitch(soundBtn, data->SoundEnabled);
    ShowSwitch(musicBtn, data->MusicEnabled);
    ShowSwitch(zdBtn, data->TapEnabled);
}

void UISet_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    AudioManage_Rs* audio = App_Rs::AudioManage_Rs;
    if (btnTag == "btnSound" || btnTag == "btnMusick" || btnTag == "btnZD") {
        // Without the audio manager a switch press ends here: no flag changes and nothing is
        // marked for saving.
        if (audio == nullptr) return;
        if (btnTag == "btnSound") {
            audio->SwitchEffect();
            // AudioManager holds its own isSound, so the flag is copied over after SwitchEffect
            // has run, not before.
            if (AudioManager* maze = AudioManager::Instance(); maze != nullptr && App_Rs::gameData != nullptr)
                maze->isSound = App_Rs::gameData->SoundEnabled;
        } else if (btnTag == "btnMusick") {
            audio->SwitchBgm();
        } else {
            audio->SwitchTap();
        }
        // A switch is a choice the player expects to find again after a crash.
        MarkDirty();
        // Redrawn last, from the flags as the switch call left them.
        ShowSwitches();
    } else if (btnTag == "btnContact") {
        GF::SDKManager::Jump2Email("");
    } else if (btnTag == "btnTerm") {
        GF::SDKManager::Jump2TermsUse("");
    } else if (btnTag == "btnPrivacy") {
        GF::SDKManager::Jump2PrivacyCenter("");
    } else if (btnTag == "btnClose") {
        CloseAni({});
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}
