// Renders small fixture scenes off-screen and checks pixels where a fault would show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/TextureAtlas.h"
#include "platform/sdl/DesktopPlatform.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A resources folder with the real font chains and the fixture sprites.
        root_ = fs::temp_directory_path() / ("tintmaze-render-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Fonts");
        fs::copy_file(fs::path(TINTMAZE_ASSETS) / "Resources/Fonts/fonts.json", root_ / "Fonts/fonts.json",
                      fs::copy_options::overwrite_existing);
        fs::copy(fs::path(TINTMAZE_FIXTURES) / "Resources/Sprites", root_ / "Sprites",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Application::resourcesPath = root_.string();
        platform::DesktopPlatform::PrepareOffscreen();
        desktop_ = new platform::DesktopPlatform();
        platform::WindowConfig config;
        config.width = 200;
        config.height = 200;
        config.hidden = true;
        config.vsync = false;
        opened_ = desktop_->Open(config, false);
        Screen::SetResolution(200, 200);
    }
    static void TearDownTestSuite() {
        World::Get().Clear();
        delete desktop_;
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void SetUp() override {
        // A machine without GL would hide every rendering fault, so that is a failure, not a skip.
        ASSERT_TRUE(opened_)
            << "no OpenGL 3.3 off-screen context (Mesa llvmpipe and EGL are installed by tools/deps.sh)";
        World::Get().Clear();
    }
    void TearDown() override { World::Get().Clear(); }

    std::vector<std::uint8_t> Render() {
        World::Get().Tick(1.0f / 60.0f);
        desktop_->Draw();
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(desktop_->renderer()->ReadPixels(px, w, h));
        if (const char* dir = std::getenv("TINTMAZE_RENDER_DUMP")) {
            static int n = 0;
            (void)desktop_->Screenshot(std::string(dir) + "/render" + std::to_string(n++) + ".png");
        }
        EXPECT_EQ(w, 200);
        EXPECT_EQ(h, 200);
        return px;
    }
    static Color At(const std::vector<std::uint8_t>& px, int x, int yFromTop) {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * 200 + x) * 4;
        return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1.0f};
    }
    static RectTransform* Canvas200() {
        GameObject* c = GameObject::Create("Canvas", nullptr, true);
        c->AddComponent<Canvas>();
        c->AddComponent<CanvasScaler>()->referenceResolution = {200, 200};
        return c->rectTransform();
    }
    static Image* AddImage(RectTransform* parent, Vec2 size) {
        GameObject* go = GameObject::Create("Img", parent, true);
        go->rectTransform()->sizeDelta = size;
        return go->AddComponent<Image>();
    }

    static inline fs::path root_;
    static inline platform::DesktopPlatform* desktop_ = nullptr;
    static inline bool opened_ = false;
};

