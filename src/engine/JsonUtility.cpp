/*
 * Connects a record's visit callback to JSON text in both directions. Reading parses the whole
 * text first and starts the visit only if the root is an object, so a refused text cannot leave a
 * half-filled record. Writing collects the fields in an ordered document and dumps it at the end.
 */
#include "engine/JsonUtility.h"

#include "engine/Debug.h"
#include "engine/JsonFieldReader.h"
#include "engine/JsonFieldWriter.h"
#include "engine/JsonReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

JsonResult JsonUtility::FromJsonVisit(std::string_view text, const std::function<void(FieldVisitor&)>& visit,
                                      std::string_view context) {
    const std::string where = context.empty() ? std::string("JSON text") : std::string(context);
    std::string error;
    const Json root = JsonReader::ParseOrdered(text, where, &error);
    // Tested before is_object(), which is also false for a discarded value, so that the parser's
    // reason reaches the message.
    if (root.is_discarded()) return JsonResult{false, fmt::format("{} is not JSON ({})", where, error)};
    if (!root.is_object()) return JsonResult{false, fmt::format("{} is not a JSON object", where)};
    JsonFieldReader reader(root, context);
    visit(reader);
    // Finish() comes after the visit and before the counts are taken from the reader.
    reader.Finish();
    // ok stays true even when fields were missing or had the wrong type; only the counts show it.
    JsonResult result;
    result.wrongTypeFields = reader.WrongTypeFields();
    result.missingFields = reader.MissingFields();
    return result;
}

std::string JsonUtility::ToJsonVisit(const std::function<void(FieldVisitor&)>& visit, bool pretty) {
    Json root = Json::object();
    JsonFieldWriter writer(root);
    visit(writer);
    // Invalid UTF-8 in a string is replaced rather than thrown, so a save never fails on one odd name.
    return root.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

bool JsonUtility::IsJsonObject(std::string_view text) {
    // Unparsable text gives a discarded value, which is not an object, so it yields false just
    // like "[1]" or "5".
    return JsonReader::ParseOrdered(text, "JSON text").is_object();
}

}  // namespace engine
