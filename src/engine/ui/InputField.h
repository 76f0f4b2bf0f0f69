#pragma once
// A one-line text entry. A click focuses it (EventSystem selection); while focused it takes typed text and
// Backspace from Input, and Return, Escape or losing focus ends the edit (onEndEdit). The shown label is
// `textComponent` (a child Text), the hint `placeholder` shows while empty.
//   SetText(v)   applies contentType and characterLimit, notifies onValueChanged when changed
//   ActivateInputField / DeactivateInputField   focus from code

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;    // = 0, none; counted in characters (code points)
    Ref<Text> textComponent;   // prefab field "textComponent": node path from this object
    Ref<Graphic> placeholder;  // prefab field "placeholder"
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string value);
    [[nodiscard]] bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();                                     // ends the edit: onEndEdit(text)
    [[nodiscard]] std::string Filter(std::string_view value) const;  // contentType + characterLimit applied

    void Awake() override;
    void Update() override;  // typed text while focused
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override;  // focus moved elsewhere: ends the edit

    std::string_view TypeName() const override { return "InputField"; }
    void Visit(FieldVisitor& v) override;
    std::string textComponentPath;  // = ""
    std::string placeholderPath;    // = ""

private:
    void ShowText();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
