/*
 * Checks the tween shortcuts that act on transforms: moves, scales, rotations and anchored UI
 * positions. Each shortcut is started on a fresh object, frames are run, and the transform is read
 * halfway or at the end. The expected values show which space a shortcut works in and which
 * components it leaves alone. The last two tests cover a transform that is destroyed or was never
 * there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenTestUtil.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

void ExpectVec3Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angle between two rotations, degrees: compares rotations without caring how Euler angles wrap.
float AngleBetween(Quat a, Quat b) {
    // For unit quaternions the dot product is the cosine of half the angle. q and -q are the same
    // rotation, so the sign is dropped.
    const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot slightly above 1, where acos returns NaN, hence the cap. The last
    // factor turns radians into degrees.
    return 2.0f * std::acos(std::min(1.0f, dot)) * 57.2957795f;
}

TEST_F(TweenTest, MoveWorksInWorldSpaceUnderAnOffsetParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->localPosition = {10, 0, 0};
    GameObject* child = GameObject::Create("Child", parent->transform());
    DOMove(child->transform(), {20, 4, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    // The child starts at world (10, 0, 0) through its parent, so halfway to (20, 4, 0) is (15, 2,
    // 0).
    ExpectVec3Near(child->transform()->position(), {15, 2, 0});
    Frames(2);
    ExpectVec3Near(child->transform()->localPosition, {10, 4, 0});
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOtherTweens) {
    // The flying gift drifts up on one tween while another zigzags it sideways.
    GameObject* go = GameObject::Create("Gift");
    Transform* t = go->transform();
    DOMoveY(t, 8.0f, 1.0f).SetEase(Ease::Linear);
    DOMoveX(t, -4.0f, 0.5f).SetEase(Ease::Linear);
    Frame();
    // After 0.25 s y is a quarter of the way to 8 and x is half of the way to -4. A shortcut that
    // wrote the whole position would undo the other's axis.
    ExpectVec3Near(t->position(), {-2, 2, 0});
    Frames(3);
    ExpectVec3Near(t->position(), {-4, 8, 0});
}

TEST_F(TweenTest, ScaleShortcutsWriteLocalScale) {
    GameObject* go = GameObject::Create("Button");
    Transform* t = go->transform();
    t->localScale = {0, 1, 1};
    DOScaleX(t, 1.0f, 0.5f);
    Frames(2);
    EXPECT_EQ(t->localScale, (Vec3{1, 1, 1}));
    DOScale(t, 0.4f, 0.25f);
    Frame();
    // A single number sets all three axes, whatever they held before.
    EXPECT_EQ(t->localScale, (Vec3{0.4f, 0.4f, 0.4f}));
}

TEST_F(TweenTest, RotateModesChooseTheShortWayOrThePlainDifference) {
    struct Case {
        const char* name;
        RotateMode mode;
        Vec3 end;
        Vec3 halfway;  // Euler degrees expected after half the time (linear)
    };
    const Case cases[] = {
        {"fast takes the short way", RotateMode::Fast, {0, 270, 0}, {0, -45, 0}},
        {"beyond 360 spins the full turn", RotateMode::FastBeyond360, {0, -360, 0}, {0, -180, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Ball");
        Transform* t = go->transform();
        DOLocalRotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
        Frames(2);
        // The halfway check is what tells the modes apart: -360 ends in the same orientation as no
        // turn at all. From 0 to 270 the short way is -90, so half of it is -45.
        EXPECT_LT(AngleBetween(t->localRotation, Quat::FromEuler(c.halfway)), 0.05f);
        Frames(2);
        EXPECT_LT(AngleBetween(t->localRotation, Quat::FromEuler(c.end)), 0.05f);
    }
}

TEST_F(TweenTest, ASecondFullTurnSpinsOnceAgainNotTwice) {
    // The ball spins to (0, -360, 0) on every win; the rotation read back after the first spin says 360.
    GameObject* go = GameObject::Create("Ball");
    Transform* t = go->transform();
    for (int win = 0; win < 2; ++win) {
        SCOPED_TRACE(win);
        DORotate(t, {0, -360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
        Frame();
        // On the second win a plain difference from 360 to -360 would be -720, and a quarter of
        // that is -180. One single turn gives -90 both times.
        EXPECT_LT(AngleBetween(t->rotation(), Quat::FromEuler({0, -90, 0})), 0.05f);
        Frames(3);
    }
}

TEST_F(TweenTest, LocalMoveOnAUiElementMovesItsAnchoredPlace) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->rectTransform()->sizeDelta = {1080, 1920};
    GameObject* tip = GameObject::Create("Tip", canvas->transform(), true);
    RectTransform* rt = tip->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 0};  // bottom-left anchor: local (0, 150) is anchored (540, 1110)
    DOLocalMove(rt, {0, 150, 0}, 0.25f);
    Frame();
    EXPECT_NEAR(rt->anchoredPosition.x, 540.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 1110.0f, 1e-3f);
    DOLocalMoveY(rt, 200.0f, 0.5f).SetRelative().SetDelay(0.25f);
    Frames(3);
    // The relative 200 is added to the 1110 reached above. Three frames cover the 0.25 s delay and
    // the 0.5 s move.
    EXPECT_NEAR(rt->anchoredPosition.y, 1310.0f, 1e-3f);
    DOAnchorPos(rt, {1, 2}, 0.25f);
    Frame();
    EXPECT_EQ(rt->anchoredPosition, (Vec2{1, 2}));
}

TEST_F(TweenTest, ShortcutsDieWithTheirTransform) {
    GameObject* go = GameObject::Create("Bird");
    // 60 s is far longer than the frames run here, so the tween can only end through the destroy.
    Tween t = DOLocalMoveY(go->transform(), 10.0f, 60.0f).OnKill(Note("kill"));
    Frame();
    // The shortcut registers the transform as target by itself; no SetTarget call is needed.
    EXPECT_TRUE(Tweens::IsTweening(go->transform()));
    Object::Destroy(go);
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(trace.empty());
}

TEST_F(TweenTest, AMissingTransformGivesAnEmptyHandleAndOneLogLine) {
    LogCapture log;
    // The chained setters run on an empty handle and must do nothing, so callers can chain without
    // checking first.
    Tween t = DOScale(static_cast<Transform*>(nullptr), 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete(Note("x"));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count("TWEEN: DOScale on a missing transform, no tween made"), 1u);
    Frames(4);
    EXPECT_TRUE(trace.empty());
}

}  // namespace
