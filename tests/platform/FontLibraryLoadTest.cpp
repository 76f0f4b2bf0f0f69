#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Debug.h"
#include "platform/gl/FontLibrary.h"

namespace fs = std::filesystem;

namespace {

// fonts.json is read at every windowed start: a damaged one costs at most the faces it damages.
TEST(FontLibraryLoad, WronglyTypedOrOverDeepChainFilesAreReportedNotFatal) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        std::string json;
        bool loads;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"wrongly typed faces",
         R"({"searchPaths": ["/usr/share/fonts"], "faces": {
               "latin": {"file": "truetype/dejavu/DejaVuSans.ttf", "face": "0", "script": 7},
               "broken": 5,
               "nameless": {"file": 12}},
             "fonts": {"default": ["latin", "broken"]}})",
         true,
         {"JSON: field 'face'", "JSON: field 'script'", "FONT: face 'broken'", "JSON: field 'file'"}},
        {"nested too deep",
         R"({"faces": )" + deep + "}",
         false,
         {"is nested deeper than 256 levels", "FONT: cannot read font chains"}},
    };
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const fs::path path = fs::temp_directory_path() / ("fonts-" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before Load reads it.
        std::ofstream(path) << c.json;
        engine::LogCapture log;
        platform::FontLibrary fonts;
        EXPECT_EQ(fonts.Load(path.string()), c.loads);
        for (const std::string& line : c.logged) EXPECT_TRUE(log.Contains(line)) << line;
        if (c.loads) {
            // The chain also names "broken", yet the whole text must come out as one segment on
            // face 0.
            const auto segments = fonts.Split("default", false, "Tint");
            ASSERT_EQ(segments.size(), 1u);
            EXPECT_EQ(segments[0].face, 0);
            EXPECT_GT(fonts.SegmentWidth(segments[0], 20), 0);
        }
    }
    fs::remove(path);
}

}  // namespace
