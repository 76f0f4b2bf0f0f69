// The bundled privacy and terms pages open as file:// addresses; no other local file may be opened that way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/IUrlOpener.h"
#include "engine/ProcessState.h"

namespace {

namespace fs = std::filesystem;

// Lays out a folder tree in which docs stands beside the assets folder that dataPath names. Pages
// are expected in docs, so the tests place other files around it and check that those are not
// reachable.
class LocalPageUrl : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tintmaze_pages_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "assets");
        fs::create_directories(root_ / "docs");
        // The name begins with "docs", so a plain prefix comparison that ignores the path
        // separator would wrongly accept files in here.
        fs::create_directories(root_ / "docsX");
        std::ofstream(root_ / "docs" / "privacy.html") << "<html></html>";
        std::ofstream(root_ / "docsX" / "privacy.html") << "<html></html>";
        std::ofstream(root_ / "secret.txt") << "no";
        engine::ProcessState::ResetAll();
        engine::Application::dataPath = (root_ / "assets").string();
        // The temp folder may be reached through a symbolic link, so the expected addresses use
        // the resolved path. It is stored as text and stays usable after a test deletes the
        // folder.
        docs_ = fs::weakly_canonical(root_ / "docs").string();
    }
    void TearDown() override {
        engine::ProcessState::ResetAll();
        std::error_code ec;
        // The overload with an error code doesn't throw, so a failed cleanup can't fail the test.
        fs::remove_all(root_, ec);
    }
    fs::path root_;
    std::string docs_;
};

TEST_F(LocalPageUrl, BundledPagesOpenAndNoOtherLocalFileDoes) {
    EXPECT_EQ(engine::IUrlOpener::LocalPageUrl("privacy.html"), "file://" + docs_ + "/privacy.html");
    struct Case {
        std::string url;
        bool allowed;
    };
    // The scheme may be in either case but needs its two slashes. The path with ".." names a file
    // that exists, so it is refused for where it leads. A query is refused even behind a valid
    // page.
    const Case cases[] = {
        {"file://" + docs_ + "/privacy.html", true},
        {"FILE://" + docs_ + "/privacy.html", true},
        {"file://" + docs_ + "/missing.html", false},
        {"file://" + docs_ + "/../secret.txt", false},
        {"file://" + docs_ + "X/privacy.html", false},
        {"file://" + docs_ + "/privacy.html?x=1", false},
        {"file:///etc/passwd", false},
        {"file:" + docs_ + "/privacy.html", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::IUrlOpener::HasAllowedScheme(c.url), c.allowed);
    }
}

TEST_F(LocalPageUrl, NamesOutsideTheFolderOrMissingPagesGiveNoAddress) {
    // Failure is an empty string here, whether the name leaves the folder, is empty, or matches no
    // file.
    for (const char* name : {"../secret.txt", "missing.html", "", "sub/privacy.html"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::IUrlOpener::LocalPageUrl(name), "");
    }
    // The same name and address worked while the folder existed, so both calls must look at the
    // disk each time and not rely on an earlier answer.
    fs::remove_all(root_ / "docs");
    EXPECT_EQ(engine::IUrlOpener::LocalPageUrl("privacy.html"), "");
    EXPECT_FALSE(engine::IUrlOpener::HasAllowedScheme("file://" + docs_ + "/privacy.html"));
}

}  // namespace
