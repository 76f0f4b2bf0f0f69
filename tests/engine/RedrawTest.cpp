// When a window draws again: every change the renderer would show asks for a frame, a still scene asks for
// none, and a slow texture scroll asks once per screen pixel it moves.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "UiTestScene.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Redraw.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Builds a scene with one example of the things the tests change and keeps plain pointers to them.
// The usual step is a pair: Frame() advances the scene, then Show() says whether it had to be
// drawn and records the answer.
class RedrawTest : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        view = MakeBox("View", canvas, {0, 0}, {400, 400}, false);
        view->AddComponent<RectMask2D>();
        view->AddComponent<CanvasGroup>();
        box = MakeBox("Box", view, {0, 0}, {100, 100});
        label = MakeBox("Label", canvas, {0, 300}, {300, 60}, false);
        label->AddComponent<Text>()->text = "Level 1";
        label->AddComponent<Outline>();
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographic = true;  // 5 units up from the centre: 192 pixels a unit on the 1920-high screen
        mesh = GameObject::Create("Floor");
        mesh->transform()->localPosition = {0, 0, 10};
        mesh->transform()->localScale = {10, 10, 1};  // a quad 1920 pixels a side
        auto* r = mesh->AddComponent<MeshRenderer>();
        r->mesh = "quad";
        auto material = std::make_shared<Material>();
        material->mainTexture = "Textures/floor";
        // The local shared pointer ends with SetUp, so floor stays valid only while the renderer
        // holds the material.
        r->SetSharedMaterial(material);
        floor = material.get();
        sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    }

    // Draws when asked, as the window loop does; true when this frame was drawn.
    bool Show() {
        // Exactly one of the two marks follows each query, so every call to Show adds one to
        // either the drawn or the skipped count.
        const bool needed = Redraw::IsNeeded();
        if (needed) {
            Redraw::MarkDrawn();
        } else {
            Redraw::MarkSkipped();
        }
        return needed;
    }
    // Clears whatever is pending: the first frame may or may not draw, so its answer is ignored,
    // and the second must not draw. A failed assertion leaves only this helper, and the calling
    // test goes on.
    void Settle() {
        Frame();
        (void)Show();
        Frame();
        ASSERT_FALSE(Show()) << "a still scene draws nothing more";
    }

    GameObject* view = nullptr;
    GameObject* box = nullptr;
    GameObject* label = nullptr;
    GameObject* mesh = nullptr;
    Camera* camera = nullptr;
    Material* floor = nullptr;
    ParticleSystem* sparks = nullptr;
};

