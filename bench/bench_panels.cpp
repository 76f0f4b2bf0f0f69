// Panel framework benchmarks.
//   BM_InstantiateOnly      baseline: build and destroy the pop-up's template tree, no manager
//   BM_OpenClosePopup       UIManager::OpenUI + CloseUI of a cached-template pop-up (entrance started, then
//                           closed at once) and the frame that frees it; counter allocs_per_open
//   BM_FrameStatic20        baseline: one engine frame with 20 pop-ups open and at rest
//   BM_FrameAnimating20     one engine frame while the same 20 pop-ups run their entrances
// Compare the pairs within one run (ratios), not across machines; run with --benchmark_repetitions for
// medians. Templates are parsed once (cached).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/tween/TweenManager.h"
#include "ui/UIBaseAni_Rs.h"
#include "ui/UIManager.h"

#include "AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// A pop-up as the game's are built: backdrop, body card with text and two buttons, title strip.
std::string PopupTemplate(const std::string& name, int type) {
    return R"({"name": ")" + name + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "UIBaseAni_Rs", "UIType": )" +
           std::to_string(type) + R"(, "UILevelType": 2, "UIOutType": 0,
        "content": "content", "title": "title", "mask": "mask", "doubleBtn": "content/ok", "nothanksBtn": "content/no"}],
      "children": [
        {"name": "mask", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [{"type": "Image"}]},
        {"name": "content", "rect": {"sizeDelta": [900, 1000]}, "components": [{"type": "Image"}], "children": [
          {"name": "body", "components": [{"type": "Text", "text": "Collect your reward", "fontSize": 46}]},
          {"name": "ok", "components": [{"type": "Image"}, {"type": "Button"}],
           "children": [{"name": "label", "components": [{"type": "Text", "text": "Collect"}]}]},
          {"name": "no", "components": [{"type": "Text", "text": "No thanks"}]}]},
        {"name": "title", "rect": {"sizeDelta": [700, 160]}, "components": [{"type": "Image"}]}]})";
}

class Scene {
public:
    Scene() {
        static const bool registered = [] {
            RegisterUiComponents(engine::ComponentRegistry::Get());
            return true;
        }();
        (void)registered;
        engine::Debug::SetStderrEnabled(false);
        engine::World::Get().Clear();
        engine::TweenManager::Get().Clear();
        engine::Time::Reset();
        dir_ = fs::temp_directory_path() / ("tintmaze_bench_panels_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "UIPrefabs");
        fs::create_directories(dir_ / "Prefab");
        fs::copy_file(fs::path(TINTMAZE_ASSETS) / "Resources" / "Prefab" / "UIRoot.json",
                      dir_ / "Prefab" / "UIRoot.json", fs::copy_options::overwrite_existing);
        for (int i = 0; i < kEUITYPECount; ++i) {
            const std::string name = EUITYPEName(static_cast<EUITYPE>(i));
            std::ofstream(dir_ / "UIPrefabs" / (name + ".json")) << PopupTemplate(name, i);
        }
        engine::Application::resourcesPath = dir_.string();
        engine::PrefabLoader::ClearCache();
        (void)engine::PrefabLoader::Instantiate("Prefab/UIRoot");
        ui = UIManager::Instance();
    }
    ~Scene() {
        engine::World::Get().Clear();
        engine::TweenManager::Get().Clear();
        engine::PrefabLoader::ClearCache();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    UIManager* ui = nullptr;

private:
    fs::path dir_;
};

void BM_InstantiateOnly(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        engine::GameObject* go = engine::PrefabLoader::Instantiate("UIPrefabs/UISkinRules_Rs");
        engine::Object::Destroy(go);
        engine::World::Get().Tick(kFrame);
    }
}
BENCHMARK(BM_InstantiateOnly)->Unit(benchmark::kMicrosecond);

void BM_OpenClosePopup(benchmark::State& state) {
    Scene scene;
    scene.ui->CloseUI(scene.ui->OpenUI(EUITYPE::UISkinRules_Rs));  // warms the template cache and the pools
    engine::World::Get().Tick(kFrame);
    long long allocations = 0, iterations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        UIBase* p = scene.ui->OpenUI(EUITYPE::UISkinRules_Rs);
        scene.ui->CloseUI(p);
        engine::World::Get().Tick(kFrame);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++iterations;
    }
    state.counters["allocs_per_open"] = iterations > 0 ? static_cast<double>(allocations) / iterations : 0.0;
}
BENCHMARK(BM_OpenClosePopup)->Unit(benchmark::kMicrosecond);

std::vector<UIBaseAni_Rs*> OpenTwenty(UIManager* ui) {
    std::vector<UIBaseAni_Rs*> panels;
    for (int i = 0; i < 20; ++i) panels.push_back(dynamic_cast<UIBaseAni_Rs*>(ui->OpenUI(static_cast<EUITYPE>(i + 5))));
    return panels;
}

void BM_FrameStatic20(benchmark::State& state) {
    Scene scene;
    (void)OpenTwenty(scene.ui);
    for (int i = 0; i < 240; ++i) engine::World::Get().Tick(kFrame);  // every entrance has ended
    for (auto _ : state) engine::World::Get().Tick(kFrame);
}
BENCHMARK(BM_FrameStatic20)->Unit(benchmark::kMicrosecond);

void BM_FrameAnimating20(benchmark::State& state) {
    Scene scene;
    std::vector<UIBaseAni_Rs*> panels = OpenTwenty(scene.ui);
    int frame = 0;
    for (auto _ : state) {
        if (++frame == 150) {  // restart the entrances before they end, outside the timing
            state.PauseTiming();
            frame = 0;
            for (UIBaseAni_Rs* p : panels) p->OpenAni({});
            state.ResumeTiming();
        }
        engine::World::Get().Tick(kFrame);
    }
}
BENCHMARK(BM_FrameAnimating20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
