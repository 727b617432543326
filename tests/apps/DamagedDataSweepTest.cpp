// The damaged-data sweep: every file of data/ is replaced in turn by a damaged copy (random
// bytes, empty, cut in half, numbers made huge, numbers made negative). For each, the game's
// own reader of that file runs in a child process (content::DataTables), and the game program
// runs headless on the damaged folder from the scene that reads the file. Neither may crash
// or hang; the game exits 0 (or 1 with an error logged), and a JSON table left unreadable or
// holding huge numbers is named in the log.
//
// One test per kind of damage, so ctest spreads them over the cores; each runs the files one
// after the other (the children fork from a single-threaded test process).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "SourcePaths.h"
#include "content/data/DataTables.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/testing/World.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 120;         // 2 s of game time: the scene is built and running
constexpr int kTimeoutSeconds = 60;  // per child; a damaged file must never make it hang

enum class Damage { RandomBytes, Empty, CutInHalf, HugeNumbers, NegativeNumbers };

const char* Name(Damage d) {
    switch (d) {
        case Damage::RandomBytes: return "RandomBytes";
        case Damage::Empty: return "Empty";
        case Damage::CutInHalf: return "CutInHalf";
        case Damage::HugeNumbers: return "HugeNumbers";
        case Damage::NegativeNumbers: return "NegativeNumbers";
    }
    return "?";
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// Number tokens standing on their own (not inside a JSON string, not part of a name such as
// "Bot_01"), each handed to `edit`; returns the text with the edits and how many there were.
template <class Edit>
std::pair<std::string, int> EditNumbers(const std::string& text, bool json, Edit&& edit) {
    std::string out;
    int count = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (json && c == '"') {
            inString = !inString;
        } else if (json && inString && c == '\\' && i + 1 < text.size()) {
            out += text.substr(i, 2);
            i += 2;
            continue;
        }
        const bool digit = std::isdigit(static_cast<unsigned char>(c));
        const bool minusDigit =
            c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (!inString && (digit || minusDigit) && (i == 0 || !IsWordChar(text[i - 1]))) {
            size_t end = i + 1;
            while (end < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                    text[end] == 'e' || text[end] == 'E' ||
                    ((text[end] == '+' || text[end] == '-') &&
                     (text[end - 1] == 'e' || text[end - 1] == 'E'))))
                ++end;
            if (end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]))) {
                out += edit(text.substr(i, end - i), count++);
                i = end;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return {out, count};
}

struct Damaged {
    std::string bytes;
    int numbers = 0;  // number tokens changed (huge, negative)
};

Damaged Damage_(const std::string& text, Damage damage, bool json, uint32_t seed) {
    switch (damage) {
        case Damage::RandomBytes: {
            std::mt19937 rng(seed);
            std::string bytes(std::max<size_t>(text.size(), 64), '\0');
            for (char& b : bytes) b = static_cast<char>(rng() & 0xff);
            return {bytes};
        }
        case Damage::Empty: return {""};
        case Damage::CutInHalf: return {text.substr(0, text.size() / 2)};
        case Damage::HugeNumbers: {
            // Beyond float range, and a whole number past 32 bits (1e11 band segments once
            // asked for 9.5 GB).
            auto [out, n] = EditNumbers(text, json, [](const std::string&, int k) {
                return std::string(k % 2 ? "100000000000" : "1e300");
            });
            return {out, n};
        }
        case Damage::NegativeNumbers: {
            auto [out, n] = EditNumbers(text, json, [](const std::string& token, int) {
                return token.front() == '-' ? token : "-" + token;
            });
            return {out, n};
        }
    }
    return {text};
}

fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

struct ChildResult {
    bool exited = false;  // ended by itself, not by a signal or the time limit
    int code = -1;
    std::string log;
};

// The game's reader of `resourcePath` on the folder `root`, in a child process.
ChildResult RunReader(const fs::path& root, const std::string& resourcePath,
                      const fs::path& logFile) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(kTimeoutSeconds);
        int code = 0;
        {
            engine::testing::World world;
            engine::Resources::SetRoot(root);
            if (const content::DataTables::Table* table = content::DataTables::Find(resourcePath))
                table->read(resourcePath);
            else
                code = 3;
            std::ofstream out(logFile, std::ios::trunc);
            for (const engine::LogEntry& e : world.log().entries()) out << e.message << "\n";
        }
        std::_Exit(code);
    }
    ChildResult r;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return r;
    r.exited = WIFEXITED(status);
    r.code = r.exited ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.log = ReadAll(logFile);
    return r;
}

