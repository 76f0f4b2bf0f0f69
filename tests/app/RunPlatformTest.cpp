// How many frames a second a window may show: what was asked, never past a display that says its rate.

#include <gtest/gtest.h>

#include "app/RunPlatform.h"

namespace {

TEST(FrameRateCap, TheDisplaysRateUnlessLessIsAskedAndSixtyWhenNobodySays) {
    struct Case {
        const char* what;
        int asked, displayRate, cap;
    };
    const Case cases[] = {
        {"the display's rate", 0, 144, 144},
        {"an unknown display", 0, 0, 60},
        {"less than the display", 30, 60, 30},
        {"more than the display shows", 240, 60, 60},
        {"more than assumed for an unknown display", 120, 0, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FrameRateCap(c.asked, c.displayRate), c.cap);
    }
}

}  // namespace
