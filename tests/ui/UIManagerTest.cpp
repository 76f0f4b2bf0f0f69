/*
 * Drives the panel manager from outside and checks four things: where a panel is parented, which
 * callbacks run and in what order, how a layer's panels are stacked, and which panel has the
 * attention. A test first writes a JSON template for a panel type and then opens that type, so the
 * template has to exist before OpenUI. The TracePanel behaviour in those templates appends its
 * callbacks to one static trace, which tests clear when they care just about what follows. Frame()
 * stands between closing or destroying a panel and the checks that depend on its removal. The last
 * test leaves the manager aside and checks the mapping between panel types, numbers and names.
 */
#include <gtest/gtest.h>

#include "PanelScene.h"
#include "ui/UIGuoChang.h"
#include "ui/UIRoot.h"

namespace paneltest {
namespace {

// Layer numbers as the templates store them. A panel written with kMain ends up under "MainRoot"
// and one with kMiddle under "MiddleRoot".
constexpr int kMain = 1, kMiddle = 2, kTip = 3, kPop = 4;
// What closing does to a panel: kDestroy drops it, so the next opening builds a new copy, while
// kHideOut parks the same object under "HideRoot" for reuse.
constexpr int kDestroy = 0, kHideOut = 1;

class UIManagerTest : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        // Built here, with a camera, for all tests of this fixture. The test without a camera
        // needs another root and therefore derives from PanelScene directly.
        BuildRoot();
    }
    // Writes the template for one panel type, using the type's name both as template name and as
    // object name, which is why the traces read "UITest:OnEnter". The sibling argument is the
    // panel's rank within its layer; leaving it at 0 gives panels equal ranks.
    void Trace(EUITYPE type, int level, int out, int sibling = 0) {
        WriteTemplate(EUITYPEName(type),
                      Panel(EUITYPEName(type), "TracePanel", static_cast<int>(type), level, out, sibling));
    }
    // Reads the manager's own list, front panel first. DrawnTopFirst reads the transforms instead,
    // and comparing the two catches a list and a drawing order that have drifted apart.
    std::vector<std::string> Names(EUILEVELTYPE level) const {
        std::vector<std::string> out;
        for (UIBase* p : ui->VisiblePanels(level)) out.push_back(p->gameObject()->name());
        return out;
    }
    // The shown panels under the layer's root from the top of the drawing down, the order presses find them in.
    std::vector<std::string> DrawnTopFirst(EUILEVELTYPE level) const {
        std::vector<std::string> out;
        const std::vector<UIBase*> shown = ui->VisiblePanels(level);
        // The layer root is found through a visible panel, so with none there is no parent to ask.
        if (shown.empty()) return out;
        engine::Transform* layer = shown.front()->transform()->parent();
        // Later siblings draw over earlier ones, hence the walk from the last child to the first.
        // Children that are not visible panels match nothing and are skipped.
        for (int i = layer->childCount() - 1; i >= 0; --i)
            for (UIBase* p : shown)
                if (p->transform() == layer->GetChild(i)) out.push_back(p->gameObject()->name());
        return out;
    }
};

TEST_F(UIManagerTest, LoadsAPanelUnderItsLayerRootWithoutTheCloneSuffix) {
    Trace(EUITYPE::UITest, kMiddle, kDestroy);
    UIBase* panel = ui->OpenUI(EUITYPE::UITest);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->name(), "UITest");
    EXPECT_EQ(panel->transform()->parent()->name(), "MiddleRoot");
    EXPECT_EQ(ui->GetHandleAbleUI(), panel);
    EXPECT_EQ(ui->CurrentUI(), panel);
    EXPECT_EQ(ui->GetCom<TracePanel>(EUITYPE::UITest), panel);
    // The panel exists but is a TracePanel, so asking for another behaviour type must give null
    // and not a wrongly cast pointer.
    EXPECT_EQ(ui->GetCom<UIGuoChang>(EUITYPE::UITest), nullptr);
    EXPECT_NE(ui->UICamera(), nullptr);
    // Opened without parameters, the panel gets no Init entry; the trace starts at OnEnter.
    EXPECT_EQ(TracePanel::trace, (std::vector<std::string>{"UITest:OnEnter", "UITest:OnResume"}));
}

