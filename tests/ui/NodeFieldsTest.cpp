/*
 * Builds small node trees from JSON and checks how a behaviour's Refs are filled from the path
 * strings in its template fields. Tree pastes a test's fields into a fixed hierarchy, Build
 * instantiates it and hands back the NodeUser, and the tests compare the resolved nodes with the
 * entries reported by Missing, the log lines and the JSON written back. The last test applies the
 * same Missing check to the shipped panel templates. Where a test loops, it destroys its tree and
 * runs a frame before the next case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PanelScene.h"
#include "engine/prefab/PrefabWriter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseUI.h"

namespace paneltest {
namespace {

// A behaviour naming one node of each kind a panel keeps.
class NodeUser : public BaseUI {
public:
    engine::Ref<engine::Transform> place;
    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> label;                      // looked for at or below its node
    std::vector<engine::Ref<engine::Transform>> kept;     // a missing entry keeps its place
    std::vector<engine::Ref<engine::GameObject>> packed;  // a missing entry is dropped
    // The expected Missing vectors in the tests follow this visiting order: kept before packed,
    // and place before picture before label. Reordering the calls may mean reordering those
    // vectors.
    void Visit(engine::FieldVisitor& v) override {
        BaseUI::Visit(v);
        nodes_.List(v, "kept", kept, NodeFields::Absent::KeepEmpty);
        nodes_.List(v, "packed", packed, NodeFields::Absent::Skip);
        nodes_.Field(v, "place", place);
        nodes_.Field(v, "holder", holder);
        nodes_.Field(v, "picture", picture);
        // With InChildren, the path "card/caption" can yield the Text on caption's child node,
        // although caption itself has no component.
        nodes_.Field(v, "label", label, NodeFields::Lookup::InChildren);
    }
    std::string_view TypeName() const override { return "NodeUser"; }
};

// Node "card" with an Image; its child "caption/Text" holds a Text; "bare" has no component.
std::string Tree(const std::string& fields) {
    // The fields land directly after the type inside the NodeUser object, so the string must be
    // empty or begin with a comma to keep the JSON valid.
    return R"({"name": "root", "components": [{"type": "NodeUser")" + fields + R"(}], "children": [
        {"name": "card", "components": [{"type": "Image"}], "children": [
            {"name": "caption", "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]},
        {"name": "bare"}]})";
}

class NodeFieldsTest : public PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        // SetUp runs before every test, but the static initialiser runs once per process, so the
        // type is registered a single time.
        static const bool registered = [] {
            engine::ComponentRegistry::Get().Register<NodeUser>("NodeUser");
            return true;
        }();
        (void)registered;
    }
    // Null means that the tree was not instantiated or its root lacks a NodeUser, so callers
    // assert on the result before reading its Refs.
    static NodeUser* Build(const std::string& fields) {
        engine::GameObject* go = engine::PrefabLoader::InstantiateJson(Tree(fields), nullptr, "NodeFieldsTest");
        return go != nullptr ? go->GetComponent<NodeUser>() : nullptr;
    }
    static std::string NameOf(engine::Component* c) { return c != nullptr ? c->gameObject()->name() : "<none>"; }
};

TEST_F(NodeFieldsTest, EachRefIsFilledFromTheTemplatePathOfItsKey) {
    struct Case {
        const char* fields;
        const char* place;
        const char* holder;
        const char* picture;
        const char* label;
        std::vector<std::string> missing;
    };
    // The rows cover resolved paths, "." for the behaviour's own node, absent keys, and paths that
    // fail. A failing row covers two causes: "card/nope" names no node, while "bare" exists but
    // has neither an Image nor a Text.
    const Case cases[] = {
        {R"(, "place": "card/caption", "holder": "bare", "picture": "card", "label": "card/caption")",
         "caption",
         "bare",
         "card",
         "Text",
         {}},
        {R"(, "place": ".", "holder": ".")", "root", "root", "<none>", "<none>", {}},
        {"", "<none>", "<none>", "<none>", "<none>", {}},  // no keys: every Ref stays empty, nothing is missing
        {R"(, "place": "card/nope", "picture": "bare", "label": "bare")",
         "<none>",
         "<none>",
         "<none>",
         "<none>",
         {"place 'card/nope'", "picture 'bare'", "label 'bare'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        NodeUser* user = Build(c.fields);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(NameOf(user->place.Get()), c.place);
        EXPECT_EQ(user->holder.Get() != nullptr ? user->holder.Get()->name() : "<none>", c.holder);
        EXPECT_EQ(NameOf(user->picture.Get()), c.picture);
        EXPECT_EQ(NameOf(user->label.Get()), c.label);
        EXPECT_EQ(user->Nodes().Missing(user->transform()), c.missing);
        // The frame after Destroy lets the old tree go before the next case builds another root of
        // the same name.
        engine::Object::Destroy(user->gameObject());
        Frame();
    }
}

TEST_F(NodeFieldsTest, ListsKeepOrDropAMissingEntryAndSayWhichOnce) {
    // The capture must exist before Build, because the lookup messages are expected from the
    // instantiation itself.
    engine::LogCapture log;
    NodeUser* user = Build(R"(, "kept": ["bare", "gone", "card"], "packed": ["gone", "card/caption", "."])");
    ASSERT_NE(user, nullptr);
    std::vector<std::string> kept, packed;
    for (const auto& r : user->kept) kept.push_back(NameOf(r.Get()));
    for (const auto& r : user->packed) packed.push_back(r.Get() != nullptr ? r.Get()->name() : "<none>");
    // Three paths went into each list. kept still has three entries with a gap at index 1, while
    // packed shrinks to two and its later entries move up.
    EXPECT_EQ(kept, (std::vector<std::string>{"bare", "<none>", "card"}));
    EXPECT_EQ(packed, (std::vector<std::string>{"caption", "root"}));
    EXPECT_TRUE(log.Contains("UI: kept entry 'gone' of root not found, kept empty"));
    EXPECT_TRUE(log.Contains("UI: packed entry 'gone' of root not found, skipped"));
    // The dropped packed entry is still reported, even though the list no longer has a slot for
    // it.
    EXPECT_EQ(user->Nodes().Missing(user->transform()), (std::vector<std::string>{"kept 'gone'", "packed 'gone'"}));
    // A later lookup (a panel's entrance) neither stacks copies nor logs again.
    user->packed.pop_back();
    // packed now holds one entry. A second lookup that refilled the list would bring it back to 2,
    // and one that appended would give more, so a size of 1 shows that the list was left alone.
    user->Nodes().Find(user->transform());
    EXPECT_EQ(user->kept.size(), 3u);
    EXPECT_EQ(user->packed.size(), 1u);
    EXPECT_EQ(log.Count("not found"), 2u);
}

TEST_F(NodeFieldsTest, ACopyWritesThePathsBackAndFindsItsOwnNodes) {
    NodeUser* user = Build(R"(, "place": "card/caption", "picture": "card")");
    ASSERT_NE(user, nullptr);
    const std::string text = engine::PrefabWriter::ToJsonText(user->gameObject(), false);
    EXPECT_NE(text.find(R"("place":"card/caption")"), std::string::npos) << text;
    // holder had no key in the source JSON, yet it is expected in the output as an empty path.
    // Both searches depend on the writer putting no space after the colon.
    EXPECT_NE(text.find(R"("holder":"")"), std::string::npos) << text;
    engine::GameObject* copy = engine::PrefabLoader::Clone(*user->gameObject(), nullptr);
    ASSERT_NE(copy, nullptr);
    auto* other = copy->GetComponent<NodeUser>();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->place.Get(), nullptr);
    // place is caption, its parent is card and card's parent is the root, so two steps up must
    // reach the copy's root and not the original's.
    EXPECT_EQ(other->place.Get()->gameObject()->transform()->parent()->parent(), copy->transform());
    EXPECT_NE(other->picture.Get(), user->picture.Get());
}

// A path in a template that names no node leaves its Ref empty without a word: every shipped template must
// name only nodes it has, with the component its behaviour wants.
TEST_F(NodeFieldsTest, EveryShippedTemplateNamesOnlyNodesItHas) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TINTMAZE_ASSETS) + "/Resources/UIPrefabs"))
        if (entry.path().extension() == ".json" && entry.path().stem() != "GameScene")
            names.push_back(entry.path().stem().string());
    // An empty folder would otherwise let the loop below pass without checking a single template.
    ASSERT_FALSE(names.empty());
    ASSERT_NO_FATAL_FAILURE(SetUpEconomy({}));
    std::filesystem::copy(std::string(TINTMAZE_ASSETS) + "/Resources/Skeletons",
                          engine::Application::resourcesPath + "/Skeletons", std::filesystem::copy_options::recursive);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        WriteTemplate(name, Shipped(name));
        engine::GameObject* panel = engine::PrefabLoader::Instantiate("UIPrefabs/" + name, uiRoot->transform());
        ASSERT_NE(panel, nullptr);
        std::vector<BaseUI*> behaviours;
        panel->GetComponentsInChildren(behaviours, true);
        // A panel without behaviours would make the next loop check nothing, so that counts as a
        // failure too.
        EXPECT_FALSE(behaviours.empty());
        for (BaseUI* b : behaviours)
            EXPECT_EQ(b->Nodes().Missing(b->transform()), std::vector<std::string>{}) << b->gameObject()->Path();
        engine::Object::Destroy(panel);
        Frame();
    }
}

}  // namespace
}  // namespace paneltest
