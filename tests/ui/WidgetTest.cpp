/*
 * Checks the small UI widgets against values worked out by hand: progress bar, image digits,
 * sprite switch, screen fitting and the snapping list. Each widget is built from a JSON template
 * inside its test, and its parts are then found by the child names that the template's fields
 * refer to. Time passes through Seconds(), Frame() or the list's own Step(), so animations can be
 * examined midway. Screen size, sprite catalogue, object world and prefab cache are global, so
 * tests that alter them clear or reset them at the point where leftovers would matter.
 */
#include <gtest/gtest.h>

#include "PanelScene.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "ui/ChangeImgTool_Rs.h"
#include "ui/ImgNumberTool_Rs.h"
#include "ui/Progress_Rs.h"
#include "ui/ScrollTool_Rs.h"
#include "ui/ShiPei1_Rs.h"
#include "ui/ShiPei_Rs.h"
#include "ui/shipei_Rs_camera.h"

namespace paneltest {
namespace {

class WidgetTest : public PanelScene {
protected:
    // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
    // function with a result. A broken template is reported here, and the caller still receives
    // the null.
    engine::GameObject* Build(const std::string& json) {
        engine::GameObject* go = engine::PrefabLoader::InstantiateJson(json, nullptr, "widget");
        EXPECT_NE(go, nullptr);
        return go;
    }
};

TEST_F(WidgetTest, ProgressTextsCutFractionsAndCapTheValueAtTheMaximum) {
    engine::GameObject* go = Build(R"({"name": "bar", "components": [
        {"type": "Progress_Rs", "progressImg": "fill", "progressText": "label"}],
        "children": [{"name": "fill", "components": [{"type": "Image", "imageType": 3}]},
                     {"name": "label", "components": [{"type": "Text"}]}]})");
    auto* bar = go->GetComponent<Progress_Rs>();
    auto* fill = go->transform()->Find("fill")->gameObject()->GetComponent<engine::Image>();
    auto* label = go->transform()->Find("label")->gameObject()->GetComponent<engine::Text>();
    struct Case {
        float value, max;
        bool type2;
        const char* text;
        float fill;
    };
    // The text is cut while the fill keeps the fraction: 7.9 of 10 reads "7/10" with a fill of
    // 0.79, and two thirds read "66%", not 67. A value over the maximum is capped in both, so 12
    // of 10 gives "10/10" and a fill of 1.
    const Case cases[] = {
        {7.9f, 10.0f, false, "7/10", 0.79f},
        {12.0f, 10.0f, false, "10/10", 1.0f},
        {1.0f, 3.0f, true, "33%", 1.0f / 3.0f},
        {2.0f, 3.0f, true, "66%", 2.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.type2)
            bar->RefreshType2(c.value, c.max);
        else
            bar->Refresh(c.value, c.max, false);
        EXPECT_EQ(label->text, c.text);
        EXPECT_NEAR(fill->fillAmount, c.fill, 1e-5f);
    }
}

TEST_F(WidgetTest, ProgressScrollToEndsOnTheTargetAndAKillStopsIt) {
    engine::GameObject* go = Build(R"({"name": "bar", "components": [
        {"type": "Progress_Rs", "progressImg": "fill", "progressText": "label"}],
        "children": [{"name": "fill", "components": [{"type": "Image", "imageType": 3}]},
                     {"name": "label", "components": [{"type": "Text"}]}]})");
    auto* bar = go->GetComponent<Progress_Rs>();
    auto* label = go->transform()->Find("label")->gameObject()->GetComponent<engine::Text>();
    int done = 0;
    (void)bar->ScrollTo(0.0f, 8.0f, 10.0f, 0.5f, [&done] { ++done; });
    // Half of the 0.5 seconds: the text must still be on its way. The next wait brings the total
    // to 0.55 and so passes the end.
    Seconds(0.25f);
    EXPECT_NE(label->text, "8/10");
    Seconds(0.3f);
    EXPECT_EQ(label->text, "8/10");
    EXPECT_EQ(done, 1);
    (void)bar->ScrollTo(0.0f, 2.0f, 10.0f, 0.5f, [&done] { ++done; });
    Seconds(0.1f);
    // The third argument, false in the test above, stops the running scroll here.
    bar->Refresh(5.0f, 10.0f, true);
    // Twice the scroll's full duration. A scroll that had survived would have overwritten "5/10"
    // with "2/10" and raised `done` to 2.
    Seconds(1.0f);
    EXPECT_EQ(label->text, "5/10");
    EXPECT_EQ(done, 1);
}

