/*
 * Checks how a resource path without extension becomes a file under the root folder, and where
 * that root comes from. The fixture builds a small tree in the World's data folder and sets it as
 * root, while the last test leaves the root to the environment and the source tree. Lookups that
 * fail must return nothing and also leave a warning.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/testing/World.h"
#include "SourcePaths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void Put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.dataDir() / "res";
        Put(root / "Skills" / "Turbo.ini", "[info]\nprice_1 = 100\n");
        Put(root / "Skills" / "Turbo.txt", "the .ini comes first");
        Put(root / "Languages" / "Strings_English.txt", "[Loading_Text]\ntext = Loading\n");
        Put(root / "Skins Library.json", "{}");
        // Lies one level above the root, so "../outside" names a real file and only the refusal to
        // leave the root keeps it from being found.
        Put(world.dataDir() / "outside.ini", "not a resource");
        Resources::SetRoot(root);
    }
    engine::testing::World world;
    fs::path root;
};

TEST_F(ResourcesTest, FindsTextByResourcePathInExtensionOrder) {
    EXPECT_EQ(Resources::LoadText("Skills/Turbo"), "[info]\nprice_1 = 100\n");
    EXPECT_EQ(Resources::LoadText("Languages/Strings_English"), "[Loading_Text]\ntext = Loading\n");
    EXPECT_EQ(Resources::Find("Skins Library"), root / "Skins Library.json");
    EXPECT_EQ(Resources::Find("Skills/Turbo", {".txt"}), root / "Skills" / "Turbo.txt");
    EXPECT_TRUE(Resources::Exists("Skills/Turbo"));
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
}

TEST_F(ResourcesTest, MissingOrEscapingPathsFindNothingAndWarn) {
    // In turn: no such file, an extension already given, a way out of the root, an absolute path,
    // and an empty one.
    for (const char* path : {"Skills/Nitro", "Skills/Turbo.ini", "../outside", "/etc/hostname", ""}) {
        SCOPED_TRACE(path);
        // Cleared so that each path has to produce its own warning.
        world.log().Clear();
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_TRUE(world.log().ContainsSubstring("Resource '" + std::string(path) + "' not found"));
    }
}

// The folder is looked up at a runtime's first use, so each World sees the variable as set.
TEST(ResourcesRootTest, ComesFromTheEnvironmentThenTheSourceTree) {
    {
        engine::testing::World world;
        ::setenv("SPEEDWAY_RESOURCES", world.dataDir().c_str(), 1);
        EXPECT_EQ(Resources::root(), world.dataDir());
    }
    {
        engine::testing::World world;
        // A folder that does not exist is passed over for the source tree, with a warning that
        // quotes the setting.
        const fs::path missing = world.dataDir() / "missing";
        ::setenv("SPEEDWAY_RESOURCES", missing.c_str(), 1);
        EXPECT_EQ(Resources::root(), fs::path(SPEEDWAY_SOURCE_DATA_DIR));
        EXPECT_TRUE(world.log().ContainsSubstring("SPEEDWAY_RESOURCES is '" + missing.string()));
    }
    ::unsetenv("SPEEDWAY_RESOURCES");
    engine::testing::World world;
    EXPECT_EQ(Resources::root(), fs::path(SPEEDWAY_SOURCE_DATA_DIR));
    Resources::SetRoot(world.dataDir());
    EXPECT_EQ(Resources::root(), world.dataDir());
    // An empty path withdraws the override, and the lookup falls back to the source tree.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::root(), fs::path(SPEEDWAY_SOURCE_DATA_DIR));
}

}  // namespace
