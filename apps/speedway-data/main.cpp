// speedway-data: checks the game's data folder.
//   speedway-data check [--data DIR]
// Prints every problem as "file: key: message" and exits 1 when there is any; otherwise a
// summary and 0. Bad usage exits 2.
#include <array>
#include <cstdio>
#include <string>

#include "content/datacheck/DataCheck.h"
#include "engine/core/Resources.h"
#include "engine/platform/CommandLine.h"

namespace {

// One option table feeds both the parser and the usage text, so the two cannot disagree. main
// turns away a bad command line first, then answers --help, then insists on the single word check,
// and only after that hands the folder to DataCheck::Run.
constexpr std::array<engine::OptionSpec, 2> kOptions = {{
    {.name = "data", .valueName = "DIR", .help = "data folder to check (default: the game's)"},
    {.name = "help", .help = "show this text", .shortName = 'h'},
}};

int Usage(FILE* to, int code) {
    std::fputs("speedway-data check: validates the data assets and text tables\n", to);
    std::fputs(engine::CommandLine::Usage("speedway-data check", kOptions).c_str(), to);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const engine::CommandLine line = engine::CommandLine::Parse(kOptions, argc, argv);
    if (!line.ok()) {
        std::fprintf(stderr, "speedway-data: %s\n", line.error().c_str());
        return Usage(stderr, 2);
    }
    if (line.Has("help")) return Usage(stdout, 0);
    // Tested after --help, so asking for help works without the word check. No word, a different
    // word or a second word all end in the usage text on stderr.
    if (line.positionals().size() != 1 || line.positionals()[0] != "check") return Usage(stderr, 2);

    // value_or evaluates its argument first, so Resources::root() is called even when --data is
    // given.
    const std::filesystem::path root = line.Value("data").value_or(engine::Resources::root().string());
    const DataCheck::Result result = DataCheck::Run(root);
    for (const DataCheck::Problem& p : result.problems) std::printf("%s\n", DataCheck::ToString(p).c_str());
    if (!result.problems.empty()) {
        std::printf("data check of %s: %zu problem(s)\n", root.string().c_str(), result.problems.size());
        return 1;
    }
    std::printf("data check of %s: no problems\n", root.string().c_str());
    for (const std::string& s : result.summaries) std::printf("  %s\n", s.c_str());
    return 0;
}
