#pragma once
// Turns the pointer into UI events: raycasts the pointer against every graphic with raycastTarget (topmost
// canvas first, then the last-drawn graphic first), and delivers down/up/click and drag to the handlers of
// engine/EventHandlers.h (Button, Toggle, ScrollRect, InputField …). Runs once a frame after Input::Update.
//   RaycastAll                 every graphic under a screen point, topmost first
//   IsPointerOverGameObject    whether the pointer (or the touch) is over a raycastable UI element now
//   WhyNotPressable            why a player could not press an object at all (empty: they could)
//   Install                    the input step with the dispatch after it (Input::Install), once per program
//   Process                    the per-frame dispatch (called by the input step)
//   selected                   the object that owns keyboard focus (an InputField being edited)
// Raycasts skip inactive objects, disabled graphics, graphics with no visible area (scale 0 on them or a parent,
// a zero rect), graphics under a CanvasGroup with blocksRaycasts off and points outside an ancestor Mask/RectMask2D.
// Screen-space canvases map canvas units to pixels through their CanvasScaler (see Canvas); world-space canvases are
// not raycast.

#include <string>
#include <vector>

#include "engine/EventHandlers.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Graphic;
class Canvas;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // valid for the current call only
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // root canvas the graphic draws in
    int sortingOrder = 0;      // of that canvas
    int depth = 0;             // draw order inside the canvas; higher is drawn later (on top)
};

class EventSystem {
public:
    // queries
    [[nodiscard]] static std::vector<RaycastResult> RaycastAll(Vec2 screenPosition);  // topmost first
    [[nodiscard]] static GameObject* RaycastTop(Vec2 screenPosition);                 // nullptr when none
    [[nodiscard]] static bool IsPointerOverGameObject();              // pointer position over a UI element now
    [[nodiscard]] static bool IsPointerOverGameObject(int fingerId);  // the touch's position (one touch: id 0)
    // "" when the object is active, has a visible area and no group lets presses through it; otherwise what
    // is wrong, as words that follow "found it" (scripts report it).
    [[nodiscard]] static std::string WhyNotPressable(const GameObject& object);

    // dispatch
    static void Install();                      // Input::Install(Process): each frame's input, then its events
    static void Process();                      // one frame: enter/exit, down, drag, up, click
    static inline int pixelDragThreshold = 10;  // = 10; screen pixels before a press turns into a drag
    static inline bool enabled = true;          // = true; false: Process does nothing (queries still work)

    // focus
    [[nodiscard]] static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);  // deselects the previous one (InputField ends edit)

    // the pointer state being dispatched (tests, debugging)
    [[nodiscard]] static const PointerEventData& pointer();
    static void Reset();  // forgets press/drag/focus state, settings back to their defaults (tests)
};

}  // namespace engine
