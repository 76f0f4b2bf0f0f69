#include "ui/NodeFields.h"

void NodeFields::Find(engine::Transform* root) const {
    for (const Entry& e : entries_)
        if (e.refill) (void)e.refill(root, e.path);
}

std::vector<std::string> NodeFields::Missing(engine::Transform* root) const {
    std::vector<std::string> missing;
    for (const Entry& e : entries_)
        if (!e.path.empty() && e.refill && !e.refill(root, e.path)) missing.push_back(e.key + " '" + e.path + "'");
    return missing;
}

const std::string& NodeFields::PathOf(std::string_view key) const {
    static const std::string kNone;
    for (const Entry& e : entries_)
        if (e.key == key) return e.path;
    return kNone;
}

NodeFields::Entry& NodeFields::EntryFor(std::string_view key) {
    for (Entry& e : entries_)
        if (e.key == key) return e;
    return entries_.emplace_back(Entry{std::string(key), {}, {}});
}
