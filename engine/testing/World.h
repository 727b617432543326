// A fresh engine for one test: null backends, the fixed clock, a temporary data folder, a
// seeded random generator and a log capture. Frames run on the fixed real frame time.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine::testing {

struct WorldOptions {
    double frameSeconds = 1.0 / 60.0;  // real time per frame
    uint32_t seed = 1234;
    bool quietConsole = true;          // keep log lines out of the test output
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Runtime& runtime() { return *runtime_; }
    LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    double frameSeconds() const { return options_.frameSeconds; }

    void RunFrames(int n);
    void RunSeconds(double realSeconds);
    // Runs frames until pred holds; false if limitSeconds of real time pass first.
    bool RunUntil(const std::function<bool()>& pred, double limitSeconds = 60.0);

private:
    WorldOptions options_;
    LogCapture log_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine::testing
