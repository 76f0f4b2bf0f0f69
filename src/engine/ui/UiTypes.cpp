/*
 * Lists the fields of the padding and colour-tint structs for a FieldVisitor; the strings are the
 * names the values are matched by, so they must agree with the stored data.
 */
#include "engine/ui/UiTypes.h"

#include "engine/FieldVisitor.h"

namespace engine {

void RectOffset::Visit(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
}

void ColorBlock::Visit(FieldVisitor& v) {
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("selectedColor", selectedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier);
    v.Field("fadeDuration", fadeDuration);
}

}  // namespace engine
