#pragma once
// Writes a live object tree back to JSON in the prefab node format (name, active, rect/transform, components
// with their Visit fields, children): the UI part of state dumps, and a way to save a built tree.
//   ToJsonText(root, pretty)   the tree as text; nullptr gives "null"

#include <string>

namespace engine {

class GameObject;

class PrefabWriter {
public:
    [[nodiscard]] static std::string ToJsonText(const GameObject* root, bool pretty = true);
};

}  // namespace engine
