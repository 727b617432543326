// Runs the game for a parsed command line and gives the program's exit code: 0 after the
// run, 2 when the request cannot be served (unknown scene, a screenshot without renderer).
#pragma once
#include <string>

#include "apps/speedway/Options.h"

namespace speedway {

int RunGame(const Options& options);

// What --help prints: the options, then the scenes --scene opens, the start scene first.
std::string HelpText();

}  // namespace speedway
