#pragma once
// The command line of the tintmaze program. Parse returns the options or an exit code (help, bad input).

#include <optional>
#include <string>

constexpr double kMaxRunSeconds = 1e9;                 // --seconds above this (about 31 years of game time) is refused
constexpr long long kMaxRunFrames = 60'000'000'000LL;  // --frames above this (the same span at 60 fps) is refused

struct Options {
    bool headless = false;  // --headless: no window, fixed step, fake clock
    std::string dataDir;    // --data-dir: prefs, local storage, logs; "" = ~/.local/share/tintmaze
    unsigned seed = 0;      // --seed: random seed; 0 = from the clock
    bool seedGiven = false;
    std::string clock;                     // --clock: fake local start time "2026-12-23T09:00:00" (headless)
    long long frames = -1;                 // --frames: stop after N frames
    double seconds = -1.0;                 // --seconds: stop after S seconds of game time
    std::string script;                    // --script: command file
    bool dumpState = false;                // --dump-state: JSON to stdout at exit
    std::string screenshot;                // --screenshot: PNG written at exit
    int autoplay = 0;                      // --autoplay: solve and play N levels
    std::string lang;                      // --lang: a code of the language table ("pt_BR" is stored as "pt")
    std::string proxy = "default";         // --proxy: default | empty | recording | broken
    std::string ab;                        // --ab: A/B JSON answered by the default proxy
    std::string advertOutcome = "reward";  // --advert-outcome: reward | closed | failed | random:SEED
    std::string statsUrl;                  // --stats-url: statistics base address; "" = off
    bool statsUrlGiven = false;
    std::string debugConfig;  // --debug-config: DebugConfig.json to use instead of the packaged one
    std::string assets;       // --assets: asset folder; "" = found next to the program
    int width = 540;          // --width / --height: window size in logical pixels
    int height = 960;
    bool fullscreen = false;  // --fullscreen
    bool sizeGiven = false;   // --width or --height was on the command line (wins over the remembered size)
    bool fullscreenGiven = false;
    // --max-fps: frames a second at most in a window; 0 = the display's refresh rate (wins over window.json)
    int maxFps = 0;
    bool maxFpsGiven = false;
    bool quiet = false;       // --quiet: no log lines on stderr
    bool helpScript = false;  // --help-script: print the script commands and exit
};

struct ParseResult {
    std::optional<Options> options;  // set when the program should run
    int exitCode = 0;                // otherwise: 0 after --help, 2 for a bad command line
};

[[nodiscard]] ParseResult ParseCommandLine(int argc, char** argv);
