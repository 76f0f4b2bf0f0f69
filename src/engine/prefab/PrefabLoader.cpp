/*
 * Turns prefab JSON into live GameObject trees. The public functions get a JSON object from the
 * cache, from given text or from a live object written out as text, and hand it to a Builder. The
 * Builder creates nodes from the parent down, fills their transforms and components, and collects
 * event bindings in a sink on the way; the bindings are resolved after the last node is built,
 * since they may point anywhere in the tree. Bad parts are logged and skipped while the rest still
 * loads. The cache of parsed prefabs is the state shared between calls.
 */
#include "engine/prefab/PrefabLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/JsonFieldReader.h"
#include "engine/JsonReader.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabWriter.h"
#include "engine/prefab/internal/TransformFields.h"
#include "engine/ui/internal/BindingSink.h"
#include "engine/ui/internal/NodePath.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Being a function-local static, the map is built on first use, whatever the order of static
// initialisation. std::less<> lets a string_view be looked up without making a string.
std::map<std::string, Json, std::less<>>& Cache() {
    static std::map<std::string, Json, std::less<>> cache;
    return cache;
}

// "UIPrefabs/UIBonus_Rs" -> "UIPrefabs/UIBonus_Rs.json", the name log lines use.
std::string FileName(std::string_view path) {
    std::string file{path};
    const std::size_t slash = file.rfind('/');
    // The search for a dot starts at the last slash, so a dot in a folder name does not count:
    // "UI.v2/Panel" becomes "UI.v2/Panel.json", while "UI/Panel.txt" stays as it is.
    if (file.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) file += ".json";
    return file;
}

// Serves one build; file_ is only the label that log lines carry, be it a file name, a caller's
// context or an object path.
class Builder {
public:
    explicit Builder(std::string_view file) : file_(file) {}

    // Binding and renaming happen inside the braces, before the construction scope ends. The scope
    // is declared after the active sink and so is destroyed first, while the sink is still in
    // place.
    GameObject* Build(const Json& node, Transform* parent, bool cloneName) {
        internal::BindingSink sink;
        GameObject* root = nullptr;
        {
            internal::ScopedBindingSink active(sink);
            ConstructionScope scope(root);
            root = BuildNode(node, parent, "");
            if (root != nullptr) Bind(sink, *root);
            // Copies of templates are told apart from the template by name, as the panel manager expects.
            if (root != nullptr && cloneName) root->SetName(root->name() + "(Clone)");
        }
        return root;
    }

private:
    // Creates the node before its children, since each child needs its parent's transform, and
    // recurses in list order. The argument where is used just for logging: the third child of
    // "Panel" is reported as "Panel/2". A null result drops that child and its subtree, while its
    // siblings are still built.
    GameObject* BuildNode(const Json& node, Transform* parent, const std::string& where) {
        if (!node.is_object()) {
            Debug::LogWarning(fmt::format("PREFAB: node {} in {} is not an object, skipped", Where(where), file_));
            return nullptr;
        }
        static const char* const kKeys[] = {"name", "active",    "tag",        "layer",
                                            "rect", "transform", "components", "children"};
        for (auto it = node.begin(); it != node.end(); ++it) {
            bool known = false;
            for (const char* k : kKeys) known = known || it.key() == k;
            if (!known)
                Debug::LogWarning(
                    fmt::format("PREFAB: unknown key '{}' of node {} in {}, skipped", it.key(), Where(where), file_));
        }
        const bool hasRect = node.contains("rect");
        // "rect" wins when both keys are present, and "transform" is then not read. With neither
        // key the parent decides, and a root without a parent gets a plain Transform.
        const bool rect = hasRect || (!node.contains("transform") && dynamic_cast<RectTransform*>(parent) != nullptr);
        std::string name = "GameObject";
        bool active = true;
        GameObject* go = nullptr;
        {
            // The name and the kind of transform are needed to create the object, so "name" is
            // read first; tag and layer are then read straight into the new object and keep their
            // defaults when absent.
            JsonFieldReader reader(node, file_);
            reader.Field("name", name);
            go = GameObject::Create(name, parent, rect);
            reader.Field("active", active);
            reader.Field("tag", go->tag);
            reader.Field("layer", go->layer);
        }
        if (const auto it = node.find(hasRect ? "rect" : "transform"); it != node.end()) ReadTransform(*it, *go);
        if (const auto it = node.find("components"); it != node.end()) {
            if (it->is_array())
                for (const Json& entry : *it) AddComponent(entry, *go);
            else
                Debug::LogWarning(
                    fmt::format("PREFAB: 'components' of {} in {} is not a list, skipped", go->Path(), file_));
        }
        if (const auto it = node.find("children"); it != node.end()) {
            if (it->is_array()) {
                for (std::size_t i = 0; i < it->size(); ++i)
                    BuildNode((*it)[i], go->transform(), fmt::format("{}/{}", go->name(), i));
            } else {
                Debug::LogWarning(
                    fmt::format("PREFAB: 'children' of {} in {} is not a list, skipped", go->Path(), file_));
            }
        }
        // Applied last, when components and children are already attached.
        go->SetActive(active);
        return go;
    }

