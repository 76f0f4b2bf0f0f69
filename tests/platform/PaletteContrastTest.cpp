// Renders every paint colour, background and ball skin the level draws can pick and checks that painted floor,
// unpainted floor and walls stay apart in luminance, also for colour-blind eyes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "ColorVision.h"
#include "core/GameComponents.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "game/GameManager.h"
#include "game/Map.h"
#include "game/PlayerMove.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/DesktopPlatform.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace colorvision;

namespace {

constexpr float kMinContrast = 3.0f;
constexpr int kSize = 128;  // small: 252 renders in the asan build too

TEST(ColorVisionTest, KnownColoursKeepTheirPublishedValues) {
    struct Case {
        const char* name;
        Linear a, b;
        Vision vision;
        float expected;
    };
    const Case cases[] = {
        {"white on black", {1, 1, 1}, {0, 0, 0}, Vision::Typical, 21.0f},
        // Grey carries no hue, so no simulation may change it.
        {"grey under protanopia", {0.2f, 0.2f, 0.2f}, {0, 0, 0}, Vision::Protanopia, 5.0f},
        {"grey under tritanopia", {0.2f, 0.2f, 0.2f}, {0, 0, 0}, Vision::Tritanopia, 5.0f},
        // Red loses most of its brightness for a red-blind eye; a transposed matrix would brighten it instead.
        {"red under protanopia", {1, 0, 0}, {0, 0, 0}, Vision::Protanopia, (0.11431f + 0.05f) / 0.05f},
        {"red typical", {1, 0, 0}, {0, 0, 0}, Vision::Typical, (0.2126f + 0.05f) / 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float ratio = ContrastRatio(Luminance(Simulate(c.a, c.vision)), Luminance(Simulate(c.b, c.vision)));
        EXPECT_NEAR(ratio, c.expected, 0.02f);
    }
    EXPECT_NEAR(LinearFromSrgb(0.5f), 0.2140f, 0.0005f);
}

int Brightest(float r, float g, float b) {
    return r >= g && r >= b ? 0 : g >= b ? 1 : 2;
}

// Adds a line to `failures` for each pair under kMinContrast, for each eye; `worst` keeps the smallest ratio.
void CheckContrast(Linear wall, Linear floor, Linear paint, const std::string& label,
                   std::vector<std::string>& failures, float& worst) {
    for (const Vision v : kVisions) {
        const float lw = Luminance(Simulate(wall, v)), lf = Luminance(Simulate(floor, v)),
                    lp = Luminance(Simulate(paint, v));
        const std::pair<const char*, float> pairs[] = {{"paint/floor", ContrastRatio(lp, lf)},
                                                       {"paint/wall", ContrastRatio(lp, lw)},
                                                       {"floor/wall", ContrastRatio(lf, lw)}};
        for (const auto& [what, ratio] : pairs) {
            worst = std::min(worst, ratio);
            if (ratio >= kMinContrast) continue;
            std::ostringstream line;
            line << label << ", " << ToString(v) << ": " << what << " " << ratio << ":1";
            failures.push_back(line.str());
        }
    }
}

class PaletteContrastTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Application::resourcesPath = (fs::path(TINTMAZE_ASSETS) / "Resources").string();
        RegisterGameplayComponents(ComponentRegistry::Get());  // the maze prefabs' mesh renderers
        platform::DesktopPlatform::PrepareOffscreen();
        desktop_ = new platform::DesktopPlatform();
        platform::WindowConfig config;
        config.width = kSize;
        config.height = kSize;
        config.hidden = true;
        config.vsync = false;
        opened_ = desktop_->Open(config, false);
        Screen::SetResolution(kSize, kSize);
    }
    static void TearDownTestSuite() {
        World::Get().Clear();
        delete desktop_;
    }
    void SetUp() override {
        // A machine without GL would hide every colour fault, so that is a failure, not a skip.
        ASSERT_TRUE(opened_)
            << "no OpenGL 3.3 off-screen context (Mesa llvmpipe and EGL are installed by tools/deps.sh)";
        World::Get().Clear();
    }
    void TearDown() override { World::Get().Clear(); }

