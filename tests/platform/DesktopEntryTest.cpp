// The menu entry and the window must agree on the window's class, or a dock shows the running game as a
// stranger beside its own launcher.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/sdl/SdlWindow.h"

TEST(DesktopEntry, StartupWMClassIsTheClassTheWindowSets) {
    std::ifstream in(std::string(TINTMAZE_ASSETS) + "/../packaging/net.tintmaze.Tintmaze.desktop");
    ASSERT_TRUE(in) << "packaging/net.tintmaze.Tintmaze.desktop is missing";
    std::string line, wmClass;
    while (std::getline(in, line))
        if (line.rfind("StartupWMClass=", 0) == 0) wmClass = line.substr(15);
    EXPECT_EQ(wmClass, platform::SdlWindow::kWindowClass);
}
