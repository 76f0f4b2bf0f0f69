/*
 * Tests two parts of SystemInfo: a device id that is kept in a directory, and a region code read
 * from a locale name. The id tests each get a fresh temporary directory and call the same function
 * repeatedly to see whether the id was stored.
 */
#include "engine/SystemInfo.h"

#include "engine/Debug.h"
#include "engine/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using engine::SystemInfo;

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tm-sysinfo-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and pattern
        // then holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(DeviceIdTest, IdIsMadeOnceAndKeptInTheDataDirectory) {
    const std::string first = SystemInfo::DeviceIdFromDirectory(dir);
    EXPECT_TRUE(SystemInfo::IsUuid(first)) << first;
    EXPECT_EQ(SystemInfo::DeviceIdFromDirectory(dir), first);
    EXPECT_NE(SystemInfo::DeviceIdFromDirectory(dir + "/other-missing-dir-is-not-made"), first);
}

TEST_F(DeviceIdTest, UnreadableStoredIdIsReplacedWithAWarning) {
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(dir + "/device_id", "not-a-uuid\n"));
    engine::LogCapture log;
    const std::string id = SystemInfo::DeviceIdFromDirectory(dir);
    EXPECT_TRUE(SystemInfo::IsUuid(id));
    EXPECT_TRUE(log.Contains("SYSTEM: device id in"));
    // A second read giving the same id shows that the replacement was written back.
    EXPECT_EQ(SystemInfo::DeviceIdFromDirectory(dir), id);
}

TEST(SystemInfoTest, RegionComesFromTheLocaleName) {
    struct Case {
        const char* locale;
        const char* region;
    };
    // The codeset and modifier are ignored and the case is raised, so "de_de@euro" gives DE. Names
    // without a two-letter region give ZZ, including the numeric "es_419".
    const Case cases[] = {
        {"en_US.UTF-8", "US"}, {"pt_BR", "BR"}, {"de_de@euro", "DE"},
        {"fil_PH.utf8", "PH"}, {"C", "ZZ"},     {"POSIX", "ZZ"},
        {"C.UTF-8", "ZZ"},     {"en_", "ZZ"},   {"", "ZZ"},
        {"es_419", "ZZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(SystemInfo::RegionFromLocale(c.locale), c.region);
    }
}

}  // namespace
