/*
 * While enabled, takes part in the canvas layout pass, where SetLayout replaces the fitted axes of
 * the rect's size with the content's minimum or preferred size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = gameObject()->rectTransform();
    if (rt == nullptr) return;
    // Both sizes are measured before the rect is written, so neither sees the new size.
    const Vec2 pref = LayoutElement::PreferredSizeOf(*gameObject());
    const Vec2 min = LayoutElement::MinSizeOf(*gameObject());
    const Vec2 parent = rt->ParentSize();  // once: the size now and the new sizeDelta both derive from it
    // Starting from the current size lets an Unconstrained axis keep its extent while the other
    // changes.
    Vec2 size = rt->SizeIn(parent);
    if (horizontalFit == FitMode::PreferredSize) size.x = pref.x;
    if (horizontalFit == FitMode::MinSize) size.x = min.x;
    if (verticalFit == FitMode::PreferredSize) size.y = pref.y;
    if (verticalFit == FitMode::MinSize) size.y = min.y;
    // With both axes Unconstrained the rect is not written at all.
    if (horizontalFit != FitMode::Unconstrained || verticalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(size, parent);
}

void ContentSizeFitter::OnEnable() {
    Canvas::AddLayout(this);
}

void ContentSizeFitter::OnDisable() {
    Canvas::RemoveLayout(this);
}

void ContentSizeFitter::Visit(FieldVisitor& v) {
    VisitEnum(v, "horizontalFit", horizontalFit);
    VisitEnum(v, "verticalFit", verticalFit);
}

}  // namespace engine