bool Near(Color a, Color b, float tol = 0.1f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

TEST_F(RenderTest, RadialFillAtAQuarterCoversOneQuadrant) {
    Image* img = AddImage(Canvas200(), {200, 200});
    img->color = {1, 1, 1, 1};
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;  // top
    img->fillClockwise = true;
    img->fillAmount = 0.25f;
    const auto px = Render();
    // From the top, clockwise: the top-right quadrant is covered, the others are not.
    EXPECT_TRUE(Near(At(px, 150, 50), {1, 1, 1, 1})) << "top-right";
    EXPECT_FALSE(Near(At(px, 50, 50), {1, 1, 1, 1})) << "top-left";
    EXPECT_FALSE(Near(At(px, 50, 150), {1, 1, 1, 1})) << "bottom-left";
    EXPECT_FALSE(Near(At(px, 150, 150), {1, 1, 1, 1})) << "bottom-right";
}

TEST_F(RenderTest, AFrameEqualToTheLastDrawsNothingAndAnyChangeDrawsAgain) {
    Image* img = AddImage(Canvas200(), {100, 100});
    img->color = {1, 0, 0, 1};
    struct Step {
        const char* name;
        void (*change)(Image& image);
        bool unchanged;
        Color centre;
    };
    const Step steps[] = {
        {"first frame", [](Image&) {}, false, {1, 0, 0, 1}},
        {"nothing changed", [](Image&) {}, true, {1, 0, 0, 1}},
        {"colour",
         [](Image& i) {
             i.color = {0, 0, 1, 1};
         },
         false,
         {0, 0, 1, 1}},
        {"moved away",
         [](Image& i) {
             i.rectTransform()->anchoredPosition = {500, 0};
         },
         false,
         {0.06f, 0.09f, 0.2f, 1}},
        {"still away", [](Image&) {}, true, {0.06f, 0.09f, 0.2f, 1}},
        {"hidden and back",
         [](Image& i) {
             i.rectTransform()->anchoredPosition = {};
             i.gameObject()->SetActive(false);
             i.gameObject()->SetActive(true);
         },
         false,
         {0, 0, 1, 1}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        st.change(*img);
        const auto px = Render();
        const RenderStats stats = desktop_->renderer()->Stats();
        EXPECT_EQ(stats.unchanged, st.unchanged);
        if (st.unchanged) {
            EXPECT_EQ(stats.drawCalls, 0);
        }
        EXPECT_TRUE(Near(At(px, 100, 100), st.centre));
    }
}

TEST_F(RenderTest, SlicedImageKeepsItsCornersWhenStretched) {
    SpriteCatalog::Set("Sprites/frame", SpriteInfo{{64, 64}, {16, 16, 16, 16}});
    Image* img = AddImage(Canvas200(), {200, 100});
    img->sprite = "Sprites/frame";
    img->type = ImageType::Sliced;
    const auto px = Render();
    // Rect spans y 50..150 from the top. The 16-unit red border stays 16 wide; the middle is blue.
    EXPECT_TRUE(Near(At(px, 6, 100), {1, 0, 0, 1})) << "left border stays red";
    EXPECT_TRUE(Near(At(px, 100, 56), {1, 0, 0, 1})) << "top border stays red";
    EXPECT_TRUE(Near(At(px, 100, 100), {0, 0, 1, 1})) << "stretched centre";
    EXPECT_TRUE(Near(At(px, 24, 100), {0, 0, 1, 1})) << "just inside the border";
}

TEST_F(RenderTest, TextInEveryScriptDrawsInk) {
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"ar", "\uFEE1\uFEFC\uFEB3"},  // presentation forms in visual order, as the line fixer hands them over
        {"ja", "こんにちは"},         {"ko", "안녕하세요"}, {"th", "สวัสดี"}, {"vi", "Xin chào Việt"}, {"hi", "नमस्ते"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        World::Get().Clear();
        GameObject* go = GameObject::Create("Label", Canvas200(), true);
        go->rectTransform()->sizeDelta = {200, 80};
        auto* t = go->AddComponent<Text>();
        t->text = c.text;
        t->font = "Font/Normal";
        t->fontSize = 40;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = {1, 1, 1, 1};
        // A face without the glyph draws a box, which has ink too: the font library's report tells them apart.
        engine::LogCapture log;
        const auto px = Render();
        EXPECT_FALSE(log.Contains("FONT: no glyph")) << "a character drew as a box";
        int ink = 0;
        for (int y = 60; y < 140; ++y)
            for (int x = 0; x < 200; ++x)
                if (At(px, x, y).r > 0.6f) ++ink;
        EXPECT_GT(ink, 150) << "glyphs drew";
        EXPECT_LT(ink, 200 * 80 / 2) << "not a filled box";
    }
}

TEST_F(RenderTest, AtlasGrowsUntilItsLimitThenPacksAgainAndDrawsQueuedQuadsFirst) {
    platform::TextureAtlas atlas(64, 256);
    int beforeRepack = 0;
    atlas.SetBeforeRepack([&beforeRepack] { ++beforeRepack; });
    const std::vector<std::uint8_t> block(40 * 40 * 4, 200);
    struct Step {
        const char* key;
        int width;
        int expectedSize;  // atlas side after the add
        int expectedRepacks;
    };
    // 40 px blocks: one fits beside the white patch at 64; more need 128, then 256; a block wider than the
    // atlas grows it at once; past 256 the atlas starts over at the same size.
    const Step steps[] = {
        {"a", 40, 64, 0},
        {"b", 40, 128, 1},
        {"c", 40, 128, 1},
        {"wide", 200, 256, 2},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.key);
        const std::vector<std::uint8_t> px(static_cast<std::size_t>(st.width) * 40 * 4, 200);
        const platform::TextureAtlas::Entry* e = atlas.Add(st.key, st.width, 40, px.data());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(atlas.size(), st.expectedSize);
        EXPECT_EQ(beforeRepack, st.expectedRepacks);
        EXPECT_NEAR((e->uv.z - e->uv.x) * static_cast<float>(atlas.size()), static_cast<float>(st.width), 1e-3f);
        EXPECT_EQ(atlas.Find(st.key), e);
    }
    EXPECT_EQ(atlas.Find("a"), nullptr) << "growing packs again: older entries are re-added on demand";
    int added = 0;
    while (beforeRepack == 2 && added < 100) (void)atlas.Add("fill" + std::to_string(added++), 40, 40, block.data());
    EXPECT_EQ(beforeRepack, 3);
    EXPECT_EQ(atlas.size(), 256) << "full at the limit: packed again at the same size";
    engine::LogCapture log;
    const std::vector<std::uint8_t> huge(300 * 10 * 4, 200);
    EXPECT_EQ(atlas.Add("huge", 300, 10, huge.data()), nullptr);
    EXPECT_TRUE(log.Contains("does not fit"));
}

