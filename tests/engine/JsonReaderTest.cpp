/*
 * Feeds text to both parse functions of JsonReader and checks that they accept and refuse the same
 * input. A refusal is a discarded value, not an exception. The two kinds of refusal differ in who
 * reports them: nesting that is too deep is logged by the reader itself, while a syntax error is
 * only returned in the error string, for the caller to log.
 */
#include "engine/Debug.h"
#include "engine/JsonReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using engine::JsonReader;

// `depth` arrays inside each other, or objects {"a":{"a":…}} when objects is set.
std::string Nested(int depth, bool objects = false) {
    // Nested(2) gives "[[1]]", or {"a":{"a":1}} with objects set. The depth counts containers; the
    // innermost 1 adds none.
    std::string text;
    for (int i = 0; i < depth; ++i) text += objects ? "{\"a\":" : "[";
    text += "1";
    for (int i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text;
}

TEST(JsonReader, NestingUpToTheLimitIsReadAndDeeperIsRefusedWithALineNamingTheSource) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    const int limit = JsonReader::kMaxDepth;
    // The 5000 brackets in a string exceed the limit as characters but form one level. The last
    // text is cut to its opening brackets alone, so it is a syntax error too; it must still be
    // reported as too deep, which means that depth is noticed before the missing end.
    const Case cases[] = {
        {"arrays at the limit", Nested(limit), true},
        {"arrays one deeper", Nested(limit + 1), false},
        {"objects at the limit", Nested(limit, true), true},
        {"objects one deeper", Nested(limit + 1, true), false},
        {"far too deep", "{\"game_gold_switch\":" + Nested(100000) + "}", false},
        {"brackets inside a string do not nest", "[\"" + std::string(5000, '[') + "\"]", true},
        {"deep but unclosed", Nested(100000).substr(0, 100000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        std::string error;
        const nlohmann::json plain = JsonReader::Parse(c.text, "ab.json", &error);
        const nlohmann::ordered_json ordered = JsonReader::ParseOrdered(c.text, "ab.json");
        EXPECT_EQ(!plain.is_discarded(), c.accepted);
        EXPECT_EQ(!ordered.is_discarded(), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(error.empty()) << error;
            EXPECT_EQ(log.Count("JSON:"), 0u);
        } else {
            EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
            // One line from each of the two parse calls. The text spells out 256, so changing
            // kMaxDepth means changing it here as well.
            EXPECT_EQ(log.Count("JSON: ab.json is nested deeper than 256 levels, not read"), 2u);
        }
    }
}

TEST(JsonReader, SyntaxErrorsAreRefusedWithTheParsersReasonAndLeftToTheCallerToLog) {
    // The fifth text is a quoted string of two bytes that are not valid UTF-8, so bad encoding
    // counts as a syntax error.
    const char* cases[] = {"", "{", "[1,]", "{\"a\":1} trailing", "\"\xff\xfe\"", "{\"a\":tru}"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        std::string error;
        EXPECT_TRUE(JsonReader::Parse(text, "fonts.json", &error).is_discarded());
        EXPECT_TRUE(JsonReader::ParseOrdered(text, "fonts.json").is_discarded());
        EXPECT_NE(error.find("parse error"), std::string::npos) << error;
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(JsonReader, OrderedDocumentsKeepTheKeysInFileOrder) {
    // The keys are deliberately not in alphabetical order: nlohmann's plain json type would sort
    // them to a, m, z.
    const nlohmann::ordered_json doc = JsonReader::ParseOrdered(R"({"z":1,"a":[true,null],"m":{"k":"v"}})", "x");
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc.dump(), R"({"z":1,"a":[true,null],"m":{"k":"v"}})");
}

}  // namespace
