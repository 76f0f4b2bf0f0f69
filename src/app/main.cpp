// Entry point: parse the command line, then run the game in a window or headless.

#include "app/Cli.h"
#include "app/GameLoop.h"

int main(int argc, char** argv) {
    const ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return RunGame(*parsed.options);
}
