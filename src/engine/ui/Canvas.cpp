#include "engine/ui/Canvas.h"

#include <algorithm>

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

// Enabled layout components (fitters and groups) in the order they were enabled. Layout visits these few
// instead of walking every node of every canvas each frame.
std::vector<Behaviour*>& LayoutRegistry() {
    static std::vector<Behaviour*> layouts;
    return layouts;
}

struct LayoutStep {
    Behaviour* layout = nullptr;
    int depth = 0;            // parents above it
    std::size_t enabled = 0;  // position in the registry, keeps the order of equal depths
};

int Depth(const GameObject& object) {
    int depth = 0;
    for (const Transform* t = object.transform()->parent(); t != nullptr; t = t->parent()) ++depth;
    return depth;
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
    // Only what sits under an active canvas is laid out. Fitters go children first (a parent's preferred size
    // reads its children's), then groups parents first (a group sizes the children it places).
    static std::vector<LayoutStep> steps;  // kept between frames: a warm frame does not allocate
    steps.clear();
    const std::vector<Behaviour*>& layouts = LayoutRegistry();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        Behaviour* b = layouts[i];
        if (b->isActiveAndEnabled() && FindFor(*b->gameObject()) != nullptr)
            steps.push_back({b, Depth(*b->gameObject()), i});
    }
    std::sort(steps.begin(), steps.end(), [](const LayoutStep& a, const LayoutStep& b) {
        const bool fitA = a.layout->IsKind(ComponentKind::ContentSizeFitter),
                   fitB = b.layout->IsKind(ComponentKind::ContentSizeFitter);
        if (fitA != fitB) return fitA;
        if (a.depth != b.depth) return fitA ? a.depth > b.depth : a.depth < b.depth;
        return a.enabled < b.enabled;
    });
    for (const LayoutStep& step : steps) {
        if (!step.layout->isActiveAndEnabled()) continue;  // an earlier step switched it off
        if (auto* fitter = ComponentCast<ContentSizeFitter>(step.layout))
            fitter->SetLayout();
        else if (auto* group = ComponentCast<LayoutGroup>(step.layout))
            group->SetLayout();
    }
}

void Canvas::AddLayout(Behaviour* layout) {
    auto& r = LayoutRegistry();
    if (std::find(r.begin(), r.end(), layout) == r.end()) r.push_back(layout);
}

void Canvas::RemoveLayout(Behaviour* layout) {
    std::erase(LayoutRegistry(), layout);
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
