/*
 * Checks how scenes replace one another and how objects are looked up. Scenes are registered as
 * callbacks that build their objects, then loaded into a World. LoadScene and LoadSceneAsync need
 * frames to run before the change shows, while LoadSceneImmediate has its objects ready on return.
 * Marker::destroyed is static and outlives a test, so it is reset just before the change whose
 * effect is counted.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

struct Marker : Behaviour {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

void RegisterTestScenes() {
    SceneManager::RegisterScene("SceneTestA", [](Scene&) {
        GameObject::Create("a-object").AddComponent<Marker>();
        GameObject::Create("a-root").tag = "MainCamera";
    });
    SceneManager::RegisterScene("SceneTestB", [](Scene&) { GameObject::Create("b-object"); });
}

TEST(SceneTest, ChangeDestroysEverythingNotKept) {
    RegisterTestScenes();
    engine::testing::World world;
    ASSERT_TRUE(world.runtime().LoadSceneImmediate("SceneTestA"));
    auto& kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    // The Ref turns false once its object is destroyed, so it can be tested after the change, when
    // a plain pointer would dangle.
    Ref<GameObject> a(GameObject::Find("a-object"));
    ASSERT_TRUE(a);
    Marker::destroyed = 0;
    std::string previous;
    world.runtime().activeSceneChanged += [&](const std::string& prev, Scene&) { previous = prev; };

    ASSERT_TRUE(SceneManager::LoadScene("SceneTestB"));
    EXPECT_TRUE(a) << "the change waits for the end of the frame";
    world.RunFrames(1);
    EXPECT_FALSE(a);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneTestB");
    EXPECT_EQ(previous, "SceneTestA");
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("b-object"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), nullptr);
}

TEST(SceneTest, AsyncLoadIsDoneAFewFramesLater) {
    RegisterTestScenes();
    engine::testing::World world;
    auto op = SceneManager::LoadSceneAsync("SceneTestB");
    EXPECT_FALSE(op->isDone);
    int frames = 0;
    // The cap of 20 turns a load that does not finish into a failed check below instead of an
    // endless loop.
    while (!op->isDone && frames < 20) {
        world.RunFrames(1);
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SceneTestB");
}

TEST(SceneTest, UnknownSceneIsRefusedWithAnError) {
    engine::testing::World world;
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    EXPECT_TRUE(world.log().ContainsSubstring("NoSuchScene"));
}

TEST(SceneTest, LookupsByNamePathTagAndType) {
    engine::testing::World world;
    auto& root = GameObject::Create("Canvas");
    auto& panel = GameObject::Create("Panel", &root.transform());
    auto& button = GameObject::Create("Button", &panel.transform());
    button.tag = "Player";
    button.AddComponent<Marker>();
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), &button);
    // A path given to a transform starts below it, so Canvas is left out.
    EXPECT_EQ(root.transform().Find("Panel/Button"), &button.transform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), &button);
    EXPECT_NE(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(button.GetComponentInParent<Transform>(), &button.transform());
    // Button's own active flag is untouched: switching off its parent is enough to hide it from
    // these lookups, unless inactive objects are asked for.
    panel.SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
}

}  // namespace