    void ReadTransform(const Json& fields, GameObject& go) {
        if (!fields.is_object()) {
            Debug::LogWarning(
                fmt::format("PREFAB: transform of {} in {} is not an object, defaults kept", go.Path(), file_));
            return;
        }
        // The field list lives in VisitTransformFields, so a new transform field is added there.
        // Finish comes before the unknown keys are asked for.
        JsonFieldReader reader(fields, file_, JsonReadOptions{true, true});
        internal::VisitTransformFields(*go.transform(), reader);
        reader.Finish();
        for (const std::string& key : reader.UnknownKeys())
            Debug::LogWarning(
                fmt::format("PREFAB: unknown field '{}' of {} transform in {}, skipped", key, go.Path(), file_));
    }

    // An entry that is not an object, or has no string "type", gives an empty name and takes the
    // same path as an unknown component.
    void AddComponent(const Json& entry, GameObject& go) {
        const std::string type = entry.is_object() && entry.contains("type") && entry["type"].is_string()
                                     ? entry["type"].get<std::string>()
                                     : std::string{};
        Component* component = ComponentRegistry::Get().Create(type, go);
        if (component == nullptr) {
            // One unknown entry must not cost the player the whole panel.
            Debug::LogWarning(fmt::format("PREFAB: unknown component '{}' in {}, skipped", type, file_));
            return;
        }
        JsonFieldReader reader(entry, file_, JsonReadOptions{true, true});
        // Read again and thrown away so that the reader counts "type" as known and does not report
        // it below.
        std::string ignoredType;
        reader.Field("type", ignoredType);
        // Only a Behaviour can be disabled. For other components "enabled" is not read here, and
        // it is set before Visit reads the remaining fields.
        if (auto* b = dynamic_cast<Behaviour*>(component)) {
            bool enabled = true;
            reader.Field("enabled", enabled);
            if (!enabled) b->SetEnabled(false);
        }
        // Visit may meet event fields, whose calls go to the sink as pending; current tells it
        // which component owns them. It is cleared afterwards so that nothing later is credited to
        // this component.
        internal::ActiveBindingSink()->current = component;
        component->Visit(reader);
        internal::ActiveBindingSink()->current = nullptr;
        reader.Finish();
        for (const std::string& key : reader.UnknownKeys())
            Debug::LogWarning(fmt::format("PREFAB: unknown field '{}' of {} in {}, skipped", key, type, file_));
    }

    // Persistent calls name nodes by path from the prefab root; resolve them now that every node exists.
    void Bind(internal::BindingSink& sink, GameObject& root) {
        // Each entry points at a call stored outside the sink, so the components must still exist
        // here. A call whose target is not found is left without targetRef and callMethod, and the
        // others are still bound.
        for (const internal::PendingBinding& p : sink.pending) {
            PersistentCall& call = *p.call;
            GameObject* owner = p.owner != nullptr ? p.owner->gameObject() : nullptr;
            GameObject* target = Resolve(root, owner, call.target);
            Component* c = target != nullptr ? ComponentRegistry::FindComponent(*target, call.component) : nullptr;
            if (c == nullptr) {
                Debug::LogWarning(fmt::format("PREFAB: binding target '{}' ({}.{}) in {} not found, skipped",
                                              call.target, call.component, call.method, file_));
                continue;
            }
            call.targetRef = c;
            // The method is looked up when the event fires, not now, so a method missing from the
            // registry is not reported during loading.
            call.callMethod = [](Component& target, std::string_view type, std::string_view method,
                                 const MethodArgs& args) {
                return ComponentRegistry::Get().CallMethod(target, type, method, args);
            };
            // An empty object path means no argument and logs nothing. A path that leads nowhere
            // costs only the argument; the call stays bound.
            if (!call.object.empty()) {
                call.objectRef = Resolve(root, owner, call.object);
                if (!call.objectRef)
                    Debug::LogWarning(
                        fmt::format("PREFAB: binding object '{}' in {} not found, passing none", call.object, file_));
            }
        }
    }

