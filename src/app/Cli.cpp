/*
 * Turns the command line into an Options value, or into an exit code when the program should not
 * go on. The validators at the top each take an option's text and return an empty string to accept
 * it or the message to show. ParseCommandLine attaches them to options bound to the fields of one
 * local Options, so a parse fills that object directly and a refusal surfaces as an exception.
 * After a successful parse it also notes which options were really typed, which the values alone
 * cannot tell.
 */
#include "app/Cli.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/AdvertOutcome.h"
#include "engine/LocalDateTime.h"
#include "engine/SystemLanguage.h"
#include "platform/net/CurlHttpClient.h"
#include "text/Localization.h"

#include "BuildSettings.h"

#include <CLI/CLI.hpp>

namespace {

// A path given on purpose as "" is a mistake, not a wish for the default: the default is what leaving the
// option out gives.
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); }, "PATH");

const CLI::Validator kIsoTime(
    [](std::string& value) {
        if (engine::ParseIso(value)) return std::string();
        return "'" + value + "' is not a time like 2026-12-23T09:00:00 (years 1 to 9999, real calendar days)";
    },
    "ISO-TIME");

// Zero is allowed, but negatives are refused: -1 is the value Options uses for "no limit", so it
// can't be asked for by typing it.
const CLI::Validator kRunSeconds(
    [](std::string& value) {
        char* end = nullptr;
        // strtod stops at the first character it can't use, so end tells the cases apart: at the
        // start, nothing was read (""); before the terminator, something was left over ("10s"). An
        // overflow such as "1e999" comes back infinite and fails isfinite.
        const double seconds = std::strtod(value.c_str(), &end);
        // nan and huge values once fell through to the default run length without a word.
        if (end == value.c_str() || *end != '\0' || !std::isfinite(seconds) || seconds < 0.0 ||
            seconds > kMaxRunSeconds)
            return "'" + value + "' is not a number of seconds from 0 to " +
                   std::to_string(static_cast<long long>(kMaxRunSeconds));
        return std::string();
    },
    "SECONDS");

// A count past the integer range once became a run without end.
const CLI::Validator kRunFrames(
    [](std::string& value) {
        long long frames = -1;
        const char* end = value.data() + value.size();
        // Parsing into a signed type lets "-5" through to the range test. "1.5" stops at the dot,
        // so ptr is not end, and a number too big for long long sets ec.
        const auto [ptr, ec] = std::from_chars(value.data(), end, frames);
        if (ec != std::errc{} || ptr != end || frames < 0 || frames > kMaxRunFrames)
            return "'" + value + "' is not a whole number of frames from 0 to " + std::to_string(kMaxRunFrames);
        return std::string();
    },
    "FRAMES");

// An address the reporter could never post to would leave it failing quietly all run; "" turns reporting off.
const CLI::Validator kStatsUrl(
    [](std::string& value) {
        // Accepted before the address check, so an explicit empty value can be told from a missing
        // option through statsUrlGiven.
        if (value.empty()) return std::string();
        const std::string why = platform::CurlHttpClient::CheckBaseUrl(value);
        return why.empty() ? why : "'" + value + "' " + why;
    },
    "URL");

const CLI::Validator kAdvertOutcome(
    [](std::string& value) {
        if (engine::AdvertOutcome::IsRunOption(value)) return std::string();
        return "'" + value + "' is not reward, closed, failed or random:SEED (SEED a whole number below 2^32)";
    },
    "OUTCOME");

