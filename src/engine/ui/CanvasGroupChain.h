#pragma once
// The CanvasGroups on one object and its parents, nearest first, kept until the tree's shape changes
// (GameObject::ShapeStamp). A per-frame question then reads a few groups instead of walking every parent.
// The groups' fields (enabled, interactable, ignoreParentGroups) are read live, so a change takes effect at once.
//   IsInteractable(object)   every enabled group's interactable, from the object up to the first that ignores its
//                            parents (the walk CanvasGroup's other values take); the chain follows the object asked

#include <cstdint>
#include <vector>

namespace engine {

class CanvasGroup;
class GameObject;

class CanvasGroupChain {
public:
    [[nodiscard]] bool IsInteractable(const GameObject& object);

private:
    void Refresh(const GameObject& object);

    struct Link {
        const CanvasGroup* group = nullptr;
        bool lastOnNode = false;  // the walk may stop after this one (ignoreParentGroups)
    };
    std::vector<Link> links_;
    const GameObject* object_ = nullptr;
    std::uint64_t stamp_ = 0;  // ShapeStamp the links were read at; 0 = never
};

}  // namespace engine
