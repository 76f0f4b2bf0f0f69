#pragma once
// The rules of the reward economy in a scrolling text, after a paragraph on the game screen's swipe caption. The text
// scrolls only once the entrance has finished; in Arabic its left alignments become right. Relies on Awake (fields by
// path) and OnEnter.

#include <string>

#include "ui/UIBaseAni_Rs.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

class UIInstructions_Rs final : public UIBaseAni_Rs {
public:
    engine::Ref<engine::Text> contentText;   // template field "contentText" (node path)
    engine::Ref<engine::ScrollRect> scroll;  // template field "scroll" (node path)

    static const char* InstructionsKey();  // the English text, also the language table's key
    static const char* SwipeCaptionKey();  // the paragraph on the game screen's swipe caption, shown first

    void OnEnter() override;  // the entrance (no UIBase::OnEnter: the template's object is active)
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;  // "btnContactUs", "btnClose"

    std::string_view TypeName() const override { return "UIInstructions_Rs"; }
    void Visit(engine::FieldVisitor& v) override;
};