// Accepts what a locale says too ("pt_BR", "EN") and keeps the code the language table knows, so the run shows
// the language the dump reports.
const CLI::Validator kLanguage(
    [](std::string& value) {
        const std::string code = engine::SystemLanguage::MapLocale(value);
        if (!Localization::IsKnownLanguage(code))
            return "'" + value + "' is not a language the game has; use one of " + Localization::KnownLanguages();
        // Rewrites the option's text in place, "pt_BR" becoming "pt". Done only after the lookup
        // succeeds, so the message above still quotes what was typed.
        value = code;
        return std::string();
    },
    "LANG");

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
    Options o;
    CLI::App app{"Tintmaze: slide the ball, paint every tile."};
    app.set_version_flag("--version", std::string("tintmaze ") + buildsettings::kVersion, "Print the version and exit");
    app.add_flag("--headless", o.headless, "Run without a window (fixed time step, fake clock)");
    app.add_option("--data-dir", o.dataDir, "Folder for saves, local storage and logs")->check(kNotEmpty);
    // The pointer is kept because count() is needed after the parse; the same goes for the other
    // options stored in variables below.
    auto* seed = app.add_option("--seed", o.seed, "Random seed");
    app.add_option("--clock", o.clock, "Fake local start time, e.g. 2026-12-23T09:00:00")->check(kIsoTime);
    app.add_option("--frames", o.frames, "Stop after N frames")->check(kRunFrames);
    app.add_option("--seconds", o.seconds, "Stop after S seconds of game time")->check(kRunSeconds);
    app.add_option("--script", o.script, "Run the commands of FILE")->check(CLI::ExistingFile);
    app.add_flag("--dump-state", o.dumpState, "Print the game state as JSON at exit");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the screen at exit")->check(kNotEmpty);
    app.add_option("--autoplay", o.autoplay, "Solve and play N levels")->check(CLI::NonNegativeNumber);
    // Must be transform, not check: check runs a validator on a copy, and the mapped code would be
    // lost.
    app.add_option("--lang", o.lang, "Language code for this run (en, ar, ja, ...)")->transform(kLanguage);
    app.add_option("--proxy", o.proxy, "Native SDK stand-in: default, empty, recording or broken")
        ->check(CLI::IsMember({"default", "empty", "recording", "broken"}));
    app.add_option("--advert-outcome", o.advertOutcome,
                   "How rewarded adverts end: reward, closed, failed, or random:SEED (drawn per advert)")
        ->check(kAdvertOutcome);
    app.add_option("--ab", o.ab, "A/B switches JSON answered by the default proxy")->check(CLI::ExistingFile);
    auto* stats =
        app.add_option("--stats-url", o.statsUrl, "Statistics service base address (empty: off)")->check(kStatsUrl);
    app.add_option("--debug-config", o.debugConfig, "DebugConfig.json to use")->check(CLI::ExistingFile);
    app.add_option("--assets", o.assets, "Asset folder (default: next to the program)")->check(kNotEmpty);
    // Both bounds are inclusive, and the check runs only on a typed value.
    auto* width = app.add_option("--width", o.width, "Window width")->check(CLI::Range(90, 8192));
    auto* height = app.add_option("--height", o.height, "Window height")->check(CLI::Range(160, 8192));
    auto* full = app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    auto* maxFps = app.add_option("--max-fps", o.maxFps, "Frames a second at most in a window (0: the display's rate)")
                       ->check(CLI::Range(0, 1000));
    app.add_flag("--quiet", o.quiet, "No log lines on stderr");
    app.add_flag("--help-script", o.helpScript, "Print the script commands and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        ParseResult r;
        // Help and version requests also arrive as ParseError, with code 0. exit() prints the text
        // or the error, and every nonzero library code becomes 2. r.options stays empty, which
        // tells the caller not to run.
        r.exitCode = app.exit(e) == 0 ? 0 : 2;
        return r;
    }
    // Counts, not values, decide: "--seed 0" equals the default yet still sets seedGiven.
    o.seedGiven = seed->count() > 0;
    o.statsUrlGiven = stats->count() > 0;
    // One dimension is enough: "--width 800" alone sets this, and height keeps its default of 960.
    o.sizeGiven = width->count() > 0 || height->count() > 0;
    o.fullscreenGiven = full->count() > 0;
    o.maxFpsGiven = maxFps->count() > 0;
    return ParseResult{o, 0};
}
