#pragma once
// Sizes this rect to its content's preferred size (a layout group on the same object, or its Text/Image),
// per axis. Runs in Canvas::ForceUpdateCanvases before the layout groups, children first.

#include <string_view>

#include "engine/Behaviour.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour {
public:
    // family (see ComponentCast)
    static constexpr ComponentKind kKind = ComponentKind::ContentSizeFitter;
    using KindOwner = ContentSizeFitter;
    ContentSizeFitter() { AddKind(kKind); }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();  // applies the fit now

    std::string_view TypeName() const override { return "ContentSizeFitter"; }
    void OnEnable() override;   // joins the canvases' layout pass
    void OnDisable() override;  // leaves it
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
