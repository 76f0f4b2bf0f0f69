#include "EconomyFixture.h"

#include "ui/UIDiamondMore_Rs.h"

namespace {

using DiamondDrawTest = EconomyFixture;

TEST_F(DiamondDrawTest, TheStripStopsOnTheFirstCellWhoseRunningWeightReachesTheDraw) {
    // Running weights 2, 6, 12, 18, 26, 29, 30, 30, 30: the last two cells are never drawn at random.
    struct Case {
        float r;
        int index;
    };
    const Case cases[] = {{0.0f, 0},  {2.0f, 0},  {2.01f, 1}, {6.0f, 1}, {12.5f, 3},
                          {26.0f, 4}, {26.5f, 5}, {29.5f, 6}, {30.0f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(UIDiamondMore_Rs::DrawIndex(c.r), c.index);
    }
}

TEST_F(DiamondDrawTest, TheProductIsCreditedAsShown) {
    struct Case {
        float amount;
        int decimals;
        float multiplier;
        float credited;
    };
    const Case cases[] = {
        {0.6f, 1, 2.5f, 1.5f},  // kept at the one decimal shown
        {7.0f, 0, 1.1f, 8.0f},  // 7.7 shows as 8, and 8 is paid
        {150.0f, 0, 10.0f, 1500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        data().diamondBaoLiuCount = c.decimals;
        EXPECT_FLOAT_EQ(UIDiamondMore_Rs::ShownProduct(c.amount, c.multiplier), c.credited);
    }
}

}  // namespace
