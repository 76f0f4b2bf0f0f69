/*
 * Flattens the canvas hierarchies into one sorted list of draw items. Build picks the root
 * canvases that are not in world space, and Walk descends each one depth-first, adding an entry
 * with sort keys for each enabled graphic. Sorting on those keys then interleaves the canvases,
 * and the keys are dropped when the items are copied out.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {

struct Entry {
    int sortingOrder = 0;
    int canvasIndex = 0;
    int sequence = 0;
    UiDrawItem item;
};

void Walk(GameObject& node, Canvas* root, int sortingOrder, int canvasIndex, std::vector<Entry>& out) {
    // An inactive node ends the descent, so nothing below it is collected.
    if (!node.activeInHierarchy()) return;
    for (const auto& c : node.Components()) {
        auto* canvas = dynamic_cast<Canvas*>(c.get());
        // Runs over all components before any graphic is added, so a Canvas listed after a Graphic
        // on the same node still counts. The parameter is a by-value copy: the new order reaches
        // this node and its descendants, not its siblings. The root is excluded because its order
        // was passed in.
        if (canvas != nullptr && canvas != root && canvas->isActiveAndEnabled() && canvas->overrideSorting)
            sortingOrder = canvas->sortingOrder;
    }
    const RectTransform* rt = node.rectTransform();
    const auto* mask = node.GetComponent<Mask>();
    for (const auto& c : node.Components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g == nullptr || rt == nullptr || !g->isActiveAndEnabled()) continue;
        UiDrawItem item;
        item.graphic = g;
        const Rect r = rt->rect();
        const Vec3 corners[4] = {rt->TransformPoint({r.x, r.y, 0}), rt->TransformPoint({r.x + r.width, r.y, 0}),
                                 rt->TransformPoint({r.x + r.width, r.y + r.height, 0}),
                                 rt->TransformPoint({r.x, r.y + r.height, 0})};
        for (int i = 0; i < 4; ++i) item.corners[static_cast<std::size_t>(i)] = {corners[i].x, corners[i].y};
        // A mask clips its children, not its own shape.
        if (const Transform* parent = node.transform()->parent()) item.clip = Mask::ClipRectFor(*parent->gameObject());
        item.color = g->DrawColor();
        item.sortingOrder = sortingOrder;
        item.maskShapeOnly = mask != nullptr && mask->enabled() && !mask->showMaskGraphic;
        // The list size before the push is the sequence number, so it rises in visiting order and
        // parents come before children.
        out.push_back({sortingOrder, canvasIndex, static_cast<int>(out.size()), item});
    }
    Transform* t = node.transform();
    for (int i = 0; i < t->childCount(); ++i) Walk(*t->GetChild(i)->gameObject(), root, sortingOrder, canvasIndex, out);
}

}  // namespace

std::vector<UiDrawItem> UiDrawList::Build() {
    Canvas::ForceUpdateCanvases();
    std::vector<Entry> entries;
    const std::vector<Canvas*> canvases = Canvas::AllCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        if (c->renderMode == RenderMode::WorldSpace || !c->isRootCanvas()) continue;
        Walk(*c->gameObject(), c, c->sortingOrder, static_cast<int>(i), entries);
    }
    // Example: a nested canvas overriding to 5 inside a root of order 0 is drawn after a second
    // root of order 3.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex < b.canvasIndex;
        return a.sequence < b.sequence;
    });
    std::vector<UiDrawItem> out;
    out.reserve(entries.size());
    for (Entry& e : entries) out.push_back(e.item);
    return out;
}

}  // namespace engine
