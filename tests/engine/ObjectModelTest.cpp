/*
 * Exercises the engine's object model frame by frame: life cycle callbacks, destruction,
 * coroutines, rect layout, and the cached poses and active flags of the hierarchy. Two kinds of
 * evidence are used. Behaviours append to a log, either the fixture's trace through a global
 * pointer or a routine's own list of frame numbers, and transforms are read back against
 * hand-computed positions. The world is a process-wide singleton, so the fixture resets it around
 * each test, and tests that loop over several cases clear it again per round. Time moves only when
 * a test calls Frame, by a fixed step, which makes exact frame numbers predictable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Borrowed pointer to the running test's trace. It is null between tests, and Log then drops the
// event instead of writing.
std::vector<std::string>* gTrace = nullptr;

// Logs each callback as "tag:Callback" in the order the world makes the calls, so one vector
// comparison checks both order and count.
class Traced : public Behaviour {
public:
    std::string tag = "t";
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) {
        if (gTrace != nullptr) gTrace->push_back(tag + ":" + what);
    }
};

// gtest builds a new fixture object for each test, so trace starts empty, while the world outlives
// the fixture and has to be reset by hand.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        gTrace = &trace;
    }
    void TearDown() override {
        // The trace is still alive here, so a callback made during the reset has somewhere to log.
        // The pointer must be null before the fixture dies, because the next SetUp resets the
        // world before it stores its own trace.
        ProcessState::ResetAll();
        gTrace = nullptr;
    }
    // The step is fixed at 1/60 s, so waits in seconds turn into frame counts: 1 s is 60 frames
    // and 0.5 s is 30. Changing it shifts the numbers the routine tests expect.
    void Frame() { World::Get().Tick(1.0f / 60.0f); }
    std::vector<std::string> trace;
};

TEST_F(WorldTest, LifeCycleRunsInOrderAcrossFramesAndDestroy) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Traced>();
    Frame();
    // The first frame gave five entries. Switching off and on adds OnDisable and OnEnable at once,
    // without a tick, which makes the seven checked below.
    go->SetActive(false);
    go->SetActive(true);
    Object::Destroy(go);
    EXPECT_EQ(trace.size(), 7u) << "destroy waits for the end of the frame";
    Frame();
    // An object waiting for its destroy gets no more Update calls.
    const std::vector<std::string> expected = {"t:Awake",     "t:OnEnable", "t:Start",     "t:Update",   "t:LateUpdate",
                                               "t:OnDisable", "t:OnEnable", "t:OnDisable", "t:OnDestroy"};
    // Nine entries: the seven from before, then OnDisable and OnDestroy when the second frame
    // ends. Start appears once, since enabling again does not repeat it.
    EXPECT_EQ(trace, expected);
}

TEST_F(WorldTest, InactiveObjectAwakesOnlyWhenActivated) {
    GameObject* go = GameObject::Create("A");
    // Deactivated before the component is added, so even Awake is held back. The first activation
    // then has to deliver the whole sequence, beginning with Awake.
    go->SetActive(false);
    go->AddComponent<Traced>();
    Frame();
    EXPECT_TRUE(trace.empty());
    go->SetActive(true);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"t:Awake", "t:OnEnable", "t:Start", "t:Update", "t:LateUpdate"}));
}

TEST_F(WorldTest, ConstructionScopeAwakensChildrenBeforeParentOnceTreeExists) {
    GameObject* root = nullptr;
    {
        // Root is still null when the scope opens and is assigned inside it. Leaving the inner
        // block ends the scope and releases the held callbacks, so the block's extent is part of
        // the test.
        ConstructionScope scope(root);
        root = GameObject::Create("Root");
        // Awake waits for the end of the scope, so a tag set after AddComponent is already in
        // place when the first event is logged.
        root->AddComponent<Traced>()->tag = "root";
        GameObject* child = GameObject::Create("Child", root->transform());
        child->AddComponent<Traced>()->tag = "child";
        EXPECT_TRUE(trace.empty());
    }
    // The child is complete, Awake and OnEnable both, before the parent begins, although the
    // parent was created and given its component first.
    EXPECT_EQ(trace, (std::vector<std::string>{"child:Awake", "child:OnEnable", "root:Awake", "root:OnEnable"}));
}

TEST_F(WorldTest, RefReadsAbsentOnceDestroyedAndSlotReuseDoesNotRevive) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    // A second reference, to a component and not the object, checks that destroying the object
    // also clears references to what it owns.
    Ref<Transform> tref(go->transform());
    ASSERT_EQ(ref.Get(), go);
    Object::Destroy(go);
    EXPECT_EQ(ref.Get(), nullptr) << "a pending destroy already reads as absent";
    Frame();
    GameObject* other = GameObject::Create("B");  // likely takes the freed slot
    // If B did take A's slot, the old reference must still tell the two apart, so a reference
    // cannot rely on the slot's position alone.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(tref.Get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(other).Get(), other);
}

TEST_F(WorldTest, DestroyingParentDestroysChildrenAndFindByPath) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject::Create("Leaf", child->transform())->AddComponent<Traced>()->tag = "leaf";
    // The static Find takes a path that starts at a scene root, while the transform's Find below
    // takes one relative to itself. A missing last segment gives null.
    EXPECT_EQ(GameObject::Find("Root/Child/Leaf")->name(), "Leaf");
    EXPECT_EQ(root->transform()->Find("Child/Missing"), nullptr);
    Object::Destroy(root);
    Object::Destroy(child);  // queued twice through the parent: must not double free
    Frame();
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
    // Zero proves that the leaf went too, though only its two ancestors were passed to Destroy.
    EXPECT_EQ(World::Get().GameObjectCount(), 0u);
    EXPECT_EQ(trace.back(), "leaf:OnDestroy");
}

// Records the frame number after every wait, so the marks show exactly when each kind of wait
// resumed.
class Waiter : public Behaviour {
public:
    std::vector<long long> marks;
    bool flag = false;
    Routine Run() {
        marks.push_back(Time::frameCount);
        co_await NextFrame{};
        marks.push_back(Time::frameCount);
        co_await WaitForSeconds{1.0f};
        marks.push_back(Time::frameCount);
        co_await Nested();
        marks.push_back(Time::frameCount);
        // The predicate reads the flag through this each time it is evaluated, so a test can
        // release the routine by setting the flag from outside.
        co_await WaitUntil{[this] { return flag; }};
        marks.push_back(Time::frameCount);
    }
    Routine Nested() {
        co_await WaitForSeconds{0.5f};
        // Negated so the nested routine's mark can be told from its caller's, which falls in the
        // same frame: -92 is followed by 92.
        marks.push_back(-Time::frameCount);
    }
};

TEST_F(WorldTest, RoutinesResumeOnTheFramesTheirWaitsName) {
    GameObject* go = GameObject::Create("A");
    Waiter* w = go->AddComponent<Waiter>();
    Frame();  // frame 1
    // StartCoroutine runs the body at once up to its first wait, so the first mark is 1, the
    // current frame, and not 2.
    w->StartCoroutine(w->Run(), "run");
    for (int i = 0; i < 100; ++i) Frame();
    // Frames 1 to 101 have passed and the routine has been waiting on the flag since frame 92. The
    // next tick is frame 102, the last mark expected.
    w->flag = true;
    Frame();
    // Started in frame 1; next frame 2; 60 frames of 1/60 s later 62; nested 30 frames later 92, resumed same frame.
    EXPECT_EQ(w->marks, (std::vector<long long>{1, 2, 62, -92, 92, 102}));
    EXPECT_EQ(w->RunningRoutineCount(), 0u);
}

TEST_F(WorldTest, RoutinesStopWhenTheirObjectIsDisabledOrStoppedByName) {
    GameObject* go = GameObject::Create("A");
    Waiter* w = go->AddComponent<Waiter>();
    w->StartCoroutine(w->Run(), "run");
    EXPECT_EQ(w->RunningRoutineCount(), 1u);
    w->StopCoroutine("run");
    EXPECT_EQ(w->RunningRoutineCount(), 0u);
    w->StartCoroutine(w->Run(), "run");
    go->SetActive(false);
    EXPECT_EQ(w->RunningRoutineCount(), 0u);
    // Neither stopped run may resume: had either survived, the first of these frames would have
    // added a mark after its NextFrame wait.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(w->marks.size(), 2u);  // each run logged only its first mark
}

// Runs a test's action from its Update; has no LateUpdate of its own.
class Scripted : public Behaviour {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Neither Update nor LateUpdate: the frame stops visiting it, which must not disturb the others.
class Quiet : public Behaviour {};

TEST_F(WorldTest, FramePassesFollowChangesAnEarlierUpdateMakes) {
    struct Case {
        const char* name;
        bool holderStartsInactive;
        // A plain function pointer, so the lambdas in the table cannot capture anything and must
        // reach the objects through their parameters.
        void (*change)(GameObject& holder, Traced& second);
        std::vector<std::string> expected;  // what `second` sees in the frame of the change
    };
    const Case cases[] = {
        {"holder deactivated", false, [](GameObject& h, Traced&) { h.SetActive(false); }, {"second:OnDisable"}},
        {"holder reactivated",
         true,
         [](GameObject& h, Traced&) { h.SetActive(true); },
         {"second:OnEnable", "second:Update", "second:LateUpdate"}},
        {"disabled and enabled again",
         false,
         [](GameObject&, Traced& s) {
             s.SetEnabled(false);
             s.SetEnabled(true);
         },
         {"second:OnDisable", "second:OnEnable", "second:Update", "second:LateUpdate"}},
        {"nothing changed", false, [](GameObject&, Traced&) {}, {"second:Update", "second:LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        // Created before the holder so that its Update comes earlier in the same pass, which lets
        // the change take effect before second's turn.
        auto* first = GameObject::Create("First")->AddComponent<Scripted>();
        GameObject::Create("Quiet", first->transform())->AddComponent<Quiet>();
        GameObject* holder = GameObject::Create("Holder");
        auto* second = GameObject::Create("Second", holder->transform())->AddComponent<Traced>();
        second->tag = "second";
        Frame();
        Frame();  // the quiet one has left the passes by now
        // Done after the warm-up frames, so Awake and Start are already behind it and the expected
        // list for reactivation begins with OnEnable. The clear below drops the OnDisable logged
        // here.
        if (c.holderStartsInactive) holder->SetActive(false);
        trace.clear();
        // Captures the loop's locals by reference, which holds because the Frame that runs it is
        // in the same iteration.
        first->onUpdate = [&] {
            c.change(*holder, *second);
            first->onUpdate = nullptr;
        };
        Frame();
        EXPECT_EQ(trace, c.expected);
    }
}

TEST_F(WorldTest, RoutinesStartedFromAnotherRoutineRunOnAndLeaveWithTheirOwner) {
    // The starter's routine starts one on `w` from inside the routine pass; `w` is registered before or after it.
    for (const bool ownerFirst : {true, false}) {
        SCOPED_TRACE(ownerFirst ? "owner registered first" : "owner registered after the starter");
        World::Get().Clear();
        Waiter* w = nullptr;
        if (ownerFirst) w = GameObject::Create("Owner")->AddComponent<Waiter>();
        auto* starter = GameObject::Create("Starter")->AddComponent<Waiter>();
        if (!ownerFirst) w = GameObject::Create("Owner")->AddComponent<Waiter>();
        Frame();
        w->flag = true;  // lets its routine run to the end
        // The owner is passed as a parameter, which a coroutine copies into its own frame, so it
        // stays valid after the first suspension. The lambda itself captures nothing.
        auto kick = [](Waiter* owner) -> Routine {
            co_await NextFrame{};
            owner->StartCoroutine(owner->Run(), "run");
        };
        starter->StartCoroutine(kick(w), "kick");
        // The kick routine suspends in the current frame and resumes in the next, where it starts
        // Run. Run's first mark is therefore the current count plus one. Counting relative to the
        // present keeps the check valid in both rounds, whatever the count has reached.
        const long long kicked = Time::frameCount + 1;
        Frame();
        Frame();
        // An owner registered after the starter comes later in the same pass, yet its new routine
        // must not be stepped again there. That would repeat the kicked frame instead of giving
        // kicked + 1.
        EXPECT_EQ(w->marks, (std::vector<long long>{kicked, kicked + 1})) << "stepped from the next frame on";
        // The two timed waits left in Run take 60 and 30 frames, and the flag is already set, so
        // 100 leaves some slack.
        for (int i = 0; i < 100; ++i) Frame();  // its routine ends; the owner leaves the routine list
        ASSERT_EQ(w->RunningRoutineCount(), 0u);
        w->marks.clear();
        w->StartCoroutine(w->Run(), "again");
        const long long again = Time::frameCount;
        Frame();
        EXPECT_EQ(w->marks, (std::vector<long long>{again, again + 1})) << "a returning owner runs again";
        // The second run is still in its one-second wait here, so the destroy has to remove an
        // owner with a live routine.
        Object::Destroy(w->gameObject());
        Frame();
        Frame();  // a destroyed owner is no longer stepped (the sanitizer build reads any freed entry)
    }
}

TEST_F(WorldTest, RectTransformPlacesChildByAnchorsPivotAndSize) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    auto* crt = canvas->rectTransform();
    // The canvas is centred on the world origin with y up, so it spans -540 to 540 across and -960
    // to 960 upward. The expected corners below follow from that.
    crt->sizeDelta = {1080, 1920};
    GameObject* panel = GameObject::Create("Panel", canvas->transform(), true);
    auto* rt = panel->rectTransform();
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vec2 size, worldMin;
    };
    // Size is the anchor span times the parent's size plus sizeDelta: in the stretched case 1080 -
    // 40 = 1040. For the top-left case the anchor is at (-540, 960), the offset moves the pivot to
    // (-530, 940), and a pivot on the top edge puts the lower edge at 940 - 50 = 890.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {200, 100}, {-100, -50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {1040, 1880}, {-520, -940}},  // stretch with margins
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {100, 50}, {-530, 890}},          // top-left corner
        {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {300, 300}, {300, 300}, {240, -960}},           // bottom-right
    };
    // One panel serves all the cases. Each round writes all five inputs, so nothing carries over,
    // and WorldRect has to notice the plain field writes.
    for (const Case& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchored;
        rt->sizeDelta = c.sizeDelta;
        const Rect w = rt->WorldRect();
        EXPECT_FLOAT_EQ(rt->Size().x, c.size.x);
        EXPECT_FLOAT_EQ(rt->Size().y, c.size.y);
        EXPECT_NEAR(w.x, c.worldMin.x, 1e-3);
        EXPECT_NEAR(w.y, c.worldMin.y, 1e-3);
    }
}

TEST_F(WorldTest, SetParentKeepsWorldPositionWhenAsked) {
    GameObject* a = GameObject::Create("A");
    a->transform()->localPosition = {10, 0, 0};
    a->transform()->localScale = {2, 2, 2};
    GameObject* b = GameObject::Create("B");
    b->transform()->localPosition = {4, 1, 0};
    // Keeping the world position means solving for the local one: (4 - 10) / 2 = -3, from A's
    // position and its scale.
    b->transform()->SetParent(a->transform(), true);
    EXPECT_NEAR(b->transform()->position().x, 4.0f, 1e-5);
    EXPECT_NEAR(b->transform()->localPosition.x, -3.0f, 1e-5);
    GameObject* c = GameObject::Create("C", a->transform());
    c->transform()->localPosition = {1, 0, 0};
    // The parent's scale applies to the child's offset before its position is added: 10 + 2 * 1 =
    // 12.
    EXPECT_NEAR(c->transform()->position().x, 12.0f, 1e-5);
}

TEST_F(WorldTest, CachedWorldPoseFollowsEveryChangeAboveIt) {
    // Each case reads the grandchild's pose once (filling the caches), changes something above it by writing a
    // field or re-parenting, and expects the next read to see it.
    struct Case {
        const char* name;
        void (*change)(Transform& root, Transform& parent, Transform& other);
        Vec3 expected;
    };
    // The starting pose is 0 + 10 + 1 = 11. Scaling the root doubles both offsets to 22, a quarter
    // turn of the parent swings the child's offset from x to y, and re-parenting without keeping
    // the world position gives -100 + 10 + 1 = -89.
    const Case cases[] = {
        {"parent moved", [](Transform&, Transform& p, Transform&) { p.localPosition.x += 5; }, {16, 0, 0}},
        {"root moved", [](Transform& r, Transform&, Transform&) { r.localPosition.y = 3; }, {11, 3, 0}},
        {"root scaled",
         [](Transform& r, Transform&, Transform&) {
             r.localScale = {2, 2, 2};
         },
         {22, 0, 0}},
        {"parent turned",
         [](Transform&, Transform& p, Transform&) {
             p.SetLocalEulerAngles({0, 0, 90});
         },
         {10, 1, 0}},
        {"parent re-parented", [](Transform&, Transform& p, Transform& o) { p.SetParent(&o, false); }, {-89, 0, 0}},
        {"nothing changed", [](Transform&, Transform&, Transform&) {}, {11, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        GameObject* root = GameObject::Create("Root");
        GameObject* other = GameObject::Create("Other");
        other->transform()->localPosition = {-100, 0, 0};
        GameObject* parent = GameObject::Create("Parent", root->transform());
        parent->transform()->localPosition = {10, 0, 0};
        GameObject* child = GameObject::Create("Child", parent->transform());
        child->transform()->localPosition = {1, 0, 0};
        // Besides checking the setup, this read fills the caches. Without it the change would come
        // before anything was cached and a stale value could not show up.
        ASSERT_NEAR(child->transform()->position().x, 11.0f, 1e-5);
        c.change(*root->transform(), *parent->transform(), *other->transform());
        // The local origin maps to the child's world position, so this reads the pose through a
        // different call than the one that filled the caches.
        const Vec3 p = child->transform()->TransformPoint({});
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4);
    }
}

TEST_F(WorldTest, CachedActivityFollowsEveryChangeAboveIt) {
    // Each case reads the whole chain once (filling the caches), changes a flag or a link above the child, and
    // expects the next reads of the child and its sibling to see it.
    struct Objects {
        GameObject* root;
        GameObject* parent;
        GameObject* child;
        GameObject* sibling;  // the child's sibling, read only after the change
        GameObject* hidden;   // an inactive root
    };
    struct Case {
        const char* name;
        void (*change)(const Objects&);
        bool childActive;
        bool siblingActive;
    };
    const Case cases[] = {
        {"root deactivated", [](const Objects& o) { o.root->SetActive(false); }, false, false},
        {"parent deactivated", [](const Objects& o) { o.parent->SetActive(false); }, false, false},
        {"child deactivated", [](const Objects& o) { o.child->SetActive(false); }, false, true},
        {"parent moved under an inactive root",
         [](const Objects& o) { o.parent->transform()->SetParent(o.hidden->transform(), false); }, false, false},
        {"child moved to the scene root", [](const Objects& o) { o.child->transform()->SetParent(nullptr); }, true,
         true},
        {"root off and on again",
         [](const Objects& o) {
             // The read between the two switches caches "inactive" for the child, so turning the
             // root on again must discard that answer as well as the first one.
             o.root->SetActive(false);
             (void)o.child->activeInHierarchy();
             o.root->SetActive(true);
         },
         true, true},
        {"nothing changed", [](const Objects&) {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        Objects o{};
        o.root = GameObject::Create("Root");
        o.hidden = GameObject::Create("Hidden");
        o.hidden->SetActive(false);
        o.parent = GameObject::Create("Parent", o.root->transform());
        o.child = GameObject::Create("Child", o.parent->transform());
        o.sibling = GameObject::Create("Sibling", o.parent->transform());
        // These reads fill the caches with the state before the change. The sibling is left out on
        // purpose, so it covers a first read that happens after the change.
        ASSERT_TRUE(o.child->activeInHierarchy());
        ASSERT_TRUE(o.root->activeInHierarchy());
        ASSERT_FALSE(o.hidden->activeInHierarchy());
        c.change(o);
        EXPECT_EQ(o.child->activeInHierarchy(), c.childActive);
        EXPECT_EQ(o.sibling->activeInHierarchy(), c.siblingActive);
    }
}

TEST_F(WorldTest, CachedWorldRectFollowsAParentRectResize) {
    // A child anchored to its parent's top-right corner moves when the parent grows, though no field of the
    // child nor any position changed.
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->rectTransform()->sizeDelta = {1000, 1000};
    GameObject* panel = GameObject::Create("Panel", canvas->transform(), true);
    panel->rectTransform()->sizeDelta = {200, 200};
    GameObject* corner = GameObject::Create("Corner", panel->transform(), true);
    auto* rt = corner->rectTransform();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->sizeDelta = {10, 10};
    // The panel's right edge is at 100 and the corner is 10 wide and centred on it, so its left
    // side is at 95. Widening the panel to 400 moves that edge to 200 and the result to 195.
    EXPECT_NEAR(rt->WorldRect().x, 95.0f, 1e-4);
    panel->rectTransform()->sizeDelta = {400, 200};
    EXPECT_NEAR(rt->WorldRect().x, 195.0f, 1e-4);
    auto* prt = panel->rectTransform();
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 1};
    // Stretched over the canvas, the panel keeps its size: 1000 - 600 = 400 by 1000 - 800 = 200.
    // The corner must stay put, but the panel's width now depends on the canvas.
    prt->sizeDelta = {-600, -800};
    EXPECT_NEAR(rt->WorldRect().x, 195.0f, 1e-4);
    // The panel becomes 1400 - 600 = 800 wide, so its right edge is at 400 and the corner starts
    // at 395, without a write to the panel or the corner.
    canvas->rectTransform()->sizeDelta = {1400, 1000};
    EXPECT_NEAR(rt->WorldRect().x, 395.0f, 1e-4) << "a size two levels up reaches the corner";
}

}  // namespace
