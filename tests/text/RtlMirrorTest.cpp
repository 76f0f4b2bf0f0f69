// Right-to-left rows on the shipped templates: in Arabic a settings row reads from the right as a whole (icon,
// name and toggle change sides, the name hugs its icon), a back arrow turns over, and a copy of a mirrored row
// stays mirrored; in any other language nothing moves.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/Text.h"
#include "text/Localization.h"

void RegisterTextComponents(engine::ComponentRegistry& registry);

namespace {

class RtlMirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        static const bool registered = [] {
            RegisterTextComponents(engine::ComponentRegistry::Get());
            return true;
        }();
        (void)registered;
        engine::Application::resourcesPath = std::string(TINTMAZE_ASSETS) + "/Resources";
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }

    static engine::GameObject* Open(const char* panel, const char* language) {
        // The panels' own behaviours are not registered here: only the template's layout is looked at.
        engine::LogCapture quiet;
        Localization::curLanguage = language;
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", nullptr, true);
        canvas->rectTransform()->sizeDelta = {1080.0f, 1920.0f};
        return engine::PrefabLoader::Instantiate(std::string("UIPrefabs/") + panel, canvas->transform());
    }
    static engine::RectTransform* At(engine::GameObject* root, const char* path) {
        engine::Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
        return t != nullptr ? t->gameObject()->rectTransform() : nullptr;
    }
};

TEST_F(RtlMirrorTest, ASettingsRowReadsFromTheRightInArabicOnly) {
    struct Case {
        const char* language;
        float icon, name, toggle;
        engine::TextAnchor alignment;
    };
    const Case cases[] = {
        {"en", -300.0f, -60.0f, 250.0f, engine::TextAnchor::MiddleLeft},
        {"ar", 300.0f, 60.0f, -250.0f, engine::TextAnchor::MiddleRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::GameObject* panel = Open("UISet_Rs", c.language);
        ASSERT_NE(panel, nullptr);
        engine::RectTransform* icon = At(panel, "content/rowSound/icon");
        engine::RectTransform* name = At(panel, "content/rowSound/name");
        engine::RectTransform* toggle = At(panel, "content/rowSound/btnSound");
        ASSERT_TRUE(icon != nullptr && name != nullptr && toggle != nullptr);
        EXPECT_EQ(icon->anchoredPosition.x, c.icon);
        EXPECT_EQ(name->anchoredPosition.x, c.name);
        EXPECT_EQ(toggle->anchoredPosition.x, c.toggle);
        EXPECT_EQ(name->gameObject()->GetComponent<engine::Text>()->alignment, c.alignment);
        // A title is no row: it stays in the middle.
        EXPECT_EQ(At(panel, "content/title")->anchoredPosition.x, 0.0f);
    }
}

TEST_F(RtlMirrorTest, BackArrowsTurnOverAndCopiesOfMirroredRowsStayMirrored) {
    engine::GameObject* panel = Open("UIWithdraw_Rs", "ar");
    ASSERT_NE(panel, nullptr);
    engine::RectTransform* back = At(panel, "content/topNode/btnBack");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->localScale.x, -1.0f);
    // The diamond card's game name goes to the right edge, its redeem button to the left.
    engine::RectTransform* name =
        At(panel, "content/pageParent/page/scroll/Viewport/Content/diamondNode/card/gameName");
    engine::RectTransform* redeem =
        At(panel, "content/pageParent/page/scroll/Viewport/Content/diamondNode/card/btnChange");
    ASSERT_TRUE(name != nullptr && redeem != nullptr);
    EXPECT_GT(name->anchoredPosition.x, 0.0f);
    EXPECT_EQ(name->gameObject()->GetComponent<engine::Text>()->alignment, engine::TextAnchor::MiddleRight);
    EXPECT_LT(redeem->anchoredPosition.x, 0.0f);
    // The panel builds one page per game by copying the first: a copy keeps the mirrored places.
    engine::GameObject* copy =
        engine::PrefabLoader::Clone(*At(panel, "content/pageParent/page")->gameObject(), panel->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_GT(At(copy, "scroll/Viewport/Content/diamondNode/card/gameName")->anchoredPosition.x, 0.0f);
    EXPECT_LT(At(copy, "scroll/Viewport/Content/diamondNode/card/btnChange")->anchoredPosition.x, 0.0f);
}

}  // namespace
