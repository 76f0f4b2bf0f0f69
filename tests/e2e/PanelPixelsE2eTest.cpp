// Panels drawn late in a long session look exactly as they do on a fresh start. A long session fills the
// sprite and text atlas with many screens in every language, grows it to its limit and packs it again; texels
// an older generation left behind must never show at the edges of what is drawn now. The window size is the
// default one on a 1280×1024 screen, so every quad edge falls between pixels and filtering reaches past it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

const std::string kMenu = "GameScene(Clone)/UIRoot/TestUi_Rs/";

// The panels compared, each shown for long enough to settle.
const char* const kPanels[] = {"UIMorePieces_Rs", "UIInstructions_Rs", "UIBonus_Rs", "UISet_Rs"};

// Panels opened (and drawn) to churn the atlas, a few in each language, taking turns.
const char* const kChurn[] = {"UISkinExchange_Rs", "UISkinRules_Rs", "UIInstructions_Rs", "UIMorePieces_Rs",
                              "UIBonus_Rs",        "UIDiamond_Rs",   "UISet_Rs",          "UIWithdraw_Rs",
                              "UIAgree_Rs",        "UIFiveStar_Rs",  "UIGift2_Rs",        "UIEnterID_Rs"};
constexpr int kLanguages = 15;  // the language button cycles through all of them back to the first
// The atlas packs again about every fifth draw here, so four panels a language repack it a dozen times over the
// cycle; every panel still shows in five languages.
constexpr int kChurnPerLanguage = 4;

std::vector<std::string> Args(Harness& h) {
    // The tester's menu gives the script its language button; both runs show it alike.
    const std::string flags = h.Path("debug_pixels.json");
    std::ofstream(flags) << R"({"isTestForceBtn": true})";
    return {"--debug-config", flags, "--seed", "5", "--proxy", "empty", "--width", "518", "--height", "921"};
}

std::string ShowPanels(const Harness& h) {
    std::string s;
    for (const char* panel : kPanels) {
        s += std::string("open ") + panel + "\nwait 3\nscreenshot " + h.Path(std::string(panel) + ".png") + "\n";
        s += std::string("close ") + panel + "\nwait 1\n";
    }
    return s;
}

std::string Churn(const Harness& h) {
    // A headless run draws only for a screenshot, so each churning panel takes one.
    const std::string junk = h.Path("churn.png");
    std::string s;
    for (int i = 0; i < kLanguages; ++i) {
        s += "tap " + kMenu + "strip/btnTest\nwait 0.5\ntap " + kMenu + "body/content/languageRow/btnLanguage\n";
        s += "wait 0.3\ntap " + kMenu + "strip/btnTest\nwait 0.3\n";
        for (int k = 0; k < kChurnPerLanguage; ++k) {
            const std::string panel = kChurn[(i * kChurnPerLanguage + k) % std::size(kChurn)];
            s += "open " + panel + "\nwait 1.5\nscreenshot " + junk + "\nclose " + panel + "\nwait 0.5\n";
        }
    }
    return s;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

Picture Load(const std::string& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw == nullptr) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (s == nullptr) return p;
    p.width = s->w;
    p.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        p.rgb.insert(p.rgb.end(), row, row + static_cast<std::ptrdiff_t>(s->w) * 3);
    }
    SDL_FreeSurface(s);
    return p;
}

TEST(PanelPixels, LookTheSameAfterALongSessionFilledGrewAndRepackedTheAtlas) {
    Harness fresh, late;
    // Two processes of their own: the fresh start runs beside the long session.
    std::future<RunResult> freshRun =
        std::async(std::launch::async, [&] { return fresh.Run(Args(fresh), "wait 8\n" + ShowPanels(fresh)); });
    const RunResult b = late.Run(Args(late), "wait 8\n" + Churn(late) + ShowPanels(late));
    const RunResult a = freshRun.get();
    ASSERT_EQ(a.exitCode, 0) << a.out << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.out << b.err;
    std::ifstream logFile(late.Path("tintmaze.log"));
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    ASSERT_NE(log.find("ATLAS: grown"), std::string::npos) << "the session must grow the atlas";
    ASSERT_TRUE(log.find("ATLAS: full") != std::string::npos) << "and fill it";

    constexpr int kTolerance = 6;  // of 255 a channel
    for (const char* panel : kPanels) {
        SCOPED_TRACE(panel);
        const Picture want = Load(fresh.Path(std::string(panel) + ".png"));
        const Picture got = Load(late.Path(std::string(panel) + ".png"));
        ASSERT_EQ(want.width, 518);
        ASSERT_EQ(want.height, 921);
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        int off = 0, firstX = -1, firstY = -1;
        for (std::size_t i = 0; i < want.rgb.size(); ++i) {
            if (std::abs(want.rgb[i] - got.rgb[i]) <= kTolerance) continue;
            if (off++ == 0) {
                firstX = static_cast<int>(i / 3 % 518);
                firstY = static_cast<int>(i / 3 / 518);
            }
        }
        EXPECT_EQ(off, 0) << "channels differ from the fresh picture, the first at x " << firstX << ", y " << firstY
                          << " from the top";
    }
}

}  // namespace
