#include "engine/ui/Graphic.h"

#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTypes.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject() != nullptr ? gameObject()->rectTransform() : nullptr;
}

Canvas* Graphic::canvas() const {
    return gameObject() != nullptr ? Canvas::FindFor(*gameObject()) : nullptr;
}

Color Graphic::DrawColor() const {
    Color c = Multiply(color, tint);
    // The group's alpha scales only the alpha channel: 0.8 after tinting under a group alpha of
    // 0.5 draws at 0.4.
    if (gameObject() != nullptr) c.a *= CanvasGroup::EffectiveAlpha(*gameObject());
    return c;
}

bool Graphic::Raycast(Vec2 screenPosition) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return false;
    // A rect shrunk to a point or a line (scale 0 here or above, a zero size) shows nothing, so it takes no
    // press, not even at the exact point it collapsed to.
    const Rect r = rt->WorldRect();
    return r.width > 0.0f && r.height > 0.0f && r.Contains(screenPosition);
}

Vec2 Graphic::PreferredSize() const {
    // Without a rect transform the size is zero.
    const RectTransform* rt = rectTransform();
    return rt != nullptr ? rt->Size() : Vec2{};
}

void Graphic::Visit(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("material", material);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
