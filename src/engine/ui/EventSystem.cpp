/*
 * Samples the pointer once per frame, finds the topmost graphic under it and turns the difference
 * from the previous frame into handler calls. Process lays out the canvases, raycasts, then runs
 * hover, press, drag and release in that order, with one static state carrying the press, drag,
 * hover and focus between frames. A raycast walks each screen-space root canvas depth first,
 * collects the hits and sorts them topmost first. An event goes to the nearest object at or above
 * the hit that has a live handler, so a graphic inside a button can stand for the button.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {

struct SystemState {
    PointerEventData pointer;
    std::vector<Ref<GameObject>> hoverChain;  // hovered object and its parents, hovered first
    Ref<GameObject> selected;
};

SystemState& Events() {
    static SystemState state;
    return state;
}

// A component that is not a Behaviour has no enabled flag to ask, so its object being active is
// enough.
bool IsLive(const Component& c) {
    const auto* b = ComponentCast<Behaviour>(&c);
    return b == nullptr ? c.gameObject()->activeInHierarchy() : b->isActiveAndEnabled();
}

// First live component implementing T on `object` itself.
template <class T>
T* HandlerOn(GameObject* object) {
    if (object == nullptr) return nullptr;
    for (const auto& c : object->Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroying() && IsLive(*c)) return t;
    return nullptr;
}

// Nearest object at or above `from` with a live T handler.
template <class T>
GameObject* HandlerObject(GameObject* from) {
    // Disabled handlers are passed over, so the search goes on to the parents instead of stopping
    // at them.
    for (Transform* t = from != nullptr ? from->transform() : nullptr; t != nullptr; t = t->parent())
        if (HandlerOn<T>(t->gameObject()) != nullptr) return t->gameObject();
    return nullptr;
}

struct Collector {
    Vec2 point;
    int canvasIndex = 0;
    Canvas* root = nullptr;
    int depth = 0;
    std::vector<std::pair<int, RaycastResult>>* out = nullptr;  // (canvas index, result)

    void Walk(GameObject& node, int sortingOrder) {
        if (!node.activeInHierarchy()) return;
        // Canvases are looked at in a loop of their own, so a graphic listed before the canvas on
        // the same node still gets the overriding order. sortingOrder is passed by value, which
        // limits the override to this node and its descendants.
        for (const auto& c : node.Components()) {
            auto* canvas = ComponentCast<Canvas>(c.get());
            if (canvas != nullptr && canvas != root && canvas->isActiveAndEnabled() && canvas->overrideSorting)
                sortingOrder = canvas->sortingOrder;
        }
        for (const auto& c : node.Components()) {
            auto* g = ComponentCast<Graphic>(c.get());
            if (g == nullptr) continue;
            ++depth;  // every drawn graphic takes a depth slot, hit or not
            if (!g->isActiveAndEnabled() || !g->raycastTarget || !g->Raycast(point)) continue;
            if (!CanvasGroup::BlocksRaycasts(node)) continue;
            if (const auto clip = Mask::ClipRectFor(node); clip && !clip->Contains(point)) continue;
            out->push_back({canvasIndex, RaycastResult{&node, g, root, sortingOrder, depth}});
        }
        // Children are walked after the node's own graphics and in child order, and depth is
        // shared by the whole walk, so children and later siblings get higher numbers and win over
        // what they cover.
        Transform* t = node.transform();
        for (int i = 0; i < t->childCount(); ++i) Walk(*t->GetChild(i)->gameObject(), sortingOrder);
    }
};

// Compares the old and new parent chains so that only the difference is notified. Moving from A/B
// to A/C calls exit on B and enter on C, while A hears nothing. Exits run from the hovered object
// upwards, enters from the outermost parent down.
void UpdateHover(SystemState& s, GameObject* hit) {
    std::vector<GameObject*> now;
    for (Transform* t = hit != nullptr ? hit->transform() : nullptr; t != nullptr; t = t->parent())
        now.push_back(t->gameObject());
    std::vector<GameObject*> before;
    // Objects that no longer resolve drop out here and get no exit call.
    for (const auto& r : s.hoverChain)
        if (GameObject* g = r.Get()) before.push_back(g);
    for (GameObject* g : before)
        if (std::find(now.begin(), now.end(), g) == now.end())
            if (auto* h = HandlerOn<IPointerExitHandler>(g)) h->OnPointerExit(s.pointer);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            if (auto* h = HandlerOn<IPointerEnterHandler>(*it)) h->OnPointerEnter(s.pointer);
    // The chain and the hovered object are stored after the callbacks, so handlers still see the
    // previous hovered object in the event data.
    s.hoverChain.clear();
    for (GameObject* g : now) s.hoverChain.emplace_back(g);
    s.pointer.hovered = hit;
}

void PressDown(SystemState& s, GameObject* hit, Vec2 pos) {
    PointerEventData& p = s.pointer;
    p.pressPosition = pos;
    // The pointer may have jumped here from where the last touch ended, and that jump must not
    // count as movement.
    p.delta = {};
    p.eligibleForClick = true;
    p.dragging = false;
    // An object that handles only clicks still has to be remembered as pressed, because Release
    // compares the click target with it.
    GameObject* pressed = HandlerObject<IPointerDownHandler>(hit);
    if (pressed == nullptr) pressed = HandlerObject<IPointerClickHandler>(hit);
    p.pointerPress = pressed;
    // The drag target is looked up separately and may differ from the pressed object, as with a
    // button inside a scrolling area.
    p.pointerDrag = HandlerObject<IDragHandler>(hit);
    // Pressing anywhere else takes the keyboard focus away from a field being edited.
    if (GameObject* sel = s.selected.Get(); sel != nullptr && sel != pressed)
        EventSystem::SetSelectedGameObject(nullptr);
    // Runs after the focus change above, so a handler that selects its own object here is not
    // deselected by the same press.
    if (auto* h = HandlerOn<IPointerDownHandler>(pressed)) h->OnPointerDown(p);
}

void MoveHeld(SystemState& s, Vec2 pos) {
    PointerEventData& p = s.pointer;
    GameObject* drag = p.pointerDrag.Get();
    if (drag == nullptr) return;
    bool began = false;
    if (!p.dragging) {
        // With a threshold of 10, a move of (6, 8) has length 10 and starts the drag, while (6, 7)
        // is about 9.2 and waits. The distance is measured from the press position, so slow
        // movement adds up over frames.
        if ((pos - p.pressPosition).Length() < static_cast<float>(EventSystem::pixelDragThreshold)) return;
        p.dragging = true;
        began = true;
        if (auto* h = HandlerOn<IBeginDragHandler>(drag)) h->OnBeginDrag(p);
        // A press that turns into a drag of something else is no longer a click.
        if (GameObject* press = p.pointerPress.Get(); press != nullptr && press != drag) {
            if (auto* h = HandlerOn<IPointerUpHandler>(press)) h->OnPointerUp(p);
            p.pointerPress.Reset();
        }
        // Also covers an object that is both pressed and dragged: it keeps its press and gets its
        // up call in Release, but no click.
        p.eligibleForClick = false;
    }
    // The frame that begins a drag sends OnDrag too, even with no delta; later frames send it only
    // when the pointer moved.
    if (!began && p.delta == Vec2{}) return;
    if (auto* h = HandlerOn<IDragHandler>(drag)) h->OnDrag(p);
}

void Release(SystemState& s, GameObject* hit) {
    PointerEventData& p = s.pointer;
    GameObject* press = p.pointerPress.Get();
    if (auto* h = HandlerOn<IPointerUpHandler>(press)) h->OnPointerUp(p);
    // The release must resolve to the same click handler as the press. Pressing one child of a
    // button and releasing over another still clicks, releasing outside the button does not.
    if (press != nullptr && p.eligibleForClick && HandlerObject<IPointerClickHandler>(hit) == press)
        if (auto* h = HandlerOn<IPointerClickHandler>(press)) {
            ++p.clickCount;
            h->OnPointerClick(p);
        }
    if (p.dragging)
        if (auto* h = HandlerOn<IEndDragHandler>(p.pointerDrag.Get())) h->OnEndDrag(p);
    // Cleared after the callbacks, which still read the press and drag state.
    p.pointerPress.Reset();
    p.pointerDrag.Reset();
    p.dragging = false;
    p.eligibleForClick = false;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPosition) {
    std::vector<std::pair<int, RaycastResult>> hits;
    const std::vector<Canvas*>& canvases = Canvas::AllCanvases();  // a raycast enables nothing
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        // Nested canvases are skipped here because the walk from their root reaches them; starting
        // from them too would report their graphics twice.
        if (c->renderMode == RenderMode::WorldSpace || !c->isRootCanvas()) continue;
        c->UpdateRootRect();
        // Depth restarts at 0 for each root canvas, so it is comparable only within one canvas;
        // the index i decides between canvases of equal order.
        Collector col{screenPosition, static_cast<int>(i), c, 0, &hits};
        col.Walk(*c->gameObject(), c->sortingOrder);
    }
    // Higher sorting order first; equal orders: the canvas enabled later is drawn later; then draw order.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.second.sortingOrder != b.second.sortingOrder) return a.second.sortingOrder > b.second.sortingOrder;
        if (a.first != b.first) return a.first > b.first;
        return a.second.depth > b.second.depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

GameObject* EventSystem::RaycastTop(Vec2 screenPosition) {
    const auto hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() {
    return RaycastTop(Input::mousePosition()) != nullptr;
}

// Returns the first reason that applies. An object without a RectTransform skips the area test,
// and other graphics lying on top are not considered.
std::string EventSystem::WhyNotPressable(const GameObject& object) {
    if (!object.activeInHierarchy()) return "inactive";
    if (const RectTransform* rt = object.rectTransform()) {
        const Rect r = rt->WorldRect();
        if (r.width <= 0.0f || r.height <= 0.0f) return "with no visible area (scaled to 0 or a zero rect)";
    }
    if (!CanvasGroup::BlocksRaycasts(object)) return "under a group that lets presses through";
    return {};
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    if (fingerId != 0 || Input::touchCount() == 0) return false;
    return RaycastTop(Input::GetTouch(0).position) != nullptr;
}

void EventSystem::Install() {
    Input::Install(&EventSystem::Process);
}

void EventSystem::Process() {
    if (!enabled) return;
    SystemState& s = Events();
    // Layout comes first so that the raycast below tests the rects of this frame.
    Canvas::ForceUpdateCanvases();
    const Vec2 pos = Input::mousePosition();
    // Must precede the next line, which overwrites the old position.
    s.pointer.delta = pos - s.pointer.position;
    s.pointer.position = pos;
    // Down and up can both be true in one frame; the press is then dispatched and released within
    // the same call.
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool touching = down || up || Input::GetMouseButton(0);
    // Only a touching finger hovers, presses or releases, so a frame without one needs no raycast.
    GameObject* hit = touching ? RaycastTop(pos) : nullptr;
    // The pointer is a finger: it hovers only while it touches, so no button stays highlighted after a tap.
    UpdateHover(s, touching ? hit : nullptr);
    if (down) PressDown(s, hit, pos);
    if (touching && s.pointer.pointerDrag) MoveHeld(s, pos);
    // Hover ends in the release frame itself, after the up and click handlers have run.
    if (up) {
        Release(s, hit);
        UpdateHover(s, nullptr);
    }
}

GameObject* EventSystem::currentSelectedGameObject() {
    return Events().selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    SystemState& s = Events();
    GameObject* previous = s.selected.Get();
    if (previous == object) return;
    // Stored before the callbacks, so a handler that asks for the selection gets the new object,
    // and one that selects the same object again returns early instead of recursing.
    s.selected = object;
    if (auto* h = HandlerOn<IDeselectHandler>(previous)) h->OnDeselect();
    if (auto* h = HandlerOn<ISelectHandler>(object)) h->OnSelect();
}

const PointerEventData& EventSystem::pointer() {
    return Events().pointer;
}

void EventSystem::Reset() {
    // Replacing the state drops press, hover and focus without calling exit, up or deselect
    // handlers.
    Events() = SystemState{};
    pixelDragThreshold = 10;
    enabled = true;
}

}  // namespace engine

REGISTER_PROCESS_STATE("EventSystem", engine::ResetStage::Services, &engine::EventSystem::Reset);
