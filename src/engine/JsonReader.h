#pragma once
// The one place JSON text becomes a document. Every file, preference and server answer the game reads comes
// through here, so a hostile or broken text can neither exhaust the stack nor throw past its caller.
//   kMaxDepth        deepest nesting of arrays and objects accepted
//   Parse            text -> json; a discarded value (is_discarded()) when the text was refused
//   ParseOrdered     the same for ordered_json (keys keep their file order: prefabs, records)
// For .cpp files only: the header names the JSON library's types; game code reads records through JsonUtility.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

class JsonReader {
public:
    // Real content nests a few dozen levels at most; the documents' recursive users (dump, copy, the field
    // reader) stay far from the stack's end at this depth, even in sanitizer builds.
    static constexpr int kMaxDepth = 256;

    // On refusal the value is discarded and `error` (when given) says why. Nesting past kMaxDepth also logs one
    // line naming `context` (file, key or source), since no caller's own "not JSON" line would explain it;
    // plain syntax errors are left to the caller, which knows its fallback.
    [[nodiscard]] static nlohmann::json Parse(std::string_view text, std::string_view context,
                                              std::string* error = nullptr);
    [[nodiscard]] static nlohmann::ordered_json ParseOrdered(std::string_view text, std::string_view context,
                                                             std::string* error = nullptr);
};

}  // namespace engine
