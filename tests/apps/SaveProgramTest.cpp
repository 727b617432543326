// Runs the built speedway-save program (build/apps/speedway-save beside build/tests/).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// An exit code of -1 means that the command could not be started or did not exit normally; real
// codes are 0 to 255.
struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// In a pipeline the appended redirection applies to the last command, which here is the program
// under test.
RunResult RunShell(const std::string& shellCommand) {
    RunResult r;
    FILE* pipe = ::popen((shellCommand + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(SaveProgramTest, WritesFromStandardInputAndShowsItBack) {
    // The link leads to the running test binary, so the program is found from any working
    // directory.
    const fs::path program =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "speedway-save";
    // The process id keeps simultaneous runs apart, and clearing the directory first removes
    // leftovers that would affect the results below.
    const fs::path dir =
        fs::temp_directory_path() / ("speedway-save-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string tool = "'" + program.string() + "'";
    const std::string dataDir = " --data-dir '" + dir.string() + "'";

    RunResult r =
        RunShell("echo '{\"LevelProgressList\":[]}' | " + tool + " write progress" + dataDir);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    r = RunShell(tool + " show progress" + dataDir);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "{\"LevelProgressList\":[]}\n");

    // Only `progress` has been written, so `records` must exit with 1, while the name `everything`
    // must exit with 2.
    r = RunShell(tool + " show records" + dataDir);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    r = RunShell(tool + " show everything" + dataDir);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    fs::remove_all(dir);
}

}  // namespace
