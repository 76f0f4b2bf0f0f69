#include "ui/PanelKeys.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

#include <optional>

namespace {

// Template names of the buttons that confirm and close, most specific first. The game choice confirms with
// "btnSunmit" once a game is chosen; until then Enter chooses its first tile ("btnGameType"), so a keyboard player
// (and autoplay) always has a way through. A free chest ("btnOpen") comes before the chests' continue, which
// would leave the free ones unopened.
constexpr std::string_view kConfirmNames[] = {"btnYes",   "btnOk",   "btnOK",       "btnConfirm", "btnClaim",
                                              "btnGet",   "btnOpen", "btnContinue", "btnStart",   "btnPlay",
                                              "btnAgree", "btnMore", "btnAdMore",   "btnSunmit",  "btnGameType"};
// The chests' continue is their only way out once offered, as a phone's back button would take it.
constexpr std::string_view kBackNames[] = {"btnClose", "btnNo",    "btnBack",     "btnCancel",
                                           "btnExit",  "CloseBtn", "btnNoThanks", "btnContinue"};

// A key must press what the player sees: a carousel keeps its other pages active beside its window. So a button
// with no area, or whose centre is off the screen or clipped away by a mask above it, is passed over.
bool OnScreen(const engine::GameObject& node) {
    const engine::RectTransform* rt = node.rectTransform();
    if (rt == nullptr) return true;
    const engine::Rect r = rt->WorldRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    const engine::Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (!engine::Rect{0.0f, 0.0f, engine::Screen::Size().x, engine::Screen::Size().y}.Contains(centre)) return false;
    const std::optional<engine::Rect> clip = engine::Mask::ClipRectFor(node);
    return !clip.has_value() || clip->Contains(centre);
}

engine::Button* Search(engine::GameObject& node, std::string_view name) {
    if (!PanelKeys::IsShown(node)) return nullptr;
    if (node.name() == name)
        if (auto* b = node.GetComponent<engine::Button>(); b != nullptr && b->interactable && OnScreen(node)) return b;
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
        if (auto* b = selected->GetComponent<engine::Button>(); b != nullptr && selected->activeInHierarchy()) return b;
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
    // The guide waits for a tap on what it lifts; backing out must never count as one, even where that is a
    // back button.
    if (UIManager* ui = UIManager::Instance())
        if (const UIBase* panel = ui->GetHandleAbleUI(); panel != nullptr && panel->UIType == EUITYPE::UIGuide_Rs)
            return false;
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
