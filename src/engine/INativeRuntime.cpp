/*
 * Implements a tagged value that carries one argument or result of a native call. The factories
 * set the kind together with the field that stores it, and the accessors check that kind before
 * reading, so a mismatch throws NativeError instead of converting. Bool, Int and Long share one
 * integer field and differ only by their tag.
 */
#include "engine/INativeRuntime.h"

#include <fmt/format.h>

namespace engine {

NativeValue NativeValue::Bool(bool value) {
    NativeValue v;
    v.kind_ = NativeKind::Bool;
    v.integer_ = value ? 1 : 0;
    return v;
}

NativeValue NativeValue::Int(std::int32_t value) {
    NativeValue v;
    v.kind_ = NativeKind::Int;
    v.integer_ = value;
    return v;
}

NativeValue NativeValue::Long(std::int64_t value) {
    NativeValue v;
    v.kind_ = NativeKind::Long;
    v.integer_ = value;
    return v;
}

NativeValue NativeValue::Double(double value) {
    NativeValue v;
    v.kind_ = NativeKind::Double;
    v.real_ = value;
    return v;
}

NativeValue NativeValue::String(std::string value) {
    NativeValue v;
    v.kind_ = NativeKind::String;
    v.text_ = std::move(value);
    return v;
}

NativeValue NativeValue::Object(NativeRef value) {
    NativeValue v;
    v.kind_ = NativeKind::Object;
    v.object_ = std::move(value);
    return v;
}

namespace {

// The match is exact, with no widening: AsLong on a value made by Int(7) throws "native value is
// int, expected long".
void Expect(NativeKind have, NativeKind want) {
    if (have != want)
        throw NativeError(fmt::format("native value is {}, expected {}", NativeKindName(have), NativeKindName(want)));
}

}  // namespace

bool NativeValue::AsBool() const {
    Expect(kind_, NativeKind::Bool);
    return integer_ != 0;
}

std::int32_t NativeValue::AsInt() const {
    Expect(kind_, NativeKind::Int);
    // The narrowing loses nothing, since the Int factory only stores 32-bit input.
    return static_cast<std::int32_t>(integer_);
}

std::int64_t NativeValue::AsLong() const {
    Expect(kind_, NativeKind::Long);
    return integer_;
}

double NativeValue::AsDouble() const {
    Expect(kind_, NativeKind::Double);
    return real_;
}

// Returns a reference into this value, so it must not be used after the value is destroyed.
const std::string& NativeValue::AsString() const {
    Expect(kind_, NativeKind::String);
    return text_;
}

const NativeRef& NativeValue::AsObject() const {
    Expect(kind_, NativeKind::Object);
    return object_;
}

// Gives a kind-prefixed text without throwing on any kind: Int(7) becomes "int:7" and Long(7)
// becomes "long:7", so equal numbers of different kinds stay distinguishable. String text is
// appended unescaped.
std::string NativeValue::Describe() const {
    switch (kind_) {
        case NativeKind::Void:
            return "void";
        case NativeKind::Bool:
            return integer_ != 0 ? "bool:true" : "bool:false";
        case NativeKind::Int:
            return fmt::format("int:{}", integer_);
        case NativeKind::Long:
            return fmt::format("long:{}", integer_);
        case NativeKind::Double:
            return fmt::format("double:{}", real_);
        case NativeKind::String:
            return "string:" + text_;
        case NativeKind::Object:
            // An Object value may hold an empty reference; its kind is still Object, so AsObject
            // returns it without throwing.
            return object_ ? "object" : "object:null";
    }
    return "void";
}

const char* NativeKindName(NativeKind kind) {
    switch (kind) {
        case NativeKind::Void:
            return "void";
        case NativeKind::Bool:
            return "bool";
        case NativeKind::Int:
            return "int";
        case NativeKind::Long:
            return "long";
        case NativeKind::Double:
            return "double";
        case NativeKind::String:
            return "string";
        case NativeKind::Object:
            return "object";
    }
    // Reached only for a number outside the enumeration, since the switch covers each named kind.
    return "void";
}

}  // namespace engine
