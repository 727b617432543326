// Frame time of a scene (the practice race, Stadium_001, unless told otherwise) in a
// 1280 x 720 window drawn by the GL backend: median and p95 over 600 frames, each advancing
// 1/60 s of game time as fast as the machine allows (vsync off, no pacing), and the share of
// the frame spent in simulation (input, fixed steps with physics, behaviours, coroutines,
// particle updates), in the 3D scene, in the UI and in presenting (swap).
//
// Beside the race, a menu: the main menu on a country's map (a player past the menu
// tutorials), the map dragged sideways by a held pointer every frame, back and forth across
// its width, so the scroll view, the map's art and its level buttons move in every frame. Its
// median and p95 are judged as the race's are (--no-menu leaves it out); a drag that failed to
// move the map is an error, not a fast frame.
//
// Passes over a freshly loaded scene each, same seed; the "frame" pass is repeated (--runs,
// default SPEEDWAY_BENCH_RUNS or 5) and its median and p95 judged in every run, each beside an
// empty frame of the same window (clear and present) measured just before it:
//  - "frame": as the game draws; the frame ends when the swap returns and the GPU is done
//    (glFinish), so a driver that rasterises late still pays inside the frame. Also the CPU
//    time of all the process's threads (software GL's rasteriser threads included) and the
//    main thread's time to issue the 3D draws;
//  - "phases": the backend also waits for the GPU after the scene and after the UI, which
//    charges software GL's rasterising to the phase that caused it. The shares come from
//    this pass; the extra waits may make it slower than the first.
//
// Needs a display (xvfb-run -s "-screen 0 1280x720x24" works); without one it says so and
// exits 0. Run under `taskset -c 0,1` for the two-core figures (scripts/run-bench does both).
#include <SDL.h>
#include <epoxy/gl.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchReport.h"
#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/ScrollRect.h"
#include "game/career/GameProgress.h"
#include "game/career/TutorialsHelper.h"
#include "game/core/PlayerSkills.h"
#include "game/frontend/UI_WorldMapSpawner.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    std::string scene = "Stadium_001";
    int width = 1280, height = 720;
    int frames = 600;
    int warmup = 120;
    int msaa = -1;  // -1: the window's default
    int runs = bench::Runs();  // passes judged against the targets
    std::string screenshot;  // PNG of the last measured frame
    std::string csv;         // per-frame times of both passes, for finding what the slow frames draw
    bool quiet = true;       // engine log off while measuring
    bool menu = true;        // also the career map scrolled by a drag
    bool single = false;     // one race pass only: for counting instructions under callgrind
};

// What a pass runs: the scene, and for the menu the drag across the map.
struct Scenario {
    std::string scene;
    bool careerMapDrag = false;
};

constexpr const char* kMenuScene = "MainMenu";
constexpr int kDragFromFrame = 60;         // the menu's opening fade is over by then
constexpr int kDragPeriodFrames = 120;     // one sweep there and back
constexpr double kDragAmplitude = 0.35;    // of the window's width, either side of its middle

// Milliseconds per frame for each phase.
struct Samples {
    std::vector<double> total, simulation, scene, ui, present;
    std::vector<double> draws, culled, triangles;  // per frame
    std::vector<double> uploads, programs, uiPixels, atlasRows;  // per frame
    std::vector<double> cpu;            // ms of CPU time over all the process's threads
    float scrollMin = 1, scrollMax = 0;  // the map's horizontal scroll position, measured frames
};

// A player who has won the career's first level and bought the first engine level, last on the
// first country's map: the menu opens there with no tutorial over it.
void PrepareCareerMap() {
    GameProgress::instance()->CompleteLvl(TutorialsHelper::kTutorialLevelId, 3);
    UserPreferences* prefs = UserPreferences::instance();
    prefs->playerData.playerSkills.SetSkillLevel(SkillTypes::Engine, 1);
    prefs->playerData.RODOAccepted = true;
    prefs->Save();
    Globals::instance()->LastMenu = UIMenuType::CarrierMap;
    Globals::instance()->LastVisitedWorld = 1;
}

