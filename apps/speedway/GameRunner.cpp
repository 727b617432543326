#include "apps/speedway/GameRunner.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Panels.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/FontCaretMeasure.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextInputHook.h"
#include "engine/audio/mixer/SoftwareMixer.h"
#include "game/bike/BikeController.h"
#include "game/core/GameSettings.h"
#include "game/core/SceneNames.h"
#include "game/frontend/LoadingSceneController.h"
#include "game/services/DisplaySettings.h"
#include "game/services/Globals.h"
#include "game/tracking/GameplayTracker.h"
#include "game/replay/RaceReplays.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplaySession.h"

namespace speedway {

using engine::Debug;

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "(none)" : out;
}

// SIGINT/SIGTERM are acted on here, between frames: a quit like the player's own, so the
// game saves before it ends.
bool StopOnSignal() {
    const int sig = engine::StopSignals::Pending();
    if (sig == 0) return false;
    engine::StopSignals::Clear();
    Debug::LogFormat("Stopping on {}: saving and quitting", engine::StopSignals::Name(sig));
    engine::Application::Quit();
    return true;
}

// Without vsync (or where it has no effect) frames would follow each other as fast as the
// GPU allows; wait out the rest of the target frame time instead.
void PaceFrame(std::chrono::steady_clock::time_point frameStart) {
    const int fps = engine::Application::targetFrameRate();
    if (fps <= 0) return;
    const auto due = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(due);
}

// Where every bike stands when the run ends, as exact floats, so that two runs with one seed
// compare bit for bit.
void LogRiders() {
    std::vector<BikeController*> bikes = engine::FindObjectsOfType<BikeController>();
    std::sort(bikes.begin(), bikes.end(),
              [](const BikeController* a, const BikeController* b) { return a->ParticipantID() < b->ParticipantID(); });
    for (const BikeController* bike : bikes) {
        const engine::Vector3 p = bike->transform().position();
        Debug::LogFormat("Rider {} ends at ({:a}, {:a}, {:a})", bike->ParticipantID(), p.x, p.y, p.z);
    }
}

constexpr WindowShape kDefaultWindow{1280, 720};

// The window of an interactive run opens as the last one was left (size and fullscreen);
// --window asks for a size, windowed, and that is remembered. A screenshot run takes only
// what the command line says, so the same command gives the same picture.
std::unique_ptr<engine::Window> OpenGameWindow(const Options& options) {
    const bool interactive = options.screenshot.empty();
    engine::WindowOptions wo;
    WindowShape shape = options.window.value_or(kDefaultWindow);
    if (interactive && !options.window) {
        if (const auto stored = DisplaySettings::StoredWindowSize()) shape = {stored->width, stored->height};
        wo.fullscreen = DisplaySettings::StoredFullscreen();
    }
    wo.width = shape.width;
    wo.height = shape.height;
    auto window = engine::Window::Open(wo);
    if (!window) return window;
    // Fullscreen switches (F11, the options) reach this window from here on.
    engine::Window* opened = window.get();
    engine::Screen::SetFullScreenHandler([opened](bool on) { return opened->SetFullscreen(on); });
    engine::Screen::SetFullScreen(window->isFullscreen());
    if (interactive && options.window) {
        DisplaySettings::SetFullscreen(false);
        DisplaySettings::StoreWindowSize({shape.width, shape.height});
    }
    return window;
}

// Says when the first frame that takes a tap on a button is done (the main menu after the
// loading screen): the start-up benchmarks wait for it. Looks until then, and only then.
struct FirstInteractiveFrame {
    bool seen = false;
    void Check() {
        if (seen || !engine::EventSystem::current().AnyButtonTakesTaps()) return;
        seen = true;
        Debug::LogFormat("First interactive frame ({})", engine::SceneManager::GetActiveScene().name());
    }
};

