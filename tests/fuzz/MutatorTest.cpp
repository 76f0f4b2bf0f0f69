/*
 * Checks that the mutator damages a small JSON seed as the requested kind promises. Since the
 * outputs are pseudo-random, the tests state a property per kind and try it over many seeds
 * instead of comparing fixed texts. Two helpers measure what can't be seen by plain comparison,
 * nesting depth and oversized numbers. The remaining tests cover how often type changes stay
 * parseable, repeatability from a seed, and the kind names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "Mutator.h"

namespace {

constexpr std::string_view kSeed = R"({"arrToolData":[{"id":1,"x":2,"y":7},{"id":0,"x":3,"y":7}],"name":"a"})";

// The deepest run of opening brackets, which is what a nesting limit has to stop.
std::size_t DeepestOpenRun(const std::string& text) {
    // Counts arrays and objects opened directly inside each other. Spaces don't interrupt a run,
    // any other character resets it: [{"a":[1 gives 3.
    std::size_t best = 0, run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[' || text.compare(i, 5, "{\"a\":") == 0) {
            ++run;
            best = std::max(best, run);
            // Skips the rest of the five-character object opening; the loop's own increment adds
            // the fifth.
            if (text[i] == '{') i += 4;
        } else if (text[i] != ' ') {
            run = 0;
        }
    }
    return best;
}

// The seed's numbers are all small integers, so a float, a number past int or text JSON refuses is the mutation.
bool HasANumberNoIntHolds(const std::string& text) {
    // The last argument turns exceptions off, so text that fails to parse comes back as a
    // discarded value.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return true;  // NaN, Infinity
    bool found = false;
    // A lambda can't name itself, so it receives itself as a parameter in order to recurse.
    auto walk = [&found](auto& self, const nlohmann::json& v) -> void {
        if (v.is_number_float()) found = true;
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > 2147483647u) found = true;
        // The library also reports unsigned values as integers. They are excluded here because one
        // beyond the signed 64-bit range would turn negative in the conversion.
        if (v.is_number_integer() && !v.is_number_unsigned() &&
            (v.get<std::int64_t>() > 2147483647 || v.get<std::int64_t>() < -2147483648LL))
            found = true;
        if (v.is_structured())
            for (const auto& e : v) self(self, e);
    };
    walk(walk, j);
    return found;
}

TEST(Mutator, EachKindBreaksTheSeedInItsOwnWay) {
    struct Case {
        MutationKind kind;
        bool (*holds)(const std::string& out);
        const char* what;
    };
    // The truncation check also rejects output longer than the seed, because substr then returns
    // just the seed, which differs from it.
    const Case cases[] = {
        {MutationKind::Truncate, [](const std::string& out) { return kSeed.substr(0, out.size()) == out; },
         "a prefix of the seed"},
        {MutationKind::DeepNesting, [](const std::string& out) { return DeepestOpenRun(out) >= 300; },
         "at least 300 nested containers"},
        {MutationKind::HugeNumber, HasANumberNoIntHolds, "a number past the int range or a non-number literal"},
        {MutationKind::WrongType, [](const std::string& out) { return out != kSeed; }, "a changed value"},
        {MutationKind::RandomBytes, [](const std::string& out) { return out != kSeed; }, "changed bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + ": " + c.what);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // A new mutator for each seed makes a failure repeatable from that seed alone.
            Mutator m(seed);
            const std::string out = m.Mutate(kSeed, c.kind);
            // The message is cut to 200 characters, since nested output can be very long.
            EXPECT_TRUE(c.holds(out)) << out.substr(0, 200);
        }
    }
}

TEST(Mutator, WrongTypeKeepsTheTextJsonButChangesAValuesType) {
    // A type change that also broke the syntax would only test the parser again, never the field readers.
    const nlohmann::json before = nlohmann::json::parse(kSeed);
    int typeChanges = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Mutator m(seed);
        const std::string out = m.Mutate(kSeed, MutationKind::WrongType);
        const nlohmann::json after = nlohmann::json::parse(out, nullptr, false);
        if (after.is_discarded()) continue;  // a byte-sequence replacement may be invalid UTF-8
        // Parsed values are compared, so a mere change of spacing doesn't count. Of 60 seeds, up
        // to 20 may be unparseable or unchanged.
        if (after != before) ++typeChanges;
    }
    EXPECT_GE(typeChanges, 40);
}

TEST(Mutator, TheSameSeedGivesTheSameInputsAndKindNamesRoundTrip) {
    for (const MutationKind kind : kAllKinds) {
        SCOPED_TRACE(KindName(kind));
        // Two separate mutators are needed: a second call on the same one could continue from an
        // advanced random state.
        Mutator a(99), b(99);
        EXPECT_EQ(a.Mutate(kSeed, kind), b.Mutate(kSeed, kind));
        EXPECT_EQ(KindByName(KindName(kind)), kind);
    }
    // An unknown name gives an empty optional rather than some default kind.
    EXPECT_FALSE(KindByName("everything").has_value());
}

}  // namespace
