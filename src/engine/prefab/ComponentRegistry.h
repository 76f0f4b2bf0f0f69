#pragma once
// Component type name -> factory, and (type, method) -> callable for the persistent calls prefabs bind to
// widget events. Registration is explicit so nothing depends on static initialisers surviving the static
// library link:
//   RegisterEngineComponents(registry)   every engine UI/layout component; called by ComponentRegistry::Get()
//   the game calls its own RegisterGameComponents(ComponentRegistry&) once at boot, before the first prefab
//   Register<T>("Name")                  default-constructs T on the node
//   RegisterMethod<T>("Type", "Name", fn)  fn(T&, const MethodArgs&), reachable from prefab bindings
// Names are the prefab "type" strings; registering a name twice replaces the earlier entry.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiEvent.h"

namespace engine {

class Component;
class GameObject;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Method = std::function<bool(Component&, const MethodArgs&)>;  // false: not that component's type

    [[nodiscard]] static ComponentRegistry& Get();  // engine types already registered

    // types
    void RegisterFactory(std::string name, Factory factory);
    template <class T>
    void Register(std::string name) {
        RegisterKind(name, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        RegisterFactory(std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    void RegisterKind(const std::string& name, std::function<bool(const Component&)> isA);  // used by Register<T>
    [[nodiscard]] bool Has(std::string_view name) const;
    [[nodiscard]] Component* Create(std::string_view name, GameObject& node) const;  // nullptr: unknown
    [[nodiscard]] std::vector<std::string> Names() const;                            // sorted

    // methods for persistent calls
    void RegisterMethodRaw(std::string type, std::string method, Method fn);
    template <class T>
    void RegisterMethod(std::string type, std::string method, std::function<void(T&, const MethodArgs&)> fn) {
        RegisterMethodRaw(std::move(type), std::move(method), [fn = std::move(fn)](Component& c, const MethodArgs& a) {
            auto* t = dynamic_cast<T*>(&c);
            if (t != nullptr) fn(*t, a);
            return t != nullptr;
        });
    }
    [[nodiscard]] const Method* FindMethod(std::string_view type, std::string_view method) const;  // nullptr: none
    // calls `type.method`, or else any method of that name registered for a base class of the component;
    // false when nothing took the call
    bool CallMethod(Component& component, std::string_view type, std::string_view method, const MethodArgs& args) const;

    // a component on `node` whose TypeName() is `type`, else one of a class derived from the type registered
    // under that name (a "ScrollRect" binding finds a ScrollTool_Rs); nullptr when none
    [[nodiscard]] static Component* FindComponent(const GameObject& node, std::string_view type);

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, Method, std::less<>> methods_;  // key "Type.Method"
    std::map<std::string, std::function<bool(const Component&)>, std::less<>> kinds_;
};

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
