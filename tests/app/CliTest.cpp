/*
 * Feeds made-up argument lists to the command line parser and checks both what it returns and what
 * it prints. Parse turns a list of strings into an argv, runs ParseCommandLine with the output
 * streams captured and hands back the result together with the error text. The first test expects
 * a refusal with a message; the others expect options and look at the stored values. Limits are
 * tried from both sides, with the last accepted value in one test and the first refused one in
 * another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Cli.h"

namespace {

struct Parsed {
    ParseResult result;
    std::string err;  // what the parser told the user
};

Parsed Parse(std::vector<std::string> args) {
    // The list is taken by value, so putting the program name into slot 0 leaves the caller's case
    // untouched for its later use.
    args.insert(args.begin(), "tintmaze");
    std::vector<char*> argv;
    // argv points into the strings of args, so the loop must go by reference and args must not
    // change from here on; pointers into copies would dangle.
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    Parsed p{ParseCommandLine(static_cast<int>(argv.size()), argv.data()), {}};
    ::testing::internal::GetCapturedStdout();
    // GoogleTest allows one capture per stream at a time, so both must be ended here before the
    // next Parse can begin. The standard output is dropped.
    p.err = ::testing::internal::GetCapturedStderr();
    return p;
}

TEST(Cli, ValuesThatWouldRunSomethingElseThanAskedAreABadCommandLine) {
    struct Case {
        std::vector<std::string> args;
        // A fragment of the error text, enough to tell this refusal from another one.
        const char* message;
    };
    // Numbers must be used up whole: "5s" and "1e3" start with good digits and are still refused.
    // 4294967296 is 2^32, one above the largest unsigned 32-bit value.
    const Case cases[] = {
        {{"--clock", "junk"}, "'junk' is not a time like 2026-12-23T09:00:00"},
        {{"--clock", "2026-13-01T00:00:00"}, "is not a time"},
        {{"--clock", "2026-02-29T09:00:00"}, "is not a time"},  // not a leap year
        {{"--clock", "10000-01-01T00:00:00"}, "is not a time"},
        {{"--clock", "0000-01-01T00:00:00"}, "is not a time"},
        {{"--seconds", "nan"}, "'nan' is not a number of seconds from 0 to 1000000000"},
        {{"--seconds", "1e300"}, "not a number of seconds"},
        {{"--seconds", "inf"}, "not a number of seconds"},
        {{"--seconds", "-1"}, "not a number of seconds"},
        {{"--seconds", "5s"}, "not a number of seconds"},
        {{"--data-dir", ""}, "--data-dir: must not be empty"},
        {{"--assets", ""}, "--assets: must not be empty"},
        {{"--screenshot", ""}, "--screenshot: must not be empty"},
        {{"--lang", "xx"}, "'xx' is not a language the game has; use one of en, pt,"},
        {{"--lang", "\xff\xfe"}, "is not a language the game has"},
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "is not a whole number of frames from 0 to 60000000000"},
        {{"--frames", "-1"}, "is not a whole number of frames"},
        {{"--frames", "1e3"}, "is not a whole number of frames"},
        {{"--stats-url", "not-a-url"}, "'not-a-url' is not an address like http://127.0.0.1:8080/wz/"},
        {{"--stats-url", "ftp://127.0.0.1/wz/"}, "is not an http or https address"},
        {{"--stats-url", "http://[::1"}, "--stats-url"},
        {{"--advert-outcome", "hold"}, "'hold' is not reward, closed, failed or random:SEED"},  // nothing releases it
        {{"--advert-outcome", "random:"}, "is not reward, closed, failed or random:SEED"},
        {{"--advert-outcome", "random:-1"}, "is not reward, closed, failed or random:SEED"},
        {{"--advert-outcome", "random:4294967296"}, "is not reward, closed, failed or random:SEED"},
        {{"--max-fps", "-1"}, "--max-fps"},
        {{"--max-fps", "1001"}, "--max-fps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const Parsed p = Parse(c.args);
        EXPECT_FALSE(p.result.options.has_value());
        // A refusal is told by two things together: no options, and exit code 2.
        EXPECT_EQ(p.result.exitCode, 2);
        EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err;
    }
}

TEST(Cli, GoodValuesPassAndALocaleStyleLanguageIsStoredAsItsTableCode) {
    struct Case {
        std::vector<std::string> args;
        std::string lang;
        double seconds;
        std::string clock;
    };
    // An option left out shows as "" for the language and the clock and as -1 for the seconds,
    // which keeps it apart from an asked "0".
    const Case cases[] = {
        {{"--lang", "ar"}, "ar", -1.0, ""},
        {{"--lang", "pt_BR"}, "pt", -1.0, ""},
        {{"--lang", "EN"}, "en", -1.0, ""},
        {{"--lang", "id"}, "in", -1.0, ""},  // the table's code for Indonesian
        {{"--seconds", "0"}, "", 0.0, ""},
        {{"--seconds", "61.5"}, "", 61.5, ""},
        {{"--seconds", "1e9"}, "", 1e9, ""},
        {{"--clock", "2028-02-29T23:59:59"}, "", -1.0, "2028-02-29T23:59:59"},
        {{"--clock", "2026-12-23 09:00:00.250"}, "", -1.0, "2026-12-23 09:00:00.250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const Parsed p = Parse(c.args);
        // The lines below dereference the optional, so a refused case has to end the test here.
        ASSERT_TRUE(p.result.options.has_value()) << p.err;
        EXPECT_EQ(p.result.options->lang, c.lang);
        EXPECT_DOUBLE_EQ(p.result.options->seconds, c.seconds);
        EXPECT_EQ(p.result.options->clock, c.clock);
    }
    EXPECT_TRUE(Parse({}).result.options->dataDir.empty()) << "leaving --data-dir out still means the default";
    // An empty address is accepted and stored as empty, unlike the empty paths in the first test.
    for (const char* url : {"", "http://127.0.0.1:8080/wz/", "https://[::1]:443/wz/", "http://stats.example"}) {
        SCOPED_TRACE(url);
        const Parsed p = Parse({"--stats-url", url});
        ASSERT_TRUE(p.result.options.has_value()) << p.err;
        EXPECT_EQ(p.result.options->statsUrl, url);
    }
    // The upper end of the range is included, and it needs more than 32 bits.
    EXPECT_EQ(Parse({"--frames", "60000000000"}).result.options->frames, 60'000'000'000LL);
}

TEST(Cli, MaxFpsIsTakenOnlyWhenGivenAndZeroMeansTheDisplaysRate) {
    const Parsed none = Parse({});
    ASSERT_TRUE(none.result.options.has_value());
    // The flag, not the value, tells an absent option from an explicit 0.
    EXPECT_FALSE(none.result.options->maxFpsGiven);
    // Both ends of the range; -1 and 1001 are refused in the first test.
    for (const char* fps : {"0", "30", "1000"}) {
        SCOPED_TRACE(fps);
        const Parsed p = Parse({"--max-fps", fps});
        ASSERT_TRUE(p.result.options.has_value()) << p.err;
        EXPECT_TRUE(p.result.options->maxFpsGiven);
        EXPECT_EQ(p.result.options->maxFps, std::stoi(fps));
    }
}

}  // namespace
