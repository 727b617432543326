// Start-up as a player meets it: from starting the game's process to its first frame, and the
// process's peak memory, each beside its floor measured in the same run:
//  - headless: `speedway --headless --scene Stadium_001` until it logs "First frame run";
//    floor: `speedway-sim`, a whole one-lap race of the same stadium, start to exit;
//  - windowed: `speedway --scene Stadium_001` until it logs "First frame shown"; floor:
//    startup_floor, the game's window opened, cleared and shown once.
// Peak memory is the peak resident set of a longer run: headless 1,200 frames (20 s of the
// race), windowed 240 frames (to the start, the music playing into a silent sound device). The game's generated-asset
// cache starts empty in a folder of its own, so the first run is a new player's first start
// (reported apart); the judged runs start with the cache the first one left.
//
// And the game's own start as a returning player meets it: `speedway --scene LoadingScene` with a
// nickname and the drive tutorial done, through the loading screen to the main menu, timed to
// the first frame that takes a tap on a button ("First interactive frame"); windowed on the
// real clock, then left running for a second of the menu before its peak memory is read.
//
// The windowed half needs a display (run it under xvfb-run -s "-screen 0 1280x720x24"); without
// one it is skipped.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/services/UserPreferences.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Result {
    bool ok = false;
    double firstFrameSeconds = 0;  // start to the marker line (or to exit without one)
    double peakMegabytes = 0;      // peak resident set, 10^6 bytes
};

// Runs `args`, timing from just before the spawn to the first stderr line that contains
// `marker` (to the exit when `marker` is empty), and reads the peak resident set at exit. With
// `stopAfter` the program, which would run on, is asked to stop (SIGTERM) that many seconds
// after the marker.
Result Run(const std::vector<std::string>& args, const std::string& marker, double stopAfter = -1) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    Result r;
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "bench_startup: cannot start %s\n", argv[0]);
        return {};
    }
    std::string text;
    bool seen = marker.empty(), stopped = false;
    char buf[4096];
    // A program told to stop still gets this long before it is killed.
    constexpr double kStopGrace = 20.0;
    for (;;) {
        int waitMs = -1;
        if (seen && stopAfter >= 0) {
            const double since = std::chrono::duration<double>(Clock::now() - start).count() - r.firstFrameSeconds;
            const double left = (stopped ? stopAfter + kStopGrace : stopAfter) - since;
            if (left <= 0) {
                kill(pid, stopped ? SIGKILL : SIGTERM);
                if (stopped) break;
                stopped = true;
                continue;
            }
            waitMs = static_cast<int>(left * 1000) + 1;
        }
        pollfd pfd{pipeFds[0], POLLIN, 0};
        if (poll(&pfd, 1, waitMs) == 0) continue;
        const ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (!seen && text.find(marker) != std::string::npos) {
            seen = true;
            r.firstFrameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (marker.empty()) r.firstFrameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    r.peakMegabytes = static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
    // A program asked to stop exits through its own quit path, with 0.
    r.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!r.ok)
        std::fprintf(stderr, "bench_startup: %s failed (exit %d)%s\n%s\n", argv[0],
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1, seen ? "" : ", no first frame",
                     text.substr(text.size() > 2000 ? text.size() - 2000 : 0).c_str());
    return r;
}

