/*
 * Moves a content rect inside a view by drag, inertia and spring. MeasureBounds expresses the
 * content in the view's local units, and the offset and normalized-position code works on those
 * two rects. OnBeginDrag records a starting point, OnDrag places the content relative to it, and
 * Step, run by LateUpdate, derives the velocity during a drag and applies it afterwards. Step also
 * remembers the last position and bounds to decide when listeners are called, and keeps its final
 * measurement for the behaviour called next in the pass.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/internal/NodePath.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Critically damped spring toward `target` (the classic game-maths smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smooth time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; the value then stops on
    // the target with no speed left, so the spring does not swing through.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

// How far a drag past the edge actually moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but never exceeds it. In a 100 view, an overshoot of 100
    // gives (1 - 1 / 1.55) * 100, about 35.5, with the sign of the overshoot.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    // Looked up on each call, so a viewport that is unset or gone falls back to this object's own
    // rect.
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject() != nullptr ? gameObject()->rectTransform() : nullptr;
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = ViewRect();
    return v != nullptr ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    Rect view{}, content{};
    MeasureBounds(view, content);
    return content;
}

void ScrollRect::MeasureBounds(Rect& view, Rect& b) const {
    const RectTransform* v = ViewRect();
    const RectTransform* c = content.Get();
    b = {};
    if (c == nullptr || v == nullptr) {
        view = v != nullptr ? v->rect() : Rect{};
        return;
    }
    Rect r{};
    const Mat4* viewWorldPtr = nullptr;
    const Mat4& contentWorld = c->WorldMatrixAndRect(r, *v, viewWorldPtr, view);
    const Mat4& viewWorld = *viewWorldPtr;
    // World stamps are unique per matrix built, so equal stamps and rects mean the same measurement.
    BoundsMemo& m = memo_;
    // The pivot is part of the key because it steers how small content is grown below; a changed
    // pivot must not return the old bounds.
    if (m.contentStamp == c->WorldStamp() && m.viewStamp == v->WorldStamp() && SameRect(m.contentRect, r) &&
        SameRect(m.viewRect, view) && m.pivot == c->pivot) {
        b = m.bounds;
        return;
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Content space to viewport space in one matrix: one inverse for the four corners.
    const glm::mat4 toView = glm::inverse(glm::make_mat4(viewWorld.data())) * glm::make_mat4(contentWorld.data());
    // All four corners are needed: if content and view are rotated against each other, two
    // opposite corners would not give the enclosing box.
    for (const Vec3 corner : {Vec3{r.x, r.y, 0}, Vec3{r.x + r.width, r.y, 0}, Vec3{r.x, r.y + r.height, 0},
                              Vec3{r.x + r.width, r.y + r.height, 0}}) {
        const glm::vec4 p = toView * glm::vec4(corner.x, corner.y, corner.z, 1.0f);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    b = {x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view is treated as view-sized, placed by its pivot, so it cannot rattle around.
    if (b.width < view.width) {
        // The pivot splits the missing width: content 200 wide in a 300 view lacks 100, so pivot
        // 0.5 moves the left edge 50 to the left, and pivot 0 leaves it in place.
        const float excess = view.width - b.width;
        b.x -= excess * c->pivot.x;
        b.width = view.width;
    }
    if (b.height < view.height) {
        const float excess = view.height - b.height;
        b.y -= excess * c->pivot.y;
        b.height = view.height;
    }
    m = {c->WorldStamp(), v->WorldStamp(), r, view, c->pivot, b};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    if (content.Get() == nullptr) return {};
    return OffsetFor(ContentBounds(), delta);
}

Vec2 ScrollRect::OffsetFor(const Rect& cb, Vec2 delta) const {
    if (movementType == MovementType::Unrestricted) return {};
    return OffsetFor(cb, ViewBounds(), delta);
}

// Returns the correction that closes a gap at an edge, or zero on an axis that has none or is
// disabled. For a view spanning 0..300 and content spanning -500..200, the right edge is 100
// short, so offset.x is +100. Bounds from MeasureBounds are at least view-sized, so apart from
// rounding only one side can have a gap.
Vec2 ScrollRect::OffsetFor(const Rect& cb, const Rect& vb, Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    if (horizontal) {
        const float mn = cb.x + delta.x;
        const float mx = cb.x + cb.width + delta.x;
        if (mn > vb.x)
            offset.x = vb.x - mn;
        else if (mx < vb.x + vb.width)
            offset.x = vb.x + vb.width - mx;
    }
    if (vertical) {
        const float mn = cb.y + delta.y;
        const float mx = cb.y + cb.height + delta.y;
        if (mx < vb.y + vb.height)
            offset.y = vb.y + vb.height - mx;
        else if (mn > vb.y)
            offset.y = vb.y - mn;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

bool ScrollRect::LocalCursor(Vec2 screen, Vec2& local) const {
    const RectTransform* v = ViewRect();
    if (v == nullptr) return false;
    // The screen position is used as a world point at z = 0. A view whose matrix cannot be
    // inverted may yield non-finite numbers, which the return value reports; `local` is written
    // even then.
    const Vec3 p = v->InverseTransformPoint({screen.x, screen.y, 0.0f});
    local = {p.x, p.y};
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || content.Get() == nullptr) return;
    if (!LocalCursor(data.position, pointerStartLocal_)) return;
    // Later drag events are measured from this pair, so both must be taken at the same moment,
    // before dragging_ lets OnDrag run.
    contentStartPosition_ = content.Get()->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!dragging_ || !isActiveAndEnabled() || c == nullptr) return;
    Vec2 local{};
    if (!LocalCursor(data.position, local)) return;
    // Computed from the start of the drag rather than from the last event, so edge corrections do
    // not accumulate and the content meets the pointer again when it comes back.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds are measured where the content is now, so the delta must be relative to its
    // current position, not to the drag's start.
    const Vec2 offset = CalculateOffset(position - c->anchoredPosition);
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const Rect vb = ViewBounds();
        // The offset has already put the content on the edge; subtracting the damped part lets it
        // out again. Pulled 100 past the edge of a 100 view, the offset is -100 and the content
        // ends about 35.5 beyond the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::StopMovement() {
    velocity = {};
}

void ScrollRect::Awake() {
    // A path replaces the reference only when it is not empty, so a reference set from code
    // survives an empty path.
    if (!contentPath.empty()) {
        content = internal::ResolveComponentPath<RectTransform>(*gameObject(), contentPath);
        if (!content) Debug::LogWarning("UI: content '" + contentPath + "' of " + gameObject()->Path() + " not found");
    }
    if (!viewportPath.empty()) viewport = internal::ResolveComponentPath<RectTransform>(*gameObject(), viewportPath);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    Step(Time::unscaledDeltaTime);
    // Recorded only if the bounds still hold; otherwise the default position replaces the record
    // of an earlier frame.
    lateAt_ = stepBoundsHold_ ? World::Get().LatePosition(*this) : World::PassPosition{};
}

bool ScrollRect::BoundsFromTheCallBefore(const Behaviour& asker, Rect& view, Rect& content) const {
    const World::PassPosition now = World::Get().LatePosition(asker);
    // Accepts only the call directly after this view's in the same frame's pass, since any
    // behaviour in between could have moved something.
    if (now.frame < 0 || now.frame != lateAt_.frame || now.index != lateAt_.index + 1) return false;
    view = stepView_;
    content = stepContent_;
    return true;
}

void ScrollRect::Step(float dt) {
    // Cleared before the early return, so a step that measures nothing does not vouch for older
    // bounds.
    stepBoundsHold_ = false;
    RectTransform* c = content.Get();
    if (c == nullptr || dt <= 0.0f) return;
    Rect vb{}, cb{};
    MeasureBounds(vb, cb);  // again below only if the content moved
    const Vec2 offset = OffsetFor(cb, vb, {});
    Vec2 position = c->anchoredPosition;
    // A content inside its bounds with no velocity skips the whole block, including the second
    // measurement.
    if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float speed = Axis(velocity, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
                const float p = Axis(position, axis);
                // The spring works on an axis outside its bounds even with inertia off, and starts
                // from the current speed, so a fling runs into it without a jump.
                SetAxis(position, axis, SmoothDamp(p, p + Axis(offset, axis), speed, elasticity, dt));
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
            } else if (inertia) {
                // The power makes the decay independent of the frame rate: at 0.135, a speed of
                // 1000 is 135 after one second, however that second is divided.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                SetAxis(position, axis, Axis(position, axis) + speed * dt);
            } else {
                speed = 0.0f;
            }
            SetAxis(velocity, axis, speed);
        }
        // Must come before the position is written, because CalculateOffset measures the content
        // at its old place and adds the delta.
        if (movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
        MeasureBounds(vb, cb);
    }
    if (dragging_ && inertia) {
        // prevPosition_ still holds the previous step's position here, so this must run before it
        // is updated below. The blend smooths uneven pointer events: a dt of 0.02 takes 20% of the
        // fresh speed, and 0.1 or more takes all of it.
        const Vec2 now = c->anchoredPosition;
        const Vec2 fresh = (now - prevPosition_) / dt;
        const float t = std::min(1.0f, dt * 10.0f);
        velocity = velocity + (fresh - velocity) * t;
    }
    bool listenersRan = false;
    if (!hasPrev_ || !SameRect(cb, prevContentBounds_) || !SameRect(vb, prevViewBounds_) ||
        c->anchoredPosition != prevPosition_) {
        // The first step only records a baseline and calls no one. Listeners may move the content
        // or view, so after they run the rects measured above can no longer be handed on.
        listenersRan = hasPrev_;
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = c->anchoredPosition;
        prevContentBounds_ = cb;
        prevViewBounds_ = vb;
        hasPrev_ = true;
    }
    stepView_ = vb;
    stepContent_ = cb;
    stepBoundsHold_ = !listenersRan;
}

namespace {
float NormalizedOn(const Rect& cb, const Rect& vb, int axis) {
    const float hidden = Size(cb, axis) - Size(vb, axis);
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    // Otherwise content starting at -150 and 1000 tall in a view of 0..400 gives 150 / 600 = 0.25.
    if (hidden <= 0.0f) return Min(vb, axis) > Min(cb, axis) ? 1.0f : 0.0f;
    return (Min(vb, axis) - Min(cb, axis)) / hidden;
}
}  // namespace

Vec2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOn(ContentBounds(), ViewBounds(), 0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOn(ContentBounds(), ViewBounds(), 1);
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetHorizontalNormalizedPosition(value.x);
    SetVerticalNormalizedPosition(value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const Rect cb = ContentBounds();
    const Rect vb = ViewBounds();
    const float hidden = cb.width - vb.width;
    // Inverse of NormalizedOn. The value is not clamped, so one outside 0..1 places the content
    // past an edge, and the axis moves even when `horizontal` is off. Velocity is left as it was.
    const float wantedMin = vb.x - value * hidden;
    c->anchoredPosition.x += wantedMin - cb.x;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const Rect cb = ContentBounds();
    const Rect vb = ViewBounds();
    const float hidden = cb.height - vb.height;
    // With a view of 0..400 and content at -150, 1000 tall, value 1 wants the bottom at -600, so
    // the content moves down by 450 and its top meets the view's.
    const float wantedMin = vb.y - value * hidden;
    c->anchoredPosition.y += wantedMin - cb.y;
}

void ScrollRect::Visit(FieldVisitor& v) {
    // The paths are visited, not the references, so `content` and `viewport` from a prefab are
    // usable only after Awake has resolved them.
    v.Field("content", contentPath);
    v.Field("viewport", viewportPath);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    VisitEnum(v, "movementType", movementType);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
    v.Field("scrollSensitivity", scrollSensitivity);
    VisitList(v, "onValueChanged", onValueChanged.persistentCalls);
}

}  // namespace engine
