/*
 * Checks the life of a Singleton within one runtime. instance() uses a component that is already
 * loaded, or else creates a named object that outlives scene changes, and later calls return the
 * same one silently. Once that instance is destroyed the type gives null until a new runtime
 * starts. Each test has its own World for this reason, and clears the log before checking what
 * later calls write.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/core/Singleton.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;

namespace tools {
// Lives in a namespace so the created object's name shows the namespace is cut.
class RaceManager : public Singleton<RaceManager> {
public:
    int awakeCalls = 0;
    void Awake() override { ++awakeCalls; }
    // This override takes the place of the base handler, so without the explicit call the base's
    // own step on destruction would not run.
    void OnDestroy() override {
        destroyed = true;
        Singleton<RaceManager>::OnDestroy();
    }
    bool destroyed = false;
};
}  // namespace tools
using tools::RaceManager;

namespace {

// Asks for its own instance while being created by the accessor.
class SelfAskingManager : public Singleton<SelfAskingManager> {
public:
    SelfAskingManager* seenInAwake = nullptr;
    // Runs while the outer instance() call is still creating the object, so the accessor is
    // entered a second time before the first call has returned.
    void Awake() override { seenInAwake = instance(); }
};

const char* const kSceneA = "CoreSingletonTest_A";
const char* const kSceneB = "CoreSingletonTest_B";

// Matched as a whole text. The type appears without its namespace, like the object name.
const std::string kDestroyedWarning =
    "[Singleton] Instance 'RaceManager' already destroyed on application quit. Won't create again "
    "- returning null.";

void RegisterEmptyScenes() {
    engine::SceneManager::RegisterScene(kSceneA, [](engine::Scene&) {});
    engine::SceneManager::RegisterScene(kSceneB, [](engine::Scene&) {});
}

// Covers the persistent objects as well as the loaded scene, which lets a count of 1 rule out
// duplicates. The comparison adds 0 or 1 for each object.
int CountObjectsNamed(const std::string& name) {
    int n = 0;
    engine::Runtime::current().ForEachObject([&](GameObject& go) { n += go.name == name; });
    return n;
}

TEST(SingletonTest, CreatesPersistentObjectWhenNoneIsLoadedAndThenStaysQuiet) {
    engine::testing::World world;
    RegisterEmptyScenes();
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(kSceneA));

    RaceManager* first = RaceManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "(singleton) RaceManager");
    EXPECT_EQ(first->awakeCalls, 1);
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Warning,
        "[Singleton] An instance of RaceManager is needed in the scene, so '(singleton) RaceManager' "
        "was created with DontDestroyOnLoad."));

    // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
    // where a raw pointer might dangle.
    Ref<RaceManager> kept(first);
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(kSceneB));
    world.RunFrames(2);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->destroyed);

    // Drops the creation warning, so the empty log below speaks for the two repeated calls alone.
    world.log().Clear();
    EXPECT_EQ(RaceManager::instance(), kept.get());
    EXPECT_EQ(RaceManager::instance(), kept.get());
    EXPECT_TRUE(world.log().entries().empty());
    EXPECT_EQ(CountObjectsNamed("(singleton) RaceManager"), 1);
}

TEST(SingletonTest, UsesComponentAlreadyInSceneWithoutMakingItPersistent) {
    engine::testing::World world;
    RegisterEmptyScenes();
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(kSceneA));
    // The component belongs to scene A, and being found by instance() must not move it out of
    // there. The reference is dead after scene B is loaded.
    RaceManager& placed = GameObject::Create("Managers").AddComponent<RaceManager>();

    EXPECT_EQ(RaceManager::instance(), &placed);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "[Singleton] Using instance already created: Managers"));
    world.log().Clear();
    EXPECT_EQ(RaceManager::instance(), &placed);
    EXPECT_TRUE(world.log().entries().empty());

    // Unloading the scene destroys it, and the type is then finished for the run.
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(kSceneB));
    EXPECT_EQ(RaceManager::instance(), nullptr);
    EXPECT_EQ(CountObjectsNamed("(singleton) RaceManager"), 0);
}

TEST(SingletonTest, DestroyedInstanceIsNeverHandedOutOrRecreated) {
    engine::testing::World world;
    RaceManager* manager = RaceManager::instance();
    ASSERT_NE(manager, nullptr);
    Ref<GameObject> object(&manager->gameObject());
    // Destroy takes effect with the frame that follows, so one frame has to run before the Ref
    // turns false.
    engine::Object::Destroy(manager->gameObject());
    world.RunFrames(1);
    ASSERT_FALSE(object);

    world.log().Clear();
    // Every request warns again: three calls give three warnings and no other entry, and none of
    // them creates a new object.
    for (int request = 0; request < 3; ++request) EXPECT_EQ(RaceManager::instance(), nullptr);
    EXPECT_EQ(world.log().Count(LogLevel::Warning, kDestroyedWarning), 3);
    EXPECT_EQ(world.log().entries().size(), 3u);
    EXPECT_EQ(CountObjectsNamed("(singleton) RaceManager"), 0);
}

TEST(SingletonTest, EachRuntimeStartsFresh) {
    {
        engine::testing::World world;
        RaceManager* manager = RaceManager::instance();
        ASSERT_NE(manager, nullptr);
        // DestroyImmediate needs no frame, so the very next call already gives null. The enclosing
        // block then ends this World before the next one begins, which shows that the finished
        // state does not carry over.
        engine::Object::DestroyImmediate(manager->gameObject());
        EXPECT_EQ(RaceManager::instance(), nullptr);
    }
    engine::testing::World next;
    EXPECT_NE(RaceManager::instance(), nullptr);
}

TEST(SingletonTest, TwoComponentsLogErrorAndFirstIsUsed) {
    engine::testing::World world;
    RaceManager& first = GameObject::Create("First").AddComponent<RaceManager>();
    RaceManager& second = GameObject::Create("Second").AddComponent<RaceManager>();
    Ref<RaceManager> firstRef(first), secondRef(second);

    // With two candidates the one created first is used. The second is reported as an error but
    // not removed, as the Refs show after a frame.
    EXPECT_EQ(RaceManager::instance(), &first);
    EXPECT_EQ(world.log().Count(
                  LogLevel::Error,
                  "[Singleton] Something went really wrong  - there should never be more than 1 "
                  "singleton! Reopening the scene might fix it."),
              1);
    EXPECT_FALSE(world.log().ContainsSubstring("Using instance already created"));
    world.RunFrames(1);
    EXPECT_TRUE(firstRef);
    EXPECT_TRUE(secondRef);
    EXPECT_EQ(CountObjectsNamed("(singleton) RaceManager"), 0);
}

TEST(SingletonTest, AwakeMayAskForItsOwnInstanceWhileBeingCreated) {
    engine::testing::World world;
    SelfAskingManager* manager = SelfAskingManager::instance();
    ASSERT_NE(manager, nullptr);
    // The inner call must find the object under construction. Otherwise it would create a second
    // one, or recurse without end.
    EXPECT_EQ(manager->seenInAwake, manager);
    EXPECT_EQ(CountObjectsNamed("(singleton) SelfAskingManager"), 1);
    // Being in this scene is what lets the object survive scene loads.
    EXPECT_EQ(manager->gameObject().scene(), &world.runtime().dontDestroyScene());
}

}  // namespace
