#pragma once
// The one reflection mechanism of the engine: a record lists its fields once in `void Visit(FieldVisitor&)`,
// and JSON loading/saving, prefab binding and state dumps all walk that list.
//   FieldVisitor       Field overloads for plain values, Object for nested records, List and Map for containers
//   VisitList          helper for std::vector<Record>
//   VisitMap           helper for std::map<std::string, Record>
//   VisitEnum          helper for enumerations stored as their integer value
// A reading visitor leaves a field untouched when its key is absent, so defaults set by the record survive.

#include "engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FieldVisitor;

// Callbacks that let a visitor walk a list without knowing its element type.
struct ListAccess {
    std::function<std::size_t()> size;                        // number of elements (saving)
    std::function<void(std::size_t)> resize;                  // reading: called once with the stored count
    std::function<void(std::size_t, FieldVisitor&)> element;  // visit element i through the slot visitor (below)
};

// Callbacks that let a visitor walk a string-keyed map (a JSON object with dynamic keys).
struct MapAccess {
    std::function<std::vector<std::string>()> keys;                // saving: keys in the order they are written
    std::function<void()> clear;                                   // reading: called once before the first entry
    std::function<void(const std::string&, FieldVisitor&)> entry;  // visit the value as field `key` of the visitor
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // direction
    [[nodiscard]] virtual bool IsReading() const = 0;  // true while loading into the record

    // plain values
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, int64_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vec2& value) = 0;   // {"x","y"}; readers also take [x, y]
    virtual void Field(std::string_view name, Vec3& value) = 0;   // {"x","y","z"}; readers also take [x, y, z]
    virtual void Field(std::string_view name, Vec4& value) = 0;   // {"x","y","z","w"}
    virtual void Field(std::string_view name, Quat& value) = 0;   // {"x","y","z","w"}
    virtual void Field(std::string_view name, Color& value) = 0;  // {"r","g","b","a"}; readers also take "#rrggbb[aa]"
    virtual void Field(std::string_view name, Rect& value) = 0;   // {"x","y","width","height"}
    virtual void Field(std::string_view name, std::vector<int>& value) = 0;
    virtual void Field(std::string_view name, std::vector<float>& value) = 0;
    virtual void Field(std::string_view name, std::vector<double>& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;

    // containers
    virtual void Object(std::string_view name, const std::function<void(FieldVisitor&)>& visit) = 0;  // nested record
    virtual void List(std::string_view name, const ListAccess& list) = 0;  // element visitors ignore field names
    virtual void Map(std::string_view name, const MapAccess& map) = 0;     // entry visitors name the value by key
};

// A list of records: each element is a nested object visited through its own Visit.
template <class T>
void VisitList(FieldVisitor& v, std::string_view name, std::vector<T>& list) {
    v.List(name, ListAccess{
                     [&list] { return list.size(); },
                     [&list](std::size_t n) { list.assign(n, T{}); },
                     [&list](std::size_t i, FieldVisitor& slot) {
                         slot.Object({}, [&list, i](FieldVisitor& f) { list[i].Visit(f); });
                     },
                 });
}

// A string-keyed map of records, written as one JSON object whose keys are the map's keys.
template <class T>
void VisitMap(FieldVisitor& v, std::string_view name, std::map<std::string, T>& map) {
    v.Map(name, MapAccess{
                    [&map] {
                        std::vector<std::string> keys;
                        for (const auto& entry : map) keys.push_back(entry.first);
                        return keys;
                    },
                    [&map] { map.clear(); },
                    [&map](const std::string& key, FieldVisitor& f) {
                        f.Object(key, [&map, &key](FieldVisitor& inner) { map[key].Visit(inner); });
                    },
                });
}

// An enumeration stored as its integer value.
template <class E>
void VisitEnum(FieldVisitor& v, std::string_view name, E& value) {
    int raw = static_cast<int>(value);
    v.Field(name, raw);
    if (v.IsReading()) value = static_cast<E>(raw);
}

}  // namespace engine
