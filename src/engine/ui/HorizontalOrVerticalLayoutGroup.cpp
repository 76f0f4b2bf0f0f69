/*
 * Lays out rows and columns with one algorithm by treating x as axis 0 and y as axis 1 and naming
 * them along and across. SetLayout first measures the children, then shares spare length by
 * weight, and finally walks a cursor through the resulting slots. PreferredSize makes the same
 * choice between preferred and current size, so both passes agree on what a child needs.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {
// Passing the negated flag reads the cross axis, which lets callers avoid separate row and column
// code.
float On(Vec2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const std::vector<RectTransform*> children = LayoutChildren();
    float along = 0.0f;
    float across = 0.0f;
    for (RectTransform* c : children) {
        const Vec2 p = LayoutElement::PreferredSizeOf(*c->gameObject());
        const Vec2 own = c->Size();
        // A controlled axis asks for the child's preferred size; an uncontrolled one counts the
        // size the child has now, since layout will keep it.
        const float a =
            (isVertical_ ? childControlHeight : childControlWidth) ? On(p, isVertical_) : On(own, isVertical_);
        const float x =
            (isVertical_ ? childControlWidth : childControlHeight) ? On(p, !isVertical_) : On(own, !isVertical_);
        along += a;
        across = std::max(across, x);
    }
    // Gaps lie only between children: three of length 50 with spacing 10 need 150 + 20 = 170
    // before padding.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    const float padAlong = static_cast<float>(isVertical_ ? padding.vertical() : padding.horizontal());
    const float padAcross = static_cast<float>(isVertical_ ? padding.horizontal() : padding.vertical());
    return isVertical_ ? Vec2{across + padAcross, along + padAlong} : Vec2{along + padAlong, across + padAcross};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const RectTransform* self = gameObject()->rectTransform();
    if (self == nullptr) return;
    std::vector<RectTransform*> children = LayoutChildren();
    // Only this local list is reversed; the order of the children in the hierarchy stays as it is.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const Vec2 size = self->Size();
    const float inner[2] = {size.x - static_cast<float>(padding.horizontal()),
                            size.y - static_cast<float>(padding.vertical())};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const int along = isVertical_ ? 1 : 0;
    const int across = 1 - along;

    // Sizes along the main axis, then the spare space shared out.
    std::vector<float> len(children.size());
    std::vector<float> flex(children.size());
    float used = 0.0f;
    float flexSum = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const GameObject& go = *children[i]->gameObject();
        const Vec2 pref = LayoutElement::PreferredSizeOf(go);
        len[i] = control[along] ? On(pref, along == 1) : On(children[i]->Size(), along == 1);
        flex[i] = On(LayoutElement::FlexibleSizeOf(go), along == 1);
        // Forced expansion gives each child a weight of at least 1, and a larger flexible size
        // keeps its bigger share.
        if (expand[along]) flex[i] = std::max(flex[i], 1.0f);
        used += len[i];
        flexSum += flex[i];
    }
    const float gaps = children.size() > 1 ? spacing * static_cast<float>(children.size() - 1) : 0.0f;
    // Clamped at zero, so children that are too long overflow instead of being shrunk.
    const float spare = std::max(0.0f, inner[along] - used - gaps);
    // A slot is the stretch reserved for a child, which may be longer than the child. With inner
    // length 300, lengths 50 and 100, spacing 10 and equal weights, the spare 140 makes slots of
    // 120 and 170. A weight sum of zero leaves the slots unchanged and avoids dividing by it.
    std::vector<float> slot = len;
    if (flexSum > 0.0f)
        for (std::size_t i = 0; i < children.size(); ++i) slot[i] += spare * flex[i] / flexSum;
    float total = gaps;
    for (float s : slot) total += s;

    const float alignAlong = along == 0 ? AnchorX(childAlignment) : AnchorY(childAlignment);
    const float alignAcross = across == 0 ? AnchorX(childAlignment) : AnchorY(childAlignment);
    const float start[2] = {static_cast<float>(padding.left), static_cast<float>(padding.top)};
    // Aligns the whole run only when no weight consumed the spare length; otherwise total already
    // fills the inner length. On overflow the run begins at the padding edge.
    float cursor = start[along] + std::max(0.0f, inner[along] - total) * alignAlong;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        const Vec2 pref = LayoutElement::PreferredSizeOf(*c.gameObject());
        float crossLen = control[across] ? On(pref, across == 1) : On(c.Size(), across == 1);
        // Expansion across needs control of that axis too. A preferred size beyond the inner
        // length is kept, not cut.
        if (control[across] && expand[across]) crossLen = std::max(crossLen, inner[across]);
        const float mainLen = control[along] ? slot[i] : len[i];
        // A child whose size we do not control sits in its slot by the alignment.
        const float inSlot = (slot[i] - mainLen) * alignAlong;
        // Not clamped, unlike the cursor: a child larger than the inner length gets a negative
        // offset, scaled by the alignment.
        const float crossPos = start[across] + (inner[across] - crossLen) * alignAcross;
        Vec2 pos{};
        Vec2 sz{};
        (along == 0 ? pos.x : pos.y) = cursor + inSlot;
        (across == 0 ? pos.x : pos.y) = crossPos;
        (along == 0 ? sz.x : sz.y) = mainLen;
        (across == 0 ? sz.x : sz.y) = crossLen;
        // The control flags go in x, y order here, not along, across.
        PlaceChild(c, pos, sz, control[0], control[1]);
        // Advances by the slot rather than the child's length, so a child smaller than its slot
        // doesn't pull the next one closer.
        cursor += slot[i] + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Visit(FieldVisitor& v) {
    // The direction isn't among the fields because the subclass constructor fixes it.
    LayoutGroup::Visit(v);
    v.Field("spacing", spacing);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
    v.Field("reverseArrangement", reverseArrangement);
}

}  // namespace engine
