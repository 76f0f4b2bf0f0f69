/*
 * Answers a layout's size questions about an object by combining an enabled LayoutElement with the
 * object's own measurements. The preferred size starts from the natural size and is then
 * overridden, while minimum and flexible sizes come from the element alone and default to zero.
 * Width and height are decided independently.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
// A disabled element counts as absent, so its sizes and ignoreLayout have no effect.
const LayoutElement* ElementOn(const GameObject& object) {
    if (!object.HasComponentKind(ComponentKind::LayoutElement)) return nullptr;
    const auto* e = object.GetComponent<LayoutElement>();
    return e != nullptr && e->enabled() ? e : nullptr;
}

// The object's natural size: a layout group's, else its graphic's, else its rect's.
Vec2 NaturalSize(const GameObject& object) {
    // A disabled group or graphic falls through to the next source; with no RectTransform either,
    // the size is zero.
    if (object.HasComponentKind(ComponentKind::LayoutGroup))
        if (const auto* g = object.GetComponent<LayoutGroup>(); g != nullptr && g->enabled()) return g->PreferredSize();
    if (object.HasComponentKind(ComponentKind::Graphic))
        if (const auto* gr = object.GetComponent<Graphic>(); gr != nullptr && gr->enabled()) return gr->PreferredSize();
    const RectTransform* rt = object.rectTransform();
    return rt != nullptr ? rt->Size() : Vec2{};
}
}  // namespace

Vec2 LayoutElement::PreferredSizeOf(const GameObject& object) {
    Vec2 size = NaturalSize(object);
    if (const LayoutElement* e = ElementOn(object)) {
        if (e->preferredWidth >= 0.0f) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0.0f) size.y = e->preferredHeight;
        // Applied after the preferred size, so the minimum wins: natural width 80, preferredWidth
        // 50 and minWidth 60 give 60.
        if (e->minWidth >= 0.0f && size.x < e->minWidth) size.x = e->minWidth;
        if (e->minHeight >= 0.0f && size.y < e->minHeight) size.y = e->minHeight;
    }
    return size;
}

Vec2 LayoutElement::MinSizeOf(const GameObject& object) {
    Vec2 size{};
    if (const LayoutElement* e = ElementOn(object)) {
        if (e->minWidth >= 0.0f) size.x = e->minWidth;
        if (e->minHeight >= 0.0f) size.y = e->minHeight;
    }
    return size;
}

Vec2 LayoutElement::FlexibleSizeOf(const GameObject& object) {
    Vec2 size{};
    if (const LayoutElement* e = ElementOn(object)) {
        // Zero and negative both mean no share, unlike the sizes above, where 0 is a set value.
        if (e->flexibleWidth > 0.0f) size.x = e->flexibleWidth;
        if (e->flexibleHeight > 0.0f) size.y = e->flexibleHeight;
    }
    return size;
}

bool LayoutElement::IgnoresLayout(const GameObject& object) {
    const LayoutElement* e = ElementOn(object);
    return e != nullptr && e->ignoreLayout;
}

void LayoutElement::Visit(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("minWidth", minWidth);
    v.Field("minHeight", minHeight);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
    v.Field("flexibleWidth", flexibleWidth);
    v.Field("flexibleHeight", flexibleHeight);
}

}  // namespace engine
