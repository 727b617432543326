/*
 * Runs the data check the way the game's whole data set is checked, then proves it can fail. The
 * shipped folder is checked in place and must give no problems. After that each planted case gets
 * a scratch copy of two folders, edits or removes one file there, runs the check and looks for one
 * expected problem among those reported, so further problems do not fail a case. The reader of
 * numbered values in texts is tested alone, on plain strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "content/datacheck/DataCheck.h"
#include "tests/content/datacheck/DataCheckFixture.h"
#include "content/datacheck/LanguageFilesCheck.h"
#include "SourcePaths.h"

namespace fs = std::filesystem;
using datacheck_test::Describe;
using datacheck_test::ReadAll;

namespace {


TEST(DataCheckTest, TheShippedDataPasses) {
    const DataCheck::Result result = DataCheck::Run(SPEEDWAY_SOURCE_DATA_DIR);
    EXPECT_TRUE(result.problems.empty()) << Describe(result);
    // One summary is expected per registered check, so a check that gave up without reporting a
    // problem or a summary still fails here.
    EXPECT_EQ(result.summaries.size(), DataCheck::AllChecks().size());
}


// Rewrites a file through a regex. The replacement is a format string in which $ is special, while
// braces such as {2} are plain text. A failed ASSERT_NE returns from this helper alone, with the
// file still unchanged.
void Edit(const fs::path& p, const std::string& pattern, const std::string& replacement) {
    const std::string text = ReadAll(p);
    // Every match is replaced, not just the first, so a pattern has to be narrow enough to hit
    // only the text it means.
    const std::string edited = std::regex_replace(text, std::regex(pattern), replacement);
    // Catches a pattern that no longer fits after the shipped data was reworded; without it the
    // case would seem to show a blind check.
    ASSERT_NE(text, edited) << "pattern " << pattern << " not found in " << p;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check reads it. Binary mode keeps the line endings as ReadAll found them.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << edited;
}

// File and key must match a reported problem exactly, the message only in part. The problem may
// belong to another file than the edited one: a section added to the English texts is reported
// against the Polish file that lacks it.
struct PlantedCase {
    const char* what;
    const char* file;         // relative to the data folder
    const char* pattern;      // regex over the file's text; "" removes the file
    const char* replacement;
    const char* problemFile;  // expected problem
    const char* problemKey;
    const char* messagePart;
};

// A copy of the real data with one fault planted; the check names the file and the key.
TEST(DataCheckTest, APlantedFaultIsReportedWithItsFileAndKey) {
    const PlantedCase cases[] = {
        {"missing text", "Languages/Strings_Polish.ini", R"(\[Loading_Text\]\ntext = [^\n]*\n)", "",
         "Languages/Strings_Polish.ini", "[Loading_Text]", "the game looks this text up"},
        {"text only in one file", "Languages/Strings_English.ini", R"(\[Stadium_Leszno\])",
         "[Stadium_Nowhere]\ntext = Nowhere\n[Stadium_Leszno]", "Languages/Strings_Polish.ini",
         "[Stadium_Nowhere]", "another language file has it"},
        {"empty text", "Languages/Strings_English.ini", R"(text = PAUSE\n)", "text =\n",
         "Languages/Strings_English.ini", "[Pause_Title]", "empty"},
        {"comment cutting a text", "Languages/Strings_English.ini", R"(text = PAUSE\n)",
         "text = PA ; USE\n", "Languages/Strings_English.ini", "[Pause_Title]", "starts a comment"},
        {"value the game does not pass", "Languages/Strings_Polish.ini", R"(Poziom \{0\}/\{1\})",
         "Poziom {0}/{2}", "Languages/Strings_Polish.ini", "[Skill_Level]", "uses {2}"},
        {"value not shown", "Languages/Strings_English.ini", R"(Rivalry unlocks at level \{0\})",
         "Rivalry unlocks soon", "Languages/Strings_English.ini", "[Rivalry_UnlockLevel]",
         "does not show value {0}"},
        {"section twice", "Languages/Strings_English.ini", R"(\[Options_Title\])",
         "[Pause_Title]\ntext = PAUSE\n[Options_Title]", "Languages/Strings_English.ini",
         "[Pause_Title]", "appears twice"},
        {"missing language file", "Languages/Strings_Polish.ini", "", "",
         "Languages/Strings_Polish.ini", "", "file is missing"},
        {"unknown formatter", "Tracking/GameplayEventsList.json", R"("TimePlayedEventFormatter")",
         R"("ClockFormatter")", "Tracking/GameplayEventsList.json", "GameplayEvents[1].EventFormatter",
         "unknown formatter \"ClockFormatter\""},
        {"type missing from the list", "Tracking/GameplayEventsList.json", R"("bands_hits")",
         R"("laps_finished")", "Tracking/GameplayEventsList.json", "type \"bands_hits\"",
         "missing from the list"},
        {"title without text", "Tracking/GameplayEventsList.json", R"("Statistic_RacesWon")",
         R"("Statistic_Wins")", "Tracking/GameplayEventsList.json", "type \"races_won\"",
         "has no text in Languages/Strings_English.ini"},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The process id keeps test processes running side by side out of each other's folder. The
        // cases of one process use the same folder in turn.
        const fs::path root = fs::temp_directory_path() / ("speedway-datacheck-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* folder : {"Languages", "Tracking"})  // the files these checks read
            fs::copy(fs::path(SPEEDWAY_SOURCE_DATA_DIR) / folder, root / folder, fs::copy_options::recursive);
        // The empty pattern has to be singled out, since as a regex it would match at every
        // position instead of removing the file.
        if (*c.pattern)
            Edit(root / c.file, c.pattern, c.replacement);
        else
            fs::remove(root / c.file);

        const DataCheck::Result result = DataCheck::Run(root);
        const bool found = datacheck_test::HasProblem(result, c.problemFile, c.problemKey, c.messagePart);
        EXPECT_TRUE(found) << "got:\n" << Describe(result);
        fs::remove_all(root);
    }
}

// Indices come back sorted and once each: "{1} of {0}, again {1}" gives 0 and 1. A format after
// the colon is skipped, so {0:00} counts as 0, and doubled braces are literal text, so {{2}} adds
// nothing.
TEST(DataCheckTest, ReadFormatIndicesFindsNumberedValuesAndBadBraces) {
    struct Case {
        const char* text;
        std::vector<int> indices;
        bool ok;
    };
    const Case cases[] = {
        {"no values", {}, true},
        {"{1} of {0}, again {1}", {0, 1}, true},
        {"{0:00} and {{2}}", {0}, true},
        {"open {0", {}, false},
        {"close 0}", {}, false},
        {"{name}", {}, false},
    };
    for (const Case& c : cases) {
        const DataCheck::FormatIndices read = DataCheck::ReadFormatIndices(c.text);
        EXPECT_EQ(read.error.empty(), c.ok) << c.text << ": " << read.error;
        // The indices are compared only for texts that read well; what the list holds beside an
        // error is left open.
        if (c.ok) {
            EXPECT_EQ(read.indices, c.indices) << c.text;
        }
    }
}

}  // namespace
