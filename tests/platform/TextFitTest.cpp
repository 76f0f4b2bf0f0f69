// Every localized label of every shipped panel, laid out with the installed fonts in each language the game
// offers: the text stays inside its rect, and a best-fit label keeps a size a player can read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/MyUIJson.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/Text.h"
#include "platform/gl/FontLibrary.h"
#include "text/ArabicLabelText.h"
#include "text/Localization.h"
#include "text/LocalizationText.h"

void RegisterTextComponents(engine::ComponentRegistry& registry);

namespace {

namespace fs = std::filesystem;

// Canvas units: 14 pixels in the default 540×960 window, 28 on a 1080×1920 phone.
constexpr int kReadableSize = 28;
constexpr float kWindowScale = 540.0f / 1080.0f;  // pixels per canvas unit in the default window
// A label's rect sits inside its pill's or card's padding, which takes the couple of per cent that hinting adds.
constexpr float kWidthSlack = 1.03f;
constexpr const char* kLanguages[] = {"en", "pt", "ms", "in", "th", "vi", "es", "ru",
                                      "fr", "de", "ja", "ko", "tr", "ar", "fil"};

// Text measures through the suite's fonts, which outlive every layout of the suite.
class Metrics final : public engine::IFontMetrics {
public:
    explicit Metrics(const platform::FontLibrary* fonts) : fonts_(fonts) {}
    float Advance(std::string_view f, int s, char32_t c, bool b) const override { return fonts_->Advance(f, s, c, b); }
    float LineHeight(std::string_view f, int s) const override { return fonts_->LineHeight(f, s); }
    float Ascent(std::string_view f, int s) const override { return fonts_->Ascent(f, s); }

private:
    const platform::FontLibrary* fonts_;
};

std::string PathBelow(const engine::GameObject& go, const engine::GameObject& root) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform()->parent(); t != nullptr && t->gameObject() != &root;
         t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

void CollectLabels(engine::GameObject& go, std::vector<engine::GameObject*>& out) {
    if (go.GetComponent<LocalizationText>() != nullptr && go.GetComponent<engine::Text>() != nullptr)
        out.push_back(&go);
    for (int i = 0; i < go.transform()->childCount(); ++i)
        CollectLabels(*go.transform()->GetChild(i)->gameObject(), out);
}

// The widest line as the renderer draws it in the default window: each shaped run rasterised at the window's pixel
// size, where hinting makes small text wider than the advances the line breaker adds up at canvas size.
float DrawnWidth(const engine::Text& label, const platform::FontLibrary& fonts) {
    float widest = 0.0f;
    for (const engine::TextLine& line : label.Layout().lines) {
        float width = 0.0f;
        for (const engine::GlyphRun& run : line.runs) {
            const int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(run.size) * kWindowScale)));
            for (const platform::FontLibrary::Segment& segment : fonts.Split(label.font, run.bold, run.text))
                width += static_cast<float>(fonts.SegmentWidth(segment, px)) / kWindowScale;
        }
        widest = std::max(widest, width);
    }
    return widest;
}

// What is wrong with the label as laid out now, or "".
std::string Misfit(const engine::Text& label, const platform::FontLibrary& fonts) {
    const engine::TextLayoutResult& layout = label.Layout();
    const engine::TextSettings settings = label.Settings();
    std::string what;
    if (layout.truncated) what += " lines cut off;";
    if (const float width = DrawnWidth(label, fonts); width > settings.extents.x * kWidthSlack + 1.0f)
        what += " " + std::to_string(static_cast<int>(width)) + " wide in " +
                std::to_string(static_cast<int>(settings.extents.x)) + ";";
    if (layout.size.y > settings.extents.y + 1.0f && !layout.truncated)
        what += " " + std::to_string(static_cast<int>(layout.size.y)) + " high in " +
                std::to_string(static_cast<int>(settings.extents.y)) + ";";
    if (label.resizeTextForBestFit && layout.fontSize < kReadableSize)
        what += " shrunk to " + std::to_string(layout.fontSize) + ";";
    return what;
}

class TextFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts_ = new platform::FontLibrary();
        loaded_ = fonts_->Load(std::string(TINTMAZE_ASSETS) + "/Resources/Fonts/fonts.json");
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(loaded_) << "the fonts of tools/deps.sh are not installed";
        engine::ProcessState::ResetAll();
        static const bool registered = [] {
            RegisterTextComponents(engine::ComponentRegistry::Get());
            return true;
        }();
        (void)registered;
        engine::Application::resourcesPath = std::string(TINTMAZE_ASSETS) + "/Resources";
        engine::Application::streamingAssetsPath = std::string(TINTMAZE_ASSETS) + "/StreamingAssets";
        MyUIJson::Init();
        engine::Text::SetFontMetrics(std::make_unique<Metrics>(fonts_));
    }
    void TearDown() override {
        engine::Text::SetFontMetrics(nullptr);
        engine::ProcessState::ResetAll();
    }

    static inline platform::FontLibrary* fonts_ = nullptr;
    static inline bool loaded_ = false;
};

TEST_F(TextFitTest, EveryLocalizedLabelFitsItsRectReadablyInEveryLanguage) {
    std::vector<std::string> panels;
    for (const auto& entry : fs::directory_iterator(std::string(TINTMAZE_ASSETS) + "/Resources/UIPrefabs"))
        if (entry.path().extension() == ".json") panels.push_back(entry.path().stem().string());
    std::sort(panels.begin(), panels.end());
    ASSERT_FALSE(panels.empty());

    // The reference canvas the panels are laid out in.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", nullptr, true);
    canvas->rectTransform()->sizeDelta = {1080.0f, 1920.0f};

    // The panels' own behaviours are not registered here: only their labels are looked at.
    engine::LogCapture log;
    std::vector<std::string> misfits;
    for (const std::string& panel : panels) {
        engine::GameObject* root = engine::PrefabLoader::Instantiate("UIPrefabs/" + panel, canvas->transform());
        ASSERT_NE(root, nullptr) << panel;
        std::vector<engine::GameObject*> labels;
        CollectLabels(*root, labels);
        for (const char* code : kLanguages) {
            Localization::curLanguage = code;
            Localization::curFont = std::string(Localization::FontFor(code));
            for (engine::GameObject* go : labels) {
                auto* label = go->GetComponent<engine::Text>();
                const std::string& key = go->GetComponent<LocalizationText>()->Key();
                // As the label's own localizer does when it wakes in this language.
                label->font = Localization::curFont;
                ArabicLabelText::Apply(*label, key);
                const std::string what = Misfit(*label, *fonts_);
                if (!what.empty())
                    misfits.push_back(panel + "/" + PathBelow(*go, *root) + " [" + code + "] \"" + label->text +
                                      "\" size " + std::to_string(label->Layout().fontSize) + ":" + what);
            }
        }
        root->SetActive(false);
    }
    std::string report;
    for (const std::string& m : misfits) report += m + "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit:\n" << report;
}

}  // namespace
