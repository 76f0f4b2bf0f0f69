/*
 * Copies members of a parsed JSON tree into the C++ fields a record's visit names, leaving a field
 * as it was when its member is absent, null or of the wrong type. Find does the lookup, ToInteger,
 * ToFloats and ToVector convert the less simple kinds, and Reject counts and logs what did not
 * fit. Object, List and Map open nested readers with longer paths that share one Shared block with
 * the top reader, so counts and unknown keys add up over the tree. Finish belongs after the visit,
 * since only then are the names asked for at the top level complete.
 */
#include "engine/JsonFieldReader.h"

#include "engine/Debug.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

using Json = nlohmann::ordered_json;

// Nested readers hold a plain pointer to this block, so the top reader must outlive them; Object,
// List and Map guarantee it by keeping them on the stack.
struct JsonFieldReader::Shared {
    std::string context;
    JsonReadOptions options;
    int wrongTypes = 0;
    int missing = 0;
    std::vector<std::string> unknownKeys;
};

namespace {

const char* JsonKindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean:
            return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "integer";
        case Json::value_t::number_float:
            return "number";
        case Json::value_t::string:
            return "string";
        case Json::value_t::array:
            return "array";
        case Json::value_t::object:
            return "object";
        default:
            return "null";
    }
}

// Integers written as 5.0 by other serializers still count as integers; 5.5 does not.
template <class I>
bool ToInteger(const Json& j, I& out) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // The library calls unsigned values integers too, so they are split off first: one above
        // the int64 range would turn negative when read as int64_t and could slip past the range
        // test. For int, 3000000000 is above 2147483647 and is refused.
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
            out = static_cast<I>(u);
            return true;
        }
        const auto i = j.get<int64_t>();
        if (i < std::numeric_limits<I>::min() || i > std::numeric_limits<I>::max()) return false;
        out = static_cast<I>(i);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return false;
        // The upper bound is the negated minimum because that power of two is exact as a double,
        // while the int64 maximum would round up to 2^63 and let an overflowing cast through. For
        // int, 2147483647.0 passes and 2147483648.0 is refused.
        if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d >= -static_cast<double>(std::numeric_limits<I>::min()))
            return false;
        out = static_cast<I>(d);
        return true;
    }
    return false;
}

// Reads named float members ({"x":1,"y":2}) or a plain array ([1,2]) of exactly that size.
template <std::size_t N>
bool ToFloats(const Json& j, const char* const (&names)[N], float* const (&out)[N]) {
    float tmp[N];
    // Starting from the current values lets an object name only some members: {"y":2} over (7, 8)
    // gives (7, 2). The outputs are written only after the last check, so a bad member changes
    // none of them.
    for (std::size_t i = 0; i < N; ++i) tmp[i] = *out[i];
    if (j.is_array()) {
        if (j.size() != N) return false;
        for (std::size_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) return false;
            tmp[i] = j[i].get<float>();
        }
    } else if (j.is_object()) {
        for (std::size_t i = 0; i < N; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) return false;
            tmp[i] = it->template get<float>();
        }
    } else {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) *out[i] = tmp[i];
    return true;
}

template <class T, class Check>
bool ToVector(const Json& j, std::vector<T>& out, Check check) {
    if (!j.is_array()) return false;
    // Filled aside so that one bad element refuses the entire array and leaves out as it was. An
    // empty array succeeds and empties out.
    std::vector<T> tmp;
    tmp.reserve(j.size());
    for (const Json& e : j) {
        T v{};
        if (!check(e, v)) return false;
        tmp.push_back(std::move(v));
    }
    out = std::move(tmp);
    return true;
}

}  // namespace

// Only the address of object is kept, so the document must stay alive while this reader or its
// nested readers are in use; the context text is copied.
JsonFieldReader::JsonFieldReader(const Json& object, std::string_view context, JsonReadOptions options)
    : own_(std::make_unique<Shared>()), node_(&object) {
    own_->context = std::string(context);
    own_->options = options;
    shared_ = own_.get();
}

JsonFieldReader::JsonFieldReader(const Json* node, std::string path, bool isSlot, Shared* shared)
    : shared_(shared), node_(node), path_(std::move(path)), isSlot_(isSlot) {}

