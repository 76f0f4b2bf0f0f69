// Frame draw time of a full maze screen under the off-screen GL renderer at 1080×1920: the largest grid
// (9×14 cells of floor and wall), the ball, the background plane and a top bar of images and labels.
// Reports draw calls and heap allocations per frame and the resident set after 1000 frames.
//   BM_DrawMazeScreen1080x1920/O   O = 0: labels plain; O = 1: each label with an Outline, as the top bar has

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/DesktopPlatform.h"

#include "AllocationCounter.h"

using namespace engine;

namespace {

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

std::vector<Outline*> gOutlines;  // the labels' outlines, switched per benchmark argument

void BuildMazeScreen() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = 38.0f;
    cam->transform()->localPosition = {4, 31, -2};
    cam->transform()->SetLocalEulerAngles({74, 0, 0});
    GameObject* bg = GameObject::Create("Background");
    bg->transform()->localPosition = {4, -1, 7};
    bg->transform()->localScale = {40, 1, 60};
    auto* bgr = bg->AddComponent<MeshRenderer>();
    bgr->mesh = "plane";
    bgr->material().shader = "background";
    bgr->material().color = {0.1f, 0.14f, 0.3f, 1};
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 14; ++y) {
            const bool wall = (x + y * 3) % 4 == 0;
            GameObject* cell = GameObject::Create(wall ? "DefCube" : "dimian");
            cell->transform()->localPosition = {float(x), wall ? 0.5f : 0.0f, float(y)};
            auto* mr = cell->AddComponent<MeshRenderer>();
            mr->mesh = wall ? "cube" : "tile";
            if (!wall && x % 2 == 0) mr->material().color = {0.95f, 0.6f, 0.7f, 1};  // painted
        }
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->localPosition = {1, 0.5f, 1};
    ball->AddComponent<MeshRenderer>()->mesh = "sphere";

    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int i = 0; i < 6; ++i) {
        GameObject* img = GameObject::Create("Icon", canvas->transform(), true);
        img->rectTransform()->anchoredPosition = {-400.0f + 160.0f * i, 860};
        img->rectTransform()->sizeDelta = {140, 100};
        img->AddComponent<Image>()->color = {0.2f, 0.3f, 0.6f, 0.9f};
        GameObject* label = GameObject::Create("Label", img->transform(), true);
        label->rectTransform()->sizeDelta = {140, 60};
        auto* t = label->AddComponent<Text>();
        t->text = "LEVEL " + std::to_string(200 + i);
        t->fontSize = 28;
        t->alignment = TextAnchor::MiddleCenter;
        auto* outline = label->AddComponent<Outline>();
        outline->effectColor = {0, 0, 0, 1};
        outline->effectDistance = {2, -2};
        gOutlines.push_back(outline);
    }
}

struct Fixture {
    platform::DesktopPlatform desktop;
    bool ok = false;
    Fixture() {
        Application::resourcesPath = std::string(TINTMAZE_ASSETS) + "/Resources";
        platform::DesktopPlatform::PrepareOffscreen();
        platform::WindowConfig config;
        config.width = 1080;
        config.height = 1920;
        config.hidden = true;
        config.vsync = false;
        ok = desktop.Open(config, false);
        Screen::SetResolution(1080, 1920);
        BuildMazeScreen();
    }
};

Fixture& Get() {
    static Fixture f;
    return f;
}

void BM_DrawMazeScreen1080x1920(benchmark::State& state) {
    Fixture& f = Get();
    if (!f.ok) {
        state.SkipWithError("no OpenGL 3.3 off-screen context");
        return;
    }
    for (Outline* o : gOutlines) o->SetEnabled(state.range(0) != 0);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    // Warm-up: glyph strips are rasterised and the vertex buffer grows on the first frames only.
    for (int i = 0; i < 3; ++i) {
        World::Get().Tick(1.0f / 60.0f);
        f.desktop.Draw();
    }
    long long allocations = 0;
    for (auto _ : state) {
        World::Get().Tick(1.0f / 60.0f);
        const long long before = gAllocations.load(std::memory_order_relaxed);
        f.desktop.Draw();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        // Reading one pixel waits for the GPU, so the time covers the whole frame, not just its submission.
        (void)f.desktop.renderer()->ReadPixels(px, w, h);
    }
    state.counters["allocs_per_draw"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = f.desktop.renderer()->Stats().drawCalls;
    state.counters["meshes"] = f.desktop.renderer()->Stats().meshes;
}
BENCHMARK(BM_DrawMazeScreen1080x1920)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->Repetitions(1);

void BM_ResidentAfter1000Frames(benchmark::State& state) {
    Fixture& f = Get();
    if (!f.ok) {
        state.SkipWithError("no OpenGL 3.3 off-screen context");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            World::Get().Tick(1.0f / 60.0f);
            f.desktop.Draw();
        }
    }
    state.counters["rssMB"] = static_cast<double>(ResidentKb()) / 1024.0;
}
BENCHMARK(BM_ResidentAfter1000Frames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
