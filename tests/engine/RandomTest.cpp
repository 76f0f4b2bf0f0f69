/*
 * Tests the seeded random generator through its static interface, whose single state is shared by
 * all callers. Most tests seed it first, so their draws are the same on every run and a
 * statistical bound cannot fail by chance. They cover the raw sequence, the integer and float
 * ranges, the unit value, and saving and restoring the state.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using engine::Random;

// Seeds on every call, so two calls with equal arguments start from the same state whatever was
// drawn before.
std::vector<uint32_t> Draw(uint32_t seed, int n) {
    Random::InitState(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::NextUInt());
    return out;
}

TEST(Random, TheSameSeedGivesTheSameSequenceAndTheSequenceIsPinned) {
    EXPECT_EQ(Draw(42, 64), Draw(42, 64));
    EXPECT_NE(Draw(42, 8), Draw(43, 8));
    // Pinned PCG32 output (checked against an independent implementation): a change here breaks every recorded
    // --seed run, on every platform at once.
    EXPECT_EQ(Draw(42, 4), (std::vector<uint32_t>{3270867926u, 1795671209u, 1924641435u, 1143034755u}));
}

TEST(Random, IntRangeExcludesTheUpperBoundAndReachesEveryValue) {
    struct Case {
        int a;
        int b;
    };
    const Case cases[] = {{0, 3}, {-2, 2}, {5, 6}, {0, 7}};
    Random::InitState(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int r = Random::Range(c.a, c.b);
            ASSERT_GE(r, c.a);
            ASSERT_LT(r, c.b);
            seen.insert(r);
        }
        // All draws lie in [a, b), so b - a distinct values means none was missed: for -2..2 these
        // are -2, -1, 0 and 1.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.b - c.a));
    }
}

TEST(Random, AnEmptyIntRangeReturnsItsLowerBound) {
    EXPECT_EQ(Random::Range(4, 4), 4);
    // Reversed bounds count as empty too, and the first argument is returned, not the smaller one.
    EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(Random, FloatRangeStaysWithinBothEndsInEitherOrder) {
    struct Case {
        float a;
        float b;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-3.5f, 2.0f}, {2.0f, -1.0f}, {1.25f, 1.25f}};
    Random::InitState(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        for (int i = 0; i < 2000; ++i) {
            const float r = Random::Range(c.a, c.b);
            ASSERT_GE(r, lo);
            ASSERT_LE(r, hi);
        }
    }
}

TEST(Random, ValueCoversTheUnitInterval) {
    Random::InitState(3);
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

TEST(Random, SavedStateReplaysTheSameDraws) {
    Random::InitState(5);
    (void)Random::Range(0, 100);
    // Taken after one draw, so this is a state in mid-sequence and not merely the seed.
    const uint64_t state = Random::GetState();
    const int first = Random::Range(0, 1000000);
    Random::SetState(state);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

}  // namespace
