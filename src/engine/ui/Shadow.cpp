/*
 * Hands the shadow's settings to a FieldVisitor; no drawing happens in this code.
 */
#include "engine/ui/Shadow.h"

#include "engine/FieldVisitor.h"

namespace engine {

void Shadow::Visit(FieldVisitor& v) {
    v.Field("effectColor", effectColor);
    v.Field("effectDistance", effectDistance);
    v.Field("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace engine
