// speedway-save: shows the player's enciphered files as JSON and writes JSON back into them,
// for players' support and for developers. The files, keys and formats are the game's own
// (UserPreferences, GameProgress, RecordsManager); this only adds the command line.
//
//   speedway-save show [player|progress|records] [--data-dir DIR] [--pretty]
//   speedway-save write [player|progress|records] [--data-dir DIR] < file.json
//
// Exit codes: 0 done; 1 a file that is missing or does not decipher, input that is not
// usable JSON, or a failed write; 2 bad usage.
#pragma once
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

struct SaveTool {
    // Runs one command on the arguments after the program name.
    static int Run(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                   std::ostream& err);
    static std::string Usage();
};
