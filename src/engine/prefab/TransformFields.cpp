#include "engine/prefab/internal/TransformFields.h"

#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"

namespace engine::internal {

void VisitTransformFields(Transform& t, FieldVisitor& v) {
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) {
        v.Field("anchorMin", rt->anchorMin);
        v.Field("anchorMax", rt->anchorMax);
        v.Field("pivot", rt->pivot);
        v.Field("anchoredPosition", rt->anchoredPosition);
        v.Field("sizeDelta", rt->sizeDelta);
    }
    v.Field("localPosition", t.localPosition);
    const Vec3 before = t.localEulerAngles();
    Vec3 euler = before;
    v.Field("localEulerAngles", euler);
    // Only a rotation the file actually gives is applied, so round trips never disturb a stored quaternion.
    if (v.IsReading() && !(euler == before)) t.SetLocalEulerAngles(euler);
    v.Field("localScale", t.localScale);
}

}  // namespace engine::internal
