/*
 * Finds the clip rectangle of an object by walking up its ancestors and intersecting the world
 * rects of those that carry an enabled mask.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
bool Clips(const GameObject& node) {
    if (!node.HasComponentKind(ComponentKind::Mask)) return false;
    for (const auto& c : node.Components()) {
        if (!c->IsKind(ComponentKind::Mask)) continue;
        // Cast to Behaviour, not Mask: RectMask2D registers the same kind without deriving from
        // Mask.
        if (static_cast<const Behaviour*>(c.get())->enabled()) return true;
    }
    return false;
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that don't overlap give a zero width or height, distinct from the empty optional that
    // means no clipping.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

std::optional<Rect> Mask::ClipRectFor(const GameObject& object) {
    std::optional<Rect> clip;
    // Starts at the object itself, so a mask's rect also limits its own graphic.
    for (const Transform* t = object.transform(); t != nullptr; t = t->parent()) {
        const GameObject& node = *t->gameObject();
        const RectTransform* rt = node.rectTransform();
        if (rt == nullptr || !Clips(node)) continue;
        clip = clip ? Intersect(*clip, rt->WorldRect()) : rt->WorldRect();
    }
    return clip;
}

void Mask::Visit(FieldVisitor& v) {
    v.Field("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
