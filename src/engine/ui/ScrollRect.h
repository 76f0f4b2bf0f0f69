#pragma once
// A scroll view: the pointer drags `content` inside `viewport`; on release the content keeps its velocity,
// decelerating by decelerationRate per second, and an elastic view springs back inside its bounds in about
// `elasticity` seconds. Runs on unscaled time so lists scroll while the game is paused.
//   normalizedPosition   0..1 per axis: 0 = content's left/bottom edge at the view's, 1 = right/top edge
//   velocity             canvas units per second; StopMovement() zeroes it
//   onValueChanged       called with normalizedPosition whenever the content moved this frame
// Derived lists (snapping lists) override OnBeginDrag/OnDrag/OnEndDrag and call the base.
// Relies on Awake (path lookup), LateUpdate (inertia, elasticity) and drag events from the EventSystem.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/EventHandlers.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // settings
    Ref<RectTransform> content;   // prefab field "content": node path from this object
    Ref<RectTransform> viewport;  // prefab field "viewport"; empty = this object's rect
    bool horizontal = true;       // = true
    bool vertical = true;         // = true
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;          // = 0.1 s
    bool inertia = true;              // = true
    float decelerationRate = 0.135f;  // = 0.135; velocity kept per second
    float scrollSensitivity = 1.0f;   // = 1
    UiEvent<Vec2> onValueChanged;

    // state
    Vec2 velocity{};  // canvas units per second
    [[nodiscard]] bool isDragging() const { return dragging_; }
    [[nodiscard]] Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    [[nodiscard]] float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    void StopMovement();
    [[nodiscard]] Rect ViewBounds() const;                // viewport rect, viewport local units
    [[nodiscard]] Rect ContentBounds() const;             // content rect in viewport units, grown to the view size
    void MeasureBounds(Rect& view, Rect& content) const;  // both from one walk up the parents (per-frame callers)
    // What MeasureBounds would say, without measuring, for `asker` when the LateUpdate pass calls it right after
    // this view's LateUpdate and that found the view at rest (nothing can have moved in between); else false.
    [[nodiscard]] bool BoundsFromTheCallBefore(const Behaviour& asker, Rect& view, Rect& content) const;

    // drag
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // lifecycle
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() final;      // final: what it measured must still hold when it returns
    void Step(float unscaledDt);  // what LateUpdate does with the frame's unscaled delta (tests)

    std::string_view TypeName() const override { return "ScrollRect"; }
    void Visit(FieldVisitor& v) override;
    std::string contentPath;   // = ""; as read from the prefab
    std::string viewportPath;  // = ""

protected:
    [[nodiscard]] Vec2 CalculateOffset(Vec2 delta) const;  // how far content + delta sits outside the view
    [[nodiscard]] Vec2 OffsetFor(const Rect& contentBounds, Vec2 delta) const;  // the same from known bounds
    [[nodiscard]] Vec2 OffsetFor(const Rect& contentBounds, const Rect& viewBounds, Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);  // only along enabled axes
    [[nodiscard]] RectTransform* ViewRect() const;

private:
    [[nodiscard]] bool LocalCursor(Vec2 screen, Vec2& local) const;  // viewport local units
    bool dragging_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
    Vec2 prevPosition_{};
    Rect prevContentBounds_{};
    Rect prevViewBounds_{};
    bool hasPrev_ = false;
    // ContentBounds as last measured: a view at rest (and its indicator) asks every frame.
    struct BoundsMemo {
        std::uint64_t contentStamp = 0;  // Transform::WorldStamp of content and view; 0 = never measured
        std::uint64_t viewStamp = 0;
        Rect contentRect{}, viewRect{};
        Vec2 pivot{};
        Rect bounds{};
    };
    mutable BoundsMemo memo_;
    // The bounds the last Step ended with, and whether they still held at its end (no listener ran after them).
    Rect stepView_{}, stepContent_{};
    bool stepBoundsHold_ = false;
    World::PassPosition lateAt_{};  // where the pass called the LateUpdate that left stepView_/stepContent_
};

}  // namespace engine
