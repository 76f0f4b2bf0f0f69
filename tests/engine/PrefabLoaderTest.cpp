/*
 * Builds object trees from JSON prefab text and checks the resulting components, the order of
 * Awake calls, event bindings, error messages, copies and the resource cache. The fixture resets
 * the process state and then registers a probe component, because the loader finds types and bound
 * methods by name in a shared registry. Most tests load one shared panel text and look at the tree
 * or at what the probe recorded. Faulty input is judged by two things together: the log text and
 * what was still built. The last tests read prefab files from a temporary resource folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/prefab/PrefabWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Records what it could see in Awake and what a bound button passed it.
class Probe : public Behaviour {
public:
    std::string child = "Inner";  // prefab field
    bool sawChild = false;
    std::string sawText;
    std::string clickedWith;
    // Runs on the parent and looks down at a child and the child's text, so it records success
    // only if the whole subtree exists and its fields have been read.
    void Awake() override {
        Transform* t = transform()->Find(child);
        sawChild = t != nullptr;
        if (t != nullptr)
            if (auto* text = t->gameObject()->GetComponent<Text>()) sawText = text->text;
    }
    std::string_view TypeName() const override { return "Probe"; }
    // Makes child settable from a prefab under the same name. The recorded results are not
    // visited, so they are not prefab fields.
    void Visit(FieldVisitor& v) override { v.Field("child", child); }
};

// A game widget derived from an engine one, found by bindings that name the engine type.
class FancyButton : public Button {
public:
    std::string_view TypeName() const override { return "FancyButton"; }
};

// The probe is registered after the reset, so the reset cannot drop it, and before a test loads
// text that names it.
class PrefabLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        ComponentRegistry& r = ComponentRegistry::Get();
        r.Register<Probe>("Probe");
        r.RegisterMethod<Probe>("Probe", "Clicked", [](Probe& p, const MethodArgs& a) {
            p.clickedWith = (a.object != nullptr ? a.object->name() : "<none>") + ":" +
                            (a.text.empty() ? std::to_string(static_cast<int>(a.number)) : std::string(a.text));
        });
    }
    void TearDown() override { ProcessState::ResetAll(); }
};

// Holds exactly two unknown parts, the component Glow and the field sparkle, and a test counts the
// messages they cause. Close has no rect of its own and starts inactive. In its binding the empty
// target leads to the root, where the Probe sits, and the object "." to Close itself.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [
    {"type": "Image", "color": "#ff000080", "sprite": "Sprites/card"},
    {"type": "Glow", "radius": 3},
    {"type": "Probe"}
  ],
  "children": [
    {"name": "Inner", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [400, 80]},
     "components": [{"type": "Text", "text": "Hello", "fontSize": 48, "sparkle": true}]},
    {"name": "Close", "active": false,
     "components": [{"type": "Button", "onClick": [
        {"target": "", "component": "Probe", "method": "Clicked", "object": ".", "text": "x"}]}]}
  ]
})";

TEST_F(PrefabLoaderTest, BuildsNestedTreeSkippingUnknownPartsAndKeepingDefaults) {
    LogCapture log;
    GameObject* root = PrefabLoader::InstantiateJson(kPanel, nullptr, "UIPrefabs/Test.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains("PREFAB: unknown component 'Glow' in UIPrefabs/Test.json, skipped"));
    EXPECT_TRUE(log.Contains("PREFAB: unknown field 'sparkle' of Text in UIPrefabs/Test.json, skipped"));
    // The exact count also shows that nothing else is reported, such as the fields the panel
    // leaves out.
    EXPECT_EQ(log.Count("PREFAB:"), 2u);

    const auto* image = root->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "Sprites/card");
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(image->color.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(image->type, ImageType::Simple) << "missing key keeps the default";
    EXPECT_EQ(root->rectTransform()->anchorMax, (Vec2{1, 1}));

    Transform* inner = root->transform()->Find("Inner");
    ASSERT_NE(inner, nullptr);
    const auto* text = inner->gameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->fontSize, 48);
    EXPECT_EQ(text->alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(inner->gameObject()->rectTransform()->sizeDelta, (Vec2{400, 80}));

    // Find returns the child even though it is inactive.
    GameObject* close = root->transform()->Find("Close")->gameObject();
    EXPECT_FALSE(close->activeSelf());
    EXPECT_NE(close->rectTransform(), nullptr) << "a child of a rect node is a rect node";
}

TEST_F(PrefabLoaderTest, AwakeRunsAfterTheWholeTreeExists) {
    GameObject* root = PrefabLoader::InstantiateJson(kPanel);
    ASSERT_NE(root, nullptr);
    const auto* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->sawChild);
    EXPECT_EQ(probe->sawText, "Hello") << "the child's fields were read before the parent's Awake";
}

TEST_F(PrefabLoaderTest, ButtonBindingCallsTheRegisteredMethodWithItsOwnObject) {
    GameObject* root = PrefabLoader::InstantiateJson(kPanel);
    ASSERT_NE(root, nullptr);
    GameObject* close = root->transform()->Find("Close")->gameObject();
    // The prefab leaves Close inactive, so it is switched on before the click is tried.
    close->SetActive(true);
    EXPECT_TRUE(close->GetComponent<Button>()->Invoke());
    // The name before the colon shows that "." stood for the button's own object, although the
    // method was called on the root's Probe.
    EXPECT_EQ(root->GetComponent<Probe>()->clickedWith, "Close:x");
}

TEST_F(PrefabLoaderTest, DynamicBindingReceivesTheEventValueAndMissingTargetsAreReported) {
    LogCapture log;
    // The first binding has a fixed text but is marked dynamic, and the second names a target that
    // does not exist. The second is dropped with a message while the first keeps working.
    GameObject* root = PrefabLoader::InstantiateJson(R"({"name": "Root", "components": [{"type": "Probe"}],
        "children": [{"name": "Sound", "components": [{"type": "Toggle", "isOn": false, "onValueChanged": [
            {"target": "", "component": "Probe", "method": "Clicked", "text": "fixed", "dynamic": true},
            {"target": "Nowhere", "component": "Probe", "method": "Clicked"}]}]}]})",
                                                     nullptr, "T.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains("PREFAB: binding target 'Nowhere' (Probe.Clicked) in T.json not found, skipped"));
    auto* toggle = root->transform()->Find("Sound")->gameObject()->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(toggle->Invoke());
    EXPECT_EQ(root->GetComponent<Probe>()->clickedWith, "<none>:1") << "the new state, not the fixed text";
}

TEST_F(PrefabLoaderTest, BindingNamingABaseTypeFindsTheDerivedComponent) {
    ComponentRegistry::Get().Register<FancyButton>("FancyButton");
    // The method is registered for Button alone, and the root carries only a FancyButton. The
    // binding therefore has to match by base type, not by the registered name of the component.
    ComponentRegistry::Get().RegisterMethod<Button>(
        "Button", "Press", [](Button& b, const MethodArgs&) { b.gameObject()->SetName("pressed"); });
    GameObject* root = PrefabLoader::InstantiateJson(R"({"name": "Root", "components": [{"type": "FancyButton"},
        {"type": "Toggle", "onValueChanged": [{"target": "", "component": "Button", "method": "Press"}]}]})");
    ASSERT_NE(root, nullptr);
    // The rename is the visible effect of the call, so it proves that the lambda got the
    // FancyButton on the root.
    EXPECT_TRUE(root->GetComponent<Toggle>()->Invoke());
    EXPECT_EQ(root->name(), "pressed");
}

TEST_F(PrefabLoaderTest, BrokenJsonLogsAndBuildsNothing) {
    // A node chain far deeper than any panel: refused before the tree builder could recurse into it.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += R"({"name": "n", "children": [)";
    deep += "{}";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {{"truncated", R"({"name": "A", "children": [)"},
                          {"not an object", "[1, 2]"},
                          {"empty", ""},
                          {"too deep", deep}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Compared with the count afterwards to show that no half-built object stays behind, for
        // instance the node "A" of the truncated text.
        const std::size_t before = World::Get().GameObjectCount();
        EXPECT_EQ(PrefabLoader::InstantiateJson(c.text, nullptr, "UIPrefabs/Broken.json"), nullptr);
        EXPECT_TRUE(log.Contains("PREFAB: UIPrefabs/Broken.json is not a JSON object, nothing instantiated"));
        EXPECT_EQ(World::Get().GameObjectCount(), before);
    }
}

TEST_F(PrefabLoaderTest, WrongShapesInsideANodeAreSkippedNotFatal) {
    LogCapture log;
    // Each faulty part has a sound neighbour or a default to fall back on: the number 7 is no
    // component, the number 3 is no child, yet B is still built. The text in fontSize leaves the
    // size at 14.
    GameObject* root = PrefabLoader::InstantiateJson(
        R"({"name": "A", "colour": 1, "rect": [1, 2], "components": [{"type": "Text", "fontSize": "big"}, 7],
            "children": [3, {"name": "B"}]})",
        nullptr, "P.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Text>()->fontSize, 14) << "wrong type keeps the default";
    EXPECT_NE(root->transform()->Find("B"), nullptr);
    EXPECT_TRUE(log.Contains("PREFAB: unknown key 'colour' of node <root> in P.json, skipped"));
    EXPECT_TRUE(log.Contains("PREFAB: unknown component '' in P.json, skipped"));
    EXPECT_TRUE(log.Contains("is not an object, skipped"));
    EXPECT_TRUE(log.Contains("PREFAB: transform of A in P.json is not an object, defaults kept"));
    // Even a malformed rect makes this a rect node; it just has the default size.
    EXPECT_EQ(root->rectTransform()->sizeDelta, (Vec2{100, 100}));
}

TEST_F(PrefabLoaderTest, DumpReadsBackToTheSameTree) {
    GameObject* root = PrefabLoader::InstantiateJson(kPanel);
    ASSERT_NE(root, nullptr);
    // Set on the live component to a value the prefab never gave, so the dump has to be taken from
    // the object and not from the loaded text.
    root->GetComponent<Image>()->fillAmount = 0.25f;
    const std::string first = PrefabWriter::ToJsonText(root);
    // Capture starts after the first load, so the messages about Glow and sparkle are not counted.
    // The dump no longer holds those parts, which is why reading it back must log nothing.
    LogCapture log;
    GameObject* copy = PrefabLoader::InstantiateJson(first);
    ASSERT_NE(copy, nullptr);
    // Comparing the two dumps covers every field the writer puts out, without naming them one by
    // one.
    EXPECT_EQ(PrefabWriter::ToJsonText(copy), first);
    EXPECT_EQ(log.Count("PREFAB:"), 0u);
}

TEST_F(PrefabLoaderTest, CloneCopiesTheSubtreeUnderANewParent) {
    GameObject* root = PrefabLoader::InstantiateJson(kPanel);
    ASSERT_NE(root, nullptr);
    GameObject* inner = root->transform()->Find("Inner")->gameObject();
    // The prefab said "Hello", so finding "Changed" in the copy shows that Clone copies the
    // current state of the object. The copy goes under the same parent and becomes a sibling of
    // the original.
    inner->GetComponent<Text>()->text = "Changed";
    GameObject* copy = PrefabLoader::Clone(*inner, root->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Inner(Clone)");
    EXPECT_EQ(copy->transform()->parent(), root->transform());
    EXPECT_EQ(copy->GetComponent<Text>()->text, "Changed");
    EXPECT_EQ(copy->rectTransform()->sizeDelta, (Vec2{400, 80}));
}

// Adds a resource folder on disk to the registered probe, for tests that load prefabs by path.
class PrefabResourceTest : public PrefabLoaderTest {
protected:
    void SetUp() override {
        // The base setup comes first because it resets the process state; the resource path is set
        // after that so it stays in force.
        PrefabLoaderTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("prefab_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "UIPrefabs");
        Application::resourcesPath = dir_.string();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        PrefabLoaderTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it. A second call with the same name replaces the contents.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / "UIPrefabs" / name) << text; }
    std::filesystem::path dir_;
};

TEST_F(PrefabResourceTest, ResourcePrefabIsParsedOnceAndEachCopyIsNamedAsAClone) {
    Write("Card.json", R"({"name": "Card", "components": [{"type": "Image"}]})");
    // The path is given without an extension and is read from Card.json under the resource folder.
    GameObject* a = PrefabLoader::Instantiate("UIPrefabs/Card");
    Write("Card.json", "garbage");  // the cache already holds the parsed tree
    // If the file were read again here, the garbage would make the result null. A second object,
    // with one cache entry for both, shows that the parsed tree was reused.
    GameObject* b = PrefabLoader::Instantiate("UIPrefabs/Card");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Card(Clone)");
    EXPECT_EQ(PrefabLoader::CachedCount(), 1u);
}

TEST_F(PrefabResourceTest, MissingOrBrokenResourceLogsAndReturnsNothing) {
    Write("Bad.json", "{\"name\": ");
    LogCapture log;
    EXPECT_EQ(PrefabLoader::Instantiate("UIPrefabs/Nope"), nullptr);
    EXPECT_EQ(PrefabLoader::Instantiate("UIPrefabs/Bad"), nullptr);
    EXPECT_TRUE(log.Contains("PREFAB: cannot read UIPrefabs/Nope.json, nothing instantiated"));
    EXPECT_TRUE(log.Contains("PREFAB: UIPrefabs/Bad.json is not a JSON object, nothing instantiated"));
    // Neither the missing file nor the broken one leaves an entry in the cache.
    EXPECT_EQ(PrefabLoader::CachedCount(), 0u);
}

}  // namespace