TEST_F(UIManagerTest, ReopeningADestroyTypePanelBuildsAFreshCopyWithInitAndOnEnterAgain) {
    Trace(EUITYPE::UITest, kMain, kDestroy);
    UIBase* first = ui->OpenUI(EUITYPE::UITest, UIParams{1});
    // The id is copied while the panel is alive, because `first` must not be read once the panel
    // is destroyed. Comparing ids is also more reliable than comparing pointers, since a new
    // object can be given the old address.
    const engine::ObjectId firstId = first->Id();
    ui->CloseUI(EUITYPE::UITest);
    // The manager forgets the panel during CloseUI itself, before the frame passes.
    EXPECT_EQ(ui->CachedPanel(EUITYPE::UITest), nullptr);
    Frame();
    UIBase* second = ui->OpenUI(EUITYPE::UITest, UIParams{1, 2});
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Id(), firstId);
    EXPECT_EQ(TracePanel::trace,
              (std::vector<std::string>{"UITest:Init1", "UITest:OnEnter", "UITest:OnResume", "UITest:OnPause",
                                        "UITest:OnExit", "UITest:Init2", "UITest:OnEnter", "UITest:OnResume"}));
}

TEST_F(UIManagerTest, ReopeningAHideTypePanelShowsTheSameObjectWithoutInitOrOnEnter) {
    Trace(EUITYPE::UITest, kMain, kHideOut);
    UIBase* first = ui->OpenUI(EUITYPE::UITest, UIParams{1});
    ui->CloseUI(first);
    EXPECT_EQ(first->transform()->parent()->name(), "HideRoot");
    EXPECT_FALSE(first->gameObject()->activeInHierarchy());
    EXPECT_EQ(ui->CachedPanel(EUITYPE::UITest), first);
    Frame();
    // Drops the entries of the first opening and the closing, so the trace below holds the
    // reopening alone.
    TracePanel::trace.clear();
    // The parameters differ from the first opening, yet a parked panel gets no Init for them: the
    // trace below has OnResume and nothing else.
    EXPECT_EQ(ui->OpenUI(EUITYPE::UITest, UIParams{7, 8}), first);
    EXPECT_EQ(first->transform()->parent()->name(), "MainRoot");
    EXPECT_EQ(TracePanel::trace, (std::vector<std::string>{"UITest:OnResume"}));
}

TEST_F(UIManagerTest, OpeningAVisiblePanelAgainChangesNothing) {
    Trace(EUITYPE::UITest, kMiddle, kDestroy);
    Trace(EUITYPE::UIMain, kMiddle, kDestroy);
    ui->OpenUI(EUITYPE::UITest);
    ui->OpenUI(EUITYPE::UIMain);
    TracePanel::trace.clear();
    // UITest lies behind UIMain at this point. Asking for it again neither brings it to the front
    // nor hands it the new parameters.
    ui->OpenUI(EUITYPE::UITest, UIParams{5});
    EXPECT_EQ(Names(EUILEVELTYPE::Middle), (std::vector<std::string>{"UIMain", "UITest"}));
    EXPECT_TRUE(TracePanel::trace.empty());
}

TEST_F(UIManagerTest, EqualRanksListTheLatestFirstAndClosingHandsTheAttentionBack) {
    Trace(EUITYPE::UITest, kMiddle, kDestroy);
    Trace(EUITYPE::UIResult, kMiddle, kDestroy);
    Trace(EUITYPE::UIMain, kMiddle, kDestroy);
    ui->OpenUI(EUITYPE::UITest);
    ui->OpenUI(EUITYPE::UIResult);
    UIBase* c = ui->OpenUI(EUITYPE::UIMain);
    EXPECT_EQ(Names(EUILEVELTYPE::Middle), (std::vector<std::string>{"UIMain", "UIResult", "UITest"}));
    EXPECT_EQ(DrawnTopFirst(EUILEVELTYPE::Middle), Names(EUILEVELTYPE::Middle)) << "the latest is drawn on top";
    EXPECT_EQ(ui->GetHandleAbleUI(), c);
    TracePanel::trace.clear();
    ui->CloseUI(c);
    // The order matters: the closing panel is paused first, the one behind it resumes next, and
    // OnExit comes last, when the attention has already moved.
    EXPECT_EQ(TracePanel::trace, (std::vector<std::string>{"UIMain:OnPause", "UIResult:OnResume", "UIMain:OnExit"}));
    EXPECT_EQ(ui->CurrentUI()->gameObject()->name(), "UIResult");
}

