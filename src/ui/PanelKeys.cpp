#include "ui/PanelKeys.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace {

// Template names of the buttons that confirm and close, most specific first. The game choice confirms with
// "btnSunmit" once a game is chosen; until then Enter chooses its first tile ("btnGameType"), so a keyboard player
// (and autoplay) always has a way through. A free chest opens with "btnOpen".
constexpr std::string_view kConfirmNames[] = {"btnYes",    "btnOk",       "btnOK",    "btnConfirm", "btnClaim",
                                              "btnGet",    "btnContinue", "btnStart", "btnAgree",   "btnMore",
                                              "btnAdMore", "btnOpen",     "btnSunmit", "btnGameType"};
constexpr std::string_view kBackNames[] = {"btnClose", "btnNo", "btnBack", "btnCancel", "btnExit", "CloseBtn",
                                           "btnNoThanks"};

engine::Button* Search(engine::GameObject& node, std::string_view name) {
    if (!PanelKeys::IsShown(node)) return nullptr;
    if (node.name() == name)
        if (auto* b = node.GetComponent<engine::Button>(); b != nullptr && b->interactable) return b;
    engine::Transform* t = node.transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Button* b = Search(*t->GetChild(i)->gameObject(), name)) return b;
    return nullptr;
}

engine::GameObject* TopPanel() {
    UIManager* ui = UIManager::Instance();
    UIBase* panel = ui != nullptr ? ui->GetHandleAbleUI() : nullptr;
    return panel != nullptr ? panel->gameObject() : nullptr;
}

}  // namespace

bool PanelKeys::IsShown(const engine::GameObject& node) {
    // A panel shrinks a button it withholds (the chests' continue before a chest is open) rather than hiding
    // it; Enter must not press what the player cannot see.
    const engine::Vec3 scale = node.transform()->localScale;
    return node.activeInHierarchy() && scale.x != 0.0f && scale.y != 0.0f;
}

bool PanelKeys::IsConfirmOrBackName(std::string_view name) {
    for (std::string_view n : kConfirmNames)
        if (n == name) return true;
    for (std::string_view n : kBackNames)
        if (n == name) return true;
    return false;
}

engine::Button* PanelKeys::FindButton(engine::GameObject& root, const std::string_view* names, int count) {
    for (int i = 0; i < count; ++i)
        if (engine::Button* b = Search(root, names[i])) return b;
    return nullptr;
}

engine::Button* PanelKeys::ConfirmButton() {
    if (engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject())
        if (auto* b = selected->GetComponent<engine::Button>(); b != nullptr && selected->activeInHierarchy())
            return b;
    engine::GameObject* top = TopPanel();
    return top != nullptr ? FindButton(*top, kConfirmNames, std::size(kConfirmNames)) : nullptr;
}

engine::Button* PanelKeys::BackButton() {
    engine::GameObject* top = TopPanel();
    return top != nullptr ? FindButton(*top, kBackNames, std::size(kBackNames)) : nullptr;
}

bool PanelKeys::PressConfirm() {
    engine::Button* b = ConfirmButton();
    return b != nullptr && b->Invoke();
}

bool PanelKeys::PressBack() {
    engine::Button* b = BackButton();
    return b != nullptr && b->Invoke();
}

void PanelKeys::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::PadA))
        (void)PressConfirm();
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB)) (void)PressBack();
}