TEST_F(RenderTest, AtlasFullOfEntriesNotDrawnLatelyStartsOverAtTheSameSize) {
    platform::TextureAtlas atlas(64, 256);
    int repacks = 0;
    atlas.SetBeforeRepack([&repacks] { ++repacks; });
    const std::vector<std::uint8_t> block(40 * 40 * 4, 200);
    atlas.BeginFrame();
    ASSERT_NE(atlas.Add("old", 40, 40, block.data()), nullptr);
    atlas.BeginFrame();
    atlas.BeginFrame();
    // Only the white patch and the new block were drawn lately: a quarter of 64², so no growth.
    ASSERT_NE(atlas.Add("new", 40, 40, block.data()), nullptr);
    EXPECT_EQ(atlas.size(), 64);
    EXPECT_EQ(repacks, 1);
    EXPECT_EQ(atlas.Find("old"), nullptr);
    ASSERT_NE(atlas.Find("new"), nullptr);
    // Two blocks in this frame need more than three quarters: it grows.
    ASSERT_NE(atlas.Add("more", 40, 40, block.data()), nullptr);
    EXPECT_EQ(atlas.size(), 128);
    EXPECT_EQ(repacks, 2);
}

TEST_F(RenderTest, AtlasFitsShortEntriesBelowAndTallOnesBesideWhatIsPacked) {
    // Rows as tall as their tallest entry would need a second 100 px row here, which 128 px cannot hold.
    platform::TextureAtlas atlas(128, 128);
    int repacks = 0;
    atlas.SetBeforeRepack([&repacks] { ++repacks; });
    const struct {
        const char* key;
        int width, height;
    } entries[] = {{"tall", 60, 100}, {"short", 60, 20}, {"narrow", 40, 100}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.key);
        const std::vector<std::uint8_t> px(static_cast<std::size_t>(e.width) * e.height * 4, 200);
        ASSERT_NE(atlas.Add(e.key, e.width, e.height, px.data()), nullptr);
    }
    EXPECT_EQ(repacks, 0);
    for (const auto& e : entries) EXPECT_NE(atlas.Find(e.key), nullptr) << e.key;
}

