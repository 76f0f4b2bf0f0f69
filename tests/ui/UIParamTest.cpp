/*
 * Checks that a panel parameter keeps the kind it was built from, and that Expect compares a
 * parameter list with the wanted kinds by count and position and logs a line when they differ.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "ui/UIParam.h"

namespace {

TEST(UIParam, ValuesKeepTheirKindAndExpectChecksCountAndKinds) {
    int ran = 0;
    const UIParams params{UIParam([&ran] { ++ran; }), 5, 0.5f, true, "title", UIParam()};
    EXPECT_EQ(params[0].Kind(), UIParamKind::Callback);
    EXPECT_EQ(params[1].AsInt(), 5);
    // An int may be read as a float, but a float is not read as an int; for the same reason {3}
    // satisfies a wanted Float below.
    EXPECT_EQ(params[1].AsFloat(), 5.0f);
    EXPECT_EQ(params[2].AsFloat(), 0.5f);
    EXPECT_FALSE(params[2].AsInt().has_value());
    EXPECT_EQ(params[3].AsBool(), true);
    ASSERT_NE(params[4].AsString(), nullptr);
    EXPECT_EQ(*params[4].AsString(), "title");
    (*params[0].AsCallback())();
    EXPECT_EQ(ran, 1);
    ASSERT_TRUE(params[5].AsCallback().has_value());  // none stands for "no continuation"
    EXPECT_FALSE(static_cast<bool>(*params[5].AsCallback()));

    using K = UIParamKind;
    struct Case {
        UIParams given;
        std::vector<K> wanted;
        bool ok;
    };
    const Case cases[] = {
        {{UIParam([] {})}, {K::Callback}, true},
        {{UIParam()}, {K::Callback}, true},
        {{UIParam("x"), 1}, {K::String, K::Callback}, false},
        {{UIParam("x"), UIParam([] {})}, {K::String, K::Callback}, true},
        {{3}, {K::Float}, true},
        {{}, {K::Callback}, false},
        {{UIParam([] {}), 2}, {K::Callback}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.size());
        engine::LogCapture log;
        bool ok = false;
        // Expect is called with a braced list, whose length is fixed in the source, so each length
        // needs its own branch; a case of another length leaves ok false.
        switch (c.wanted.size()) {
            case 1:
                ok = UIParam::Expect(c.given, {c.wanted[0]}, "P");
                break;
            case 2:
                ok = UIParam::Expect(c.given, {c.wanted[0], c.wanted[1]}, "P");
                break;
            default:
                break;
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(log.Contains("UI: P expects parameters"), !c.ok);
    }
    const UIParam record = UIParam::Object(std::string("row"));
    ASSERT_NE(record.AsObject<std::string>(), nullptr);
    // Asking for the wrong type yields null.
    EXPECT_EQ(record.AsObject<int>(), nullptr);
}

}  // namespace
