// Runs the built speedway program (build/apps/speedway beside build/tests/apps_tests).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs the game once per row of a table and compares its exit code and printed text with what the
// row expects. RunProgram builds the shell command around ProgramPath, gives the run a data folder
// of its own and returns a RunResult. The display variables are taken out of the environment, so
// the runs behave alike on a desktop and on a machine without a screen.
fs::path ProgramPath() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "speedway";
}

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Every call in this process uses the same folder name, so calls must not overlap. An exit code of
// -1 means that the command could not be started or did not exit normally, and it matches no row
// of the table.
RunResult RunProgram(const std::string& arguments) {
    const fs::path dataDir = fs::temp_directory_path() /
                             ("speedway-program-test-" + std::to_string(::getpid()));
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SPEEDWAY_DATA_DIR='" +
                                dataDir.string() + "' '" + ProgramPath().string() + "' " +
                                arguments + " 2>&1";
    RunResult r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Removed once pclose has seen the command end, so the next row starts without saved files;
    // the row that expects the nickname scene relies on that.
    fs::remove_all(dataDir);
    return r;
}

// Each text in says must occur somewhere in the output, in any order; a row does not check for
// text that should be absent.
struct ProgramCase {
    const char* arguments;
    int exitCode;
    std::vector<std::string> says;
};

TEST(SpeedwayProgramTest, ExitCodesAndMessages) {
    ASSERT_TRUE(fs::exists(ProgramPath()))
        << "build the speedway program first (" << ProgramPath() << ")";
    // Rows that run or print the help expect 0, and refused command lines expect 2. For example,
    // 100x100 is refused because both sides are below 240.
    const std::vector<ProgramCase> cases = {
        {"--help", 0,
         {"usage: speedway [options]", "--scene NAME", "--window WxH", "Scenes (--scene NAME):",
          "LoadingScene", "SelectAvatarAndNicknameScene", "Stadium_Tutorial", "Sandbox"}},
        // A fresh data folder starts at the nickname, behind the loading screen.
        {"--headless --frames 120 --seed 7", 0,
         {"Scene 'LoadingScene'", "Loading scene 'SelectAvatarAndNicknameScene'", "Ran 120 frames"}},
        {"--headless --scene Sandbox --frames 300 --seed 7", 0,
         {"Orbiter completed lap 1", "Ran 300 frames", "random seed 7"}},
        {"--window 100x100", 2, {"option '--window' needs WIDTHxHEIGHT, each from 240 to 16384, not '100x100'"}},
        {"--frames 10", 0, {"No display", "running headless", "Ran 10 frames"}},
        // The practice race headless, the computer steering the player's bike to the standings.
        {"--headless --autopilot --scene Stadium_001 --frames 3000 --seed 7", 0,
         {"Practice race on Stadium_001:", "1. ", "4. ", "(you)", "Ran 3000 frames"}},
        {"--turbo", 2, {"unknown option '--turbo'", "usage: speedway"}},
        {"--frames", 2, {"option '--frames' needs a value"}},
        {"--headless --scene Nowhere", 2, {"unknown scene 'Nowhere'", "Known scenes: ", "Sandbox"}},
        {"--headless --screenshot shot.png", 2, {"--screenshot needs the window build"}},
    };
    // A failed expectation does not stop the loop, so one run reports every failing row, each
    // traced by its arguments.
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        const RunResult r = RunProgram(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        for (const std::string& text : c.says)
            EXPECT_NE(r.output.find(text), std::string::npos) << "missing: " << text << "\n"
                                                              << r.output;
    }
}

}  // namespace
