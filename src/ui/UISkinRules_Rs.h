#pragma once
// The rules of skin pieces in a small pop-up: the base entrance and exit around one text, set in the language's
// font and, in Arabic, aligned from the right. Relies on Awake (field by path) and OnEnter.

#include <string>

#include "ui/UIBaseAni_Rs.h"

namespace engine {
class Text;
}

class UISkinRules_Rs final : public UIBaseAni_Rs {
public:
    static const char* RulesKey();  // the English text, also the language table's key

    engine::Ref<engine::Text> contentText;  // template field (node path)

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;  // "btnClose"

    std::string_view TypeName() const override { return "UISkinRules_Rs"; }
    void Visit(engine::FieldVisitor& v) override;
};
