// Entry point: parse the command line, then run the game in a window or headless.

#include "app/Cli.h"
#include "app/GameLoop.h"

#include <iostream>

int main(int argc, char** argv) {
    const ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    if (parsed.options->helpScript) {
        PrintScriptCommands(std::cout);
        return 0;
    }
    return RunGame(*parsed.options);
}
