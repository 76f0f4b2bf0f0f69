/*
 * Keeps a filtered line of text in text_ and passes edits along one path: Update builds the edited
 * string, SetText filters it whole, refreshes the label and placeholder, then fires
 * onValueChanged. Focus is the flag focused_ plus the EventSystem selection, set by a click or
 * from code. Disabling, deselection, Return, Escape and loss of interactability end in
 * DeactivateInputField, which fires onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/FieldVisitor.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/NodePath.h"
#include "engine/ui/internal/Utf8.h"

namespace engine {

namespace {
// `sofar` is the output accepted up to here, not the raw input: for IntegerNumber " -5" the space
// is dropped first, so the minus still counts as leading.
bool Allowed(ContentType type, char32_t c, const std::string& sofar) {
    switch (type) {
        case ContentType::Standard:
            return c >= 0x20 && c != 0x7F;
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && sofar.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && sofar.empty()) ||
                   (c == '.' && sofar.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}
}  // namespace

std::string InputField::Filter(std::string_view value) const {
    std::string out;
    std::size_t count = 0;
    // NextCodepoint advances i, so a rejected character is skipped without counting towards the
    // limit. As DecimalNumber, "-1.2.3" gives "-1.23"; with a limit of 3 it stops at "-1.".
    for (std::size_t i = 0; i < value.size();) {
        const char32_t c = internal::NextCodepoint(value, i);
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (!Allowed(contentType, c, out)) continue;
        internal::AppendUtf8(out, c);
        ++count;
    }
    return out;
}

void InputField::SetText(std::string value) {
    std::string filtered = Filter(value);
    if (filtered == text_) return;
    text_ = std::move(filtered);
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes, so an OnDeselect raised by that call returns at the
    // guard and onEndEdit fires once.
    focused_ = false;
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    if (!textComponentPath.empty())
        textComponent = internal::ResolveComponentPath<Text>(*gameObject(), textComponentPath);
    if (!placeholderPath.empty()) placeholder = internal::ResolveComponentPath<Graphic>(*gameObject(), placeholderPath);
    // text_ may come straight from the prefab, so it is filtered here, without notifying
    // onValueChanged.
    text_ = Filter(text_);
    ShowText();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string edited = text_;
    if (Input::GetKeyDown(KeyCode::Backspace) && !edited.empty()) {
        // Drop the last whole code point, not a byte of it.
        std::size_t last = 0;
        // `last` ends on the first byte of the final code point: for "aé" (3 bytes) it is 1,
        // leaving "a".
        for (std::size_t i = 0; i < edited.size();) {
            last = i;
            internal::NextCodepoint(edited, i);
        }
        edited.resize(last);
    }
    edited += Input::inputString();
    SetText(std::move(edited));
    // Checked after SetText, so onEndEdit carries the characters typed in this same tick.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::ShowText() {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Graphic* p = placeholder.Get()) p->gameObject()->SetActive(text_.empty());
}

void InputField::Visit(FieldVisitor& v) {
    Selectable::Visit(v);
    v.Field("text", text_);
    VisitEnum(v, "contentType", contentType);
    v.Field("characterLimit", characterLimit);
    v.Field("textComponent", textComponentPath);
    v.Field("placeholder", placeholderPath);
    VisitList(v, "onValueChanged", onValueChanged.persistentCalls);
    VisitList(v, "onEndEdit", onEndEdit.persistentCalls);
}

}  // namespace engine
