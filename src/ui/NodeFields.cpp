#include "ui/NodeFields.h"

void NodeFields::Find(engine::Transform* root) const {
    for (const Entry& e : entries_)
        if (e.refill) e.refill(root, e.path);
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
