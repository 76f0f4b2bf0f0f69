/*
 * Keeps three maps keyed by name: factories that build components, callables that persistent calls
 * invoke, and type tests that recognise derived classes. The prefab loader creates components
 * through Create and resolves the component of a binding with FindComponent; CallMethod delivers a
 * call to a component by name. They share the one registry that Get builds on first use.
 */
#include "engine/prefab/ComponentRegistry.h"

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry* registry = [] {
        auto* r = new ComponentRegistry();  // never freed: prefabs may load during static teardown
        // Takes r directly, because calling Get() while its static is still initialising is
        // undefined behaviour.
        RegisterEngineComponents(*r);
        return r;
    }();
    return *registry;
}

void ComponentRegistry::RegisterFactory(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

Component* ComponentRegistry::Create(std::string_view name, GameObject& node) const {
    const auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    std::unique_ptr<Component> c = it->second();
    if (c == nullptr) return nullptr;
    // The node takes ownership; the caller only borrows the returned pointer.
    return node.AttachComponent(std::move(c));
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

void ComponentRegistry::RegisterMethodRaw(std::string type, std::string method, Method fn) {
    methods_[type + "." + method] = std::move(fn);
}

const ComponentRegistry::Method* ComponentRegistry::FindMethod(std::string_view type, std::string_view method) const {
    std::string key{type};
    key += '.';
    key += method;
    const auto it = methods_.find(key);
    return it != methods_.end() ? &it->second : nullptr;
}

bool ComponentRegistry::CallMethod(Component& component, std::string_view type, std::string_view method,
                                   const MethodArgs& args) const {
    if (const Method* m = FindMethod(type, method); m != nullptr && (*m)(component, args)) return true;
    // A binding may name the concrete panel type while the method is registered on its base.
    for (const auto& [key, fn] : methods_) {
        // Splits at the last dot: "UISet_Rs.OnClick" has it at 8, so the method starts at 9. The
        // first entry in key order that accepts the component wins.
        const std::size_t dot = key.rfind('.');
        if (std::string_view{key}.substr(dot + 1) == method && fn(component, args)) return true;
    }
    return false;
}

void ComponentRegistry::RegisterKind(const std::string& name, std::function<bool(const Component&)> isA) {
    kinds_[name] = std::move(isA);
}

Component* ComponentRegistry::FindComponent(const GameObject& node, std::string_view type) {
    // An exact TypeName match beats a derived class even when the derived one comes earlier on the
    // node, hence two passes.
    for (const auto& c : node.Components())
        if (c->TypeName() == type && !c->IsDestroying()) return c.get();
    const auto& kinds = Get().kinds_;
    const auto kind = kinds.find(type);
    if (kind == kinds.end()) return nullptr;
    for (const auto& c : node.Components())
        if (!c->IsDestroying() && kind->second(*c)) return c.get();
    return nullptr;
}

}  // namespace engine
