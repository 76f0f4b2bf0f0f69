#pragma once
// A configuration table: rows by key, walked in the order the file lists them. Row counts are small (tens to a few
// hundred), so lookup is a linear scan over a flat vector; no hashing, no per-row allocation besides the row itself.

#include <utility>
#include <vector>

template <typename Key, typename Row>
class OrderedTable {
public:
    using Entry = std::pair<Key, Row>;

    // Adds a row, or replaces the row of an existing key in place (a repeated key keeps its first position).
    void Set(const Key& key, Row row) {
        if (Row* existing = FindMutable(key)) {
            *existing = std::move(row);
            return;
        }
        entries_.emplace_back(key, std::move(row));
    }
    [[nodiscard]] Row* FindMutable(const Key& key) {  // nullptr when the key is absent
        for (Entry& e : entries_) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    [[nodiscard]] const Row* Find(const Key& key) const {  // nullptr when the key is absent
        for (const Entry& e : entries_) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    [[nodiscard]] bool Contains(const Key& key) const { return Find(key) != nullptr; }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    [[nodiscard]] auto begin() const { return entries_.begin(); }  // file order
    [[nodiscard]] auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;  // file order
};
