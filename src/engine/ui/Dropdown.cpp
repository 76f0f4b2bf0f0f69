/*
 * Holds a chosen index, mirrors that option into the caption and toggles the list object. Both
 * setters go through the same clamp and caption refresh; only SetValue closes the list and
 * notifies.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/NodePath.h"

namespace engine {

void OptionData::Visit(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("image", image);
}

void Dropdown::SetValue(int index) {
    // Compared after clamping: with three options and value 2, SetValue(9) lands on 2 again and
    // notifies nobody. Hide comes first, so listeners find the list closed.
    const int before = value_;
    SetValueWithoutNotify(index);
    Hide();
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // Empty options need their own case, as the clamp's upper bound would be -1.
    value_ = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // An index outside the options, as after the list was emptied, clears the caption.
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.Get()) t->text = shown != nullptr ? shown->text : std::string{};
    if (Image* i = captionImage.Get()) i->sprite = shown != nullptr ? shown->image : std::string{};
}

void Dropdown::Show() {
    if (!IsInteractable()) return;
    expanded_ = true;
    if (GameObject* t = listTemplate.Get()) t->SetActive(true);
}

// Unlike Show, this works while not interactable, so an open list can still be closed.
void Dropdown::Hide() {
    expanded_ = false;
    if (GameObject* t = listTemplate.Get()) t->SetActive(false);
}

void Dropdown::Awake() {
    Selectable::Awake();
    GameObject& self = *gameObject();
    if (!captionTextPath.empty()) captionText = internal::ResolveComponentPath<Text>(self, captionTextPath);
    if (!captionImagePath.empty()) captionImage = internal::ResolveComponentPath<Image>(self, captionImagePath);
    if (!templatePath.empty()) listTemplate = internal::ResolveNodePath(self, templatePath);
    // Must follow the path lookups, so the loaded value is clamped and shown in the resolved
    // caption without notifying.
    SetValueWithoutNotify(value_);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::Visit(FieldVisitor& v) {
    Selectable::Visit(v);
    VisitList(v, "options", options);
    v.Field("value", value_);
    v.Field("captionText", captionTextPath);
    v.Field("captionImage", captionImagePath);
    v.Field("template", templatePath);
    VisitList(v, "onValueChanged", onValueChanged.persistentCalls);
}

}  // namespace engine