TEST_F(RedrawTest, EveryVisibleChangeDrawsOneFrameAndAStillSceneDrawsNone) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // The answer expected from the first frame after the change; the frame after that must be
        // still in every row.
        bool shows;
    };
    // The scene is built once and no row undoes its change, so the order matters: the colour,
    // fill, sprite and tint rows need box's image visible and come before the rows that disable
    // and hide it.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a position set to where it is",
         [this] {
             // Writes the value the box already has. An assignment alone must not ask for a frame;
             // only a different value may.
             box->rectTransform()->anchoredPosition = {0, 0};
         },
         false},
        {"a moved image",
         [this] {
             // Half a unit is enough here. The allowance for moves under a pixel belongs to the
             // texture scroll, not to UI positions.
             box->rectTransform()->anchoredPosition = {0.5f, 0};
         },
         true},
        {"a moved parent",
         [this] {
             view->rectTransform()->anchoredPosition = {0, 3};
         },
         true},
        {"a resized clip of a mask without a graphic",
         [this] {
             // At 80 the mask is narrower than the 100 wide box, so the picture changes although
             // view draws nothing itself.
             view->rectTransform()->sizeDelta = {80, 400};
         },
         true},
        {"an image colour", [this] { box->GetComponent<Image>()->color.g = 0.5f; }, true},
        {"an image fill", [this] { box->GetComponent<Image>()->fillAmount = 0.4f; }, true},
        {"a sprite", [this] { box->GetComponent<Image>()->sprite = "Sprites/star"; }, true},
        {"a press tint",
         [this] {
             box->GetComponent<Image>()->tint = {0.8f, 0.8f, 0.8f, 1};
         },
         true},
        {"a disabled image", [this] { box->GetComponent<Image>()->SetEnabled(false); }, true},
        {"a hidden object", [this] { box->SetActive(false); }, true},
        {"a new object",
         [this] {
             MakeBox("New", canvas, {10, 10}, {5, 5});
         },
         true},
        {"a text", [this] { label->GetComponent<Text>()->text = "Level 2"; }, true},
        {"an outline colour", [this] { label->GetComponent<Outline>()->effectColor.r = 1; }, true},
        {"a group fading", [this] { view->GetComponent<CanvasGroup>()->alpha = 0.9f; }, true},
        {"a canvas order", [this] { canvas->GetComponent<Canvas>()->sortingOrder = 3; }, true},
        {"a moved mesh", [this] { mesh->transform()->localPosition.x = 0.01f; }, true},
        {"a material colour", [this] { floor->color.b = 0.2f; }, true},
        {"the camera's background", [this] { camera->backgroundColor.r = 1; }, true},
        {"a resized screen", [] { Screen::SetResolution(1080, 2000); }, true},
        {"a request (input, an uncovered window)", [] { Redraw::Request(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Settling in each row takes up the previous row's change, so only this row's change can
        // ask for the next frame.
        Settle();
        c.change();
        Frame();
        EXPECT_EQ(Show(), c.shows);
        Frame();
        EXPECT_FALSE(Show()) << "drawn once, then still again";
    }
}

TEST_F(RedrawTest, ATweenDrawsEveryFrameUntilItEndsAndNotAfter) {
    Settle();
    // The tween's lambdas hold this pointer, so box must stay alive while the tween runs.
    Image* image = box->GetComponent<Image>();
    (void)Tweens::To([image] { return image->color.a; }, [image](float a) { image->SetAlpha(a); }, 0.0f, 0.5f);
    int drawn = 0;
    for (int i = 0; i < 30; ++i) {
        Frame();
        drawn += Show() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 30);
    // Carries the tween past its end. The next Show takes up the final change, so its answer is
    // ignored and only the frame after it must be still.
    Frame(5);
    (void)Show();
    Frame();
    EXPECT_FALSE(Show());
}

TEST_F(RedrawTest, LiveParticlesDrawEveryFrameUntilTheLastHasFaded) {
    Settle();
    // Particles live longer than the system's duration of 0.1 s, so some can still be visible
    // after it has run out, and those frames must draw too.
    sparks->startLifetime = 0.25f;
    sparks->duration = 0.1f;
    sparks->burstCount = 3;
    sparks->Play();
    int drawn = 0;
    for (int i = 0; i < 10; ++i) {
        Frame();
        drawn += Show() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 10);
    Frame(20);
    (void)Show();
    Frame();
    EXPECT_FALSE(Show());
}

TEST_F(RedrawTest, ASlowTextureScrollDrawsOnceForEveryScreenPixelItMoves) {
    Settle();
    // Turns pixels into texture offset: 0.2 pixels a frame is 0.2 / 1920, about 0.0001 of the
    // texture.
    constexpr float kUnitPixels = 1920.0f;  // one texture unit across the quad, on screen
    struct Case {
        const char* what;
        Vec2 pixelsPerFrame;
        int frames;
        int drawnAtLeast, drawnAtMost;
    };
    // The first two rows move 0.2 pixels a frame, 20 pixels in 100 frames, so about 20 draws with
    // one to spare either way. The diagonal moves only 0.14 a frame on each axis; counting one
    // axis alone would give about 14 draws and fail. Two pixels a frame pass the threshold every
    // time, so all 20 draw.
    const Case cases[] = {
        {"a fifth of a pixel a frame", {0.2f, 0}, 100, 19, 21},
        {"diagonally, a pixel every five frames", {0.2f / 1.41421356f, 0.2f / 1.41421356f}, 100, 19, 21},
        {"two pixels a frame", {2, 0}, 20, 20, 20},
    };
    // There is no Settle between rows, so a part of a pixel left by one row carries into the next,
    // which the spare draw allows for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int drawn = 0;
        for (int i = 0; i < c.frames; ++i) {
            floor->mainTextureOffset.x += c.pixelsPerFrame.x / kUnitPixels;
            floor->mainTextureOffset.y += c.pixelsPerFrame.y / kUnitPixels;
            Frame();
            drawn += Show() ? 1 : 0;
        }
        EXPECT_GE(drawn, c.drawnAtLeast);
        EXPECT_LE(drawn, c.drawnAtMost);
    }
}

TEST_F(RedrawTest, AFrameDrawnForAnotherReasonShowsTheScrollWhereItIs) {
    Settle();
    floor->mainTextureOffset.x += 0.6f / 1920.0f;  // under a pixel: not worth a frame alone
    Frame();
    EXPECT_FALSE(Show());
    box->GetComponent<Image>()->color.r = 0.3f;
    Frame();
    EXPECT_TRUE(Show());
    // The drawn frame showed the scroll at 0.6 px; another 0.6 px is still under a pixel from there.
    floor->mainTextureOffset.x += 0.6f / 1920.0f;
    // Counted from the start the scroll is now at 1.2 pixels and would draw, so staying still
    // proves that the colour's frame moved the point it is measured from.
    Frame();
    EXPECT_FALSE(Show());
    // The total is now 1.8 pixels, 1.2 from the position last drawn at 0.6, so this step crosses a
    // whole pixel.
    floor->mainTextureOffset.x += 0.6f / 1920.0f;
    Frame();
    EXPECT_TRUE(Show());
}

TEST_F(RedrawTest, CountsWhatWasDrawnAndWhatWasLeftAndResetForgetsTheScreen) {
    // The exact counts below need both counters to start at zero. Settle would add a draw and a
    // skip of its own.
    Frame();
    EXPECT_TRUE(Show()) << "nothing is on screen at first";
    Frame(3);
    // No frame runs between these calls, yet each one counts: the counters follow the marks made
    // by Show, not the scene's ticks.
    for (int i = 0; i < 3; ++i) (void)Show();
    EXPECT_EQ(Redraw::presented(), 1);
    EXPECT_EQ(Redraw::skipped(), 3);
    Redraw::Reset();
    EXPECT_EQ(Redraw::presented(), 0);
    EXPECT_EQ(Redraw::skipped(), 0);
    // Nothing in the scene has changed since the last skip, so this draw comes from the reset
    // alone.
    EXPECT_TRUE(Show());
}

}  // namespace
