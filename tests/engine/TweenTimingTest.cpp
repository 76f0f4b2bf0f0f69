/*
 * Drives tweens through whole world ticks and checks the values, callbacks and handle state that
 * each frame leaves behind. Most tests start a tween on a Box with chained settings, advance time
 * with Frame or Frames, then compare the box's float. Callback order is read from the fixture's
 * trace, which the lambdas made by Note append to. The fixture resets the process around each
 * test, but not between the cases of a table, so a loop over cases has to clear the shared state
 * it reads.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestUtil.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace tween_timing_test {

// A float the tween writes to, read back by the tests.
struct Box {
    float value = 0.0f;
    // Both lambdas capture this, so the box must stay at its address and outlive the last tick
    // that runs the tween. Copying the box does not redirect the tween to the copy.
    Tween To(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweenTest, CompletesOnTheFrameItsTimeIsUsedUpAndLandsExactlyOnTheEnd) {
    // 0.104 + (0.741 - 0.104) rounds to a float other than 0.741.
    Box box{0.104f};
    int completed = 0;
    box.To(0.741f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Sixty float steps of 1/60 need not add up to exactly 1, so the test pins completion to the
    // sixtieth frame, neither the one before nor the one after.
    const float step = 1.0f / 60.0f;
    Frames(59, step);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(box.value, 0.741f);
    Frame(step);
    EXPECT_EQ(completed, 1);
    // EXPECT_FLOAT_EQ would tolerate the last-bit difference this test is about, so the comparison
    // has to be exact.
    EXPECT_EQ(box.value, 0.741f) << "exactly the end value, not start + change";
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheFirstFrameAdvancesAMadeTween) {
    Box box;
    box.To(1.0f, 1.0f);
    Frame();  // a tween made before the frame runs in that frame
    // A quarter of the way in time, OutQuad gives 1 - (1 - 0.25)² = 0.4375, where a linear ease
    // would give 0.25.
    EXPECT_FLOAT_EQ(box.value, 1.0f - 0.75f * 0.75f);
}

TEST_F(TweenTest, DelayIsCountedFirstAndTheStartValueIsReadWhenItEnds) {
    Box box;
    Tween t = box.To(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { trace.push_back("start"); });
    Frame();
    box.value = 2.0f;  // changed during the delay: the tween must start from here
    EXPECT_TRUE(trace.empty());
    Frame();  // the delay ends exactly on this frame
    EXPECT_EQ(trace, std::vector<std::string>{"start"});
    // Two frames of 0.25 s use up the 0.5 s delay with nothing left over, so the tween has started
    // but not moved.
    EXPECT_FLOAT_EQ(box.value, 2.0f);
    Frame();
    // The span is 10 - 2 = 8, and a quarter of it is added to the start: 2 + 2 = 4. A start value
    // read at creation would give 2.5.
    EXPECT_FLOAT_EQ(box.value, 4.0f);
    // Three frames make 0.75 s, of which the 0.5 s delay does not count as elapsed.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

TEST_F(TweenTest, TimePastTheDelayIsAppliedTheSameFrame) {
    Box box;
    box.To(1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.1f);
    Frame();
    // The first frame leaves 0.25 - 0.1 = 0.15 s for the tween itself. 0.1 has no exact binary
    // form, hence the tolerance.
    EXPECT_NEAR(box.value, 0.15f, 1e-6);
}

TEST_F(TweenTest, LoopModesShapeEveryLoop) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<float> expected;  // value after each 0.5 s frame, 1 s loops × 3, linear 0 → 10
    };
    // On a loop boundary Restart already shows the start of the next loop, except after the last
    // one, which stays on the end. Yoyo finishes at 10 because its third loop runs forward again,
    // and Incremental starts each loop 10 higher.
    const Case cases[] = {
        {"restart", LoopType::Restart, {5, 0, 5, 0, 5, 10}},
        {"yoyo", LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
        {"incremental", LoopType::Incremental, {5, 10, 15, 20, 25, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Get().Clear();
        Box box;
        int completed = 0;
        box.To(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completed; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            Frame(0.5f);
            seen.push_back(box.value);
            EXPECT_EQ(completed, i + 1 == c.expected.size() ? 1 : 0) << "OnComplete only after the last loop";
        }
        // Vector equality is exact, which works here because half-second steps of a linear 0 to 10
        // land on whole numbers.
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardInTime) {
    Box box;
    box.To(1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(5);  // 1.25 s: 0.25 s into the way back, i.e. at 0.75 of the forward curve
    // InQuad at 0.75 is 0.5625. Applying the ease afresh to the way back would give 1 - 0.25² =
    // 0.9375 instead.
    EXPECT_FLOAT_EQ(box.value, 0.75f * 0.75f);
    Frames(3);
    EXPECT_FLOAT_EQ(box.value, 0.0f);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    Box box;
    int completed = 0;
    Tween t = box.To(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // 40 frames are 10 s, or 20 loops of 0.5 s, without a completion.
    Frames(40);
    t.Complete();  // an endless tween has no end to jump to
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(t.Duration(), -1.0f);
}

TEST_F(TweenTest, KillAndCompleteFireTheirCallbacksInOrder) {
    struct Case {
        const char* name;
        void (*act)(Tween&);
        std::vector<std::string> expected;
        float value;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, {"kill"}, 5.0f},
        {"kill complete", [](Tween& t) { t.Kill(true); }, {"update", "complete", "kill"}, 10.0f},
        {"complete", [](Tween& t) { t.Complete(); }, {"update", "complete", "kill"}, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        Box box;
        Tween t = box.To(10.0f, 1.0f).SetEase(Ease::Linear);
        Frames(2);
        // The callbacks are attached after the two frames, so the trace holds only what the action
        // itself fires and no updates from ordinary playback.
        t.OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
        c.act(t);
        EXPECT_EQ(trace, c.expected);
        // A plain kill leaves the value where two frames had brought it, 5 of 10. The completing
        // variants write the end value first.
        EXPECT_FLOAT_EQ(box.value, c.value);
        EXPECT_FALSE(t.IsActive());
        Frame();
        EXPECT_EQ(trace, c.expected) << "nothing fires after the kill";
    }
}

TEST_F(TweenTest, KillCompleteOnADelayedTweenStartsItAndJumpsToTheEnd) {
    Box box{3.0f};
    Tween t = box.To(10.0f, 1.0f).SetDelay(5.0f).OnStart(Note("start")).OnComplete(Note("complete"));
    // The 5 s delay has not run at all, yet start must still be reported before complete.
    t.Kill(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(box.value, 10.0f);
}

TEST_F(TweenTest, AStaleHandleNeverTouchesTheTweenThatReusesItsSlot) {
    Box a;
    Box b;
    Tween old = a.To(1.0f, 0.25f);
    Frame();
    ASSERT_FALSE(old.IsActive());
    TweenManager::Get().Settle();
    Tween fresh = b.To(1.0f, 1.0f);
    // Without reuse of the slot, the calls through the old handle below would prove nothing.
    ASSERT_EQ(fresh.Slot(), old.Slot()) << "the test wants the slot reused";
    old.Kill();
    old.Pause();
    old.SetLoops(5).OnComplete([&] { FAIL() << "stale handle set a callback"; });
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(4);
    EXPECT_EQ(b.value, 1.0f);
    // Had SetLoops(5) reached the new tween, it would still be running after its first second.
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
    Box a;
    Box b;
    Box c;
    Tween tb;
    Tween made;
    // The handles tb and made are captured by reference and filled in later; the lambda first runs
    // in the frame below, when tb is already assigned.
    a.To(1.0f, 0.25f).OnComplete([&] {
        tb.Kill();
        made = c.To(10.0f, 1.0f).SetEase(Ease::Linear);
    });
    tb = b.To(10.0f, 1.0f).SetEase(Ease::Linear).OnKill(Note("b killed"));
    Frame();
    EXPECT_EQ(trace, std::vector<std::string>{"b killed"});
    EXPECT_EQ(b.value, 0.0f) << "b came after a in the frame and was killed first";
    EXPECT_EQ(c.value, 0.0f) << "a tween made in a callback starts with the next frame";
    Frame();
    EXPECT_FLOAT_EQ(c.value, 2.5f);
}

TEST_F(TweenTest, ATweenMayKillItselfOrReplaceItsCallbackFromInsideIt) {
    Box box;
    Tween t;
    int updates = 0;
    t = box.To(10.0f, 1.0f).OnUpdate([&] {
        if (++updates == 2) t.Kill();
    });
    t.OnComplete(Note("complete"));
    Frames(4);
    EXPECT_EQ(updates, 2);
    // Four frames cover the full second, so a tween that survived its own kill would have left
    // "complete" in the trace.
    EXPECT_TRUE(trace.empty());

    Box other;
    Tween u;
    // The first frame runs the original callback, which swaps itself out, and the second runs the
    // replacement. One entry after two frames shows that the replacement is not called in the
    // frame that set it.
    u = other.To(1.0f, 1.0f).OnUpdate([&] { u.OnUpdate(Note("second")); });
    Frames(2);
    EXPECT_EQ(trace, std::vector<std::string>{"second"});

    Box once;
    Tween w;
    int calls = 0;
    w = once.To(1.0f, 1.0f).OnUpdate([&] {
        ++calls;
        w.OnUpdate(nullptr);  // clearing itself must stick
    });
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, AThrowingCallbackKillsOnlyItsTweenWithOneLogLine) {
    Box bad;
    Box good;
    LogCapture log;
    Tween t = bad.To(1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("no such node"); });
    // Made after the failing tween, so reaching its end value shows that the rest of the pass
    // still runs.
    good.To(1.0f, 0.5f);
    Frame();  // the exception must not leave the frame
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count("TWEEN: a tween callback threw 'no such node', tween killed"), 1u);
    Frame();
    EXPECT_EQ(good.value, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    GameObject* go = GameObject::Create("Target");
    Box box;
    Tween t = box.To(10.0f, 1.0f).SetTarget(go).OnComplete(Note("complete")).OnKill(Note("kill"));
    Frame();
    const float before = box.value;
    Object::Destroy(go);
    Frame();  // destroy is pending during this frame's tween pass: the tween already stops
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(box.value, before);
    EXPECT_TRUE(trace.empty());
}

TEST_F(TweenTest, IndependentUpdateRunsWhileGameTimeIsStopped) {
    Box scaled;
    Box unscaled;
    scaled.To(1.0f, 1.0f).SetEase(Ease::Linear);
    unscaled.To(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0.0f;
    Frames(2);
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    Time::timeScale = 2.0f;
    Frame();
    // At a scale of 2 the 0.25 s frame counts as 0.5 s for the scaled tween, while the independent
    // one adds a plain 0.25.
    EXPECT_FLOAT_EQ(scaled.value, 0.5f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.75f);
}

TEST_F(TweenTest, OwnTimeScaleCanChangeWhileRunning) {
    Box box;
    Tween t;
    t = box.To(1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { t.SetTimeScale(2.0f); });
    Frame();
    EXPECT_FLOAT_EQ(box.value, 0.25f);
    Frame();
    // The callback changes the scale only after the first frame's step, so the sum is 0.25 + 2 ×
    // 0.25 = 0.75.
    EXPECT_FLOAT_EQ(box.value, 0.75f);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    Box box{1.0f};
    Tween t = box.To(3.0f, 1.0f).SetEase(Ease::Linear);
    Frame();
    t.Pause();
    Frames(3);
    // The three paused frames add nothing: the value stays at 1 + 0.25 × 2 = 1.5.
    EXPECT_FLOAT_EQ(box.value, 1.5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frame();
    EXPECT_FLOAT_EQ(box.value, 2.0f);
    t.Restart();
    EXPECT_FLOAT_EQ(box.value, 1.0f) << "restart shows the start value at once";
    Frame();
    EXPECT_FLOAT_EQ(box.value, 1.5f);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStartValue) {
    Box box{4.0f};
    box.To(-200.0f, 1.0f).SetRelative();
    Frames(4);
    EXPECT_EQ(box.value, -196.0f);
}

TEST_F(TweenTest, GroupCallsReachOnlyMatchingTopLevelTweens) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Box x;
    Box y;
    Box z;
    x.To(1.0f, 1.0f).SetTarget(a).SetId("fly").OnComplete(Note("x complete"));
    y.To(1.0f, 1.0f).SetTarget(a);
    z.To(1.0f, 1.0f).SetTarget(b).SetId("fly");
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::PauseByTarget(b), 1);
    Frame();
    EXPECT_EQ(z.value, 0.0f);
    // The count covers both tweens on the target, though only x has a completion callback to
    // trace.
    EXPECT_EQ(Tweens::KillByTarget(a, true), 2);
    EXPECT_EQ(trace, std::vector<std::string>{"x complete"});
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(a));
    // x carries the same id but is already dead, so only z is counted, and being paused does not
    // protect it.
    EXPECT_EQ(Tweens::KillById("fly"), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PoolGrowsPastItsCapacityWithOneLogLine) {
    TweenManager& m = TweenManager::Get();
    m.SetCapacity(4, 2);
    LogCapture log;
    // The vector gets its full size up front because the tweens keep pointers to its elements.
    std::vector<Box> boxes(9);
    // The fifth tween raises the capacity from 4 to 8 and the ninth from 8 to 16. Below, the third
    // sequence raises its own limit from 2 to 4.
    for (Box& b : boxes) b.To(1.0f, 1.0f);
    for (int i = 0; i < 3; ++i) (void)Tweens::NewSequence();
    EXPECT_EQ(log.Count("TWEEN: more than 4 tweens alive, capacity raised to 8"), 1u);
    EXPECT_EQ(log.Count("TWEEN: more than 8 tweens alive, capacity raised to 16"), 1u);
    EXPECT_EQ(log.Count("TWEEN: more than 2 sequences alive, capacity raised to 4"), 1u);
    EXPECT_EQ(log.Lines().size(), 3u);
    Frames(4);
    // Every tween made before a growth step must still run to its end after it.
    for (const Box& b : boxes) EXPECT_EQ(b.value, 1.0f);
    // Sets a roomy capacity again so that this test does not leave its tiny limits behind.
    m.SetCapacity(500, 50);
}

}  // namespace tween_timing_test
