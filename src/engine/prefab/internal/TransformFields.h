#pragma once
// The transform part of a prefab node ("rect" or "transform"), shared by the loader and the writer.

namespace engine {
class Transform;
class FieldVisitor;
}  // namespace engine

namespace engine::internal {

void VisitTransformFields(Transform& transform, FieldVisitor& v);  // RectTransform fields too when it is one

}  // namespace engine::internal