fs::path Here() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// A returning player's data folder: a nickname and the drive tutorial done, so the game's
// start goes from the loading screen to the main menu.
bool MakeReturningPlayer(const fs::path& data) {
    fs::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::Runtime runtime;
    UserPreferences* prefs = UserPreferences::instance();
    if (!prefs) return false;
    prefs->playerData.playerName = "Bench";
    prefs->playerData.finishedDriveTutorial = true;
    prefs->Save();
    return true;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int main() {
    const fs::path bench = Here();
    const fs::path apps = bench.parent_path() / "apps";
    const std::string game = (apps / "speedway").string(), sim = (apps / "speedway-sim").string();
    const std::string floorWindow = (bench / "startup_floor").string();
    if (!fs::exists(game) || !fs::exists(sim)) {
        std::fprintf(stderr, "bench_startup: no %s or %s\n", game.c_str(), sim.c_str());
        return 1;
    }
    char pattern[] = "/tmp/speedway-startup-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path work = pattern;
    const std::string data = (work / "data").string(), shot = (work / "shot.png").string();
    fs::create_directories(data);
    // The game's cache of generated art and sound lives here for the whole bench.
    setenv("SPEEDWAY_CACHE_DIR", (work / "cache").c_str(), 1);
    // The windowed game plays its sound as on a player's machine, into SDL's disk writer aimed
    // at /dev/null (paced in real time like a sound card): the music is made and mixed,
    // nothing is heard.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);

    const int runs = bench::Runs();
    const bool windowed = HasDisplay();
    const std::vector<std::string> headlessArgs = {game, "--headless", "--scene", "Stadium_001", "--frames", "1",
                                                   "--data-dir", data, "--seed", "1"};
    const std::vector<std::string> headlessLong = {game, "--headless", "--scene", "Stadium_001", "--frames",
                                                   "1200", "--data-dir", data, "--seed", "1", "--autopilot"};
    const std::vector<std::string> simArgs = {sim, "--races", "1", "--laps", "1", "--stadium", "Stadium_001"};
    const std::vector<std::string> windowArgs = {game, "--scene", "Stadium_001", "--frames", "240",
                                                 "--data-dir", data, "--seed", "1", "--screenshot", shot};

    bench::Figure headless{"start to first frame, headless, Stadium_001 (floor: a one-lap speedway-sim race)", "s",
                           bench::Better::Lower};
    bench::Figure headlessMemory{"peak memory headless, 20 s of the race (floor: speedway-sim)", "MB",
                                 bench::Better::Lower};
    bench::Figure window{"start to first frame, windowed, Stadium_001 (floor: empty SDL2 + GL window)", "s",
                         bench::Better::Lower};
    bench::Figure windowMemory{"peak memory windowed, 240 frames (floor: empty SDL2 + GL window)", "MB",
                               bench::Better::Lower};
    bench::Figure menu{"launch to an interactive main menu, windowed (floor: empty SDL2 + GL window)", "s",
                       bench::Better::Lower};
    bench::Figure menuMemory{"peak memory windowed, main menu 1 s after it takes input (floor: empty window)",
                             "MB", bench::Better::Lower};
    bench::Figure menuHeadless{"launch to an interactive main menu, headless (floor: a one-lap speedway-sim race)",
                               "s", bench::Better::Lower};
    bench::Figure menuHeadlessMemory{"peak memory headless, main menu, 300 frames (floor: speedway-sim)", "MB",
                                     bench::Better::Lower};
    bench::Figure coldHeadless{"first start ever (empty cache), headless", "s", bench::Better::Lower};
    bench::Figure coldWindow{"first start ever (empty cache), windowed", "s", bench::Better::Lower};

    // A new player's first start, each way, with the cache still empty.
    const Result firstHeadless = Run(headlessArgs, "First frame run");
    const Result firstSim = Run(simArgs, "");
    if (firstHeadless.ok) coldHeadless.Add(firstHeadless.firstFrameSeconds, firstSim.firstFrameSeconds);
    if (windowed) {
        fs::remove_all(work / "cache");
        const Result firstWindow = Run(windowArgs, "First frame shown");
        const Result firstFloor = Run({floorWindow}, "First frame shown");
        if (firstWindow.ok) coldWindow.Add(firstWindow.firstFrameSeconds, firstFloor.firstFrameSeconds);
    }

    // The returning player starts in English: no consent to ask for in this region.
    const std::string player = (work / "player").string();
    setenv("LANG", "en_US.UTF-8", 1);
    engine::Debug::SetConsoleEnabled(false);
    const bool menuReady = MakeReturningPlayer(player);
    engine::Debug::SetConsoleEnabled(true);
    if (!menuReady) std::fprintf(stderr, "bench_startup: no returning player's data folder; main menu skipped\n");
    const std::vector<std::string> menuArgs = {game, "--scene", "LoadingScene", "--data-dir", player, "--seed", "1"};
    const std::vector<std::string> menuHeadlessArgs = {game, "--headless", "--scene", "LoadingScene", "--frames", "300",
                                                       "--data-dir", player, "--seed", "1"};

    // The menus' art into the cache, as any earlier start would have left it.
    if (menuReady) Run(windowed ? menuArgs : menuHeadlessArgs, "First interactive frame", windowed ? 1.0 : -1);

    for (int r = 0; r < runs; ++r) {
        const Result s = Run(simArgs, "");
        const Result h = Run(headlessArgs, "First frame run");
        const Result hl = Run(headlessLong, "First frame run");
        if (s.ok && h.ok) headless.Add(h.firstFrameSeconds, s.firstFrameSeconds);
        if (s.ok && hl.ok) headlessMemory.Add(hl.peakMegabytes, s.peakMegabytes);
        if (menuReady) {
            const Result m = Run(menuHeadlessArgs, "First interactive frame");
            if (s.ok && m.ok) {
                menuHeadless.Add(m.firstFrameSeconds, s.firstFrameSeconds);
                menuHeadlessMemory.Add(m.peakMegabytes, s.peakMegabytes);
            }
        }
        if (!windowed) continue;
        const Result f = Run({floorWindow}, "First frame shown");
        const Result w = Run(windowArgs, "First frame shown");
        if (f.ok && w.ok) {
            window.Add(w.firstFrameSeconds, f.firstFrameSeconds);
            windowMemory.Add(w.peakMegabytes, f.peakMegabytes);
        }
        if (menuReady) {
            const Result m = Run(menuArgs, "First interactive frame", 1.0);
            if (f.ok && m.ok) {
                menu.Add(m.firstFrameSeconds, f.firstFrameSeconds);
                menuMemory.Add(m.peakMegabytes, f.peakMegabytes);
            }
        }
    }

    headless.Print(0.2);
    headlessMemory.Print(50);
    coldHeadless.PrintNoTarget();
    menuHeadless.PrintNoTarget();
    menuHeadlessMemory.PrintNoTarget();
    if (windowed) {
        window.Print(0.5);
        windowMemory.Print(150);
        menu.Print(0.5);
        menuMemory.Print(150);
        coldWindow.PrintNoTarget();
    } else {
        std::printf("bench_startup: windowed figures skipped, no display\n");
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
