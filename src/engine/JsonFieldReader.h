#pragma once
// FieldVisitor that reads fields from a parsed JSON object. For engine .cpp files only (prefab loader, state
// tools): it names the JSON library's type, so game code and widely included headers use JsonUtility instead.
//   JsonFieldReader(object, context, options)   visit a record with it; missing keys keep defaults
//   WrongTypeFields()                           count of fields that kept their default for a wrong type
//   UnknownKeys()                               keys present in the object that no Field asked for (when tracked;
//                                               call Finish() after the visit)

#include "engine/FieldVisitor.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonReadOptions {
    bool logWrongTypes = true;      // = true; one log line per wrong-typed field
    bool trackUnknownKeys = false;  // = false; collect keys that the record did not ask for
};

class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::ordered_json& object, std::string_view context, JsonReadOptions options = {});

    [[nodiscard]] bool IsReading() const override { return true; }

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vec2& value) override;
    void Field(std::string_view name, Vec3& value) override;
    void Field(std::string_view name, Vec4& value) override;
    void Field(std::string_view name, Quat& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Rect& value) override;
    void Field(std::string_view name, std::vector<int>& value) override;
    void Field(std::string_view name, std::vector<float>& value) override;
    void Field(std::string_view name, std::vector<double>& value) override;
    void Field(std::string_view name, std::vector<std::string>& value) override;
    void Object(std::string_view name, const std::function<void(FieldVisitor&)>& visit) override;
    void List(std::string_view name, const ListAccess& list) override;
    void Map(std::string_view name, const MapAccess& map) override;

    // results
    [[nodiscard]] int WrongTypeFields() const;                   // fields that kept their default for a wrong type
    [[nodiscard]] int MissingFields() const;                     // fields the object has no key for
    [[nodiscard]] std::vector<std::string> UnknownKeys() const;  // "path.key" of keys nobody asked for
    void Finish();                                               // after the top-level visit: notes unknown keys

    JsonFieldReader(const JsonFieldReader&) = delete;  // nested readers point into the top one
    JsonFieldReader& operator=(const JsonFieldReader&) = delete;
    ~JsonFieldReader() override;

private:
    struct Shared;  // context, options and counters of one read
    JsonFieldReader(const nlohmann::ordered_json* node, std::string path, bool isSlot, Shared* shared);
    [[nodiscard]] const nlohmann::ordered_json* Find(std::string_view name);  // nullptr when absent or null
    [[nodiscard]] std::string PathOf(std::string_view name) const;
    void Reject(std::string_view name, std::string_view expected);  // logs and counts one wrong type
    void NoteUnknownKeys();

    std::unique_ptr<Shared> own_;  // set on the top reader only
    Shared* shared_ = nullptr;
    const nlohmann::ordered_json* node_ = nullptr;  // the object (or, for a list slot, the element itself)
    std::string path_;                              // "a.b[2]" for log lines
    bool isSlot_ = false;                           // a list element: every name means the element itself
    std::vector<std::string> asked_;                // names asked for, when tracking unknown keys
};

}  // namespace engine
