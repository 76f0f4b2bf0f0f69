/*
 * Passes one skin's piece record through a visitor, field by field.
 */
#include "core/SkinChildData.h"

void SkinChildData::Visit(engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("startTime", startTime);
    v.Field("hasAdCount", hasAdCount);
}
