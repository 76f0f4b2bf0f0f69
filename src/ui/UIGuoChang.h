#pragma once
// The level-switch transition (opened with one parameter, a callback). Init starts it at once: the iris
// (maskImg) closes from 20× to nothing while the backdrop (maskBg) fades to black, 1 s out-sine; then the
// callback runs while the screen is covered; after 0.05 s both go back in 1 s in-sine and the panel closes
// itself (about 2.05 s after opening). It never touches isPlayAnction. Fields are node paths from the root.

#include <functional>
#include <string>

#include "ui/UIBase.h"

namespace engine {
class Image;
}

class UIGuoChang final : public UIBase {
public:
    engine::Ref<engine::Transform> maskImg;
    engine::Ref<engine::Image> maskBg;

    bool Init(const UIParams& param) override;  // param[0]: the callback (may be empty)

    static constexpr float kMaskScale = 20.0f;
    static constexpr float kCoverTime = 1.0f;
    static constexpr float kGap = 0.05f;
    static constexpr float kRevealTime = 1.0f;

    std::string_view TypeName() const override { return "UIGuoChang"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void Reveal();
};
