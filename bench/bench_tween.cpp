// Tween library benchmarks.
//   BM_Frame/0 and BM_Frame/500   one whole engine frame over 1000 game objects, without and with 500 running
//                                 tweens; counter allocs_per_frame counts heap allocations in steady state
//   BM_UpdateRatio                    the three below in turn in one loop, and the bare loop once more kept
//                                     scalar: counters ours_over_bare, ours_over_scalar and tweeny_over_ours
//                                     (time ratios), ns_ours / ns_tweeny / ns_bare / ns_scalar per tween
//   BM_UpdateOurs / BM_UpdateTweeny   one update step of the same 10,000 float tweens (out-quad), ours
//                                     through the TweenManager writing fields in place, the peer library
//                                     stepped directly
//   BM_UpdateBareLoop                 the floor: the same ease over plain arrays, no tween library at all
//   BM_UpdateOursSetter               ours through getter/setter functions (Tweens::To), the general path
// Compare the pairs within one run (ratios), not across machines.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

// The peer library needs <cstdint> before its own headers under GCC 12.
#include <tweeny/tweeny.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// ------------------------------------------------------------------------------------ allocation count

#include "AllocationCounter.h"

namespace {

using namespace engine;

// Something for the frame loop to call on every object, as game behaviours do.
class Spinner final : public Behaviour {
public:
    void Update() override { angle += Time::deltaTime; }
    float angle = 0.0f;
};

void BuildScene(int tweens) {
    World::Get().Clear();
    TweenManager::Get().Clear();
    Time::Reset();
    Tweens::SetCapacity(500, 50);
    std::vector<Transform*> transforms;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Node");
        go->AddComponent<Spinner>();
        transforms.push_back(go->transform());
    }
    // A panel-like mix of moves, scales and turns; endless yoyo loops keep them running.
    for (int i = 0; i < tweens; ++i) {
        Transform* t = transforms[static_cast<std::size_t>(i)];
        const float d = 0.5f + 0.01f * static_cast<float>(i % 50);
        Tween tween;
        switch (i % 3) {
            case 0:
                tween = DOLocalMove(t, {1.0f, 2.0f, 0.0f}, d);
                break;
            case 1:
                tween = DOScale(t, 1.2f, d).SetEase(Ease::OutElastic);
                break;
            default:
                tween = DOLocalRotate(t, {0.0f, 90.0f, 0.0f}, d).SetEase(Ease::InOutSine);
                break;
        }
        tween.SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) World::Get().Tick(1.0f / 60.0f);  // warm the pool and the frame lists
}

void BM_Frame(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)));
    long long frames = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        World::Get().Tick(1.0f / 60.0f);
        ++frames;
    }
    const long long allocations = gAllocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["active_tweens"] = Tweens::ActiveCount();
    World::Get().Clear();
    TweenManager::Get().Clear();
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(500)->Repetitions(5)->ReportAggregatesOnly(true);

constexpr int kFloatTweens = 10000;

// Long enough never to finish while measured.
constexpr float kLongSeconds = 1.0e6f;

void MakeFieldTweens(std::vector<float>& values) {
    for (float& v : values) (void)Tweens::ToField(v, 1.0f, kLongSeconds, nullptr);
}

void MakeSetterTweens(std::vector<float>& values) {
    for (float& value : values) {
        float* v = &value;
        (void)Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kLongSeconds);
    }
}

// The least any float tween update can do: advance the time, ease it, write the value.
struct BareTweens {
    std::vector<float> start = std::vector<float>(kFloatTweens, 0.0f);
    std::vector<float> end = std::vector<float>(kFloatTweens, 1.0f);
    std::vector<double> elapsed = std::vector<double>(kFloatTweens, 0.0);
    std::vector<double> invDuration = std::vector<double>(kFloatTweens, 1.0 / kLongSeconds);
    std::vector<float> values = std::vector<float>(kFloatTweens, 0.0f);

    void Step(double delta) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            elapsed[i] += delta;
            const auto t = static_cast<float>(elapsed[i] * invDuration[i]);
            values[i] = start[i] + (end[i] - start[i]) * (t * (2.0f - t));
        }
    }
    // The same loop kept one tween at a time: the floor for code that cannot be vectorised.
    [[gnu::optimize("no-tree-vectorize")]] void StepScalar(double delta) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            elapsed[i] += delta;
            const auto t = static_cast<float>(elapsed[i] * invDuration[i]);
            values[i] = start[i] + (end[i] - start[i]) * (t * (2.0f - t));
        }
    }
};

