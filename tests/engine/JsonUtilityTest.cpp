#include "engine/Debug.h"
#include "engine/JsonUtility.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::FieldVisitor;
using engine::JsonUtility;

struct Order {
    int id = 0;
    double startTime = 0.0;
    void Visit(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("startTime", startTime);
    }
    bool operator==(const Order&) const = default;
};

// Several defaults differ from zero (true, 7, "fresh"), so a field that kept its default can be
// told from one that was cleared.
struct Record {
    bool sound = true;
    int level = 7;
    int64_t big = 0;
    float coins = 0.0f;
    double diamonds = 0.0;
    std::string name = "fresh";
    std::vector<int> picks;
    std::vector<std::string> sent;
    engine::Vec3 where{};
    engine::Color tint{};
    std::vector<Order> orders;
    std::map<std::string, Order> byTitle;
    // The order of these calls is the order of the keys in the written text, which a test below
    // compares literally.
    void Visit(FieldVisitor& v) {
        v.Field("sound", sound);
        v.Field("level", level);
        v.Field("big", big);
        v.Field("coins", coins);
        v.Field("diamonds", diamonds);
        v.Field("name", name);
        v.Field("picks", picks);
        v.Field("sent", sent);
        v.Field("where", where);
        v.Field("tint", tint);
        // Elements with a Visit of their own go through these helpers; plain lists such as picks
        // go straight to Field.
        engine::VisitList(v, "orders", orders);
        engine::VisitMap(v, "byTitle", byTitle);
    }
    bool operator==(const Record&) const = default;
};

TEST(JsonUtility, MissingKeysKeepTheRecordDefaults) {
    Record r;
    // A key the record doesn't know is no type error. The fields the text leaves out are counted
    // as missing, which doesn't make the read fail.
    const engine::JsonResult result = JsonUtility::FromJson(R"({"level":3,"unknown":1})", r);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(r.level, 3);
    EXPECT_EQ(r.name, "fresh");
    EXPECT_TRUE(r.sound);
    EXPECT_EQ(result.wrongTypeFields, 0);
    EXPECT_GT(result.missingFields, 0);
}

TEST(JsonUtility, AWrongTypedFieldKeepsItsDefaultAndNamesItInOneLogLine) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({"level":"12","name":"kept"})", "'level'"},
        {R"({"level":5.5,"name":"kept"})", "'level'"},
        {R"({"level":4294967296,"name":"kept"})", "'level'"},
        {R"({"sound":1,"level":12,"name":"kept"})", "'sound'"},
        {R"({"picks":[1,"x"],"level":12,"name":"kept"})", "'picks'"},
        {R"({"orders":[{"id":"a"}],"level":12,"name":"kept"})", "'orders[0].id'"},
        {R"({"byTitle":{"t":{"startTime":true}},"level":12,"name":"kept"})", "'byTitle.t.startTime'"},
        {R"({"where":{"x":"left"},"level":12,"name":"kept"})", "'where'"},
        // Infinity in a float field would be saved as null: a number past the float range is refused instead.
        {R"({"coins":1.7976931348623157e308,"level":12,"name":"kept"})", "'coins'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        Record r;
        const engine::JsonResult result = JsonUtility::FromJson(c.json, r, "LocalData");
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.wrongTypeFields, 1);
        EXPECT_EQ(r.name, "kept");  // one bad field does not cost the rest of the record
        EXPECT_EQ(log.Count("JSON: field"), 1u);
        EXPECT_TRUE(log.Contains(c.field));
        EXPECT_TRUE(log.Contains("LocalData"));
    }
    Record r;
    (void)JsonUtility::FromJson(R"({"level":"12"})", r);
    EXPECT_EQ(r.level, 7);
    (void)JsonUtility::FromJson(R"({"sound":1})", r);
    EXPECT_TRUE(r.sound);
}

TEST(JsonUtility, TextThatIsNotAJsonObjectFailsAndLeavesTheRecordUntouched) {
    // The brackets are balanced, so the depth alone makes this text unacceptable. A mere type
    // error in picks would leave ok true.
    const std::string deep = "{\"picks\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // "[1,2]", "5", "null" and the quoted text are valid JSON, but the root has to be an object.
    const std::string cases[] = {"",     "{",        "{\"level\":3",           "[1,2]", "5",
                                 "null", "\"text\"", "{\"level\":3} trailing", deep};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        Record r;
        // 99 is neither the default 7 nor the 3 in some of the texts. It reveals a reset as well
        // as a level stored before the rest of the document was checked.
        r.level = 99;
        const engine::JsonResult result = JsonUtility::FromJson(text, r, "Level/Level_3.json");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("Level/Level_3.json"), std::string::npos) << result.error;
        EXPECT_EQ(r.level, 99);
    }
}

