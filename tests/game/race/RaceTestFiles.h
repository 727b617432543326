// A resources folder of the test's own under the world's data folder, for the INI tables a
// race test is about.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/testing/World.h"

namespace racetest {

class ResourcesFolder {
public:
    explicit ResourcesFolder(engine::testing::World& world) : root_(world.dataDir() / "resources") {
        std::filesystem::create_directories(root_ / "Skills");
        engine::Resources::SetRoot(root_);
    }
    // `resourcePath` without extension ("Skills/Turbo"); written as .ini.
    void Write(const std::string& resourcePath, const std::string& text) const {
        std::ofstream(root_ / (resourcePath + ".ini"), std::ios::trunc) << text;
    }

private:
    std::filesystem::path root_;
};

}  // namespace racetest
