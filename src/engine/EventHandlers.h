#pragma once
// Pointer events the EventSystem delivers to components. A component receives an event by deriving from the
// matching interface; the EventSystem looks for the handler on the hit object and then up its parents, and
// only calls behaviours that are active and enabled.
//   PointerEventData      one pointer's press/drag state, in screen pixels
//   IPointerDownHandler   pressed on it            IPointerUpHandler   released after pressing it
//   IPointerClickHandler  pressed and released on it without dragging
//   IBeginDragHandler / IDragHandler / IEndDragHandler   the pointer moved past the drag threshold while held
//   IPointerEnterHandler / IPointerExitHandler           the touching pointer entering/leaving (no hover
//                                                         without a press: the pointer is a finger)
//   ISelectHandler / IDeselectHandler                     keyboard focus given / taken (EventSystem selection)

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position{};                // screen pixels, now
    Vec2 delta{};                   // screen pixels moved since the previous event
    Vec2 pressPosition{};           // screen pixels where the press began
    Ref<GameObject> pointerPress;   // object that took the press (its click handler), empty if none
    Ref<GameObject> pointerDrag;    // object that takes the drag, empty if none
    Ref<GameObject> hovered;        // topmost raycast hit now
    bool dragging = false;          // a drag has begun
    bool eligibleForClick = false;  // pressed and not dragged away
    float clickTime = 0.0f;         // unscaled seconds of the last click
    int clickCount = 0;             // consecutive clicks
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
