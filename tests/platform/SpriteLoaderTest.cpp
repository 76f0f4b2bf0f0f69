// The sprite loader's native sizes against what the rasteriser makes of the same files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "platform/gl/SpriteLoader.h"

namespace fs = std::filesystem;

namespace {

// Points the loader at a resources folder for one test and back afterwards.
class ResourcesAt {
public:
    // The old path is copied in the initialiser list, before the body overwrites it.
    explicit ResourcesAt(const fs::path& root) : saved_(engine::Application::resourcesPath) {
        engine::Application::resourcesPath = root.string();
    }
    // Runs on an early return from a failed ASSERT as well, so later tests get the old path back.
    ~ResourcesAt() { engine::Application::resourcesPath = saved_; }
    // A copy would restore the path a second time, possibly over a newer value.
    ResourcesAt(const ResourcesAt&) = delete;
    ResourcesAt& operator=(const ResourcesAt&) = delete;

private:
    std::string saved_;
};

// A failed ASSERT returns from this helper only, so the callers' loops go on to the next sprite.
void ExpectNativeSizeIsTheRasterisedOne(const std::string& name) {
    SCOPED_TRACE(name);
    int w = 0, h = 0;
    ASSERT_TRUE(platform::SpriteLoader::NativeSize(name, w, h));
    const platform::Pixels px = platform::SpriteLoader::Load(name, 0, 0);
    // A placeholder's size says nothing about the file, so comparing it would be meaningless.
    ASSERT_FALSE(px.placeholder);
    EXPECT_EQ(w, px.width);
    EXPECT_EQ(h, px.height);
}

TEST(SpriteLoader, NativeSizeOfEveryGameSpriteIsTheSizeItRasterisesAt) {
    const fs::path resources = fs::path(TINTMAZE_ASSETS) / "Resources";
    const ResourcesAt at(resources);
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(resources / "Sprites")) {
        if (entry.path().extension() != ".svg") continue;
        // The loader takes names relative to the resources folder without extension, so
        // Sprites/a/b.svg becomes "Sprites/a/b".
        ExpectNativeSizeIsTheRasterisedOne(fs::relative(entry.path(), resources).replace_extension().string());
        ++checked;
    }
    // Guards against passing with nothing compared.
    EXPECT_GT(checked, 0) << "no sprites found under " << resources;
}

TEST(SpriteLoader, NativeSizeReadsOnlyPlainPixelSizesFromTheHeaderAndRasterisesTheRest) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("tintmaze-sprites-" + std::to_string(::getpid()));
    fs::create_directories(root / "Sprites");
    const ResourcesAt at(root);
    const char* const body = R"(<rect x="0" y="0" width="10" height="10" fill="#f00"/></svg>)";
    struct Case {
        const char* name;
        const char* root;  // the <svg …> start tag
    };
    // No sizes are expected here, since the rasteriser's result is the reference. In strokeFirst,
    // a search that matched the width inside stroke-width would read 3 instead of 30.
    const Case cases[] = {
        {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="20">)"},
        {"fractional", R"(<svg xmlns="http://www.w3.org/2000/svg" width="48.7" height="20.2">)"},
        {"pixels", R"(<svg xmlns="http://www.w3.org/2000/svg" width="48px" height="20px">)"},
        {"strokeFirst", R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="30" height="12">)"},
        {"viewBoxOnly", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32">)"},
        {"units", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="5mm">)"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the loader reads it.
        std::ofstream(root / "Sprites" / (std::string(c.name) + ".svg")) << c.root << body;
        ExpectNativeSizeIsTheRasterisedOne(std::string("Sprites/") + c.name);
    }
    // With an error code remove_all does not throw on a filesystem error, so a failed cleanup does
    // not fail the test.
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
