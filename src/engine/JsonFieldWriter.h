#pragma once
// FieldVisitor that writes fields into a JSON object, in the order the record visits them. For engine .cpp
// files only (state dumps, prefab tools); game code uses JsonUtility::ToJson.

#include "engine/FieldVisitor.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(nlohmann::ordered_json& out);  // `out` becomes an object (or, for a slot, the value)

    [[nodiscard]] bool IsReading() const override { return false; }

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;  // shortest text that reads back as the same float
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

private:
    JsonFieldWriter(nlohmann::ordered_json& out, bool isSlot);
    [[nodiscard]] nlohmann::ordered_json& Slot(std::string_view name);  // the member to fill (or the slot itself)

    nlohmann::ordered_json& out_;
    bool isSlot_ = false;
};

}  // namespace engine