TEST_F(UIManagerTest, APanelGoesInFrontOfTheFirstOfEqualOrHigherRankOrElseToTheFront) {
    // `existing` is the rank of UITest, opened first, and `opened` that of UIMain, opened second;
    // `order` lists the front panel first.
    struct Case {
        int existing;
        int opened;
        std::vector<std::string> order;
    };
    // With one panel already there, both branches lead to the front. Rank 3 goes before the 5
    // because 5 is higher, 5 goes before 5 because it is equal, and 7 finds nothing as high and
    // takes the front by default.
    const Case cases[] = {
        {5, 3, {"UIMain", "UITest"}},
        {5, 7, {"UIMain", "UITest"}},
        {5, 5, {"UIMain", "UITest"}},
        {1, 1, {"UIMain", "UITest"}},  // rank 1 is child position 0: the later one must still be drawn on top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.existing) + " then " + std::to_string(c.opened));
        // Opening a visible panel changes nothing, so the panels of the previous case must be gone
        // before new ranks can take effect. On the first pass there is nothing to close.
        ui->CloseUI(EUITYPE::UITest);
        ui->CloseUI(EUITYPE::UIMain);
        Frame();
        Trace(EUITYPE::UITest, kMiddle, kDestroy, c.existing);
        Trace(EUITYPE::UIMain, kMiddle, kDestroy, c.opened);
        ui->OpenUI(EUITYPE::UITest);
        ui->OpenUI(EUITYPE::UIMain);
        EXPECT_EQ(Names(EUILEVELTYPE::Middle), c.order);
        EXPECT_EQ(DrawnTopFirst(EUILEVELTYPE::Middle), c.order);
    }
}

TEST_F(UIManagerTest, ThePopLayerIsNeverTheHandleAbleOne) {
    Trace(EUITYPE::UIGuoChang, kPop, kDestroy);
    Trace(EUITYPE::UITest, kMain, kDestroy);
    Trace(EUITYPE::UIResult, kTip, kDestroy);
    ui->OpenUI(EUITYPE::UIGuoChang);
    // A Pop panel is open here, yet the manager reports no panel at all and does not fall back to
    // it.
    EXPECT_EQ(ui->GetHandleAbleUI(), nullptr);
    EXPECT_EQ(ui->CurrentUI(), nullptr);
    UIBase* main = ui->OpenUI(EUITYPE::UITest);
    EXPECT_EQ(ui->GetHandleAbleUI(), main);
    UIBase* tip = ui->OpenUI(EUITYPE::UIResult);
    // The Tip layer comes before the Main layer, so the attention moves although the main panel
    // stays open.
    EXPECT_EQ(ui->GetHandleAbleUI(), tip);
    ui->CloseUI(tip);
    ui->CloseUI(main);
    EXPECT_EQ(ui->CurrentUI(), nullptr);
    // The trace is not cleared in this test, so zero covers the whole run, including the end, when
    // the Pop panel is the last one open.
    EXPECT_EQ(std::count(TracePanel::trace.begin(), TracePanel::trace.end(), "UIGuoChang:OnResume"), 0);
}

TEST_F(UIManagerTest, ArrListIsShownOnlyWhileThePanelHasTheAttention) {
    // "arrList" names a child of the panel, so the template needs both the entry and a child
    // called "deco" for the name to resolve.
    WriteTemplate("UITest", Panel("UITest", "TracePanel", 0, kMain, kDestroy, 0, R"(, "arrList": ["deco"])",
                                  R"([{"name": "deco"}])"));
    Trace(EUITYPE::UIResult, kTip, kDestroy);
    UIBase* a = ui->OpenUI(EUITYPE::UITest);
    engine::GameObject* deco = a->transform()->Find("deco")->gameObject();
    EXPECT_TRUE(deco->activeSelf());
    UIBase* b = ui->OpenUI(EUITYPE::UIResult);
    // The panel below is still open at this point; just the listed child is switched off, and
    // closing the upper panel switches it on again.
    EXPECT_FALSE(deco->activeSelf());
    ui->CloseUI(b);
    EXPECT_TRUE(deco->activeSelf());
}

TEST_F(UIManagerTest, BadRequestsLogOneLineAndOpenNothing) {
    WriteTemplate("UIResult", "{ not json");
    WriteTemplate("UIMain", R"({"name": "UIMain", "components": [{"type": "Image"}]})");
    WriteTemplate("UIGuoChang",
                  Panel("UIGuoChang", "UIGuoChang", 27, kPop, kDestroy, 0, R"(, "maskImg": "img", "maskBg": "bg")",
                        R"([{"name": "img", "components": [{"type": "Image"}]},
                                          {"name": "bg", "components": [{"type": "Image"}]}])"));
    // `withParams` separates opening without parameters from opening with an empty list. The last
    // case needs that difference: its empty list is checked against the expected callback and
    // reported as "got ()".
    struct Case {
        const char* what;
        EUITYPE type;
        UIParams params;
        bool withParams;
        const char* log;
    };
    const Case cases[] = {
        {"unknown identifier", static_cast<EUITYPE>(99), {}, false, "UI: unknown panel identifier 99"},
        {"missing template", EUITYPE::UIGame, {}, false, "UI: no usable template UIPrefabs/UIGame"},
        {"broken template", EUITYPE::UIResult, {}, false, "UI: no usable template UIPrefabs/UIResult"},
        {"root without a panel", EUITYPE::UIMain, {}, false, "has no panel behaviour on its root"},
        {"wrong parameter type", EUITYPE::UIGuoChang, {UIParam(3)}, true, "expects parameters (callback), got (int)"},
        {"wrong parameter count", EUITYPE::UIGuoChang, {}, true, "expects parameters (callback), got ()"},
    };
    // Counted once the root is built and the templates are written, so an object left behind by a
    // failed opening shows up as a difference.
    const std::size_t objectsBefore = engine::World::Get().GameObjectCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a line logged by an earlier case cannot satisfy the
        // check.
        engine::LogCapture log;
        UIBase* panel = c.withParams ? ui->OpenUI(c.type, c.params) : ui->OpenUI(c.type);
        EXPECT_EQ(panel, nullptr);
        EXPECT_TRUE(log.Contains(c.log));
        // Gives a rejected copy the frame it needs to disappear before objects are counted.
        Frame();
        EXPECT_EQ(engine::World::Get().GameObjectCount(), objectsBefore);
        EXPECT_EQ(ui->GetHandleAbleUI(), nullptr);
        EXPECT_EQ(Holds(), 0);
    }
}

