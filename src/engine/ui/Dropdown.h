#pragma once
// A choice among options. A click opens or closes the list (isExpanded; the renderer and the optional
// `templatePath` child show it); Select(i) picks an option, updates the caption and notifies.
//   value          index of the chosen option, clamped to the options
//   SetValueWithoutNotify / RefreshShownValue

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;
class Image;

struct OptionData {
    std::string text;
    std::string image;  // sprite name, "" = none
    void Visit(FieldVisitor& v);
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<OptionData> options;
    Ref<Text> captionText;         // prefab field "captionText": node path from this object
    Ref<Image> captionImage;       // prefab field "captionImage"
    Ref<GameObject> listTemplate;  // prefab field "template": shown while expanded
    UiEvent<int> onValueChanged;

    [[nodiscard]] int value() const { return value_; }
    void SetValue(int index);  // clamps, notifies when changed, closes the list
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();
    [[nodiscard]] bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();

    void Awake() override;
    void OnPointerClick(PointerEventData& data) override;

    std::string_view TypeName() const override { return "Dropdown"; }
    void Visit(FieldVisitor& v) override;
    std::string captionTextPath;   // = ""
    std::string captionImagePath;  // = ""
    std::string templatePath;      // = ""

private:
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
