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

// Plain field tweens leave the frame's list in creation order and are stepped together first; where they end, and
// where another tween's callback reaches them mid-frame, they must still behave as the same setter tweens do.
TEST_F(TweenTest, FieldTweensEndingTogetherCompleteInCreationOrderAmongSetterTweens) {
    // Durations in frames of 0.25 s; field and setter tweens alternate, and several end on the same frame.
    const int frames[] = {3, 2, 3, 1, 3, 2, 3};
    std::vector<float> values(std::size(frames), 0.0f);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float seconds = 0.25f * static_cast<float>(frames[i]);
        float* v = &values[i];
        Tween t = i % 2 == 0 ? Tweens::ToField(*v, 1.0f, seconds, nullptr)
                             : Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, seconds);
        t.OnComplete(Note("complete " + std::to_string(i)));
    }
    Frames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"complete 3", "complete 1", "complete 5", "complete 0", "complete 2",
                                               "complete 4", "complete 6"}));
    for (const float v : values) EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AFieldTweenReachedByACallbackMidFrameIsSteppedOncePerFrame) {
    struct Case {
        const char* name;
        bool callerFirst;  // the tween whose callback acts is made before the two it acts on
        int frame;         // the frame it acts on; 0 = the frame the field tween joins the dense lane
        std::function<void(Tween&)> act;
    };
    const Case cases[] = {
        {"paused and played, caller first", true, 3,
         [](Tween& t) {
             t.Pause();
             t.Play();
         }},
        {"paused and played, caller last", false, 3,
         [](Tween& t) {
             t.Pause();
             t.Play();
         }},
        {"paused and played on its first frame", false, 0,
         [](Tween& t) {
             t.Pause();
             t.Play();
         }},
        {"given another curve on its first frame", false, 0, [](Tween& t) { t.SetEase(Ease::InOutSine); }},
        {"elapsed read", false, 4, [](Tween& t) { (void)t.Elapsed(); }},
        {"paused for good", false, 2, [](Tween& t) { t.Pause(); }},
        {"killed", false, 5, [](Tween& t) { t.Kill(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Get().Clear();
        Time::Reset();
        float viaSetter = 0.0f;
        float viaField = 0.0f;
        float unused = 0.0f;
        Tween a;
        Tween b;
        int frame = 0;
        auto makeCaller = [&] {
            (void)Tweens::ToField(unused, 1.0f, 10.0f, nullptr).OnUpdate([&] {
                if (frame != c.frame) return;
                c.act(a);
                c.act(b);
            });
        };
        if (c.callerFirst) makeCaller();
        a = Tweens::To([&] { return viaSetter; }, [&](float v) { viaSetter = v; }, 5.0f, 2.0f);
        b = Tweens::ToField(viaField, 5.0f, 2.0f, nullptr);
        if (!c.callerFirst) makeCaller();
        for (; frame < 12; ++frame) {
            Frame(1.0f / 60.0f);
            ASSERT_EQ(viaField, viaSetter) << "frame " << frame;
        }
        EXPECT_EQ(b.IsActive(), a.IsActive());
        if (a.IsActive()) {
            EXPECT_EQ(b.Elapsed(), a.Elapsed());
        }
    }
}

TEST_F(TweenTest, KillingFieldTweensOutOfOrderLeavesTheOthersOnTheirOwnValues) {
    // Removing from the middle of the dense lane moves another entry into the hole: each survivor must keep its own
    // start, end, time and field. Setter twins, never on that lane, give the expected values.
    constexpr std::size_t kCount = 9;
    std::vector<float> viaField(kCount, 0.0f);
    std::vector<float> viaSetter(kCount, 0.0f);
    std::vector<Tween> fields;
    std::vector<Tween> setters;
    for (std::size_t i = 0; i < kCount; ++i) {
        const float end = static_cast<float>(i + 1);
        const float seconds = 1.0f + 0.25f * static_cast<float>(i);
        viaField[i] = viaSetter[i] = -static_cast<float>(i);
        fields.push_back(Tweens::ToField(viaField[i], end, seconds, nullptr));
        float* v = &viaSetter[i];
        setters.push_back(Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, end, seconds));
    }
    for (int frame = 0; frame < 16; ++frame) {
        if (frame == 2)
            for (const std::size_t i : {4u, 0u, 8u, 5u}) {
                fields[i].Kill();
                setters[i].Kill();
            }
        Frame();
        ASSERT_EQ(viaField, viaSetter) << "frame " << frame;
    }
    EXPECT_EQ(viaField[1], 2.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