// The held pointer's x for frame `i` of the drag: a triangle wave about the window's middle,
// from the right edge first, which pulls the map (opened at its left end) to the right.
float DragX(int i, int width) {
    const double phase = static_cast<double>(i % kDragPeriodFrames) / kDragPeriodFrames;
    const double tri = phase < 0.5 ? 1 - 4 * phase : 4 * phase - 3;  // 1 ... -1 ... 1
    return static_cast<float>(width * (0.5 + kDragAmplitude * tri));
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of the whole process (the driver's rasteriser threads included), milliseconds.
double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest value with at least p of the samples at or below it.
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

int AllowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    return CPU_COUNT(&set);
}

std::filesystem::path MakeDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "speedway-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Loads the scene in a fresh runtime and measures `s.frames` frames after `s.warmup`.
bool RunPass(const Settings& s, const Scenario& scenario, engine::Window& window, bool finishPhases,
             Samples& out, bool screenshot) {
    engine::Random::InitState(1234);
    engine::Runtime runtime;
    content::EnablePracticeRaces();
    auto backend = std::make_unique<engine::gl::GlBackend>(window);
    if (!backend->ok()) return false;
    backend->SetFinishPhases(finishPhases);
    engine::RenderSystem::Get().SetBackend(std::move(backend));
    if (scenario.careerMapDrag) PrepareCareerMap();
    if (!runtime.LoadSceneImmediate(scenario.scene)) return false;
    const auto& drawn = static_cast<const engine::gl::GlBackend&>(engine::RenderSystem::Get().backend());

    constexpr double kStep = 1.0 / 60.0;
    for (int i = 0; i < s.warmup + s.frames; ++i) {
        const Clock::time_point t0 = Clock::now();
        const double cpu0 = ProcessCpuMs();
        window.PollEvents(nullptr);
        if (scenario.careerMapDrag && i >= kDragFromFrame) {
            // Low on the map, clear of the level buttons on its road; screen origin bottom-left.
            engine::ScriptedInput& input = runtime.GetSystem<engine::InputSystem>().scripted();
            const engine::Vector2 at{DragX(i - kDragFromFrame, window.drawableWidth()),
                                     window.drawableHeight() * 0.3f};
            if (i == kDragFromFrame)
                input.PointerDown(at);
            else
                input.PointerMove(at);
        }
        runtime.Frame(kStep);
        const Clock::time_point t1 = Clock::now();
        const bool measured = i >= s.warmup;
        // The read-back of the last frame (before its swap) is left out of the times.
        if (measured && screenshot && i == s.warmup + s.frames - 1)
            engine::gl::SaveFramebufferPng(s.screenshot, window.drawableWidth(),
                                           window.drawableHeight());
        const Clock::time_point t2 = Clock::now();
        window.SwapBuffers();
        glFinish();
        const Clock::time_point t3 = Clock::now();
        const double cpu1 = ProcessCpuMs();
        if (runtime.quitRequested()) {
            std::fprintf(stderr, "bench_frame: the scene asked to quit after %d frames\n", i + 1);
            return false;
        }
        if (!measured) continue;
        if (scenario.careerMapDrag) {
            const auto* map = engine::FindObjectOfType<UI_WorldMapSpawner>();
            if (map && map->scrollRect) {
                const float at = map->scrollRect->horizontalNormalizedPosition();
                out.scrollMin = std::min(out.scrollMin, at);
                out.scrollMax = std::max(out.scrollMax, at);
            }
        }
        const engine::RenderBackend::Timings& t = drawn.lastTimings();
        const double frameMs = Ms(t1 - t0), presentMs = Ms(t3 - t2);
        out.total.push_back(frameMs + presentMs);
        out.scene.push_back(t.scene * 1e3);
        out.ui.push_back(t.ui * 1e3);
        out.simulation.push_back(std::max(0.0, frameMs - (t.scene + t.ui) * 1e3));
        out.present.push_back(presentMs);
        out.cpu.push_back(cpu1 - cpu0);
        out.draws.push_back(drawn.lastStats().draws);
        out.culled.push_back(drawn.lastStats().culled);
        out.triangles.push_back(static_cast<double>(drawn.lastStats().triangles));
        out.uploads.push_back(drawn.lastStats().uploads);
        out.programs.push_back(drawn.lastStats().programsBuilt);
        out.uiPixels.push_back(drawn.lastStats().uiPixels);
        out.atlasRows.push_back(drawn.lastStats().atlasRows);
    }
    engine::RenderSystem::Get().SetBackend(nullptr);
    return true;
}

// The floor: the same window cleared and presented, nothing drawn, timed as RunPass times a
// frame (to the swap's return with the GPU done).
std::vector<double> EmptyFrames(const Settings& s, engine::Window& window) {
    std::vector<double> out;
    for (int i = 0; i < s.warmup + s.frames; ++i) {
        const Clock::time_point t0 = Clock::now();
        window.PollEvents(nullptr);
        glClearColor(0.3f, 0.5f, 0.7f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.SwapBuffers();
        glFinish();
        if (i >= s.warmup) out.push_back(Ms(Clock::now() - t0));
    }
    return out;
}

void PrintRow(const char* name, const std::vector<double>& v, double totalMean) {
    const double mean = Mean(v);
    std::printf("  %-22s %8.2f %8.2f %8.2f %8.2f %8.2f %7.1f%%\n", name, Percentile(v, 0.5),
                Percentile(v, 0.95), mean, Percentile(v, 0.0), Percentile(v, 1.0),
                totalMean > 0 ? 100.0 * mean / totalMean : 0.0);
}

void WriteCsv(const std::string& path, const Samples& frame, const Samples& phases) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "bench_frame: cannot write %s\n", path.c_str());
        return;
    }
    std::fprintf(f, "frame,total_ms,cpu_ms,issue_ms,draws,culled,triangles,ui_blended_px,"
                    "texture_uploads,programs_built,atlas_rows,phase_total_ms,phase_scene_ms,"
                    "phase_ui_ms\n");
    const size_t n = std::min(frame.total.size(), phases.total.size());
    for (size_t i = 0; i < n; ++i)
        std::fprintf(f, "%zu,%.3f,%.3f,%.3f,%.0f,%.0f,%.0f,%.0f,%.0f,%.0f,%.0f,%.3f,%.3f,%.3f\n", i,
                     frame.total[i], frame.cpu[i], frame.scene[i], frame.draws[i], frame.culled[i],
                     frame.triangles[i], frame.uiPixels[i], frame.uploads[i], frame.programs[i],
                     frame.atlasRows[i], phases.total[i], phases.scene[i], phases.ui[i]);
    std::fclose(f);
}