TEST_F(WidgetTest, ImageNumbersAreCentredAndShrunkInWidthOnly) {
    // The template holds a single digit object; the tool has to make the others itself when a
    // number is longer.
    engine::GameObject* go = Build(R"({"name": "num", "transform": {},
        "components": [{"type": "ImgNumberTool_Rs"}],
        "children": [{"name": "numOne", "transform": {}, "components": [{"type": "Image"}]}]})");
    auto* tool = go->GetComponent<ImgNumberTool_Rs>();
    struct Case {
        const char* number;
        std::vector<float> xs;
        float scaleX;
    };
    // Digits stand 0.25 apart around the centre, so digit i of n sits at (i - (n - 1) / 2) × 0.25;
    // the first of six is at -2.5 × 0.25 = -0.625. Six digits take 6 × 0.25 = 1.5 and are scaled
    // by 1 / 1.5, while three take 0.75 and keep their size. "45" comes last to show that the
    // scale and the number of digits go back.
    const Case cases[] = {
        {"7", {0.0f}, 1.0f},
        {"12", {-0.125f, 0.125f}, 1.0f},
        {"123", {-0.25f, 0.0f, 0.25f}, 1.0f},
        {"123456", {-0.625f, -0.375f, -0.125f, 0.125f, 0.375f, 0.625f}, 1.0f / 1.5f},
        {"45", {-0.125f, 0.125f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        tool->setNum(c.number);
        engine::Transform* t = go->transform();
        int active = 0;
        // Counts active children and not all of them, because digit objects from the longer number
        // before may remain, switched off.
        for (int i = 0; i < t->childCount(); ++i) active += t->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        ASSERT_EQ(active, static_cast<int>(c.xs.size()));
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            engine::Transform* digit = t->GetChild(static_cast<int>(i));
            EXPECT_NEAR(digit->localPosition.x, c.xs[i], 1e-5f);
            EXPECT_EQ(digit->gameObject()->GetComponent<engine::Image>()->sprite, std::string("number/") + c.number[i]);
        }
        EXPECT_NEAR(t->localScale.x, c.scaleX, 1e-5f);
        EXPECT_FLOAT_EQ(t->localScale.y, 1.0f);
        // The depth takes the same factor as the width; the height alone stays at 1.
        EXPECT_NEAR(t->localScale.z, c.scaleX, 1e-5f);
    }
    // Moves a digit by hand as a marker: a new layout would put it back at -0.125, so 9 surviving
    // shows that setNum returned early.
    go->transform()->GetChild(0)->localPosition.x = 9.0f;
    tool->setNum("45");  // same text: nothing moves
    EXPECT_FLOAT_EQ(go->transform()->GetChild(0)->localPosition.x, 9.0f);
}

TEST_F(WidgetTest, ChangeImgSwitchesSpriteAndSizeAndIgnoresIndicesOutsideTheList) {
    engine::SpriteCatalog::Set("Sprites/a", {{120.0f, 80.0f}, {}});
    engine::SpriteCatalog::Set("Sprites/b", {{64.0f, 64.0f}, {}});
    engine::GameObject* go = Build(R"({"name": "img", "rect": {}, "components": [{"type": "Image"},
        {"type": "ChangeImgTool_Rs", "arrSprite": ["Sprites/a", "Sprites/b"]}]})");
    auto* tool = go->GetComponent<ChangeImgTool_Rs>();
    auto* image = go->GetComponent<engine::Image>();
    tool->ChangImg(1);
    EXPECT_EQ(image->sprite, "Sprites/b");
    EXPECT_FLOAT_EQ(go->rectTransform()->sizeDelta.x, 64.0f);
    // One below the list and, further down, one past its end. Neither may change the sprite, which
    // is checked after both.
    tool->ChangImg(-1);
    engine::LogCapture log;
    tool->ChangImg(2);
    EXPECT_TRUE(log.Contains("has no sprite 2"));
    EXPECT_EQ(image->sprite, "Sprites/b");
    tool->ChangImg(0);
    EXPECT_FLOAT_EQ(go->rectTransform()->sizeDelta.x, 120.0f);
    // The catalogue is global, so the two sizes must not reach later tests.
    engine::SpriteCatalog::Clear();
}

