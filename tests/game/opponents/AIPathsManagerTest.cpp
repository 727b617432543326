#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/paths/PathCreator.h"
#include "engine/testing/World.h"
#include "game/opponents/AIPathsManager.h"

namespace {

using engine::GameObject;

// A paths manager with one child line per entry, each listing those bot ids.
struct Lines {
    AIPathsManager* manager = nullptr;
    std::vector<AIPath*> lines;

    explicit Lines(const std::vector<std::vector<int32_t>>& botsIds) {
        GameObject& root = GameObject::Create("AIPathsManager");
        root.SetActive(false);  // wakes once the lines are in, as a built scene does
        manager = &root.AddComponent<AIPathsManager>();
        for (size_t i = 0; i < botsIds.size(); ++i) {
            GameObject& child = GameObject::Create("Line" + std::to_string(i), &root.transform());
            AIPath& line = child.AddComponent<AIPath>();
            line.path = &child.AddComponent<engine::PathCreator>();
            line.botsIds = botsIds[i];
            lines.push_back(&line);
        }
        root.SetActive(true);
    }
};

TEST(AIPathsManagerTest, TheListIsCollectedFromTheChildrenInOrderInactiveOnesIncluded) {
    engine::testing::World world;
    Lines scene({{1}, {2}, {3}});
    scene.lines[1]->gameObject().SetActive(false);
    scene.manager->OnValidate();
    ASSERT_EQ(scene.manager->aiPaths.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(scene.manager->aiPaths[i], scene.lines[i]);
    EXPECT_TRUE(scene.manager->usedPaths.empty());
}

// Three riders whose ids all list the same two lines: the first two get one line each, the
// third one of the two, whatever the draws.
TEST(AIPathsManagerTest, RidersSharingALineListGetDifferentLinesWhileFreeOnesRemain) {
    std::set<int> thirdRiderLines;  // index of the line the third rider got
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::testing::World world({.seed = seed});
        Lines scene({{7, 8, 9}, {5}, {7, 8, 9}});
        AIPath* first = scene.manager->FindPath(7);
        AIPath* second = scene.manager->FindPath(8);
        AIPath* third = scene.manager->FindPath(9);
        ASSERT_TRUE(first && second && third);
        EXPECT_NE(first, second);
        EXPECT_NE(first, scene.lines[1]);
        EXPECT_NE(second, scene.lines[1]);
        EXPECT_TRUE(third == scene.lines[0] || third == scene.lines[2]);
        // Only the first two were recorded.
        ASSERT_EQ(scene.manager->usedPaths.size(), 2u);
        EXPECT_EQ(scene.manager->usedPaths[0], first);
        EXPECT_EQ(scene.manager->usedPaths[1], second);
        thirdRiderLines.insert(third == scene.lines[0] ? 0 : 2);
    }
    EXPECT_EQ(thirdRiderLines.size(), 2u) << "the third rider's line is drawn, not fixed";
}

TEST(AIPathsManagerTest, ABotNoLineListsGetsAnyLineAndNothingIsRecorded) {
    engine::testing::World world;
    Lines scene({{1}, {2}, {3}});
    std::map<AIPath*, int> picks;
    for (int i = 0; i < 300; ++i) {
        AIPath* line = scene.manager->FindPath(42);
        ASSERT_NE(line, nullptr);
        ++picks[line];
    }
    EXPECT_EQ(picks.size(), 3u);
    for (const auto& [line, n] : picks) EXPECT_GT(n, 60) << line->gameObject().name;
    EXPECT_TRUE(scene.manager->usedPaths.empty());
    // The listed bots still find their own lines free.
    EXPECT_EQ(scene.manager->FindPath(2), scene.lines[1]);
}

TEST(AIPathsManagerTest, NoLinesGivesNothingAndDestroyedLinesAreSkipped) {
    engine::testing::World world;
    Lines empty({});
    EXPECT_EQ(empty.manager->FindPath(1), nullptr);

    Lines scene({{1}, {1}});
    engine::Object::DestroyImmediate(&scene.lines[0]->gameObject());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(scene.manager->FindPath(1), scene.lines[1]);
}

}  // namespace
