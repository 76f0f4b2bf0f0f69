#pragma once
// Shows the text of its key on the label of the same object, refreshed on every language change; in Arabic
// the three left alignments become right. Relies on Awake (registers, localizes, sets the font) and OnDestroy.

#include <string>

#include "core/Broadcast.h"
#include "engine/Behaviour.h"

namespace engine {
class Text;
}

class LocalizationText final : public engine::Behaviour {
public:
    [[nodiscard]] const std::string& Key() const { return key; }
    void SetKey(std::string value);  // stores and refreshes at once
    void OnLocalize();

    void Awake() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "LocalizationText"; }
    void Visit(engine::FieldVisitor& v) override;

    std::string key;

private:
    engine::Ref<engine::Text> label_;
    GF::CallBack<> refresh_;
    bool registered_ = false;
};
