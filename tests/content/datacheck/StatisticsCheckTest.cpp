/*
 * Checks the rider statistics and the skill tables together, since a skill's amounts are also
 * judged by what they do to the base values. The shipped files must pass with fixed summary lines.
 * Each planted case then copies both statistics files and the skills folder, replaces the first
 * match of a pattern in one file, and expects a problem of the given file and key.
 */
#include "content/datacheck/StatisticsCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/content/datacheck/DataCheckFixture.h"
#include "SourcePaths.h"

namespace fs = std::filesystem;
using datacheck_test::Describe;
using datacheck_test::ReadAll;

namespace {


// The shipped-data test reads the summaries in this order, statistics first.
const std::vector<DataCheck::Check> kTheseChecks = {
    {"rider statistics", &DataCheck::CheckPlayerStatistics},
    {"skill tables", &DataCheck::CheckSkillTables},
};

TEST(StatisticsCheckTest, TheShippedStatisticsAndSkillTablesPass) {
    const DataCheck::Result result = DataCheck::Run(SPEEDWAY_SOURCE_DATA_DIR, kTheseChecks);
    EXPECT_TRUE(result.problems.empty()) << Describe(result);
    ASSERT_EQ(result.summaries.size(), 2u);
    // Both summaries are compared word for word, so a new statistic, skill or level in the data
    // must be carried over into these lines.
    EXPECT_EQ(result.summaries[0], "rider statistics: 2 statistics files, 11 statistics each");
    EXPECT_EQ(result.summaries[1], "skill tables: 12 skill tables, 120 levels");
}

// The temporary stream lives until the end of the statement, long enough for its buffer to be
// read. A file that cannot be opened gives an empty string, which the planted cases then catch as
// a pattern that changed nothing.
std::string ReadText(const fs::path& p) {
    std::ostringstream s;
    s << std::ifstream(p).rdbuf();
    return s.str();
}

// The edited file and the reported one are separate fields because a fault in a skill table can
// show up as a problem of the base statistics.
struct PlantedCase {
    const char* what;
    const char* file;     // relative to the data folder
    const char* pattern;  // replaced (first match) in the file's text
    const char* replacement;
    const char* problemFile;
    const char* problemKey;
    const char* messagePart;
};

// A copy of the shipped tables with one fault planted; the checks name the file and the key.
TEST(StatisticsCheckTest, APlantedFaultIsReportedWithItsFileAndKey) {
    const char* base = "BasePlayerStatistics.ini";
    const char* engine = "Skills/Engine.ini";
    const char* tires = "Skills/Tires.ini";
    // Price levels are counted from 1 without holes: with price_3 gone the prices end at price_2,
    // and price_4 is the first key reported. Renaming price_1 leaves no levels at all. The last
    // case plants -0.9 in the tires table, a readable number, and the problem appears in the base
    // file, where the statistic with every skill at its top leaves its range.
    const PlantedCase cases[] = {
        {"a statistic missing", base, R"(\[Acceleration\]\nvalue = [0-9.]+\n)", "", base,
         "[Acceleration]", "missing"},
        {"a value that is no number", base, R"(\[ViewRange\]\nvalue = 60)",
         "[ViewRange]\nvalue = 60deg", base, "[ViewRange] value", "not a plain decimal"},
        {"a misspelt section", base, R"(\[Negotiation\])", "[Negociation]", base, "[Negociation]",
         "names no statistic"},
        {"a zero slide angle", base, R"(\[MaxVelocityDampeningAngle\]\nvalue = [0-9.]+)",
         "[MaxVelocityDampeningAngle]\nvalue = 0", base, "[MaxVelocityDampeningAngle] value",
         "outside (0 .. 180]"},
        {"a duplicate key", base, R"(\[Controll\]\nvalue = 0.8)",
         "[Controll]\nvalue = 0.8\nvalue = 0.7", base, "[Controll] value", "appears twice"},
        {"a price gap", engine, R"(price_3 = [0-9]+\n)", "", engine, "[info] price_4",
         "prices end at price_2"},
        {"a falling price", engine, R"(price_2 = [0-9]+)", "price_2 = 10", engine, "[info] price_2",
         "cheaper than the level before"},
        {"an unreadable price", engine, R"(price_5 = [0-9]+)", "price_5 = lots", engine,
         "[info] price_5", "not a whole number"},
        {"no prices", engine, R"(price_1 = [0-9]+)", "first = 150", engine, "[info] price_1",
         "no levels"},
        {"half an amount", tires, R"(end_value = -0.15)", "", tires,
         "[TurningResistance] end_value", "missing"},
        {"an amount for nothing", tires, R"(\[TurningResistance\])", "[Grip]", tires, "[Grip]",
         "names no statistic"},
        {"a skill that breaks the race at its top", tires, R"(end_value = -0.15)",
         "end_value = -0.9", base, "[TurningResistance]",
         "with every skill at its top level is outside"},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root =
            fs::temp_directory_path() / ("speedway-statisticscheck-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path data(SPEEDWAY_SOURCE_DATA_DIR);
        // Both checks need their files in every case, whichever one is edited, or missing files
        // would add problems of their own.
        fs::copy(data / "Skills", root / "Skills", fs::copy_options::recursive);
        for (const char* f : {"BasePlayerStatistics.ini", "TutorialPlayerStatistics.ini"})
            fs::copy_file(data / f, root / f);
        const std::string text = ReadText(root / c.file);
        // The first match is enough, and the " = " in a pattern such as price_1 keeps it from
        // matching a longer key like price_10.
        const std::string planted = std::regex_replace(text, std::regex(c.pattern), c.replacement,
                                                       std::regex_constants::format_first_only);
        // Ends the test here if the shipped file changed and the pattern went stale, before an
        // intact copy is taken for a missed fault.
        ASSERT_NE(planted, text) << "the pattern does not match the shipped file";
        std::ofstream(root / c.file, std::ios::trunc) << planted;

        const DataCheck::Result result = DataCheck::Run(root, kTheseChecks);
        const bool found = datacheck_test::HasProblem(result, c.problemFile, c.problemKey, c.messagePart);
        EXPECT_TRUE(found) << "got:\n" << Describe(result);
        fs::remove_all(root);
    }
}

}  // namespace
