/*
 * Stores one panel parameter in a variant and hands it back only as a kind it fits. The readers
 * return an empty result on a mismatch instead of converting, apart from int read as float and
 * none read as an empty callback. Expect applies the same two allowances to a whole array through
 * Fits, so an array it accepts can be read position by position.
 */
#include "ui/UIParam.h"

#include "engine/Debug.h"

UIParam UIParam::Object(std::any record) {
    UIParam p;
    p.value_ = std::move(record);
    return p;
}

UIParamKind UIParam::Kind() const {
    // Casts the variant index straight to the enum, so UIParamKind and the alternatives of value_
    // must keep the same order: a bool sits at index 3, which is UIParamKind::Bool.
    return static_cast<UIParamKind>(value_.index());
}

std::optional<int> UIParam::AsInt() const {
    if (const int* v = std::get_if<int>(&value_)) return *v;
    return std::nullopt;
}

std::optional<float> UIParam::AsFloat() const {
    if (const float* v = std::get_if<float>(&value_)) return *v;
    if (const int* v = std::get_if<int>(&value_)) return static_cast<float>(*v);
    return std::nullopt;
}

std::optional<bool> UIParam::AsBool() const {
    if (const bool* v = std::get_if<bool>(&value_)) return *v;
    return std::nullopt;
}

const std::string* UIParam::AsString() const {
    return std::get_if<std::string>(&value_);
}

std::optional<UIParam::Callback> UIParam::AsCallback() const {
    if (const Callback* v = std::get_if<Callback>(&value_)) return *v;
    if (std::holds_alternative<std::monostate>(value_)) return Callback{};
    return std::nullopt;
}

const char* UIParam::KindName(UIParamKind kind) {
    switch (kind) {
        case UIParamKind::None:
            return "none";
        case UIParamKind::Int:
            return "int";
        case UIParamKind::Float:
            return "float";
        case UIParamKind::Bool:
            return "bool";
        case UIParamKind::String:
            return "string";
        case UIParamKind::Callback:
            return "callback";
        case UIParamKind::Object:
            return "object";
    }
    return "?";
}

namespace {

// Keep in step with AsFloat and AsCallback: a kind accepted here but refused there would pass
// Expect and then read as empty.
bool Fits(const UIParam& p, UIParamKind want) {
    const UIParamKind have = p.Kind();
    if (have == want) return true;
    if (want == UIParamKind::Callback) return have == UIParamKind::None;
    if (want == UIParamKind::Float) return have == UIParamKind::Int;
    return false;
}

}  // namespace

bool UIParam::Expect(const std::vector<UIParam>& params, std::initializer_list<UIParamKind> kinds,
                     std::string_view panel) {
    bool ok = params.size() == kinds.size();
    // With differing sizes ok is already false and the loop never starts, so kinds is not indexed
    // past its end.
    for (std::size_t i = 0; ok && i < params.size(); ++i) ok = Fits(params[i], kinds.begin()[i]);
    if (ok) return true;
    std::string want, got;
    for (UIParamKind k : kinds) want += (want.empty() ? "" : ", ") + std::string(KindName(k));
    for (const UIParam& p : params) got += (got.empty() ? "" : ", ") + std::string(KindName(p.Kind()));
    engine::Debug::LogError("UI: " + std::string(panel) + " expects parameters (" + want + "), got (" + got + ")");
    return false;
}