// Defaulted here because unique_ptr needs the complete Shared type to delete it, and the header
// only declares it.
JsonFieldReader::~JsonFieldReader() = default;

int JsonFieldReader::WrongTypeFields() const {
    return shared_->wrongTypes;
}
int JsonFieldReader::MissingFields() const {
    return shared_->missing;
}
std::vector<std::string> JsonFieldReader::UnknownKeys() const {
    return shared_->unknownKeys;
}

const Json* JsonFieldReader::Find(std::string_view name) {
    // A slot ignores the name and hands out its element. A null element is skipped without being
    // counted as missing, unlike a null member below.
    if (isSlot_) return node_->is_null() ? nullptr : node_;
    // Noted before the lookup, so a key that was asked for but holds null is not reported as
    // unknown later.
    if (shared_->options.trackUnknownKeys) asked_.emplace_back(name);
    if (!node_->is_object()) return nullptr;
    auto it = node_->find(name);
    if (it == node_->end() || it->is_null()) {
        ++shared_->missing;
        return nullptr;
    }
    return &*it;
}

// With path_ "a", the name "b" gives "a.b"; a slot at "a[2]" stays "a[2]" whatever the name, as
// does a reader given an empty name.
std::string JsonFieldReader::PathOf(std::string_view name) const {
    if (isSlot_ || name.empty()) return path_;
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

void JsonFieldReader::Reject(std::string_view name, std::string_view expected) {
    // Counted before the logging option is checked, so WrongTypeFields is right even with logging
    // off.
    ++shared_->wrongTypes;
    if (!shared_->options.logWrongTypes) return;
    const Json* found = isSlot_ ? node_ : nullptr;
    // Only the name was passed in, so the value is looked up again to name its kind.
    if (found == nullptr && node_->is_object()) {
        auto it = node_->find(name);
        if (it != node_->end()) found = &*it;
    }
    const std::string where = shared_->context.empty() ? std::string() : " in " + shared_->context;
    Debug::LogWarning(fmt::format("JSON: field '{}'{} holds {} where {} was expected, kept its default", PathOf(name),
                                  where, found ? JsonKindOf(*found) : "null", expected));
}

// Compares each key of this object with the names in asked_. Slots are left out because their
// names are never recorded; an object opened from a slot through Object gets its own check.
void JsonFieldReader::NoteUnknownKeys() {
    if (!shared_->options.trackUnknownKeys || isSlot_ || !node_->is_object()) return;
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        bool asked = false;
        for (const std::string& a : asked_) asked = asked || a == it.key();
        if (!asked) shared_->unknownKeys.push_back(PathOf(it.key()));
    }
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    // Numbers do not pass as booleans: 1 is rejected and the field keeps its value.
    if (!j->is_boolean()) return Reject(name, "bool");
    value = j->get<bool>();
}

void JsonFieldReader::Field(std::string_view name, int& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    // ToInteger writes only on success, so a rejected value leaves the field untouched.
    if (!ToInteger(*j, value)) Reject(name, "int");
}

void JsonFieldReader::Field(std::string_view name, int64_t& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    if (!ToInteger(*j, value)) Reject(name, "int64");
}

void JsonFieldReader::Field(std::string_view name, float& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    // Whole numbers are accepted too, so a stored 3 fills the field as 3.0.
    if (!j->is_number()) return Reject(name, "float");
    // Past the float range the value would become infinity, which no JSON text can hold: the next save would
    // write null over it.
    const double wide = j->get<double>();
    if (std::abs(wide) > static_cast<double>(std::numeric_limits<float>::max())) return Reject(name, "float");
    value = static_cast<float>(wide);
}

void JsonFieldReader::Field(std::string_view name, double& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    if (!j->is_number()) return Reject(name, "double");
    value = j->get<double>();
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    if (!j->is_string()) return Reject(name, "string");
    value = j->get<std::string>();
}

void JsonFieldReader::Field(std::string_view name, Vec2& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    if (!ToFloats(*j, {"x", "y"}, {&value.x, &value.y})) Reject(name, "Vec2");
}

void JsonFieldReader::Field(std::string_view name, Vec3& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    if (!ToFloats(*j, {"x", "y", "z"}, {&value.x, &value.y, &value.z})) Reject(name, "Vec3");
}

