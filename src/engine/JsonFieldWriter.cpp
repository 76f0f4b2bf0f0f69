/*
 * Turns each visited field into one JSON value and stores it through Slot(), which decides where
 * it lands. A normal writer treats out_ as an object and stores under the field's name; a slot
 * writer stands for one array element and replaces out_ itself. Nested objects, lists and maps are
 * filled by short-lived inner writers that point into the same document, so nothing is copied back
 * afterwards. The document belongs to the caller and has to outlive the writer.
 */
#include "engine/JsonFieldWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// A float is written as the shortest decimal that reads back as the same float (0.1f -> 0.1, not
// 0.10000000149011612), the way the game's record has always looked on disk.
Json FloatJson(float f) {
    if (!std::isfinite(f)) return Json(0.0);  // JSON has no NaN/Inf; readers keep a safe zero
    const std::string text = fmt::format("{}", f);
    // A plain float-to-double cast would keep the float's binary error, so the value goes through
    // its short text: 0.1f becomes "0.1", then the double nearest 0.1, which is dumped as 0.1.
    return Json(std::strtod(text.c_str(), nullptr));
}

Json DoubleJson(double d) {
    return std::isfinite(d) ? Json(d) : Json(0.0);
}

}  // namespace

JsonFieldWriter::JsonFieldWriter(Json& out) : out_(out) {
    // An existing object is kept, so new fields are added beside its members; a null, array or
    // scalar is discarded.
    if (!out_.is_object()) out_ = Json::object();
}

// Leaves the value as it is, because an element may turn out to be a number, string, array or
// object.
JsonFieldWriter::JsonFieldWriter(Json& out, bool isSlot) : out_(out), isSlot_(isSlot) {}

Json& JsonFieldWriter::Slot(std::string_view name) {
    if (isSlot_) return out_;
    // A missing name is inserted at the end, which gives the visiting order; a repeated name
    // overwrites its value in place. A later insertion into the same object can move its members,
    // so the returned reference is for immediate use.
    return out_[std::string(name)];
}

void JsonFieldWriter::Field(std::string_view name, bool& value) {
    Slot(name) = value;
}
void JsonFieldWriter::Field(std::string_view name, int& value) {
    Slot(name) = value;
}
void JsonFieldWriter::Field(std::string_view name, int64_t& value) {
    Slot(name) = value;
}
void JsonFieldWriter::Field(std::string_view name, float& value) {
    Slot(name) = FloatJson(value);
}
void JsonFieldWriter::Field(std::string_view name, double& value) {
    Slot(name) = DoubleJson(value);
}
void JsonFieldWriter::Field(std::string_view name, std::string& value) {
    Slot(name) = value;
}

void JsonFieldWriter::Field(std::string_view name, Vec2& value) {
    // A braced list of pairs that each start with a string becomes a JSON object, here
    // {"x":…,"y":…}, not an array of arrays.
    Slot(name) = Json{{"x", FloatJson(value.x)}, {"y", FloatJson(value.y)}};
}

void JsonFieldWriter::Field(std::string_view name, Vec3& value) {
    Slot(name) = Json{{"x", FloatJson(value.x)}, {"y", FloatJson(value.y)}, {"z", FloatJson(value.z)}};
}

void JsonFieldWriter::Field(std::string_view name, Vec4& value) {
    Slot(name) = Json{
        {"x", FloatJson(value.x)}, {"y", FloatJson(value.y)}, {"z", FloatJson(value.z)}, {"w", FloatJson(value.w)}};
}

void JsonFieldWriter::Field(std::string_view name, Quat& value) {
    Slot(name) = Json{
        {"x", FloatJson(value.x)}, {"y", FloatJson(value.y)}, {"z", FloatJson(value.z)}, {"w", FloatJson(value.w)}};
}

void JsonFieldWriter::Field(std::string_view name, Color& value) {
    Slot(name) = Json{
        {"r", FloatJson(value.r)}, {"g", FloatJson(value.g)}, {"b", FloatJson(value.b)}, {"a", FloatJson(value.a)}};
}

void JsonFieldWriter::Field(std::string_view name, Rect& value) {
    Slot(name) = Json{{"x", FloatJson(value.x)},
                      {"y", FloatJson(value.y)},
                      {"width", FloatJson(value.width)},
                      {"height", FloatJson(value.height)}};
}

void JsonFieldWriter::Field(std::string_view name, std::vector<int>& value) {
    // Starting from an explicit array makes an empty vector come out as [] instead of null.
    Json array = Json::array();
    for (int v : value) array.push_back(v);
    Slot(name) = std::move(array);
}

void JsonFieldWriter::Field(std::string_view name, std::vector<float>& value) {
    Json array = Json::array();
    for (float v : value) array.push_back(FloatJson(v));
    Slot(name) = std::move(array);
}

void JsonFieldWriter::Field(std::string_view name, std::vector<double>& value) {
    Json array = Json::array();
    for (double v : value) array.push_back(DoubleJson(v));
    Slot(name) = std::move(array);
}

void JsonFieldWriter::Field(std::string_view name, std::vector<std::string>& value) {
    Json array = Json::array();
    for (const std::string& v : value) array.push_back(v);
    Slot(name) = std::move(array);
}

void JsonFieldWriter::Object(std::string_view name, const std::function<void(FieldVisitor&)>& visit) {
    Json& target = Slot(name);
    target = Json::object();
    // The inner writer adds members to target and not to its parent, so target stays valid as long
    // as visit writes through the visitor it is given.
    JsonFieldWriter inner(target, false);
    visit(inner);
}

void JsonFieldWriter::List(std::string_view name, const ListAccess& list) {
    Json& target = Slot(name);
    target = Json::array();
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The null is a placeholder that gives the slot writer something to replace; it stays in
        // the array if the element writes nothing. The slot is finished before the next push_back,
        // which may move the elements.
        target.push_back(nullptr);
        JsonFieldWriter slot(target.back(), true);
        list.element(i, slot);
    }
}

void JsonFieldWriter::Map(std::string_view name, const MapAccess& map) {
    Json& target = Slot(name);
    target = Json::object();
    JsonFieldWriter inner(target, false);
    // One non-slot writer serves all entries, so whatever names they write become members of the
    // same object, in the order of keys().
    for (const std::string& key : map.keys()) map.entry(key, inner);
}

}  // namespace engine
