#pragma once
// One value of the parameter array a panel is opened with: none, int, float, bool, string, a callback, or a
// record object (std::any). Panels read their own positions in Init; Expect checks a whole array against the
// kinds a panel takes and logs one line when it does not fit.
//   UIParam(5) / UIParam(0.5f) / UIParam(true) / UIParam("text") / UIParam([]{ … }) / UIParam::Object(row)
//   AsInt / AsFloat / AsBool / AsString / AsCallback / AsObject<T>   empty (or nullptr) when of another kind
// A "callback" position also takes none: the panel then holds an empty callback, as callers that pass no
// continuation expect.

#include <any>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

enum class UIParamKind { None, Int, Float, Bool, String, Callback, Object };

class UIParam {
public:
    using Callback = std::function<void()>;

    UIParam() = default;                                          // none
    UIParam(int value) : value_(value) {}                         // NOLINT: implicit, arrays are written as {1, "a"}
    UIParam(float value) : value_(value) {}                       // NOLINT
    UIParam(double value) : value_(static_cast<float>(value)) {}  // NOLINT
    template <class B>
    requires std::same_as<B, bool> UIParam(B value)
        : value_(value) {}                                      // NOLINT: only a real bool, never a pointer or a lambda
    UIParam(const char* value) : value_(std::string(value)) {}  // NOLINT
    UIParam(std::string value) : value_(std::move(value)) {}    // NOLINT
    template <class F>
    requires(std::is_invocable_r_v<void, F&> && !std::same_as<std::decay_t<F>, UIParam>) UIParam(F callback)
        : value_(Callback(std::move(callback))) {}  // NOLINT
    [[nodiscard]] static UIParam Object(std::any record);

    [[nodiscard]] UIParamKind Kind() const;
    [[nodiscard]] std::optional<int> AsInt() const;
    [[nodiscard]] std::optional<float> AsFloat() const;  // an int is taken as a float
    [[nodiscard]] std::optional<bool> AsBool() const;
    [[nodiscard]] const std::string* AsString() const;
    [[nodiscard]] std::optional<Callback> AsCallback() const;  // none gives an empty callback
    template <class T>
    [[nodiscard]] const T* AsObject() const {
        const auto* a = std::get_if<std::any>(&value_);
        return a != nullptr ? std::any_cast<T>(a) : nullptr;
    }

    // true when `params` has exactly the kinds asked for; otherwise logs "UI: <panel> expects parameters (…),
    // got (…)" and returns false
    [[nodiscard]] static bool Expect(const std::vector<UIParam>& params, std::initializer_list<UIParamKind> kinds,
                                     std::string_view panel);
    [[nodiscard]] static const char* KindName(UIParamKind kind);

private:
    std::variant<std::monostate, int, float, bool, std::string, Callback, std::any> value_;
};

using UIParams = std::vector<UIParam>;