void JsonFieldReader::Field(std::string_view name, Vec4& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    if (!ToFloats(*j, {"x", "y", "z", "w"}, {&value.x, &value.y, &value.z, &value.w})) Reject(name, "Vec4");
}

void JsonFieldReader::Field(std::string_view name, Quat& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    // The array form puts w last, and components are stored as read, without normalising.
    if (!ToFloats(*j, {"x", "y", "z", "w"}, {&value.x, &value.y, &value.z, &value.w})) Reject(name, "Quat");
}

void JsonFieldReader::Field(std::string_view name, Color& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    // Text is tried only as hex; if FromHex gives nothing, the field is rejected and keeps its
    // colour.
    if (j->is_string()) {
        if (const std::optional<Color> c = Color::FromHex(j->get<std::string>())) {
            value = *c;
            return;
        }
        return Reject(name, "Color");
    }
    // An array needs all four channels, so [1,0,0] is rejected, while an object without "a" keeps
    // the current alpha.
    if (!ToFloats(*j, {"r", "g", "b", "a"}, {&value.r, &value.g, &value.b, &value.a})) Reject(name, "Color");
}

void JsonFieldReader::Field(std::string_view name, Rect& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    if (!ToFloats(*j, {"x", "y", "width", "height"}, {&value.x, &value.y, &value.width, &value.height}))
        Reject(name, "Rect");
}

void JsonFieldReader::Field(std::string_view name, std::vector<int>& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    // Elements follow the single int rule: [1, 2.0] is read as 1, 2, but [1, 2.5] is rejected as a
    // whole.
    if (!ToVector(*j, value, [](const Json& e, int& v) { return ToInteger(e, v); })) Reject(name, "int array");
}

void JsonFieldReader::Field(std::string_view name, std::vector<float>& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    // The comma makes the result true after the assignment; returning the assigned value itself
    // would make a stored 0 count as a failure.
    const auto check = [](const Json& e, float& v) { return e.is_number() && (v = e.get<float>(), true); };
    if (!ToVector(*j, value, check)) Reject(name, "float array");
}

void JsonFieldReader::Field(std::string_view name, std::vector<double>& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    const auto check = [](const Json& e, double& v) { return e.is_number() && (v = e.get<double>(), true); };
    if (!ToVector(*j, value, check)) Reject(name, "double array");
}

void JsonFieldReader::Field(std::string_view name, std::vector<std::string>& value) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    const auto check = [](const Json& e, std::string& v) { return e.is_string() && (v = e.get<std::string>(), true); };
    if (!ToVector(*j, value, check)) Reject(name, "string array");
}

void JsonFieldReader::Object(std::string_view name, const std::function<void(FieldVisitor&)>& visit) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    if (!j->is_object()) return Reject(name, "object");
    JsonFieldReader inner(j, PathOf(name), false, shared_);
    visit(inner);
    // Must run before inner goes out of scope, since its list of asked names goes with it. This is
    // why Finish has only the top level left to check.
    inner.NoteUnknownKeys();
}

void JsonFieldReader::List(std::string_view name, const ListAccess& list) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    if (!j->is_array()) return Reject(name, "array");
    // Sized before the loop so that index i in the record matches index i in the JSON. A null or
    // wrong-typed element still takes its place instead of shifting the later ones.
    list.resize(j->size());
    const std::string base = PathOf(name);
    for (std::size_t i = 0; i < j->size(); ++i) {
        JsonFieldReader slot(&(*j)[i], fmt::format("{}[{}]", base, i), true, shared_);
        list.element(i, slot);
    }
}

void JsonFieldReader::Map(std::string_view name, const MapAccess& map) {
    const Json* j = Find(name);
    if (j == nullptr) return;
    if (!j->is_object()) return Reject(name, "object");
    // Cleared only after the type check, so an absent, null or wrong-typed member keeps the
    // existing entries, while an empty object removes them.
    map.clear();
    // One reader serves all entries, each read by its own key. The keys are data here, so this
    // level is not checked for unknown ones.
    JsonFieldReader inner(j, PathOf(name), false, shared_);
    for (auto it = j->begin(); it != j->end(); ++it) map.entry(it.key(), inner);
}

// Call it once: with tracking on, a second call would append the same top-level keys again.
void JsonFieldReader::Finish() {
    NoteUnknownKeys();
}

}  // namespace engine
