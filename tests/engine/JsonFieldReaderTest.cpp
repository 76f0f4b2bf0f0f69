/*
 * Runs one Visit method against a JSON reader and a JSON writer and checks that both agree on the
 * layout. The visitor passed in decides the direction, so a type describes its fields once. The
 * reader can also collect the keys that no field asked for, which is checked with a document
 * holding two such keys.
 */
#include "engine/JsonFieldReader.h"
#include "engine/JsonFieldWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using engine::FieldVisitor;
using Json = nlohmann::ordered_json;

struct Node {
    std::string name;
    bool active = true;
    std::vector<std::vector<int>> rows;  // a list of lists, walked through list slots
    void Visit(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("active", active);
        // The callbacks give the length, set the length, and visit one slot. Setting it discards
        // the old rows, so no earlier content survives a read. A slot has no key, hence the empty
        // field name.
        v.List("rows", engine::ListAccess{
                           [this] { return rows.size(); },
                           [this](std::size_t n) { rows.assign(n, {}); },
                           [this](std::size_t i, FieldVisitor& slot) { slot.Field({}, rows[i]); },
                       });
        v.Object("image", [](FieldVisitor& inner) {
            // A local, so a value read here goes nowhere and writing gives 1.0, as the expected
            // text further down shows.
            float alpha = 1.0f;
            inner.Field("alpha", alpha);
        });
    }
};

TEST(JsonFieldReader, NamesKeysThatNoFieldAskedForWithTheirPath) {
    const Json prefab = Json::parse(R"({"name":"Top","glow":1,"image":{"alpha":0.5,"tint2":"#fff"},"rows":[]})");
    engine::JsonFieldReader reader(prefab, "UIPrefabs/UIGameTop_Rs.json", {.trackUnknownKeys = true});
    Node node;
    node.Visit(reader);
    // Must come before UnknownKeys(): keys left over at the top level can be told only once the
    // whole visit is done.
    reader.Finish();
    // The inner object's leftover key is listed before the root's, although "glow" stands earlier
    // in the text.
    EXPECT_EQ(reader.UnknownKeys(), (std::vector<std::string>{"image.tint2", "glow"}));
    EXPECT_EQ(node.name, "Top");
}

TEST(JsonFieldReader, ListsOfListsRoundTripThroughSlots) {
    Node out;
    out.name = "grid";
    // The empty third row must come back as a row, not be dropped.
    out.rows = {{8, 8, 8}, {8, 0, 1}, {}};
    Json written;
    engine::JsonFieldWriter writer(written);
    out.Visit(writer);
    EXPECT_EQ(written.dump(), R"({"name":"grid","active":true,"rows":[[8,8,8],[8,0,1],[]],"image":{"alpha":1.0}})");

    Node in;
    engine::JsonFieldReader reader(written, "grid");
    in.Visit(reader);
    EXPECT_EQ(in.rows, out.rows);
    EXPECT_EQ(reader.WrongTypeFields(), 0);
}

}  // namespace
