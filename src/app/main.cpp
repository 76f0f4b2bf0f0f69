// Entry point: parse the command line, then run headless or in a window.

#include <cstdlib>
#include <iostream>

#include "app/Cli.h"
#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    Options& options = *parsed.options;
    if (!options.headless) {
        std::cerr << "tintmaze: the window is not built yet in this version; running headless "
                     "(use --headless to silence this line)"
                  << std::endl;
        options.headless = true;
    }
    return RunHeadless(options);
}
