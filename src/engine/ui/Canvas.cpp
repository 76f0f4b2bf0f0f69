/*
 * Keeps a list of the enabled canvases, fits screen-space roots to the screen and runs layout
 * beneath every root. OnEnable and OnDisable maintain the list; ForceUpdateCanvases walks it
 * twice, so layout starts from root rects already sized for the current screen. Root status, scale
 * and sorting order are not cached: each query climbs the parents again, so reparenting or
 * disabling a canvas shows at the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <functional>

#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// A disabled canvas counts as absent, so walks up the tree pass through it to the next enabled
// one.
Canvas* EnabledCanvasOn(const GameObject& object) {
    for (const auto& c : object.Components())
        if (auto* canvas = ComponentCast<Canvas>(c.get()); canvas != nullptr && canvas->isActiveAndEnabled())
            return canvas;
    return nullptr;
}

template <class T>
void ForEachInTree(GameObject& node, bool postOrder, const std::function<void(T&)>& fn) {
    // An inactive node ends the walk for its whole subtree.
    if (!node.activeInHierarchy()) return;
    auto visitOwn = [&node, &fn] {
        for (const auto& c : node.Components())
            if (auto* t = ComponentCast<T>(c.get()); t != nullptr && t->isActiveAndEnabled()) fn(*t);
    };
    if (!postOrder) visitOwn();
    Transform* tr = node.transform();
    for (int i = 0; i < tr->childCount(); ++i) ForEachInTree<T>(*tr->GetChild(i)->gameObject(), postOrder, fn);
    if (postOrder) visitOwn();
}

}  // namespace

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (EnabledCanvasOn(*t->gameObject()) != nullptr) return false;
    return true;
}

// Keeps climbing after a hit, so the topmost enabled canvas wins, not the nearest.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(*t->gameObject())) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const GameObject* go = gameObject();
    // A nested canvas takes the root's factor; a CanvasScaler of its own has no effect.
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
    if (const auto* scaler = go->GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled())
        return scaler->scaleFactorNow();
    return 1.0f;
}

Vec2 Canvas::CanvasSize() const {
    const float s = scaleFactor();
    return Screen::Size() / s;
}

// Climbs canvas by canvas until one is root or overrides: order 5 without override under a root of
// order 2 gives 2.
int Canvas::EffectiveSortingOrder() {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(*t->gameObject())) return c->EffectiveSortingOrder();
    return sortingOrder;
}

Canvas* Canvas::FindFor(const GameObject& object) {
    for (const Transform* t = object.transform(); t != nullptr; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(*t->gameObject())) return c;
    return nullptr;
}

const std::vector<Canvas*>& Canvas::AllCanvases() {
    return Registry();
}

void Canvas::UpdateRootRect() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = gameObject()->rectTransform();
    if (rt == nullptr) return;
    const float s = scaleFactor();
    const Vec2 screen = Screen::Size();
    rt->anchorMin = {0.5f, 0.5f};
    rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = screen / s;
    // Canvas world space is screen pixels whatever the parents do: undo their scale and rotation.
    const Vec3 parentScale = rt->parent() != nullptr ? rt->parent()->lossyScale() : Vec3::One();
    // Dividing by the parent's scale leaves a net scale of s: with s = 2 under a parent of 0.5,
    // the local scale is 4. A zero parent scale falls back to s.
    auto safeDiv = [s](float p) { return p != 0.0f ? s / p : s; };
    rt->localScale = {safeDiv(parentScale.x), safeDiv(parentScale.y), safeDiv(parentScale.z)};
    rt->SetRotation(Quat{});
    // The pivot is central, so half the screen puts the lower-left corner at the origin. For 1080
    // × 1920 at s = 2, the size is 540 × 960 and the centre (540, 960).
    rt->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
}

void Canvas::ForceUpdateCanvases() {
    // By index, not a copy (this runs every frame): a canvas that layout enables or disables changes the list,
    // and the size is read again at every step, so nothing is visited out of range.
    const std::vector<Canvas*>& canvases = Registry();
    for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i]->UpdateRootRect();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        // Nested canvases are reached through their root's tree, so running them here would lay
        // them out twice. World-space roots, skipped by UpdateRootRect, still get layout.
        if (!c->isRootCanvas()) continue;
        ForEachInTree<ContentSizeFitter>(*c->gameObject(), true, [](ContentSizeFitter& f) { f.SetLayout(); });
        ForEachInTree<LayoutGroup>(*c->gameObject(), false, [](LayoutGroup& g) { g.SetLayout(); });
    }
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
    // Enabling again appends at the end, so toggling a canvas changes its place in AllCanvases.
    std::erase(Registry(), this);
}

void Canvas::Visit(FieldVisitor& v) {
    VisitEnum(v, "renderMode", renderMode);
    v.Field("sortingOrder", sortingOrder);
    v.Field("overrideSorting", overrideSorting);
    v.Field("planeDistance", planeDistance);
    v.Field("worldCamera", worldCamera);
}

}  // namespace engine
