// The shipped system unit of the statistics service, and the settings it hands to statsd.
#include "StatsdProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace statsd_deploy_test {

namespace fs = std::filesystem;

fs::path SourceDir() {
    return fs::path(TINTMAZE_FIXTURES).parent_path().parent_path();  // the fixtures are at tests/fixtures
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Capture(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) text += buffer.data();
        pclose(pipe);
    }
    return text;
}

// systemd's own checker accepts the unit without a single complaint (it warns, and still exits 0, on a
// setting it cannot parse), and the unit keeps the hardening it is shipped for.
TEST(StatsdUnit, VerifiesCleanAndKeepsItsHardening) {
    const std::string unit = ReadFile(SourceDir() / "tools/statsd/deploy/tintmaze-statsd.service");
    ASSERT_FALSE(unit.empty());
    for (const char* setting :
         {"DynamicUser=yes", "ProtectSystem=strict", "NoNewPrivileges=yes", "StateDirectory=tintmaze-statsd",
          "EnvironmentFile=-/etc/tintmaze/statsd.env", "CapabilityBoundingSet=\n"}) {
        EXPECT_NE(unit.find(setting), std::string::npos) << setting;
    }
    // The database address, which may hold a password, never goes on the command line.
    EXPECT_FALSE(std::regex_search(unit, std::regex("ExecStart=.*--db"))) << unit;

    if (!fs::exists("/usr/bin/systemd-analyze") && !fs::exists("/bin/systemd-analyze"))
        GTEST_SKIP() << "systemd-analyze is not installed: the unit's syntax is not checked";
    TempDir dir;
    // The checker wants ExecStart's program to exist: the built one stands in for the installed one.
    const std::string local =
        std::regex_replace(unit, std::regex("/usr/lib/tintmaze-statsd/statsd"), StatsdProcess::Binary());
    const fs::path file = dir.Path() / "tintmaze-statsd.service";
    std::ofstream(file) << local;
    const std::string said = Capture("systemd-analyze verify '" + file.string() + "'");
    EXPECT_EQ(said, "") << "systemd-analyze verify complained";
}

// The unit hands the database address over in STATSD_DB; --db, when given, wins.
TEST(StatsdUnit, DatabaseAddressComesFromTheEnvironment) {
    TempDir dir;
    const std::string fromEnv = (dir.Path() / "env.db").string();
    const std::string given = (dir.Path() / "given.db").string();
    const std::string binary = "'" + StatsdProcess::Binary() + "'";
    EXPECT_EQ(Capture("STATSD_DB='" + fromEnv + "' " + binary + " --report"), "");
    EXPECT_TRUE(fs::exists(fromEnv));
    EXPECT_EQ(Capture("STATSD_DB='" + fromEnv + "' " + binary + " --report --db '" + given + "'"), "");
    EXPECT_TRUE(fs::exists(given));
    EXPECT_NE(Capture("env -u STATSD_DB " + binary + " --report").find("--db"), std::string::npos);
}

}  // namespace statsd_deploy_test
