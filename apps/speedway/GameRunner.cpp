#include "apps/speedway/GameRunner.h"

#include <fmt/format.h>

#include <cstdio>
#include <random>

#include "content/scenes/Scenes.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace speedway {

using engine::Debug;

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "(none)" : out;
}

}  // namespace

int RunGame(const Options& options) {
    // There is no renderer in this build yet, so nothing could be captured.
    if (!options.screenshot.empty()) {
        std::fprintf(stderr,
                     "speedway: --screenshot needs the window build with the renderer, which "
                     "this build does not have yet; no screenshot written\n");
        return 2;
    }

    content::RegisterScenes();
    if (!engine::SceneManager::HasScene(options.scene)) {
        std::fprintf(stderr, "speedway: unknown scene '%s'. Known scenes: %s\n",
                     options.scene.c_str(), Joined(engine::SceneManager::SceneNames()).c_str());
        return 2;
    }

    if (!options.headless) {
        if (!engine::Application::hasDisplay())
            Debug::Log("No display (DISPLAY and WAYLAND_DISPLAY are not set): running headless");
        else
            Debug::Log("The game window comes with the renderer; running headless for now");
    }

    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::InitState(seed);

    engine::Runtime runtime;
    Debug::LogFormat("Scene '{}', {} frames headless, random seed {}", options.scene,
                     options.frames, seed);
    if (!runtime.LoadSceneImmediate(options.scene)) return 1;

    engine::FixedClock clock;
    int frames = 0;
    while (frames < options.frames && !runtime.quitRequested()) {
        runtime.Frame(clock.NextFrameSeconds());
        ++frames;
    }
    Debug::LogFormat("Ran {} frames ({:.2f} s of game time)", frames, engine::Time::time());
    return 0;
}

}  // namespace speedway
