#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenTestUtil.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A field tween runs most frames on a compact lane of its own and falls back to the general path whenever it is
// touched or ends. The same script played on a setter tween (always the general path) and on a field tween must give
// the same value on every frame, bit for bit, and the same callbacks.
struct LaneCase {
    const char* name;
    std::function<void(Tween&)> setUp;         // once, right after making
    std::function<void(Tween&, int)> onFrame;  // before each frame, given its number
};

TEST_F(TweenTest, AFieldTweenWritesWhatTheSameSetterTweenWritesOnEveryFrame) {
    const LaneCase cases[] = {
        {"default ease to the end", [](Tween&) {}, [](Tween&, int) {}},
        {"an ease worked out by call", [](Tween& t) { t.SetEase(Ease::OutElastic); }, [](Tween&, int) {}},
        {"delay first", [](Tween& t) { t.SetDelay(0.1f).SetEase(Ease::Linear); }, [](Tween&, int) {}},
        {"paused, then played", [](Tween&) {},
         [](Tween& t, int f) {
             if (f == 5) t.Pause();
             if (f == 9) t.Play();
         }},
        {"own time scale changed mid-way", [](Tween&) {},
         [](Tween& t, int f) {
             if (f == 4) t.SetTimeScale(2.5f);
         }},
        {"ease changed mid-way", [](Tween&) {},
         [](Tween& t, int f) {
             if (f == 6) t.SetEase(Ease::InOutSine);
         }},
        {"elapsed read, then restarted", [](Tween&) {},
         [](Tween& t, int f) {
             if (f == 7) {
                 EXPECT_FLOAT_EQ(t.Elapsed(), 7.0f / 60.0f);
             }
             if (f == 8) t.Restart();
         }},
        {"killed with completion", [](Tween&) {},
         [](Tween& t, int f) {
             if (f == 10) t.Kill(true);
         }},
        {"completed", [](Tween&) {},
         [](Tween& t, int f) {
             if (f == 3) t.Complete();
         }},
        {"OnUpdate added mid-way", [](Tween&) {},
         [](Tween& t, int f) {
             if (f == 5) t.OnUpdate([] {});
         }},
        {"unscaled while game time stops", [](Tween& t) { t.SetUpdate(true); },
         [](Tween&, int f) { Time::timeScale = f >= 4 && f < 12 ? 0.0f : 1.0f; }},
    };
    for (const LaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Get().Clear();
        Time::Reset();
        float viaSetter = 2.0f;
        float viaField = 2.0f;
        std::vector<std::string> setterTrace;
        std::vector<std::string> fieldTrace;
        auto note = [](std::vector<std::string>& to, const char* what) { return [&to, what] { to.push_back(what); }; };
        Tween a = Tweens::To([&] { return viaSetter; }, [&](float v) { viaSetter = v; }, -3.0f, 0.5f);
        Tween b = Tweens::ToField(viaField, -3.0f, 0.5f, nullptr);
        for (auto [t, log] : {std::pair{&a, &setterTrace}, std::pair{&b, &fieldTrace}}) {
            c.setUp(*t);
            t->OnStart(note(*log, "start")).OnComplete(note(*log, "complete")).OnKill(note(*log, "kill"));
        }
        for (int f = 0; f < 50; ++f) {
            c.onFrame(a, f);
            c.onFrame(b, f);
            Frame(1.0f / 60.0f);
            ASSERT_EQ(viaField, viaSetter) << "frame " << f;
        }
        EXPECT_EQ(fieldTrace, setterTrace);
        EXPECT_EQ(viaField, -3.0f);
        EXPECT_FALSE(b.IsActive());
    }
    Time::timeScale = 1.0f;
}

TEST_F(TweenTest, AFieldTweenDiesSilentlyWithItsOwnerAndIsFoundByIt) {
    struct Case {
        const char* name;
        bool destroy;  // else KillByTarget
    };
    for (const Case c : {Case{"owner destroyed", true}, Case{"killed by owner", false}}) {
        SCOPED_TRACE(c.name);
        GameObject* owner = GameObject::Create("Owner");
        float value = 0.0f;
        trace.clear();
        Tween t = Tweens::ToField(value, 1.0f, 1.0f, owner).OnComplete(Note("complete")).OnKill(Note("kill"));
        Frames(2);  // a frame on the general path, one on the lane
        EXPECT_TRUE(Tweens::IsTweening(owner));
        const float before = value;
        if (c.destroy) {
            Object::Destroy(owner);
        } else {
            EXPECT_EQ(Tweens::KillByTarget(owner), 1);
        }
        Frame();
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(value, before);
        EXPECT_EQ(trace, c.destroy ? std::vector<std::string>{} : std::vector<std::string>{"kill"});
        if (!c.destroy) Object::Destroy(owner);
        Frame();
    }
}

TEST_F(TweenTest, ACallbackThatGrowsThePoolMidUpdateLeavesFieldTweensRunning) {
    TweenManager::Get().SetCapacity(8, 2);
    LogCapture log;
    std::vector<float> fields(6, 0.0f);
    std::vector<float> more(200, 0.0f);
    float trigger = 0.0f;
    // Field tweens on both sides of the one whose callback grows the pool, so some are updated after the growth in
    // the same frame.
    for (std::size_t i = 0; i < 3; ++i) (void)Tweens::ToField(fields[i], 1.0f, 1.0f, nullptr).SetEase(Ease::Linear);
    (void)Tweens::ToField(trigger, 1.0f, 0.5f, nullptr).OnComplete([&] {
        for (float& f : more) (void)Tweens::ToField(f, 1.0f, 0.25f, nullptr);
    });
    for (std::size_t i = 3; i < 6; ++i) (void)Tweens::ToField(fields[i], 1.0f, 1.0f, nullptr).SetEase(Ease::Linear);
    Frame();
    const float quarter = fields[0];
    Frame();  // the callback grows the pool several times
    EXPECT_GE(log.Count("TWEEN: more than 8 tweens alive, capacity raised to 16"), 1u);
    for (const float f : fields) EXPECT_EQ(f, fields[0]);
    EXPECT_GT(fields[0], quarter);
    Frames(2);
    for (const float f : fields) EXPECT_EQ(f, 1.0f);
    for (const float f : more) EXPECT_EQ(f, 1.0f);
    TweenManager::Get().SetCapacity(500, 50);
}

}  // namespace
