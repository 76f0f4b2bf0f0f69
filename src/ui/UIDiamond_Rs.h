#pragma once
// The big diamond gift: a fixed payment once the player has chosen the outside games, then the economy guide
// for a player who has not seen it. Pays once per opening; a second press is dropped.
// Relies on Awake (fields by path) and OnEnter.

#include <string>

#include "ui/UIBaseAni_Rs.h"

namespace engine {
class Text;
}

class UIDiamond_Rs final : public UIBaseAni_Rs {
public:
    // template fields (node paths)
    engine::Ref<engine::Text> zuanShiText;
    engine::Ref<engine::Transform> zuanShiIcon;  // where the diamonds fly from

    float addCount = 0.0f;
    bool isPaid = false;

    // The gift the game choice leads to stays owed until it is claimed, in its own preference row beside the
    // record (whose fields are fixed), so a player who quits at the gift meets it again at the next start.
    static constexpr const char* kDueKey = "BigGiftDue";
    static void SetDue(bool due);
    [[nodiscard]] static bool IsDue();

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    std::string_view TypeName() const override { return "UIDiamond_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
};
