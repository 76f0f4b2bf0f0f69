#pragma once
// The game's narrow view of a native runtime (the phone's managed runtime on a device, a recording fake on the
// desktop): look classes up, read static fields, call methods with typed arguments, and obtain native objects that
// implement a callback interface. Every failure throws NativeError; callback handlers may run on any thread.
//   NativeValue      one typed argument or result
//   INativeRuntime   the runtime itself

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opaque handle to an object that lives on the native side; the runtime decides what it holds.
class NativeObject {
public:
    virtual ~NativeObject() = default;
};
using NativeRef = std::shared_ptr<NativeObject>;

// A native call failed: missing class, method or field, a wrong argument type, or an error thrown natively.
class NativeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class NativeKind { Void, Bool, Int, Long, Double, String, Object };

class NativeValue {
public:
    NativeValue() = default;  // Void
    [[nodiscard]] static NativeValue Bool(bool value);
    [[nodiscard]] static NativeValue Int(std::int32_t value);
    [[nodiscard]] static NativeValue Long(std::int64_t value);
    [[nodiscard]] static NativeValue Double(double value);
    [[nodiscard]] static NativeValue String(std::string value);
    [[nodiscard]] static NativeValue Object(NativeRef value);  // an empty ref is the native null

    [[nodiscard]] NativeKind Kind() const { return kind_; }
    // typed reads; each throws NativeError when the value holds another kind
    [[nodiscard]] bool AsBool() const;
    [[nodiscard]] std::int32_t AsInt() const;
    [[nodiscard]] std::int64_t AsLong() const;
    [[nodiscard]] double AsDouble() const;
    [[nodiscard]] const std::string& AsString() const;
    [[nodiscard]] const NativeRef& AsObject() const;

    [[nodiscard]] std::string Describe() const;  // "int:3", "string:abc", "object", "void" (for records and logs)

private:
    NativeKind kind_ = NativeKind::Void;
    std::int64_t integer_ = 0;  // Bool, Int and Long
    double real_ = 0.0;
    std::string text_;
    NativeRef object_;
};

[[nodiscard]] const char* NativeKindName(
    NativeKind kind);  // "void", "bool", "int", "long", "double", "string", "object"

using NativeArgs = std::vector<NativeValue>;
// Runs when native code calls a method of an implemented interface; may run on any thread.
using NativeHandler = std::function<NativeValue(std::string_view method, const NativeArgs& args)>;

class INativeRuntime {
public:
    virtual ~INativeRuntime() = default;

    [[nodiscard]] virtual NativeRef FindClass(std::string_view className) = 0;  // throws when unknown
    [[nodiscard]] virtual NativeValue GetStaticField(const NativeRef& cls, std::string_view field) = 0;
    // Calls method on target; returns names the result kind the caller expects (the native signature).
    virtual NativeValue Call(const NativeRef& target, std::string_view method, NativeKind returns,
                             const NativeArgs& args) = 0;
    // A native object implementing interfaceName whose methods run handler.
    [[nodiscard]] virtual NativeRef Implement(std::string_view interfaceName, NativeHandler handler) = 0;
};

}  // namespace engine