// The desktop window can take any shape; the fitting rules must hold for each.
TEST_F(WidgetTest, ScreenFittingFollowsTheScreenShape) {
    // One screen shape with the results expected from three separate fitting behaviours, each of
    // which has its own idea of a tall screen.
    struct Case {
        const char* shape;
        int w, h;
        float cameraSize;  // ShiPei_Rs
        bool stretched;    // ShiPei_Rs moves its listed objects
        float match;       // ShiPei1_Rs canvas match
        float fovFactor;   // shipei_Rs
    };
    // The camera size grows only once height / width exceeds 1.6267606. For 1080x1920 the ratio is
    // about 1.7778, giving 9.3 + 0.1510 × 4.0849, about 9.917; 3:4 and 16:9 lie below the limit
    // and stay at 9.3. Of these shapes, 9:19.5 alone also moves the listed node, lowers the canvas
    // match and widens the field of view.
    const Case cases[] = {
        {"9:16", 1080, 1920, 9.3f + (1920.0f / 1080.0f - 1.6267606f) * 4.0848708f, false, 1.0f, 1.0f},
        {"9:19.5", 1080, 2340, 9.3f + (2340.0f / 1080.0f - 1.6267606f) * 4.0848708f, true, 0.44999999f,
         1625.0f / 1334.0f},
        {"3:4", 1536, 2048, 9.3f, false, 1.0f, 1.0f},
        {"16:9", 1920, 1080, 9.3f, false, 1.0f, 1.0f},
        {"720x1280", 720, 1280, 9.3f + (1280.0f / 720.0f - 1.6267606f) * 4.0848708f, false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // Removes the previous shape's objects. The resolution must be set before building,
        // because the widgets read the screen when they start.
        engine::World::Get().Clear();
        engine::Screen::SetResolution(c.w, c.h);
        engine::GameObject* go = Build(R"({"name": "fit", "transform": {}, "components": [
            {"type": "ShiPei_Rs", "Camera": "cam1", "Camera2": "cam2", "arrSiPeinode": ["node"], "offsetRate": 4}],
            "children": [{"name": "cam1", "transform": {}, "components": [{"type": "Camera", "orthographic": true}]},
                         {"name": "cam2", "transform": {}, "components": [{"type": "Camera", "orthographic": true}]},
                         {"name": "node", "transform": {"localPosition": [0, 2, 0]}}]})");
        Frame();  // ShiPei_Rs fits on its first frame
        auto* fit = go->GetComponent<ShiPei_Rs>();
        EXPECT_NEAR(go->transform()->Find("cam1")->gameObject()->GetComponent<engine::Camera>()->orthographicSize,
                    c.cameraSize, 1e-3f);
        EXPECT_NEAR(go->transform()->Find("cam2")->gameObject()->GetComponent<engine::Camera>()->orthographicSize,
                    c.cameraSize, 1e-3f);
        const float y = go->transform()->Find("node")->localPosition.y;
        // The node starts at y = 2 and "offsetRate" is 4, so a stretched screen multiplies y by
        // offsetSize / 4 + 1. With an offsetSize of 2, for example, it would land at 2 × 1.5 = 3.
        EXPECT_NEAR(y, c.stretched ? 2.0f * (fit->offsetSize / 4.0f + 1.0f) : 2.0f, 1e-4f);

        // The match starts at 0.3, which is none of the expected results, so the checks below show
        // that it was really written. No frame passes before them: this fitting is done as soon as
        // the object is built.
        engine::GameObject* canvas = Build(R"({"name": "canvas", "rect": {}, "components": [
            {"type": "CanvasScaler", "matchWidthOrHeight": 0.3}, {"type": "ShiPei1_Rs", "canvasBg": "bg",
             "camera1": "cam", "camera2": "cam"}],
            "children": [{"name": "bg", "components": [{"type": "CanvasScaler"}]},
                         {"name": "cam", "transform": {}, "components": [{"type": "Camera", "orthographic": true}]}]})");
        EXPECT_FLOAT_EQ(canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.match);
        EXPECT_FLOAT_EQ(
            canvas->transform()->Find("bg")->gameObject()->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight,
            c.match);
        // Compares two truth values: the camera must have the tall size on a tall screen and must
        // not have it on the others.
        EXPECT_EQ(canvas->transform()->Find("cam")->gameObject()->GetComponent<engine::Camera>()->orthographicSize ==
                      ShiPei1_Rs::kTallCamera1Size,
                  c.match < 1.0f);

        EXPECT_NEAR(shipei_Rs::FieldOfViewFactor(c.w, c.h), c.fovFactor, 1e-6f);
    }
    // The resolution is global; without this, later tests would run at the last case's 720x1280.
    engine::Screen::SetResolution(1080, 1920);
}

