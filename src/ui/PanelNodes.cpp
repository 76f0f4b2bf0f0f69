/*
 * Reads, writes and tweens a node's place through one set of calls that pick the property by the
 * transform's real type, and wraps a callback so that it runs at most once.
 */
#include "ui/PanelNodes.h"

#include <memory>

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace PanelNodes {

engine::Vec3 LocalPos(const engine::Transform* t) {
    // The anchored position has two axes, so z reads as 0 here and is dropped when written.
    if (const auto* r = dynamic_cast<const engine::RectTransform*>(t))
        return {r->anchoredPosition.x, r->anchoredPosition.y, 0.0f};
    return t->localPosition;
}

void SetLocalPos(engine::Transform* t, engine::Vec3 p) {
    if (auto* r = dynamic_cast<engine::RectTransform*>(t)) {
        r->anchoredPosition = {p.x, p.y};
    } else {
        t->localPosition = p;
    }
}

engine::Tween MoveLocal(engine::Transform* t, engine::Vec3 p, float duration) {
    if (auto* r = dynamic_cast<engine::RectTransform*>(t)) return engine::DOAnchorPos(r, {p.x, p.y}, duration);
    return engine::DOLocalMove(t, p, duration);
}

engine::Transform* FindTransform(engine::Transform* root, const std::string& path) {
    return path.empty() ? nullptr : root->Find(path);
}

// The level flow must go on exactly once, whichever exit path gets there first.
std::function<void()> RunOnce(std::function<void()> cb) {
    // Copies of the returned function share this one slot, so a call through one copy uses up the
    // others.
    auto pending = std::make_shared<std::function<void()>>(std::move(cb));
    return [pending] {
        // Emptied before the call, so a callback that triggers its own wrapper again finds nothing
        // to run.
        std::function<void()> run = std::move(*pending);
        *pending = nullptr;
        if (run) run();
    };
}

}  // namespace PanelNodes
