#pragma once
// Small helpers the economy panels share for moving their nodes and guarding their continuations.
// Panel nodes are rect transforms: their place is the anchored position, which is what moves them; a plain
// transform falls back to its local position.

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace PanelNodes {

[[nodiscard]] engine::Vec3 LocalPos(const engine::Transform* t);                         // anchored or local
void SetLocalPos(engine::Transform* t, engine::Vec3 p);                                   // anchored or local
engine::Tween MoveLocal(engine::Transform* t, engine::Vec3 p, float duration);            // seconds
[[nodiscard]] engine::Transform* FindTransform(engine::Transform* root, const std::string& path);  // "" → none
[[nodiscard]] std::function<void()> RunOnce(std::function<void()> cb);  // later calls do nothing

}  // namespace PanelNodes
