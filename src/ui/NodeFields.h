#pragma once
// The nodes a behaviour names in its template, each by one line of its Visit:
//     nodes_.Field(v, "title", title);   // template field "title": a node path from the behaviour's object
// The path is read from and written to the template under that key, and Find fills the Ref from it, so a node is
// named once in C++ (its Ref) and once in the template. A path that finds nothing, or a node without the wanted
// component, leaves the Ref empty; callers check it at each use as with any Ref.
//   FindAt<T>        one lookup by path: "." is the object itself; GameObject, Transform or a component of it
//   Field            a Ref<T> field, listed in Visit; Lookup::InChildren takes the first T at or below the node
//   List             a list of Ref<T> from a list of paths, filled once; an entry that finds nothing is logged and
//                    dropped (Absent::Skip) or kept as an empty Ref so positions hold (Absent::KeepEmpty)
//   Find             fills the empty Refs and the unfilled lists (BaseUI::Awake calls it; later calls refill
//                    single Refs that have gone)
//   PathOf           the path read for a key, for the few nodes that need more than one Ref
//   Missing          the paths that name no node (or no such component) under root, as "key 'path'"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class NodeFields {
public:
    enum class Lookup { OnNode, InChildren };  // where a component is looked for; InChildren includes inactive ones
    enum class Absent { Skip, KeepEmpty };     // what a list does with an entry that finds nothing

    NodeFields() = default;
    NodeFields(const NodeFields&) = delete;  // the finders point at Refs of the owning behaviour
    NodeFields& operator=(const NodeFields&) = delete;

    template <class T>
    [[nodiscard]] static T* FindAt(engine::Transform* from, std::string_view path,
                                   Lookup lookup = Lookup::OnNode);  // nullptr when "" or absent

    template <class T>
    void Field(engine::FieldVisitor& v, std::string_view key, engine::Ref<T>& ref, Lookup lookup = Lookup::OnNode);
    template <class T>
    void List(engine::FieldVisitor& v, std::string_view key, std::vector<engine::Ref<T>>& list, Absent absent);
    void Find(engine::Transform* root) const;
    [[nodiscard]] const std::string& PathOf(std::string_view key) const;  // "" when the key was never read
    [[nodiscard]] std::vector<std::string> Missing(engine::Transform* root) const;

private:
    struct Entry {
        std::string key;
        std::string path;                // as the template names it
        std::vector<std::string> paths;  // the same for a list
        // Looks every path up and, when `fill`, stores what it found; false when a path found nothing.
        std::function<bool(engine::Transform* root, const Entry& self, bool fill)> find;
    };
    Entry& EntryFor(std::string_view key);
    static void LogAbsent(const engine::Transform* root, const Entry& e, const std::string& path, Absent absent);

    std::vector<Entry> entries_;  // in Visit order
};

template <class T>
T* NodeFields::FindAt(engine::Transform* from, std::string_view path, Lookup lookup) {
    if (from == nullptr || path.empty()) return nullptr;
    engine::Transform* t = path == "." ? from : from->Find(path);
    if (t == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return t->gameObject();
    else if constexpr (std::is_same_v<T, engine::Transform>)
        return t;
    else if constexpr (std::is_base_of_v<engine::Transform, T>)
        return dynamic_cast<T*>(t);
    else if (lookup == Lookup::InChildren)
        return t->gameObject()->template GetComponentInChildren<T>(true);
    else
        return t->gameObject()->template GetComponent<T>();
}

template <class T>
void NodeFields::Field(engine::FieldVisitor& v, std::string_view key, engine::Ref<T>& ref, Lookup lookup) {
    Entry& e = EntryFor(key);
    v.Field(key, e.path);
    e.find = [&ref, lookup](engine::Transform* root, const Entry& self, bool fill) {
        T* found = FindAt<T>(root, self.path, lookup);
        if (fill && !ref) ref = found;
        return self.path.empty() || found != nullptr;
    };
}

template <class T>
void NodeFields::List(engine::FieldVisitor& v, std::string_view key, std::vector<engine::Ref<T>>& list, Absent absent) {
    Entry& e = EntryFor(key);
    v.Field(key, e.paths);
    // Filled once: a later Find must neither stack copies nor undo what the behaviour did with its list.
    e.find = [&list, absent, filled = false](engine::Transform* root, const Entry& self, bool fill) mutable {
        const bool logAndStore = fill && !filled;
        bool complete = true;
        std::vector<engine::Ref<T>> found;
        for (const std::string& path : self.paths) {
            T* node = FindAt<T>(root, path);
            complete = complete && node != nullptr;
            if (node == nullptr && logAndStore) LogAbsent(root, self, path, absent);
            if (node != nullptr || absent == Absent::KeepEmpty) found.emplace_back(node);
        }
        if (logAndStore) {
            list = std::move(found);
            filled = true;
        }
        return complete;
    };
}
