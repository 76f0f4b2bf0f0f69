/*
 * Turns a marked node to right-to-left reading in a single pass at Awake, guarded by isMirrored.
 * MirrorPlace moves the direct children and Swapped exchanges their label sides, while
 * LocalizationText asks IsInMirroredRow so that only one of the two sets an alignment.
 */
#include "text/RtlMirror.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "text/Localization.h"

namespace {

engine::TextAnchor Swapped(engine::TextAnchor a) {
    using engine::TextAnchor;
    switch (a) {
        case TextAnchor::UpperLeft:
            return TextAnchor::UpperRight;
        case TextAnchor::MiddleLeft:
            return TextAnchor::MiddleRight;
        case TextAnchor::LowerLeft:
            return TextAnchor::LowerRight;
        case TextAnchor::UpperRight:
            return TextAnchor::UpperLeft;
        case TextAnchor::MiddleRight:
            return TextAnchor::MiddleLeft;
        case TextAnchor::LowerRight:
            return TextAnchor::LowerLeft;
        default:
            return a;
    }
}

void MirrorPlace(engine::Transform& child) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&child);
    if (rect == nullptr) {
        engine::Vec3 p = child.localPosition;
        p.x = -p.x;
        child.localPosition = p;
        return;
    }
    // minX is kept because anchorMin.x is overwritten before anchorMax.x needs it. Anchors 0 to
    // 0.25 with pivot 0 and x 10 become 0.75 to 1 with pivot 1 and x -10.
    const float minX = rect->anchorMin.x;
    rect->anchorMin.x = 1.0f - rect->anchorMax.x;
    rect->anchorMax.x = 1.0f - minX;
    rect->pivot.x = 1.0f - rect->pivot.x;
    rect->anchoredPosition.x = -rect->anchoredPosition.x;
}

}  // namespace

bool RtlMirror::IsRightToLeft() {
    return Localization::curLanguage == "ar";
}

bool RtlMirror::IsInMirroredRow(const engine::GameObject& node) {
    const engine::Transform* parent = node.transform()->parent();
    const auto* row = parent != nullptr ? parent->gameObject()->GetComponent<RtlMirror>() : nullptr;
    // Reads mirrorChildren, not isMirrored, because children wake before the row has been
    // mirrored.
    return row != nullptr && row->mirrorChildren;
}

void RtlMirror::Visit(engine::FieldVisitor& v) {
    v.Field("mirrorChildren", mirrorChildren);
    v.Field("flip", flip);
    v.Field("isMirrored", isMirrored);
}

void RtlMirror::Awake() {
    // Each change below is its own inverse, so a second pass would undo the first.
    if (isMirrored || !IsRightToLeft()) return;
    isMirrored = true;
    if (flip) transform()->localScale.x = -transform()->localScale.x;
    if (!mirrorChildren) return;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        MirrorPlace(*child);
        if (auto* label = child->gameObject()->GetComponent<engine::Text>())
            label->alignment = Swapped(label->alignment);
    }
}
