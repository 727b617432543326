/*
 * Runs a list of checks over one data folder and gathers their summaries and problems. Run makes a
 * Context for the folder and hands it to each check in turn; a check reads files through it and
 * reports problems to it. A problem does not stop the run, so one pass covers the whole list.
 */
#include "content/datacheck/DataCheck.h"

#include <fstream>
#include <sstream>

#include "content/datacheck/BotsCheck.h"
#include "content/datacheck/CareerDataCheck.h"
#include "content/datacheck/GameplayEventsCheck.h"
#include "content/datacheck/ItemTablesCheck.h"
#include "content/datacheck/LanguageFilesCheck.h"
#include "content/datacheck/LootboxTablesCheck.h"
#include "content/datacheck/ProgressionCheck.h"
#include "content/datacheck/SkinsLibraryCheck.h"
#include "content/datacheck/StatisticsCheck.h"

namespace DataCheck {

// A problem with the whole file has an empty key, and its part is then left out: "a.json: file is
// missing" beside "a.json: modeID: ...".
std::string ToString(const Problem& problem) {
    std::string text = problem.file + ": ";
    if (!problem.key.empty()) text += problem.key + ": ";
    return text + problem.message;
}

std::optional<std::string> Context::ReadFile(const std::string& file, bool reportMissing) const {
    const std::filesystem::path path = root_ / file;
    // With the error code, a failed lookup gives false instead of throwing, so it counts as a
    // missing file, as a directory does.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (reportMissing) Report(file, "", "file is missing");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A stream that did not open is caught here. An empty file passes and gives an empty string,
    // because inserting nothing marks text as failed, not in.
    if (!in.good() && !in.eof()) {
        if (reportMissing) Report(file, "", "file cannot be read");
        return std::nullopt;
    }
    return text.str();
}

const std::vector<Check>& AllChecks() {
    // The order here is the order in which the checks run and their summaries appear.
    static const std::vector<Check> checks = {
        {"language files", &CheckLanguageFiles},
        {"rider statistics", &CheckPlayerStatistics},
        {"skill tables", &CheckSkillTables},
        {"gameplay events", &CheckGameplayEvents},
        {"lootbox tables", &CheckLootboxTables},
        {"skins library", &CheckSkinsLibrary},
        {"item tables", &CheckItemTables},
        {"player levels", &CheckPlayerLevels},
        {"race rewards", &CheckRaceRewards},
        {"countries", &CheckCountries},
        {"worlds and levels", &CheckWorlds},
        {"stadiums and racing lines", &CheckStadiums},
        {"game modes", &CheckGameModes},
        {"bots and names", &CheckBots},
    };
    return checks;
}

Result Run(const std::filesystem::path& dataRoot, const std::vector<Check>& checks) {
    Context context(dataRoot);
    Result result;
    for (const Check& check : checks) result.summaries.push_back(std::string(check.name) + ": " + check.run(context));
    // Taken after the loop, since the checks add to the context while they run.
    result.problems = context.problems();
    return result;
}

}  // namespace DataCheck
