#pragma once
// Builds GameObject trees from JSON prefabs. Text is parsed once per resource path and cached.
//
// Node format (every key optional):
//   {
//     "name": "Panel",                      object name (= "GameObject")
//     "active": true,                       activeSelf (= true)
//     "tag": "", "layer": 5,                (= "", 0)
//     "rect": {                             a RectTransform; any of:
//        "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//        "anchoredPosition": [0,0], "sizeDelta": [100,100],
//        "localScale": [1,1,1], "localEulerAngles": [0,0,0], "localPosition": [0,0,0] (z is used) },
//     "transform": {                        a plain Transform (when "rect" is absent); any of:
//        "localPosition": [0,0,0], "localEulerAngles": [0,0,0], "localScale": [1,1,1] },
//     "components": [ {"type": "Image", "enabled": true, ...fields of its Visit} ],
//     "children": [ ...nodes... ]
//   }
// A node with neither "rect" nor "transform" gets a RectTransform when its parent has one. Vectors may be
// written [x, y] or {"x":…, "y":…}; colours "#rrggbb[aa]" or {"r","g","b","a"}.
// Widget references ("targetGraphic", "content", "textComponent" …) are node paths from the component's own
// object. Event fields ("onClick", "onValueChanged" …) are lists of persistent calls:
//   {"target": "", "component": "UISet_Rs", "method": "OnClick", "object": ".", "text": "", "number": 0,
//    "dynamic": false}
// with target/object paths from the prefab root ("" the root, "." the object holding the event, "./a/b" below
// it); "dynamic": true passes the event's own value (toggle state, typed text, chosen index) instead of
// text/number. The method is found as ComponentRegistry method "component.method" (or one of that name
// registered for a base class of the target).
//
// Errors: broken JSON or a missing file logs one line and returns nullptr; an unknown component type or
// field logs "PREFAB: unknown component 'X' in FILE, skipped" / "PREFAB: unknown field 'K' of X in FILE,
// skipped" and the rest loads; a missing key keeps the field's default.
// The whole tree is built inside a ConstructionScope: Awake runs after every node exists, children first.
// Instantiate names the root "<name>(Clone)" (the panel manager strips it); InstantiateJson keeps the name.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class ComponentRegistry;

class PrefabLoader {
public:
    // instantiate
    [[nodiscard]] static GameObject* Instantiate(std::string_view resourcePath, Transform* parent = nullptr);
    [[nodiscard]] static GameObject* InstantiateJson(std::string_view jsonText, Transform* parent = nullptr,
                                                     std::string_view context = "<text>");
    [[nodiscard]] static bool Exists(std::string_view resourcePath);  // loadable (cached or on disk)
    // a copy of a live subtree (its Visit fields, not its runtime state), named "<name>(Clone)"; binding
    // paths in the copy resolve from the copy's root
    [[nodiscard]] static GameObject* Clone(const GameObject& source, Transform* parent = nullptr);

    // cache
    static void ClearCache();  // forgets parsed prefabs (tests, asset reload)
    [[nodiscard]] static std::size_t CachedCount();
};

}  // namespace engine