void BM_UpdateOurs(benchmark::State& state) {
    TweenManager& manager = TweenManager::Get();
    manager.Clear();
    manager.SetCapacity(kFloatTweens, 50);
    std::vector<float> values(kFloatTweens, 0.0f);
    float* data = values.data();
    MakeFieldTweens(values);
    manager.Update(0.016f, 0.016f);
    const long long before = gAllocations.load();
    for (auto _ : state) {
        manager.Update(0.016f, 0.016f);
        benchmark::DoNotOptimize(data[kFloatTweens - 1]);
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kFloatTweens);
    manager.Clear();
}
BENCHMARK(BM_UpdateOurs)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UpdateOursSetter(benchmark::State& state) {
    TweenManager& manager = TweenManager::Get();
    manager.Clear();
    manager.SetCapacity(kFloatTweens, 50);
    std::vector<float> values(kFloatTweens, 0.0f);
    MakeSetterTweens(values);
    manager.Update(0.016f, 0.016f);
    for (auto _ : state) {
        manager.Update(0.016f, 0.016f);
        benchmark::DoNotOptimize(values.back());
    }
    state.SetItemsProcessed(state.iterations() * kFloatTweens);
    manager.Clear();
}
BENCHMARK(BM_UpdateOursSetter)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UpdateBareLoop(benchmark::State& state) {
    BareTweens bare;
    for (auto _ : state) {
        bare.Step(0.016);
        benchmark::DoNotOptimize(bare.values.back());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFloatTweens);
}
BENCHMARK(BM_UpdateBareLoop)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UpdateTweeny(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kFloatTweens);
    for (int i = 0; i < kFloatTweens; ++i)
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(60000).via(tweeny::easing::quadraticOut));
    std::vector<float> values(kFloatTweens, 0.0f);
    // A tiny progress step per update keeps every tween mid-way for the whole run, as on our side.
    for (auto _ : state) {
        for (int i = 0; i < kFloatTweens; ++i)
            values[static_cast<std::size_t>(i)] = tweens[static_cast<std::size_t>(i)].step(1.0e-7f);
        benchmark::DoNotOptimize(values.back());
    }
    state.SetItemsProcessed(state.iterations() * kFloatTweens);
}
BENCHMARK(BM_UpdateTweeny)->Repetitions(5)->ReportAggregatesOnly(true);

// All stepped in turn inside one loop, so machine load hits them alike. Counters: ours_over_bare (our time divided
// by the bare loop's, the floor; the compiler vectorises it), ours_over_scalar (the same against the bare loop kept
// scalar), tweeny_over_ours (the peer's time divided by ours, above 1 = ours is
// faster), and each side's nanoseconds per tween.
void BM_UpdateRatio(benchmark::State& state) {
    TweenManager& manager = TweenManager::Get();
    manager.Clear();
    manager.SetCapacity(kFloatTweens, 50);
    std::vector<float> ours(kFloatTweens, 0.0f);
    MakeFieldTweens(ours);
    manager.Update(0.016f, 0.016f);
    std::vector<tweeny::tween<float>> peers;
    peers.reserve(kFloatTweens);
    for (int i = 0; i < kFloatTweens; ++i)
        peers.push_back(tweeny::from(0.0f).to(1.0f).during(60000).via(tweeny::easing::quadraticOut));
    std::vector<float> theirs(kFloatTweens, 0.0f);
    BareTweens bare;
    BareTweens scalar;
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration theirsTime{};
    Clock::duration bareTime{};
    Clock::duration scalarTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        manager.Update(0.016f, 0.016f);
        const auto t1 = Clock::now();
        for (std::size_t i = 0; i < peers.size(); ++i) theirs[i] = peers[i].step(1.0e-7f);
        const auto t2 = Clock::now();
        bare.Step(0.016);
        const auto t3 = Clock::now();
        scalar.StepScalar(0.016);
        const auto t4 = Clock::now();
        benchmark::DoNotOptimize(ours.back());
        benchmark::DoNotOptimize(theirs.back());
        benchmark::DoNotOptimize(bare.values.back());
        benchmark::DoNotOptimize(scalar.values.back());
        oursTime += t1 - t0;
        theirsTime += t2 - t1;
        bareTime += t3 - t2;
        scalarTime += t4 - t3;
    }
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const double perTween = 1.0e9 / (static_cast<double>(state.iterations()) * kFloatTweens);
    state.counters["ours_over_bare"] = seconds(oursTime) / seconds(bareTime);
    state.counters["ours_over_scalar"] = seconds(oursTime) / seconds(scalarTime);
    state.counters["tweeny_over_ours"] = seconds(theirsTime) / seconds(oursTime);
    state.counters["ns_ours"] = seconds(oursTime) * perTween;
    state.counters["ns_tweeny"] = seconds(theirsTime) * perTween;
    state.counters["ns_bare"] = seconds(bareTime) * perTween;
    state.counters["ns_scalar"] = seconds(scalarTime) * perTween;
    manager.Clear();
}
BENCHMARK(BM_UpdateRatio)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
