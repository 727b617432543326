// speedway: the game. See --help for the options.
#include <cstdio>

#include "apps/speedway/GameRunner.h"
#include "apps/speedway/Options.h"

// Turns the command line into options, then reports an error, prints the help or runs the game,
// whose result becomes the exit code.
int main(int argc, char** argv) {
    const speedway::ParsedOptions parsed = speedway::ParseOptions(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "speedway: %s\n\n%s", parsed.error.c_str(),
                     speedway::Usage().c_str());
        return 2;
    }
    // Tested after the error, so a command line that fails to parse exits with 2 even if it asks
    // for help.
    if (parsed.options.help) {
        std::fputs(speedway::HelpText().c_str(), stdout);
        return 0;
    }
    return speedway::RunGame(parsed.options);
}
