// Runs the built speedway-data program (build/apps/speedway-data beside build/tests/apps_tests).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "SourcePaths.h"

namespace fs = std::filesystem;

namespace {

// Checks the data checker's command line by its exit code and printed text: 0 for the source data
// folder, 1 for a copy with one renamed section, 2 for a command line it refuses. Each test hands
// an argument string to RunDataProgram and reads the result from the RunResult it returns. The
// edit is made in a temporary copy, so the source folder keeps its text.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

// The arguments are pasted into a shell command as they stand, so a caller must quote any path
// itself.
RunResult RunDataProgram(const std::string& arguments) {
    const fs::path program =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "speedway-data";
    const std::string command = "'" + program.string() + "' " + arguments + " 2>&1";
    RunResult r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    // The output is read to its end first, as a child blocked on a full pipe would never exit for
    // pclose to collect.
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(SpeedwayDataProgramTest, CheckExitsZeroOnTheShippedDataAndOneOnAFault) {
    const RunResult good = RunDataProgram("check --data '" SPEEDWAY_SOURCE_DATA_DIR "'");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("no problems"), std::string::npos) << good.output;

    const fs::path copy = fs::temp_directory_path() / ("speedway-data-test-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(SPEEDWAY_SOURCE_DATA_DIR, copy, fs::copy_options::recursive);
    const fs::path polish = copy / "Languages" / "Strings_Polish.ini";
    std::stringstream text;
    text << std::ifstream(polish).rdbuf();
    std::string edited = text.str();
    const std::string section = "[Pause_Title]\n";
    const size_t at = edited.find(section);
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, section.size(), "[Pause_Title_Renamed]\n");
    // The unnamed stream closes at the end of this statement, so the edit is on disk before the
    // checker starts.
    std::ofstream(polish, std::ios::trunc) << edited;

    const RunResult bad = RunDataProgram("check --data '" + copy.string() + "'");
    fs::remove_all(copy);
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    // One rename gives two findings: Polish now lacks the old section, and English lacks the new
    // one.
    EXPECT_NE(bad.output.find("Languages/Strings_Polish.ini: [Pause_Title]: missing"), std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("Languages/Strings_English.ini: [Pause_Title_Renamed]: missing"),
              std::string::npos)
        << bad.output;
}

TEST(SpeedwayDataProgramTest, UnknownCommandsAndOptionsExitTwo) {
    EXPECT_EQ(RunDataProgram("").exitCode, 2);
    EXPECT_EQ(RunDataProgram("fix").exitCode, 2);
    EXPECT_EQ(RunDataProgram("check --colour").exitCode, 2);
    EXPECT_EQ(RunDataProgram("--help").exitCode, 0);
}

}  // namespace
