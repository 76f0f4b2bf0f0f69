/*
 * Keeps one entry per template key and resolves its paths through the finder stored in it. Visit
 * has to register the entries before Find can fill anything; Missing runs the same finders without
 * storing.
 */
#include "ui/NodeFields.h"

#include "engine/Debug.h"

void NodeFields::Find(engine::Transform* root) const {
    for (const Entry& e : entries_)
        if (e.find) (void)e.find(root, e, true);
}

std::vector<std::string> NodeFields::Missing(engine::Transform* root) const {
    std::vector<std::string> missing;
    for (const Entry& e : entries_) {
        if (!e.find || e.find(root, e, false)) continue;
        if (!e.path.empty()) missing.push_back(e.key + " '" + e.path + "'");
        for (const std::string& path : e.paths)
            if (FindAt<engine::GameObject>(root, path) == nullptr) missing.push_back(e.key + " '" + path + "'");
    }
    return missing;
}

const std::string& NodeFields::PathOf(std::string_view key) const {
    // Static, so the reference returned for an unknown key stays valid.
    static const std::string kNone;
    for (const Entry& e : entries_)
        if (e.key == key) return e.path;
    return kNone;
}

NodeFields::Entry& NodeFields::EntryFor(std::string_view key) {
    // A repeated Visit reuses the entry instead of adding a second one.
    for (Entry& e : entries_)
        if (e.key == key) return e;
    // Adding another entry may move the vector's storage, so use the returned reference before the
    // next call.
    return entries_.emplace_back(Entry{std::string(key), {}, {}, {}});
}

void NodeFields::LogAbsent(const engine::Transform* root, const Entry& e, const std::string& path, Absent absent) {
    const std::string owner = root != nullptr ? root->gameObject()->name() : std::string("<none>");
    engine::Debug::LogWarning("UI: " + e.key + " entry '" + path + "' of " + owner + " not found, " +
                              (absent == Absent::Skip ? "skipped" : "kept empty"));
}
