/*
 * Decides whether an object's enabled groups leave it interactable by folding over a cached list
 * of links, which Refresh rebuilds when a different object is asked about or the shape stamp has
 * moved.
 */
#include "engine/ui/CanvasGroupChain.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroupChain::Refresh(const GameObject& object) {
    links_.clear();
    for (const Transform* t = object.transform(); t != nullptr; t = t->parent()) {
        const GameObject& node = *t->gameObject();
        if (!node.HasComponentKind(ComponentKind::CanvasGroup)) continue;
        for (const auto& c : node.Components())
            if (const auto* g = ComponentCast<const CanvasGroup>(c.get())) links_.push_back({g, false});
        if (!links_.empty()) links_.back().lastOnNode = true;
    }
    object_ = &object;
    stamp_ = GameObject::ShapeStamp();
}

bool CanvasGroupChain::IsInteractable(const GameObject& object) {
    if (object_ != &object || stamp_ != GameObject::ShapeStamp()) Refresh(object);
    // stop is acted on only at a node's last link, so two groups on one node both count even if
    // the first ignores its parents.
    bool yes = true, stop = false;
    for (const Link& link : links_) {
        if (link.group->enabled()) {
            yes = yes && link.group->interactable;
            stop = stop || link.group->ignoreParentGroups;
        }
        if (link.lastOnNode && stop) break;
    }
    return yes;
}

}  // namespace engine
