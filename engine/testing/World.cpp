/*
 * Builds an isolated engine for one test and steps it at a fixed frame time. The temporary folder
 * exists before the runtime is created, and on destruction the runtime goes first, while its data
 * folder is still there. The run methods all come down to Runtime::Frame calls with the same
 * frameSeconds.
 */
#include "engine/testing/World.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/Random.h"
#include "engine/platform/Application.h"

namespace engine::testing {

namespace {
// The process id separates test processes running side by side, the counter separates worlds
// within one process. Removing the folder first clears leftovers of an earlier process with the
// same id.
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("speedway-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}
}  // namespace

World::World(WorldOptions options) : options_(options), dataDir_(MakeTempDir()) {
    if (options_.quietConsole) Debug::SetConsoleEnabled(false);
    Random::InitState(options_.seed);
    runtime_ = std::make_unique<Runtime>();
    Application::SetPersistentDataPath(dataDir_.string());
}

World::~World() {
    runtime_.reset();
    Application::ResetForTests();
    std::error_code ec;
    // The error_code overload reports a failed delete through ec instead of throwing from the
    // destructor.
    std::filesystem::remove_all(dataDir_, ec);
    if (options_.quietConsole) Debug::SetConsoleEnabled(true);
}

void World::RunFrames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Frame(options_.frameSeconds);
}

void World::RunSeconds(double realSeconds) {
    // Rounds to the nearest whole frame: 0.51 s at 1/60 is 30.6, so 31 frames run.
    RunFrames(static_cast<int>(std::llround(realSeconds / options_.frameSeconds)));
}

bool World::RunUntil(const std::function<bool()>& pred, double limitSeconds) {
    const long long limit = std::llround(limitSeconds / options_.frameSeconds);
    for (long long i = 0; i < limit; ++i) {
        if (pred()) return true;
        runtime_->Frame(options_.frameSeconds);
    }
    // Checks once more, so a condition met by the last frame still counts. With a limit of 0 this
    // is the only check and no frame runs.
    return pred();
}

}  // namespace engine::testing
