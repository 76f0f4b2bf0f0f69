/*
 * Tests sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * single top-level tween. Most tests build a sequence from Box tweens, step it with Frame or
 * Frames, and compare box values or the trace of callbacks. A frame is 0.25 s unless a length is
 * passed, so the expected times are multiples of that step. Items belong to the sequence once
 * added: it starts, rewinds, completes and kills them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TweenTestUtil.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A float with a tween to drive it. The lambdas hold the box's address, so it must not move or go
// away while its tween can still update. The linear ease makes expected values plain proportions
// of the time.
struct Box {
    float value = 0.0f;
    Tween To(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

class SequenceTest : public TweenTest {
protected:
    // Records what happened and at which game time, e.g. "A start@0.25".
    auto At(std::string what) {
        // The label is fixed now, but the time is read when the callback fires. %g drops trailing
        // zeros, so one second prints as "@1".
        return [this, what = std::move(what)] {
            char t[32];
            std::snprintf(t, sizeof t, "@%g", Time::time);
            trace.push_back(what + t);
        };
    }
    Tween Traced(Box& box, const std::string& name, float duration) {
        return box.To(1.0f, duration).OnStart(At(name + " start")).OnComplete(At(name + " complete"));
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackPlaceItemsOnTheTimeline) {
    Box a, b, c, d;
    // A fills 0 to 1 and B joins at A's start. The interval moves the end to 1.5, where the
    // callback sits. C is inserted at 0.25 without moving the end. D is appended at 1.5, but its
    // delay holds it until 1.75, so it ends at 2.25.
    Sequence s = Tweens::NewSequence()
                     .Append(Traced(a, "A", 1.0f))
                     .Join(Traced(b, "B", 0.5f))
                     .AppendInterval(0.5f)
                     .AppendCallback(At("cb"))
                     .Insert(0.25f, Traced(c, "C", 0.5f))
                     .Append(Traced(d, "D", 0.5f).SetDelay(0.25f))
                     .OnComplete(At("seq complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.25f);
    // Twelve frames make 3 s, which runs past the end and would expose anything firing twice.
    Frames(12);
    const std::vector<std::string> expected = {
        "A start@0.25", "B start@0.25", "C start@0.25", "B complete@0.5",  "C complete@0.75",
        "A complete@1", "cb@1.5",       "D start@1.75", "D complete@2.25", "seq complete@2.25",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(d.value, 1.0f);
}

TEST_F(SequenceTest, OneLongFrameStillRunsEveryItemOnceInTimeOrder) {
    Box a, b;
    int calls = 0;
    Tweens::NewSequence()
        .Append(Traced(a, "A", 1.0f))
        .AppendCallback([&] { ++calls; })
        .AppendCallback(At("cb"))
        .Append(Traced(b, "B", 1.0f))
        .OnComplete(At("seq complete"));
    // The whole 2 s timeline falls inside this frame. Every stamp reads 10 because the game clock
    // moves once per frame, so only the order of the entries shows the timeline order.
    Frame(10.0f);
    const std::vector<std::string> expected = {"A start@10", "A complete@10", "cb@10",
                                               "B start@10", "B complete@10", "seq complete@10"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 1.0f);
}

TEST_F(SequenceTest, ANestedTweenReadsItsStartWhenTheTimelineReachesIt) {
    Box a, b;
    Tweens::NewSequence().Append(a.To(5.0f, 1.0f)).AppendCallback([&] { b.value = 100.0f; }).Append(b.To(200.0f, 1.0f));
    // After 1.5 s, b is halfway from 100 to 200. Had its start been read when it was made, it
    // would run from 0 and stand at 100.
    Frames(6);
    EXPECT_FLOAT_EQ(b.value, 150.0f);
}

TEST_F(SequenceTest, PanelEntranceRunsItsCallbackWhenTheActionButtonHasGrown) {
    // title 0.6 s, then the button 1.2 s, then the callback, then the second button 1.2 s; 60 frames a second.
    Box title, button, second;
    int callbackFrame = 0;
    int doneFrame = 0;
    Tweens::NewSequence()
        .Append(title.To(1.0f, 0.6f).SetEase(Ease::OutElastic))
        .Append(button.To(1.0f, 1.2f).SetEase(Ease::OutElastic))
        .AppendCallback([&] { callbackFrame = static_cast<int>(Time::frameCount); })
        .Append(second.To(1.0f, 1.2f).SetEase(Ease::OutElastic))
        .OnComplete([&] { doneFrame = static_cast<int>(Time::frameCount); });
    Frames(200, 1.0f / 60.0f);
    // 0.6 s is 36 frames and 1.2 s is 72, so the callback falls on frame 36 + 72 = 108 and the end
    // on 108 + 72 = 180.
    EXPECT_EQ(callbackFrame, 108);
    EXPECT_EQ(doneFrame, 180);
    EXPECT_EQ(button.value, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindItemsAndFireCallbacksEachLoop) {
    Box box;
    int calls = 0;
    int completed = 0;
    Tweens::NewSequence().Append(box.To(10.0f, 1.0f)).AppendCallback([&] { ++calls; }).SetLoops(3).OnComplete([&] {
        ++completed;
    });
    // Four frames end the first loop exactly; the callback at its end has run once, and the rewind
    // shows only on the next frame.
    Frames(4);
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_FLOAT_EQ(box.value, 2.5f) << "the second loop starts from the start value";
    Frames(7);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(box.value, 10.0f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackward) {
    Box box;
    Tweens::NewSequence().Append(box.To(10.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    // At 1.25 s the second loop has run backward for 0.25 s, from 10 to 7.5. Three more frames
    // bring it back to 0.
    Frames(5);
    EXPECT_FLOAT_EQ(box.value, 7.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(box.value, 0.0f);
}

TEST_F(SequenceTest, NestedTweensFollowTheirSequence) {
    Box a;
    Tween nested = a.To(1.0f, 1.0f).OnKill(Note("nested kill"));
    Sequence s = Tweens::NewSequence().Append(nested).OnKill(Note("seq kill"));
    EXPECT_TRUE(nested.IsNested());
    nested.Kill();
    nested.Pause();
    Frame();
    EXPECT_FLOAT_EQ(a.value, 0.25f) << "control calls on a nested tween are ignored";
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "only the sequence is top level";
    s.Kill();
    // Killing the sequence also ends the nested tween, but the nested tween's own OnKill is not
    // called.
    EXPECT_EQ(trace, std::vector<std::string>{"seq kill"});
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRestOfTheTimeline) {
    Box a, b;
    Sequence s = Tweens::NewSequence()
                     .Append(Traced(a, "A", 1.0f))
                     .AppendCallback(At("cb"))
                     .Append(Traced(b, "B", 1.0f))
                     .OnComplete(At("seq complete"));
    Frame();
    // Called between frames, so the clock still reads 0.25 for everything it runs. A had already
    // started and must not start again; the rest plays in timeline order.
    s.Complete();
    const std::vector<std::string> expected = {"A start@0.25", "A complete@0.25", "cb@0.25",
                                               "B start@0.25", "B complete@0.25", "seq complete@0.25"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(b.value, 1.0f);
}

TEST_F(SequenceTest, ANestedTweenWithADeadTargetIsSkippedAndTheSequenceGoesOn) {
    GameObject* go = GameObject::Create("Gone");
    Box a, b;
    Tweens::NewSequence()
        .Append(a.To(1.0f, 0.5f).SetTarget(go).OnComplete(Note("a complete")))
        .AppendCallback(Note("cb"))
        .Append(b.To(1.0f, 0.5f));
    // The target dies before the first frame, so a is never written and its OnComplete never runs.
    // Four frames cover the full 1 s, with the dead tween's 0.5 s counted.
    Object::Destroy(go);
    Frames(4);
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(trace, std::vector<std::string>{"cb"});
    EXPECT_EQ(b.value, 1.0f);
}

TEST_F(SequenceTest, ASequenceWithADeadTargetDiesSilently) {
    GameObject* go = GameObject::Create("Panel");
    Box a;
    Sequence s = Tweens::NewSequence().Append(a.To(1.0f, 1.0f)).AppendCallback(Note("cb")).SetTarget(go);
    s.OnKill(Note("kill"));
    Frame();
    Object::Destroy(go);
    // Two more seconds go well past the callback at 1 s, so the empty trace shows that neither it
    // nor OnKill ran.
    Frames(8);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(trace.empty());
}

TEST_F(SequenceTest, CallbackOnlySequenceFinishesOnItsFirstUpdate) {
    Sequence s = Tweens::NewSequence().AppendCallback(Note("first")).AppendCallback(Note("second"));
    s.OnComplete(Note("done"));
    // The timeline has no length, yet one frame is still needed: nothing runs while the sequence
    // is being built.
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "done"}));
}

TEST_F(SequenceTest, OnlyNewTweensJoinAndOnlyUnstartedSequencesTakeItems) {
    Box a, b;
    Tween running = a.To(1.0f, 1.0f);
    Frame();
    LogCapture log;
    // The tween has already been updated once, so it is refused. It stays a top-level tween and
    // still reaches its end value below.
    Sequence s = Tweens::NewSequence().Append(running);
    EXPECT_FALSE(running.IsNested());
    EXPECT_TRUE(log.Contains("TWEEN: only a new top-level tween can be put into a sequence, item dropped"));
    s.Append(b.To(1.0f, 1.0f));
    Frame();
    // The frame above started the sequence, so this callback is dropped and must never appear in
    // the trace.
    s.AppendCallback(Note("late"));
    EXPECT_TRUE(log.Contains("TWEEN: a sequence that already runs cannot take new items, item dropped"));
    Frames(8);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 1.0f);
}

TEST_F(SequenceTest, EndlessNestedLoopsCountAsOneLoop) {
    Box a;
    LogCapture log;
    // Endless loops would leave the sequence without a finite length, so the item counts as a
    // single 1 s loop.
    Sequence s = Tweens::NewSequence().Append(a.To(1.0f, 1.0f).SetLoops(-1));
    EXPECT_TRUE(log.Contains("TWEEN: a tween with endless loops was put into a sequence, it plays one loop"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

}  // namespace