bool ParseArgs(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        auto next = [&] { return std::string(argv[++i]); };
        if (a == "--scene" && hasValue) s.scene = next();
        else if (a == "--frames" && hasValue) s.frames = std::max(1, std::atoi(next().c_str()));
        else if (a == "--warmup" && hasValue) s.warmup = std::max(0, std::atoi(next().c_str()));
        else if (a == "--width" && hasValue) s.width = std::max(16, std::atoi(next().c_str()));
        else if (a == "--height" && hasValue) s.height = std::max(16, std::atoi(next().c_str()));
        else if (a == "--msaa" && hasValue) s.msaa = std::max(0, std::atoi(next().c_str()));
        else if (a == "--runs" && hasValue) s.runs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--screenshot" && hasValue) s.screenshot = next();
        else if (a == "--csv" && hasValue) s.csv = next();
        else if (a == "--log") s.quiet = false;
        else if (a == "--no-menu") s.menu = false;
        else if (a == "--single-pass") s.single = true;
        else if (a.starts_with("--benchmark_")) continue;  // run-bench's flag for the others
        else {
            std::fprintf(stderr,
                         "usage: bench_frame [--scene NAME] [--frames N] [--warmup N] "
                         "[--width W] [--height H] [--msaa SAMPLES] [--runs N] [--screenshot PNG] [--csv FILE] "
                         "[--log] [--no-menu] [--single-pass]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!ParseArgs(argc, argv, s)) return 2;
    if (!engine::Application::hasDisplay()) {
        std::printf("bench_frame: skipped, no display (run it under xvfb-run -s \"-screen 0 "
                    "1280x720x24\")\n");
        return 0;
    }
    content::RegisterScenes();
    content::InstallPracticeScenes();  // stadium scenes are the practice race, as in the game
    if (!engine::SceneManager::HasScene(s.scene)) {
        std::fprintf(stderr, "bench_frame: unknown scene '%s'\n", s.scene.c_str());
        return 2;
    }
    const std::filesystem::path dataDir = MakeDataDir();
    if (!dataDir.empty()) engine::Application::SetPersistentDataPath(dataDir.string());

    engine::WindowOptions wo;
    wo.title = "Speedway frame bench";
    wo.width = s.width;
    wo.height = s.height;
    wo.resizable = false;
    wo.vsync = false;
    if (s.msaa >= 0) wo.msaaSamples = s.msaa;
    std::unique_ptr<engine::Window> window = engine::Window::Open(wo);
    if (!window) {
        std::printf("bench_frame: skipped, no GL window could be opened\n");
        return 0;
    }
    if (s.quiet) engine::Debug::SetConsoleEnabled(false);

    // The judged passes, each beside an empty-frame floor measured just before it; the first
    // pass is also the one shown in detail. The menu's passes alternate with the race's, so
    // both see the same state of a noisy machine.
    const int cpus = AllowedCpus();
    const Scenario race{s.scene};
    if (s.single) {
        // The race's frames and nothing else, so that two runs of different lengths tell the
        // instructions one frame costs (callgrind, llvmpipe's threads included).
        Samples pass;
        const bool ran = RunPass(s, race, *window, false, pass, false);
        window.reset();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
        std::printf("bench_frame: %zu frames of %s, median %.2f ms\n", pass.total.size(),
                    s.scene.c_str(), Percentile(pass.total, 0.5));
        return ran ? 0 : 1;
    }
    const Scenario menu{kMenuScene, true};
    bench::Figure median{"frame median, 1280 x 720 (floor: empty GL frame)", "ms", bench::Better::Lower};
    bench::Figure p95{"frame p95, 1280 x 720 (floor: empty GL frame)", "ms", bench::Better::Lower};
    bench::Figure menuMedian{"career map dragged, frame median, 1280 x 720 (floor: empty GL frame)", "ms",
                             bench::Better::Lower};
    bench::Figure menuP95{"career map dragged, frame p95, 1280 x 720 (floor: empty GL frame)", "ms",
                          bench::Better::Lower};
    Samples frame, phases, menuFrame;
    bool ok = true;
    for (int r = 0; r < s.runs && ok; ++r) {
        const std::vector<double> empty = EmptyFrames(s, *window);
        Samples pass;
        ok = RunPass(s, race, *window, false, pass, r == 0 && !s.screenshot.empty());
        median.Add(Percentile(pass.total, 0.5), Percentile(empty, 0.5));
        p95.Add(Percentile(pass.total, 0.95), Percentile(empty, 0.95));
        if (r == 0) frame = std::move(pass);
        if (!ok || !s.menu) continue;
        Samples menuPass;
        ok = RunPass(s, menu, *window, false, menuPass, false);
        menuMedian.Add(Percentile(menuPass.total, 0.5), Percentile(empty, 0.5));
        menuP95.Add(Percentile(menuPass.total, 0.95), Percentile(empty, 0.95));
        if (r == 0) menuFrame = std::move(menuPass);
    }
    ok = ok && RunPass(s, race, *window, true, phases, false);
    Samples menuPhases;
    if (s.menu) ok = ok && RunPass(s, menu, *window, true, menuPhases, false);
    engine::Debug::SetConsoleEnabled(true);
    std::printf("Frame time: scene %s at %dx%d pixels, %d frames of 1/60 s game time after %d "
                "warm-up, vsync off\n",
                s.scene.c_str(), window->drawableWidth(), window->drawableHeight(), s.frames,
                s.warmup);
    std::printf("  GL: %s | %s | %dx MSAA | %d CPUs allowed\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)), window->samples(), cpus);
    window.reset();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    if (!ok) {
        std::fprintf(stderr, "bench_frame: the scene could not be run (see the log)\n");
        return 1;
    }

    if (!s.csv.empty()) WriteCsv(s.csv, frame, phases);

    std::printf("  %-22s %8s %8s %8s %8s %8s %8s\n", "ms per frame", "median", "p95", "mean",
                "min", "max", "share");
    const double frameMean = Mean(frame.total);
    PrintRow("frame", frame.total, frameMean);
    PrintRow("CPU time, all threads", frame.cpu, frameMean);
    PrintRow("3D draws issued (CPU)", frame.scene, frameMean);  // main thread, GPU not waited for
    std::printf("  phases (GPU waited for after the scene and the UI):\n");
    const double phaseMean = Mean(phases.total);
    PrintRow("simulation", phases.simulation, phaseMean);
    PrintRow("rendering: 3D scene", phases.scene, phaseMean);
    PrintRow("rendering: present", phases.present, phaseMean);
    PrintRow("UI", phases.ui, phaseMean);
    PrintRow("frame", phases.total, phaseMean);
    std::printf("  draw calls per frame: median %.0f, max %.0f; meshes culled: median %.0f; "
                "world triangles: median %.0f, max %.0f\n",
                Percentile(frame.draws, 0.5), Percentile(frame.draws, 1.0),
                Percentile(frame.culled, 0.5), Percentile(frame.triangles, 0.5),
                Percentile(frame.triangles, 1.0));
    const double windowPixels = static_cast<double>(s.width) * s.height;
    std::printf("  UI blended area per frame: median %.0f px (%.0f%% of the window), max %.0f px; "
                "texture uploads in measured frames: %.0f, programs built: %.0f\n",
                Percentile(frame.uiPixels, 0.5), 100.0 * Percentile(frame.uiPixels, 0.5) / windowPixels,
                Percentile(frame.uiPixels, 1.0), std::accumulate(frame.uploads.begin(), frame.uploads.end(), 0.0),
                std::accumulate(frame.programs.begin(), frame.programs.end(), 0.0));

    if (s.menu) {
        std::printf("Career map dragged: scene %s on a country's map, the pointer held and swept across the "
                    "window every %d frames\n",
                    kMenuScene, kDragPeriodFrames);
        PrintRow("frame", menuFrame.total, Mean(menuFrame.total));
        PrintRow("CPU time, all threads", menuFrame.cpu, Mean(menuFrame.total));
        std::printf("  phases (GPU waited for after the scene and the UI):\n");
        PrintRow("simulation", menuPhases.simulation, Mean(menuPhases.total));
        PrintRow("rendering: 3D scene", menuPhases.scene, Mean(menuPhases.total));
        PrintRow("rendering: present", menuPhases.present, Mean(menuPhases.total));
        PrintRow("UI", menuPhases.ui, Mean(menuPhases.total));
        PrintRow("frame", menuPhases.total, Mean(menuPhases.total));
        std::printf("  map scrolled between %.2f and %.2f of its width; draw calls per frame: median %.0f\n",
                    menuFrame.scrollMin, menuFrame.scrollMax, Percentile(menuFrame.draws, 0.5));
        if (menuFrame.scrollMax - menuFrame.scrollMin < 0.5f) {
            std::fprintf(stderr, "bench_frame: the drag did not scroll the career map (%.2f ... %.2f)\n",
                         menuFrame.scrollMin, menuFrame.scrollMax);
            return 1;
        }
    }
    std::printf("  (the tables are the first of %d passes; the figures below cover them all)\n", s.runs);
    const std::string cores = " on " + std::to_string(cpus) + (cpus == 1 ? " core" : " cores");
    for (bench::Figure* f : {&median, &p95, &menuMedian, &menuP95}) f->name += cores;
    // The same targets for the menu as for the race: a scrolled map must feel as smooth.
    if (cpus <= 2) {
        median.PrintNoTarget();
        p95.Print(16.7);
        menuMedian.PrintNoTarget();
        menuP95.Print(16.7);
    } else {
        median.Print(8.0);
        p95.Print(10.0);
        menuMedian.Print(8.0);
        menuP95.Print(10.0);
    }
    return 0;
}
