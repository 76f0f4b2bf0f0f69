/*
 * Shared part of the layout groups: collects the children that take part, pins each to the
 * top-left corner, and joins or leaves the Canvas layout pass as the component is enabled or
 * disabled.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        RectTransform* rt = child->rectTransform();
        if (rt == nullptr || !child->activeSelf() || child->IsDestroying() || LayoutElement::IgnoresLayout(*child))
            continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, Vec2 pos, Vec2 size, bool setWidth, bool setHeight) const {
    // Anchored to our top-left corner, so the position does not depend on our own size or pivot.
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    if (setWidth) child.sizeDelta.x = size.x;
    if (setHeight) child.sizeDelta.y = size.y;
    // Read after sizeDelta is written, since the pivot offset depends on the final size. With
    // pivot (0.5, 0.5), size 100 x 40 and pos (10, 20), anchoredPosition becomes (60, -40); y is
    // negated because pos counts downwards.
    const Vec2 s = child.Size();
    child.anchoredPosition = {pos.x + child.pivot.x * s.x, -(pos.y + (1.0f - child.pivot.y) * s.y)};
}

void LayoutGroup::OnEnable() {
    Canvas::AddLayout(this);
}

void LayoutGroup::OnDisable() {
    Canvas::RemoveLayout(this);
}

void LayoutGroup::Visit(FieldVisitor& v) {
    v.Object("padding", [this](FieldVisitor& f) { padding.Visit(f); });
    VisitEnum(v, "childAlignment", childAlignment);
}

}  // namespace engine