TEST_F(RenderTest, LitFloorTileShowsItsMaterialColourFromAbove) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 30.0f;
    cam->transform()->localPosition = {0, 10, 0};
    cam->transform()->SetLocalEulerAngles({90, 0, 0});
    GameObject* tile = GameObject::Create("dimian");
    auto* mr = tile->AddComponent<MeshRenderer>();
    mr->mesh = "tile";
    mr->material().color = {0.9f, 0.4f, 0.5f, 1.0f};
    mr->material().glossiness = 0.0f;
    const auto px = Render();
    const Color centre = At(px, 100, 100);
    // Seen straight from above the top face is lit, so it keeps the hue (red strongest, green weakest).
    EXPECT_GT(centre.r, centre.b);
    EXPECT_GT(centre.b, centre.g);
    EXPECT_GT(centre.r, 0.6f);
    EXPECT_FALSE(Near(At(px, 2, 2), centre)) << "the background is not the tile";
}

// A loading screen covers the maze: the scene under a full-screen opaque backdrop is not drawn, and only then.
TEST_F(RenderTest, AnOpaqueBackdropOverTheWholeScreenSkipsTheSceneBehindIt) {
    struct Case {
        const char* what;
        bool coversScene;
        float alpha;
        Vec2 size;
        bool hidden;
    };
    const Case cases[] = {
        {"marked, opaque, whole screen", true, 1.0f, {200, 200}, true},
        {"not marked", false, 1.0f, {200, 200}, false},
        {"marked but see-through", true, 0.5f, {200, 200}, false},
        {"marked but smaller than the screen", true, 1.0f, {200, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Clear();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->fieldOfView = 30.0f;
        cam->transform()->localPosition = {0, 10, 0};
        cam->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* mr = GameObject::Create("dimian")->AddComponent<MeshRenderer>();
        mr->mesh = "tile";
        mr->material().color = {0.9f, 0.4f, 0.5f, 1.0f};
        Image* backdrop = AddImage(Canvas200(), c.size);
        backdrop->color = {0.1f, 0.2f, 0.9f, c.alpha};
        backdrop->coversScene = c.coversScene;
        const auto px = Render();
        const RenderStats stats = desktop_->renderer()->Stats();
        EXPECT_EQ(stats.sceneHidden, c.hidden);
        if (c.hidden) {
            EXPECT_TRUE(Near(At(px, 100, 100), {0.1f, 0.2f, 0.9f, 1}));
        }
    }
}

// A white label on a white panel, the look the effects exist for: only an effect can leave dark pixels.
Text* WhiteLabelOnWhite(RectTransform* canvas, Color textColor = {1, 1, 1, 1}) {
    GameObject* bg = GameObject::Create("Panel", canvas, true);
    bg->rectTransform()->sizeDelta = {200, 200};
    bg->AddComponent<Image>()->color = {1, 1, 1, 1};
    GameObject* go = GameObject::Create("Label", bg->rectTransform(), true);
    go->rectTransform()->sizeDelta = {200, 80};
    auto* t = go->AddComponent<Text>();
    t->text = "+10000";
    t->font = "Font/Normal";
    t->fontSize = 40;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = textColor;
    return t;
}

struct Ink {
    int count = 0;         // pixels darker than half
    float darkest = 1.0f;  // lowest red value seen
    float cx = 0, cy = 0;  // centroid of the counted pixels, y from the top
};

Ink DarkInk(const std::vector<std::uint8_t>& px) {
    Ink ink;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const float r = px[(static_cast<std::size_t>(y) * 200 + x) * 4] / 255.0f;
            ink.darkest = std::min(ink.darkest, r);
            if (r >= 0.5f) continue;
            ++ink.count;
            ink.cx += static_cast<float>(x);
            ink.cy += static_cast<float>(y);
        }
    if (ink.count > 0) ink.cx /= static_cast<float>(ink.count), ink.cy /= static_cast<float>(ink.count);
    return ink;
}

TEST_F(RenderTest, OutlineDrawsDarkEdgesAroundWhiteGlyphsOnWhite) {
    // Reference: where the glyphs themselves ink, drawn black without any effect.
    (void)WhiteLabelOnWhite(Canvas200(), {0, 0, 0, 1});
    const Ink glyphs = DarkInk(Render());
    ASSERT_GT(glyphs.count, 150);

    struct Case {
        const char* name;
        bool outline;
        bool enabled;
        bool expectDark;
    };
    const Case cases[] = {
        {"outline", true, true, true},
        {"no effect", false, false, false},
        {"outline switched off", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        Text* t = WhiteLabelOnWhite(Canvas200());
        if (c.outline) {
            auto* o = t->gameObject()->AddComponent<Outline>();
            o->effectColor = {0, 0, 0, 1};
            o->effectDistance = {2, -2};
            o->SetEnabled(c.enabled);
        }
        const Ink ink = DarkInk(Render());
        if (!c.expectDark) {
            EXPECT_EQ(ink.count, 0);
            continue;
        }
        EXPECT_GT(ink.count, 150) << "a dark rim around every glyph";
        EXPECT_LT(ink.darkest, 0.1f);
        // The copies sit around the glyphs, so the rim is centred on them, not pushed to one side.
        EXPECT_NEAR(ink.cx, glyphs.cx, 2.0f);
        EXPECT_NEAR(ink.cy, glyphs.cy, 2.0f);
    }
}

TEST_F(RenderTest, ShadowFallsTowardsItsDistance) {
    (void)WhiteLabelOnWhite(Canvas200(), {0, 0, 0, 1});
    const Ink glyphs = DarkInk(Render());
    ASSERT_GT(glyphs.count, 150);

    struct Case {
        Vec2 distance;     // canvas units, y up
        float dirX, dirY;  // expected shift on screen, y down
    };
    const Case cases[] = {{{5, -5}, 1, 1}, {{-5, 5}, -1, -1}, {{5, 5}, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance.x << "," << c.distance.y);
        World::Get().Clear();
        Text* t = WhiteLabelOnWhite(Canvas200());
        auto* s = t->gameObject()->AddComponent<Shadow>();
        s->effectColor = {0, 0, 0, 1};
        s->effectDistance = c.distance;
        const Ink shadow = DarkInk(Render());
        ASSERT_GT(shadow.count, 50) << "the shadow shows beside the white glyphs";
        // The white glyphs cover the shadow's near half, so what shows lies at least the distance away.
        EXPECT_GT((shadow.cx - glyphs.cx) * c.dirX, 2.0f);
        EXPECT_GT((shadow.cy - glyphs.cy) * c.dirY, 2.0f);
    }
}

TEST_F(RenderTest, EffectsFadeWithTheTextAndItsGroup) {
    struct Case {
        const char* name;
        float groupAlpha;
        float textAlpha;
        bool useGraphicAlpha;
        float darkestMin, darkestMax;  // darkest pixel over the white panel
    };
    const Case cases[] = {
        {"opaque", 1, 1, true, 0.0f, 0.1f},
        {"group at half", 0.5f, 1, true, 0.4f, 0.6f},
        {"group at half, own alpha", 0.5f, 1, false, 0.4f, 0.6f},
        {"group hidden", 0, 1, true, 0.97f, 1.0f},
        {"text transparent", 1, 0, true, 0.97f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        Text* t = WhiteLabelOnWhite(Canvas200(), {1, 1, 1, c.textAlpha});
        t->gameObject()->AddComponent<CanvasGroup>()->alpha = c.groupAlpha;
        // A shadow, not an outline: the outline's four copies overlap and darken each other.
        auto* o = t->gameObject()->AddComponent<Shadow>();
        o->effectColor = {0, 0, 0, 1};
        o->effectDistance = {3, -3};
        o->useGraphicAlpha = c.useGraphicAlpha;
        const auto px = Render();
        const float darkest = DarkInk(px).darkest;
        EXPECT_GE(darkest, c.darkestMin);
        EXPECT_LE(darkest, c.darkestMax);
    }
}

}  // namespace