// The windowed run: SDL events into the input system, the GL backend drawing. Runs until the
// window closes or the game quits; with --frames (or a screenshot to take) for that many
// frames of a fixed 1/60 s each, so frame N is the same moment on any machine, writing the
// last one to the screenshot.
int RunWindowed(const Options& options, engine::Window& window, engine::Runtime& runtime) {
    auto backend = std::make_unique<engine::gl::GlBackend>(window);
    if (!backend->ok()) return 1;
    engine::RenderSystem::Get().SetBackend(std::move(backend));
    // Sound only with the window; without a device the silent backend carries on.
    engine::InstallSoftwareMixer();
    auto input = std::make_shared<engine::SdlInputSource>();
    runtime.GetSystem<engine::InputSystem>().AddSource(input);
    input->EnableGamepads();  // pads plugged in now or later; the window polls their events
    // Text input (and the on-screen keyboard on phones) only while a text field has focus.
    engine::TextInputHook::SetHandler([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
    SDL_StopTextInput();
    engine::gl::UseFontCaretMeasure();  // the caret sits where the glyphs are drawn
    engine::TextInputHook::SetRectHandler([&window](const engine::Rect& f) {
        SDL_Rect r{int(f.x * window.width()), int(f.y * window.height()), int(f.width * window.width()), int(f.height * window.height())};
        SDL_SetTextInputRect(&r);
    });

    const bool shot = !options.screenshot.empty();
    const bool counted = shot || options.framesGiven;
    const int frameLimit = std::max(options.frames, 1);
    // A counted run steps a fixed 1/60 s per frame (a software renderer draws far below 60
    // frames per second); only a screenshot run skips the pacing.
    // The window's frames come in whole ticks of 1/1200 s, so every race can be kept as a replay.
    engine::SystemClock realClock;
    engine::TickedClock tickedClock(realClock, RaceReplay::kTicksPerSecond);
    engine::FixedClock fixedClock;
    auto nextFrameSeconds = [&] { return counted ? fixedClock.NextFrameSeconds() : tickedClock.NextFrameSeconds(); };
    int frames = 0;
    bool shotOk = true;
    FirstInteractiveFrame interactive;
    auto frameStart = std::chrono::steady_clock::now();
    while (!runtime.quitRequested()) {
        window.PollEvents(input.get());
        if (window.closeRequested()) engine::Application::Quit();
        if (StopOnSignal()) break;
        RaceReplays::RunFrames(runtime, nextFrameSeconds());
        ++frames;
        const bool last = counted && frames >= frameLimit;
        // The back buffer is read before the swap leaves it undefined.
        if (last && shot)
            shotOk = engine::gl::SaveFramebufferPng(options.screenshot, window.drawableWidth(),
                                                    window.drawableHeight());
        window.SwapBuffers();
        if (frames == 1) Debug::Log("First frame shown");  // start-up benchmarks wait for it
        interactive.Check();
        if (last) break;
        if (!shot) PaceFrame(frameStart);
        frameStart = std::chrono::steady_clock::now();
    }
    engine::Application::Quit();  // a screenshot run ends here too; whatever saves on quit does
    Debug::LogFormat("Ran {} frames in the window ({:.2f} s of game time)", frames,
                     engine::Time::time());
    LogRiders();
    if (!shot) DisplaySettings::StoreWindowSize({window.windowedWidth(), window.windowedHeight()});
    engine::Screen::SetFullScreenHandler({});
    engine::RenderSystem::Get().SetBackend(nullptr);
    return shotOk ? 0 : 1;
}

// The replay the command line asks for, read and refused with the reason when it cannot be
// played; nullopt after telling the player why.
std::optional<RaceReplay> ReadReplay(const std::string& asked) {
    const std::filesystem::path path = asked == "last" ? ReplayFiles::LastRace() : std::filesystem::path(asked);
    ReplayReadResult read = ReplayFiles::Read(path);
    if (read.replay) return std::move(read.replay);
    if (read.otherVersion)
        std::fprintf(stderr, "speedway: %s was recorded by another version of the game and cannot be played (%s)\n",
                     path.string().c_str(), read.error.c_str());
    else
        std::fprintf(stderr, "speedway: %s cannot be played: %s\n", path.string().c_str(), read.error.c_str());
    return std::nullopt;
}

// How the replay ended: the standings as they ran, and whether they are the recorded ones.
int ReportReplay() {
    const ReplaySession& session = ReplaySession::Current();
    const ReplayPlayer* player = session.Player();
    if (!player || !session.Ended()) {
        Debug::LogWarning("The replay did not run to its end");
        return 1;
    }
    for (const ReplayRider& rider : player->Riders())
        Debug::LogFormat("Replay rider {}: place {}, time {:.3f}", rider.slot, rider.place, rider.time);
    Debug::Log(player->sameAsRecorded ? "The replay ran as it was recorded" : "The replay ran differently from the recording");
    return player->sameAsRecorded ? 0 : 1;
}

}  // namespace

std::string HelpText() {
    content::RegisterScenes();
    content::InstallPracticeScenes();
    std::string text = Usage() + "\nScenes (--scene NAME):\n  " + std::string(SceneNames::LoadingScene) +
                       "  the game's start: the nickname on a first run, then the drive tutorial, then the main menu\n";
    std::string line;
    for (const std::string& name : engine::SceneManager::SceneNames()) {
        if (name == SceneNames::LoadingScene) continue;
        if (!line.empty() && line.size() + name.size() > 88) {
            text += "  " + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : "  ") + name;
    }
    return text + "  " + line + "\n";
}

int RunGame(const Options& options) {
    // First: SDL installs handlers of its own for these unless some are there already.
    engine::StopSignals::Install();
    const bool wantWindow = !options.headless && engine::Application::hasDisplay();
    if (!options.screenshot.empty() && !wantWindow) {
        std::fprintf(stderr,
                     "speedway: --screenshot needs the window build: a display and no --headless; "
                     "no screenshot written\n");
        return 2;
    }

    content::RegisterScenes();
    // Stadium scenes are practice races until the race modes exist.
    content::InstallPracticeScenes();
    const bool watching = !options.replay.empty();
    if (!watching && !engine::SceneManager::HasScene(options.scene)) {
        std::fprintf(stderr, "speedway: unknown scene '%s'. Known scenes: %s\n",
                     options.scene.c_str(), Joined(engine::SceneManager::SceneNames()).c_str());
        return 2;
    }

    if (!options.headless && !wantWindow)
        Debug::Log("No display (DISPLAY and WAYLAND_DISPLAY are not set): running headless");

    for (const std::string& setting : options.settings) {
        if (!GameSettings::OverrideFromArgument(setting)) {
            std::fprintf(stderr, "speedway: unknown or unusable setting '%s'\n", setting.c_str());
            return 2;
        }
    }
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::InitState(seed);

    // Declared before the runtime so that the runtime, which owns the GL backend, goes first.
    std::unique_ptr<engine::Window> window;
    engine::Runtime runtime;
    // A seed on the command line stays the seed: the managers do not reseed from the clock.
    if (options.seed) Globals::SetSeedRandomFromClock(false);
    if (wantWindow) {
        window = OpenGameWindow(options);
        if (!window && !options.screenshot.empty()) {
            std::fprintf(
                stderr,
                "speedway: no window could be opened (see the log); no screenshot written\n");
            return 2;
        }
    }

    content::Panels::EnsureErrorsPanelsFactory();
    // Lifetime statistics count from the first scene of the run, whichever it is.
    Trackers::GameplayTracker::ForRun();
    content::EnablePracticeRaces();
    content::SetPracticeAutopilot(options.autopilot);
    if (options.seed) content::SetPracticeSeed(*options.seed);
    // The start scene makes the managers itself; a scene opened directly gets them here.
    if (watching || options.scene != SceneNames::LoadingScene) LoadingSceneController::ObtainManagers();
    // A replay rides its race in its stadium; nothing of it is granted or saved.
    if (watching) {
        std::optional<RaceReplay> replay = ReadReplay(options.replay);
        if (!replay) return 2;
        std::string why;
        if (!ReplaySession::Current().Start(std::move(*replay), &why)) {
            std::fprintf(stderr, "speedway: the replay cannot be played: %s\n", why.c_str());
            return 2;
        }
    }
    if (window) {
        // Web pages open in the desktop's browser only when a player is at the window.
        engine::Application::SetOpenURLEnabled(options.screenshot.empty());
        if (!watching) {
            Debug::LogFormat("Scene '{}' in a window, random seed {}", options.scene, seed);
            if (!runtime.LoadSceneImmediate(options.scene)) return 1;
        }
        return RunWindowed(options, *window, runtime);
    }

    if (!watching) {
        Debug::LogFormat("Scene '{}', {} frames headless, random seed {}", options.scene, options.frames, seed);
        if (!runtime.LoadSceneImmediate(options.scene)) return 1;
    }

    engine::FixedClock clock;
    int frames = 0;
    FirstInteractiveFrame interactive;
    // A replay headless runs to its end unless --frames says otherwise.
    const ReplaySession& session = ReplaySession::Current();
    auto more = [&] {
        if (watching && !options.framesGiven) return !(session.Running() && session.Ended()) && frames < 50'000'000;
        return frames < options.frames;
    };
    while (more() && !runtime.quitRequested() && !StopOnSignal()) {
        RaceReplays::RunFrames(runtime, clock.NextFrameSeconds());
        if (++frames == 1) Debug::Log("First frame run");  // start-up benchmarks wait for it
        interactive.Check();
    }
    const int replayStatus = watching ? ReportReplay() : 0;
    // The last frame run is a quit like any other: play time and settings reach the disk.
    engine::Application::Quit();
    Debug::LogFormat("Ran {} frames ({:.2f} s of game time)", frames, engine::Time::time());
    LogRiders();
    return replayStatus;
}

}  // namespace speedway