    // For an owner "Row", "./Icon/Label" becomes "Icon/Label" searched from Row, while
    // "Icon/Label" is searched from the prefab root. Without an owner "." gives null, which Bind
    // reports for a target.
    static GameObject* Resolve(GameObject& root, GameObject* owner, std::string_view path) {
        if (path == ".") return owner;
        if (path.starts_with("./") && owner != nullptr) return internal::ResolveNodePath(*owner, path.substr(2));
        return internal::ResolveNodePath(root, path);
    }

    static std::string Where(const std::string& where) { return where.empty() ? "<root>" : where; }

    std::string file_;
};

// The returned pointer leads into the cache. Adding other prefabs does not move map entries, so it
// stays valid until ClearCache. Failures are not cached, so the next request reads the file again.
const Json* Parsed(std::string_view resourcePath) {
    auto& cache = Cache();
    if (const auto it = cache.find(resourcePath); it != cache.end()) return &it->second;
    const std::string file = FileName(resourcePath);
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Debug::LogError(fmt::format("PREFAB: cannot read {}, nothing instantiated", file));
        return nullptr;
    }
    Json parsed = JsonReader::ParseOrdered(*text, file);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Debug::LogError(fmt::format("PREFAB: {} is not a JSON object, nothing instantiated", file));
        return nullptr;
    }
    return &cache.emplace(std::string{resourcePath}, std::move(parsed)).first->second;
}

}  // namespace

GameObject* PrefabLoader::Instantiate(std::string_view resourcePath, Transform* parent) {
    const Json* json = Parsed(resourcePath);
    if (json == nullptr) return nullptr;
    return Builder(FileName(resourcePath)).Build(*json, parent, true);
}

// The text is parsed on each call and does not enter the cache; context appears only in log lines.
GameObject* PrefabLoader::InstantiateJson(std::string_view jsonText, Transform* parent, std::string_view context) {
    const Json json = JsonReader::ParseOrdered(jsonText, context);
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogError(fmt::format("PREFAB: {} is not a JSON object, nothing instantiated", context));
        return nullptr;
    }
    return Builder(context).Build(json, parent, false);
}

GameObject* PrefabLoader::Clone(const GameObject& source, Transform* parent) {
    // Going through text means the copy shares no parsed data with the source and reflects its
    // fields at the moment of the call.
    const Json json = JsonReader::ParseOrdered(PrefabWriter::ToJsonText(&source, false), source.Path());
    if (json.is_discarded()) return nullptr;  // the writer always writes valid JSON; kept for safety
    return Builder(source.Path()).Build(json, parent, true);
}

// A cached prefab counts even if its file has since gone. True does not promise valid JSON, as an
// uncached file is not parsed here.
bool PrefabLoader::Exists(std::string_view resourcePath) {
    return Cache().find(resourcePath) != Cache().end() || Resources::Exists(resourcePath);
}

// Must not run while a Build is reading a cached prefab, because the Builder works on the cached
// JSON itself. Finished objects are unaffected.
void PrefabLoader::ClearCache() {
    Cache().clear();
}

std::size_t PrefabLoader::CachedCount() {
    return Cache().size();
}

}  // namespace engine

// Registers the cache's reset with the process-wide state, so parsed prefabs can be dropped along
// with other services.
REGISTER_PROCESS_STATE("PrefabLoader", engine::ResetStage::Services, &engine::PrefabLoader::ClearCache);
