#include "engine/ui/CanvasGroup.h"

#include "engine/FieldVisitor.h"

namespace engine {

namespace {
// Calls fn for every enabled group from the object upwards, until one ignores its parents.
// A template, not a std::function: buttons ask this every frame.
template <class Fn>
void WalkGroups(const GameObject& object, Fn&& fn) {
    for (const Transform* t = object.transform(); t != nullptr; t = t->parent()) {
        if (!t->gameObject()->HasComponentKind(ComponentKind::CanvasGroup)) continue;
        bool stop = false;
        for (const auto& c : t->gameObject()->Components()) {
            const auto* g = ComponentCast<const CanvasGroup>(c.get());
            if (g == nullptr || !g->enabled()) continue;
            fn(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    // Nested alphas of 0.5 and 0.5 give 0.25.
    WalkGroups(object, [&a](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool yes = true;
    WalkGroups(object, [&yes](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
    return yes;
}

void CanvasGroup::Visit(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