TEST_F(UIManagerTest, ClosingAParkedPanelWarnsAndGoesNoFurther) {
    Trace(EUITYPE::UITest, kMain, kHideOut);
    UIBase* panel = ui->OpenUI(EUITYPE::UITest);
    ui->CloseUI(panel);
    TracePanel::trace.clear();
    engine::LogCapture log;
    ui->CloseUI(panel);
    EXPECT_TRUE(log.Contains("RemoveVisibleUIObj UITest not in VisibleList"));
    // The warning ends the request: the parked panel gets no second OnPause or OnExit.
    EXPECT_TRUE(TracePanel::trace.empty());
    ui->CloseUI(EUITYPE::UIGame);  // never opened: nothing
    ui->CloseUI(static_cast<UIBase*>(nullptr));
}

TEST_F(UIManagerTest, APanelDestroyedOutsideTheManagerLeavesTheListsAndTheAttentionMovesOn) {
    Trace(EUITYPE::UITest, kMain, kDestroy);
    Trace(EUITYPE::UIResult, kTip, kDestroy);
    UIBase* below = ui->OpenUI(EUITYPE::UITest);
    UIBase* top = ui->OpenUI(EUITYPE::UIResult);
    // Destroys the object through the engine, so CloseUI never runs. The manager has to notice the
    // loss itself, drop the panel from its lists and give the attention to the one below.
    engine::Object::Destroy(top->gameObject());
    Frame();
    EXPECT_EQ(ui->CachedPanel(EUITYPE::UIResult), nullptr);
    EXPECT_TRUE(ui->VisiblePanels(EUILEVELTYPE::Tip).empty());
    EXPECT_EQ(ui->CurrentUI(), below);
}

// Has no SetUp of its own, so the test can build the root without a camera and have the log
// capture running before that happens.
class UIManagerNoCameraTest : public PanelScene {};

TEST_F(UIManagerNoCameraTest, WithoutAUICameraPanelsGoUnderTheUIRootItself) {
    engine::LogCapture log;
    BuildRoot(false);
    EXPECT_TRUE(log.Contains("找不到UI相机"));
    EXPECT_EQ(ui->UICamera(), nullptr);
    WriteTemplate("UITest", Panel("UITest", "TracePanel", 0, kMiddle, kDestroy, 0));
    UIBase* panel = ui->OpenUI(EUITYPE::UITest);
    ASSERT_NE(panel, nullptr);
    // The template asks for the Middle layer, but without a camera the panel hangs directly on the
    // root object.
    EXPECT_EQ(panel->transform()->parent(), uiRoot->transform());
}

// Templates store a panel type as its number, so the numbers must stay contiguous from 0 to 28 and
// keep their meaning. The round trip alone would still pass if two entries were swapped in both
// directions, which is why some names and values are also pinned by hand. 29 is the first number
// past the end.
TEST(EUITYPE, NamesAndValuesRoundTrip) {
    EXPECT_EQ(kEUITYPECount, 29);
    for (int i = 0; i < kEUITYPECount; ++i) {
        const auto type = EUITYPEFromInt(i);
        ASSERT_TRUE(type.has_value());
        EXPECT_EQ(EUITYPEFromName(EUITYPEName(*type)), type);
    }
    EXPECT_STREQ(EUITYPEName(EUITYPE::UIGameTop_Rs), "UIGameTop_Rs");
    EXPECT_EQ(static_cast<int>(EUITYPE::UIGuoChang), 27);
    EXPECT_EQ(static_cast<int>(EUITYPE::UIDaily_Rs), 28);
    EXPECT_FALSE(EUITYPEFromInt(29).has_value());
    EXPECT_FALSE(EUITYPEFromName("UINope").has_value());
}

}  // namespace
}  // namespace paneltest