    // The game's camera angle and height, narrowed so a tile covers many pixels.
    static Camera* AddGameCamera() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 10.0f;
        cam->transform()->localPosition = {4.0f, 31.0f, -2.0f};
        cam->transform()->SetLocalEulerAngles({74, 0, 0});
        return camera;
    }
    static MeshRenderer* AddMesh(const char* name, const char* mesh, const char* material, Vec3 at, Vec3 scale) {
        GameObject* go = GameObject::Create(name);
        go->transform()->localPosition = at;
        go->transform()->localScale = scale;
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = mesh;
        mr->SetSharedMaterial(Material::Load(material));
        return mr;
    }

    // Mean linear colour of a 5×5 patch around a world point, as the eye averages a tile's face.
    static Linear Sample(const std::vector<std::uint8_t>& px, const Camera& cam, Vec3 world) {
        const Vec3 s = cam.WorldToScreenPoint(world);
        const int cx = static_cast<int>(s.x), cy = kSize - 1 - static_cast<int>(s.y);
        Linear sum;
        int n = 0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
                const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
                const Linear c = FromSrgb(px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                ++n;
            }
        EXPECT_GT(n, 0) << "sample point off screen";
        return n == 0 ? sum : Linear{sum.r / n, sum.g / n, sum.b / n};
    }

    static inline platform::DesktopPlatform* desktop_ = nullptr;
    static inline bool opened_ = false;
};

TEST_F(PaletteContrastTest, EveryDrawKeepsPaintFloorAndWallsApartForEveryEye) {
    const Camera* cam = AddGameCamera();
    // One row as a level lays it out: wall, unpainted floor, painted floor; the ball and the background behind.
    const maze::GridCell wallCell{3, 7}, floorCell{4, 7}, paintCell{5, 7};
    // The level's own prefabs, so a change to their meshes, sizes or materials is measured too.
    const auto take = [](const char* prefab, maze::GridCell cell) {
        GameObject* go = PrefabLoader::Instantiate(prefab);
        EXPECT_NE(go, nullptr) << prefab;
        if (go == nullptr) return static_cast<MeshRenderer*>(nullptr);
        go->transform()->SetPosition(Map::CellToWorld(cell, 0.0f));
        return go->GetComponent<MeshRenderer>();
    };
    ASSERT_NE(take("Prefab/DefCube", wallCell), nullptr);
    ASSERT_NE(take("Prefab/dimian", floorCell), nullptr);
    MeshRenderer* paint = take("Prefab/dimian", paintCell);
    ASSERT_NE(paint, nullptr);
    MeshRenderer* ball = AddMesh("Skin", "sphere", "Materials/ball", Map::CellToWorld({4, 9}, PlayerMove::kBallHeight),
                                 {0.82f, 0.82f, 0.82f});
    MeshRenderer* quad = AddMesh("Quad", "plane", "Materials/background", {4.5f, -3, 8}, {70, 1, 90});
    paint->material().mainTexture.clear();  // as painting leaves a tile

    std::vector<std::string> failures;
    float worst = 21.0f;  // reported, so a palette change shows how much margin it left
    for (std::size_t c = 0; c < GameManager::PaintColors().size(); ++c) {
        for (const char* bg : GameManager::Backgrounds()) {
            for (const char* skin : GameManager::Skins()) {
                paint->material().color = GameManager::PaintColors()[c];
                quad->material().mainTexture = bg;
                ball->material().mainTexture = skin;
                World::Get().Tick(1.0f / 60.0f);
                desktop_->Draw();
                if (const char* dir = std::getenv("TINTMAZE_RENDER_DUMP");
                    dir != nullptr && c == 0 && skin == GameManager::Skins()[0])
                    (void)desktop_->Screenshot(std::string(dir) + "/palette-" + std::to_string(c) + ".png");
                std::vector<std::uint8_t> px;
                int w = 0, h = 0;
                ASSERT_TRUE(desktop_->renderer()->ReadPixels(px, w, h));
                ASSERT_EQ(w, kSize);
                const Linear wallPx = Sample(px, *cam, Map::CellToWorld(wallCell, 0.45f));
                const Linear floorPx = Sample(px, *cam, Map::CellToWorld(floorCell, 0.0f));
                const Linear paintPx = Sample(px, *cam, Map::CellToWorld(paintCell, 0.0f));
                // A sample that missed its tile would make the ratios meaningless: the paint must show its hue.
                const Color want = GameManager::PaintColors()[c];
                EXPECT_EQ(Brightest(paintPx.r, paintPx.g, paintPx.b), Brightest(want.r, want.g, want.b))
                    << "colour " << c << " sample is not the painted tile";
                const std::string label = "colour " + std::to_string(c) + ", " + bg + ", " + skin;
                CheckContrast(wallPx, floorPx, paintPx, label, failures, worst);
            }
        }
    }
    RecordProperty("worstContrast", std::to_string(worst));
    EXPECT_TRUE(failures.empty()) << failures.size() << " pairs under " << kMinContrast
                                  << ":1, first: " << failures.front();
}

}  // namespace
