#include "engine/Debug.h"
#include "engine/ProcessState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DebugLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        engine::Debug::SetStderrEnabled(false);
        dir_ = fs::temp_directory_path() / ("log-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        engine::Debug::SetLogFile("");
        engine::Debug::SetStderrEnabled(true);
        engine::ProcessState::ResetAll();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// A run that logs without end (a failing disk, a broken loop) must not fill the folder the saves need.
TEST_F(DebugLogFileTest, TheLogFileIsCappedAndOneOlderFileIsKept) {
    const fs::path log = dir_ / "tintmaze.log";
    std::ofstream(log) << std::string(3000, 'o') << "\n";  // an earlier run's lines count against the cap
    engine::Debug::SetLogFile(log.string(), 4096);
    for (int i = 0; i < 1000; ++i) engine::Debug::LogError("PREFS: line " + std::to_string(i));

    EXPECT_LE(fs::file_size(log), 4096u);
    EXPECT_LE(fs::file_size(log.string() + ".1"), 4096u + 32u);
    EXPECT_FALSE(fs::exists(log.string() + ".2"));
    EXPECT_NE(Read(log).find("[error] PREFS: line 999\n"), std::string::npos) << "the newest line is in the file";
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 2);
}

}  // namespace