// The game program headless on the folder `root`, from `scene`.
ChildResult RunGame(const fs::path& root, const std::string& scene, const fs::path& saves) {
    fs::remove_all(saves);
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SPEEDWAY_RESOURCES='" + root.string() +
        "' SPEEDWAY_DATA_DIR='" + saves.string() + "' timeout -s KILL " +
        std::to_string(kTimeoutSeconds) + " '" + (BuildDir() / "apps" / "speedway").string() +
        "' --headless --seed 5 --frames " + std::to_string(kFrames) + " --scene " + scene +
        " 2>&1";
    ChildResult r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.log.append(buf.data(), n);
    const int status = ::pclose(pipe);
    // The shell reports a child killed by a signal as 128 + the signal; timeout's KILL as 137.
    r.exited = WIFEXITED(status) && WEXITSTATUS(status) < 128;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Tail(const std::string& log) {
    return log.size() > 1500 ? "..." + log.substr(log.size() - 1500) : log;
}

class DamagedDataSweep : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDataSweep, EveryFileDamagedThisWayLeavesTheGameRunningAndSaysWhy) {
    const Damage damage = GetParam();
    const fs::path source = SPEEDWAY_SOURCE_DATA_DIR;
    const fs::path work = fs::temp_directory_path() /
                          ("speedway-sweep-" + std::to_string(::getpid()) + "-" + Name(damage));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path root = work / "data";
    fs::copy(source, root, fs::copy_options::recursive);
    ASSERT_TRUE(fs::exists(BuildDir() / "apps" / "speedway")) << "build the game first";

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(source))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), source));
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 50u);

    int runs = 0;
    const auto started = std::chrono::steady_clock::now();
    for (const fs::path& file : files) {
        const std::string ext = file.extension().string();
        std::string resource = file.generic_string();
        resource.resize(resource.size() - ext.size());
        SCOPED_TRACE(file.generic_string() + " " + Name(damage));
        ASSERT_NE(content::DataTables::Find(resource), nullptr)
            << "no reader for " << file << ": add it to content::DataTables";

        const std::string original = ReadAll(source / file);
        const bool json = ext == ".json";
        const Damaged damaged =
            Damage_(original, damage, json, static_cast<uint32_t>(std::hash<std::string>{}(resource)));
        WriteAll(root / file, damaged.bytes);

        const ChildResult read = RunReader(root, resource, work / "reader.log");
        EXPECT_TRUE(read.exited && read.code == 0)
            << "the reader ended with " << read.code << "\n" << Tail(read.log);
        // A table the damage left unreadable, or holding numbers beyond every range, is named.
        const bool mustSay = json && (damage == Damage::RandomBytes || damage == Damage::Empty ||
                                      damage == Damage::CutInHalf ||
                                      (damage == Damage::HugeNumbers && damaged.numbers > 0));
        if (mustSay && read.exited) {
            EXPECT_NE(read.log.find(resource), std::string::npos)
                << "nothing in the log names " << resource << ":\n" << Tail(read.log);
        }

        const ChildResult game =
            RunGame(root, content::DataTables::SceneFor(resource), work / "saves");
        EXPECT_TRUE(game.exited) << "the game crashed or hung (" << game.code << ")\n"
                                 << Tail(game.log);
        EXPECT_TRUE(game.code == 0 || (game.code == 1 && game.log.find("[error]") != std::string::npos))
            << "exit code " << game.code << " without a logged reason\n" << Tail(game.log);
        if (game.code == 0) {
            EXPECT_NE(game.log.find("Ran " + std::to_string(kFrames) + " frames"),
                      std::string::npos)
                << Tail(game.log);
        }
        runs += 2;

        WriteAll(root / file, original);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %zu files, %d runs in %.1f s\n", Name(damage), files.size(), runs, seconds);
    fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedDataSweep,
                         ::testing::Values(Damage::RandomBytes, Damage::Empty, Damage::CutInHalf,
                                           Damage::HugeNumbers, Damage::NegativeNumbers),
                         [](const auto& info) { return std::string(Name(info.param)); });

}  // namespace