class ScrollToolTest : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        // Init() fills the list with copies of this prefab, so the file must be in the resources
        // folder before a test calls it.
        std::filesystem::create_directories(std::filesystem::path(engine::Application::resourcesPath) / "Prefab");
        std::ofstream(std::filesystem::path(engine::Application::resourcesPath) / "Prefab" / "ElectionChild.json")
            << R"({"name": "child", "rect": {"sizeDelta": [200, 200]}, "components": [{"type": "skinChildOne_Rs"}]})";
        // Makes the next load read the file just written instead of a copy kept from an earlier
        // test.
        engine::PrefabLoader::ClearCache();
        // Measured from the list's left edge, as the snapping formula expects: both pivots on the left.
        list = engine::PrefabLoader::InstantiateJson(R"({"name": "list",
            "rect": {"sizeDelta": [1000, 300], "pivot": [0, 0.5]},
            "components": [{"type": "ScrollTool_Rs", "content": "content", "vertical": false, "inertia": false}],
            "children": [{"name": "content",
                "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [4200, 300]}}]})",
                                                     nullptr, "list")
                   ->GetComponent<ScrollTool_Rs>();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // `list` without checking it.
        ASSERT_NE(list, nullptr);
    }
    // Belongs to the object built in SetUp; this is a plain pointer into the scene.
    ScrollTool_Rs* list = nullptr;
};

TEST_F(ScrollToolTest, BuildsItsChildrenAndGlidesTheNearestOneToTheSnappingPoint) {
    list->Init();
    // Half of the list's width of 1000, which is also the distance from the left edge to the
    // snapping point.
    EXPECT_FLOAT_EQ(list->halfContent, 500.0f);
    ASSERT_EQ(list->arrSkinChildOne.size(), 21u);
    engine::Transform* content = list->content.Get();
    for (int i = 0; i < content->childCount(); ++i) {
        auto* child = dynamic_cast<engine::RectTransform*>(content->GetChild(i));
        // Anchors come first, because anchoredPosition is measured from them. Child i then has its
        // centre at 100 + 200 × i, so the children are 200 apart and child 3 is at 700.
        child->anchorMin = child->anchorMax = {0.0f, 0.5f};
        child->anchoredPosition = {100.0f + 200.0f * static_cast<float>(i), 0.0f};
    }
    // Content placed so child 3 (local x 700) sits 30 units left of the snapping point.
    list->SetContentLocalPosition({-170.0f, list->ContentLocalPosition().y, 0.0f});
    list->ScrollToCurrent();
    EXPECT_TRUE(list->m_Moving);
    // Child 3 stands at 700 - 170 = 530 and the snapping point is at 500, so the content has to go
    // to 500 - 700 = -200. Those 30 units at a speed of 150 take 0.2 seconds.
    EXPECT_FLOAT_EQ(list->m_MoveTargetPosition.x, -200.0f);
    EXPECT_FLOAT_EQ(list->m_Velocity0.x, 150.0f);
    list->Step(0.1f);
    // Half of the glide: -170 - 150 × 0.1 = -185.
    EXPECT_NEAR(list->ContentLocalPosition().x, -185.0f, 1e-3f);
    // This step would cover 30 units with 15 left. The content must stop exactly on the target and
    // not run past it.
    list->Step(0.2f);
    EXPECT_NEAR(list->ContentLocalPosition().x, -200.0f, 1e-3f);
    EXPECT_FALSE(list->m_Moving);
    EXPECT_FLOAT_EQ(list->GetScale(content->GetChild(3), 0.5f), 1.0f);
    // The scale falls with the distance from the snapping point: child 4 is 200 away, and 1 - 200
    // / 500 = 0.6. Child 9 is 1200 away and is held at the lower limit passed in, 0.5.
    EXPECT_FLOAT_EQ(list->GetScale(content->GetChild(4), 0.5f), 0.6f);
    EXPECT_FLOAT_EQ(list->GetScale(content->GetChild(9), 0.5f), 0.5f);
}

TEST_F(ScrollToolTest, ScrollByOffsetJumpsForATinyTimeAndRefusesBothDirections) {
    list->Init();
    list->ScrollByOffset(300.0f, 0.0f);
    // A duration of zero must not end in a division by zero; the content is placed at once and
    // nothing is left moving.
    EXPECT_NEAR(list->ContentLocalPosition().x, -300.0f, 1e-3f);
    EXPECT_FALSE(list->m_Moving);
    list->ScrollByOffset(500.0f, 2.0f);
    // The offset counts from the start of the content, not from where it stands: going from -300
    // to -500 is 200 units, and over 2 seconds that is a speed of 100.
    EXPECT_FLOAT_EQ(list->m_Velocity0.x, 100.0f);
    // Horizontal scrolling is still on, so both directions are now set. Init() refuses that, and
    // the count of 21 below shows that no second set of children was added.
    list->vertical = true;
    engine::LogCapture log;
    list->Init();
    EXPECT_TRUE(log.Contains("only vertical or horizontal!"));
    EXPECT_EQ(list->arrSkinChildOne.size(), 21u);
}

}  // namespace
}  // namespace paneltest
