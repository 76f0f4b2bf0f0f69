/*
 * Turns a live GameObject tree into the JSON text that PrefabLoader reads, one node at a time and
 * depth first. Fields are written through the same Visit functions the loader reads with, so both
 * sides agree on field names. Children and components being destroyed are left out; the root
 * itself is not checked.
 */
#include "engine/prefab/PrefabWriter.h"

#include <nlohmann/json.hpp>

#include "engine/Behaviour.h"
#include "engine/JsonFieldWriter.h"
#include "engine/RectTransform.h"
#include "engine/prefab/internal/TransformFields.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

Json WriteNode(const GameObject& go) {
    Json node = Json::object();
    node["name"] = go.name();
    node["active"] = go.activeSelf();
    if (!go.tag.empty()) node["tag"] = go.tag;
    if (go.layer != 0) node["layer"] = go.layer;
    Json transform;
    JsonFieldWriter tw(transform);
    // Visit is shared by reading and writing, so it is not const; the writer never changes a field.
    internal::VisitTransformFields(*go.transform(), tw);
    node[go.rectTransform() != nullptr ? "rect" : "transform"] = std::move(transform);
    Json components = Json::array();
    for (const auto& c : go.Components()) {
        // The transform also sits in the component list but has already been written under its own
        // key.
        if (c.get() == go.transform() || c->IsDestroying()) continue;
        Json entry;
        JsonFieldWriter w(entry);
        std::string type{c->TypeName()};
        w.Field("type", type);
        // Mirrors the loader, which reads "enabled" itself only for a Behaviour.
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get())) {
            bool enabled = b->enabled();
            w.Field("enabled", enabled);
        }
        c->Visit(w);
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    const Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const GameObject* child = t->GetChild(i)->gameObject();
        if (!child->IsDestroying()) children.push_back(WriteNode(*child));
    }
    node["children"] = std::move(children);
    return node;
}

}  // namespace

std::string PrefabWriter::ToJsonText(const GameObject* root, bool pretty) {
    // This is valid JSON but not an object, so InstantiateJson rejects it.
    if (root == nullptr) return "null";
    return WriteNode(*root).dump(pretty ? 4 : -1);
}

}  // namespace engine