TEST(JsonUtility, DoublesRoundTripBitForBit) {
    // The range runs from the smallest denormal, 5e-324, to DBL_MAX. The fourth value is the third
    // plus one millisecond, taken as a fraction of a day.
    const double cases[] = {
        0.1, 1.0 / 3.0, 46379.375, 46379.37500001157, 123456789.12345679, 1e-300, DBL_MAX, DBL_MIN, 5e-324, -2.5, 0.0};
    for (const double d : cases) {
        SCOPED_TRACE(d);
        Record out;
        out.diamonds = d;
        Record in;
        ASSERT_TRUE(JsonUtility::FromJson(JsonUtility::ToJson(out), in).ok);
        // Compares bytes because == would accept -0.0 for 0.0.
        EXPECT_EQ(std::memcmp(&in.diamonds, &d, sizeof d), 0);
    }
}

TEST(JsonUtility, FloatsAreWrittenAsTheirShortestText) {
    struct Case {
        float value;
        const char* text;
    };
    // Widened to double, 0.1f would print as 0.10000000149011612. The comma in each expected text
    // makes sure that no further digits follow.
    const Case cases[] = {{0.1f, "\"coins\":0.1,"}, {1.5f, "\"coins\":1.5,"}, {300.0f, "\"coins\":300.0,"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Record r;
        r.coins = c.value;
        const std::string json = JsonUtility::ToJson(r);
        EXPECT_NE(json.find(c.text), std::string::npos) << json;
        Record back;
        ASSERT_TRUE(JsonUtility::FromJson(json, back).ok);
        EXPECT_EQ(back.coins, c.value);
    }
}

TEST(JsonUtility, WritesFieldsInVisitOrderAndReadsNestedContainersBack) {
    Record r;
    r.picks = {3, 1};
    r.sent = {"a", "b"};
    r.orders = {{1, 0.5}, {2, 46379.375}};
    r.byTitle = {{"blue", {3, 1.0}}};
    // 2^40, too large for 32 bits, shows that the field keeps its full width.
    r.big = 1LL << 40;
    const std::string json = JsonUtility::ToJson(r);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(json.rfind(R"({"sound":true,"level":7,"big":1099511627776,"coins":0.0,)", 0), 0u) << json;
    EXPECT_NE(json.find(R"("orders":[{"id":1,"startTime":0.5},{"id":2,"startTime":46379.375}])"), std::string::npos)
        << json;
    Record back;
    // If reading appended to the list, back would end up with three orders instead of two.
    back.orders = {{9, 9.0}};  // reading replaces a list whole
    ASSERT_TRUE(JsonUtility::FromJson(json, back).ok);
    EXPECT_EQ(back, r);
    EXPECT_EQ(JsonUtility::ToJson(back), json);
}

TEST(JsonUtility, IntegerFieldsAcceptWholeNumbersWrittenWithAFraction) {
    Record r;
    // 12.0 has no fractional part and loses nothing as an int, unlike the 5.5 refused above.
    ASSERT_TRUE(JsonUtility::FromJson(R"({"level":12.0,"picks":[1.0,2]})", r).ok);
    EXPECT_EQ(r.level, 12);
    EXPECT_EQ(r.picks, (std::vector<int>{1, 2}));
}

TEST(JsonUtility, ColoursReadFromHexTextOrComponents) {
    struct Case {
        const char* json;
        engine::Color expected;
    };
    // Six hex digits leave alpha at 1. In the second case b and a are absent and keep their
    // defaults, which are 1 as well.
    const Case cases[] = {
        {R"({"tint":"#ff0000"})", {1.0f, 0.0f, 0.0f, 1.0f}},
        {R"({"tint":{"r":0.5,"g":0.25}})", {0.5f, 0.25f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Record r;
        ASSERT_TRUE(JsonUtility::FromJson(c.json, r).ok);
        EXPECT_EQ(r.tint, c.expected);
    }
}

}  // namespace
