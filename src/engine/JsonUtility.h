#pragma once
// Record <-> JSON text for any type with `void Visit(engine::FieldVisitor&)`; the JSON library stays in the .cpp.
//   JsonResult       outcome of a read: ok, error text, counts of wrong-typed and missing fields
//   FromJson         text -> record; a missing key keeps the field's default, a wrong-typed field keeps its default
//                    and logs one line naming it; text that is not a JSON object (or nests deeper than
//                    JsonReader::kMaxDepth) leaves the record untouched
//   ToJson           record -> text; compact by default, numbers written so doubles round-trip exactly

#include "engine/FieldVisitor.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Outcome of FromJson. `ok` is false only when nothing was read (not JSON, or not a JSON object).
struct [[nodiscard]] JsonResult {
    bool ok = true;           // the text parsed and the record was visited
    std::string error;        // why nothing was read; empty when ok
    int wrongTypeFields = 0;  // fields that kept their default because the stored value had another type
    int missingFields = 0;    // fields the text has no key for (kept their default; not an error)
    explicit operator bool() const { return ok; }
};

class JsonUtility {
public:
    // text -> record; `context` names the source (file, pref key) in log lines and errors
    template <class T>
    static JsonResult FromJson(std::string_view text, T& record, std::string_view context = {}) {
        return FromJsonVisit(
            text, [&record](FieldVisitor& v) { record.Visit(v); }, context);
    }

    // record -> text; `pretty` indents by 4 spaces
    template <class T>
    [[nodiscard]] static std::string ToJson(const T& record, bool pretty = false) {
        // Visit is shared by reading and writing, so it cannot be const; the writer never changes a field.
        return ToJsonVisit([&record](FieldVisitor& v) { const_cast<T&>(record).Visit(v); }, pretty);
    }

    // non-template forms the templates call
    static JsonResult FromJsonVisit(std::string_view text, const std::function<void(FieldVisitor&)>& visit,
                                    std::string_view context = {});
    [[nodiscard]] static std::string ToJsonVisit(const std::function<void(FieldVisitor&)>& visit, bool pretty = false);

    // checks
    [[nodiscard]] static bool IsJsonObject(std::string_view text);  // parses and is an object
};

}  // namespace engine
