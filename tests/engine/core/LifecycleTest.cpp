/*
 * Checks when the runtime calls a Behaviour's callbacks, from Awake to OnDestroy, and how fixed
 * steps follow the time scale. Components write their calls through Note into the vector that
 * g_calls points to, and the tests compare that list with the expected order. A World drives the
 * frames: toggling a component or object calls back at once, while Start, the step callbacks and
 * destruction need a frame to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// Components are created by the engine without arguments, so they reach the running test's list
// through this global. The test that sets it must clear it before its vector dies.
std::vector<std::string>* g_calls = nullptr;

void Note(const std::string& s) {
    if (g_calls) g_calls->push_back(s);
}

// Update and LateUpdate are noted on their first run and only counted after that, so the expected
// lists do not grow with the number of frames. FixedUpdate is counted but never noted, because a
// frame need not hold exactly one fixed step.
class Recorder : public Behaviour {
public:
    std::string id = "r";
    void Awake() override { Note(id + ":Awake"); }
    void OnEnable() override { Note(id + ":OnEnable"); }
    void Start() override { Note(id + ":Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        if (updates++ == 0) Note(id + ":Update");
    }
    void LateUpdate() override {
        if (lateUpdates++ == 0) Note(id + ":LateUpdate");
    }
    void OnDisable() override { Note(id + ":OnDisable"); }
    void OnDestroy() override { Note(id + ":OnDestroy"); }
    int fixedUpdates = 0, updates = 0, lateUpdates = 0;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    // The World is a local of the test body and is gone by now, so callbacks made during its
    // destruction still find a live vector.
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    engine::testing::World world;
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>();
    world.RunFrames(1);
    r.SetEnabled(false);
    r.SetEnabled(true);
    // Toggling gave OnDisable and OnEnable but no second Start. Destroying an enabled component
    // adds another OnDisable before OnDestroy.
    Object::Destroy(go);
    EXPECT_EQ(calls.back(), "r:OnEnable") << "Destroy is deferred to the end of the frame";
    world.RunFrames(1);
    std::vector<std::string> expected = {"r:Awake",  "r:OnEnable", "r:Start",     "r:Update",
                                         "r:LateUpdate", "r:OnDisable", "r:OnEnable",
                                         "r:OnDisable", "r:OnDestroy"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivation) {
    engine::testing::World world;
    auto& go = GameObject::Create("a");
    // Switched off before the component is added, so that the two frames below must leave the list
    // empty.
    go.SetActive(false);
    go.AddComponent<Recorder>();
    world.RunFrames(2);
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    go.SetActive(false);
    go.SetActive(true);
    // Awake ran once, at the first activation. Start was still due after the toggling, so it runs
    // once in this frame, just ahead of the first Update.
    world.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnEnable",
                                               "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateDefersAwakeUntilBuilderHasWiredFields) {
    engine::testing::World world;
    Template t{"Bike", [](GameObject& root) {
                   // Were Awake to run inside AddComponent, it would note the default id and the
                   // list would begin with r:Awake.
                   auto& r = root.AddComponent<Recorder>();
                   r.id = "wired";
               }};
    Instantiate(t, Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "wired:Awake");
}

// A component whose Awake instantiates a template, as a race controller builds its HUD piece.
class Spawner : public Behaviour {
public:
    void Awake() override {
        Note("spawner:Awake");
        Instantiate(Template{"Piece", [](GameObject& root) { root.AddComponent<Recorder>().id = "piece"; }});
        Note("spawner:Awake done");
    }
};

TEST_F(LifecycleTest, ABatchWakesInOrderWhenAnAwakeInstantiatesATemplate) {
    engine::testing::World world;
    Runtime::current().BeginAwakeBatch();
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Spawner>();
    // Still inside the batch, so the id is set before Awake notes it.
    go.AddComponent<Recorder>().id = "after";
    Runtime::current().EndAwakeBatch();
    // The template's own components wake inside the Awake; the next one waits its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner:Awake", "piece:Awake", "piece:OnEnable",
                                               "spawner:Awake done", "after:Awake", "after:OnEnable"}));
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestroyAtFrameEnd) {
    engine::testing::World world;
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>();
    Ref<GameObject> goRef(go);
    Ref<Recorder> rRef(r);
    Object::Destroy(go);
    EXPECT_TRUE(goRef) << "still there until the frame ends";
    world.RunFrames(1);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(rRef);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndDestroyDuringUpdateIsSafe) {
    engine::testing::World world;
    struct Killer : Behaviour {
        void Update() override {
            for (auto* r : FindObjectsOfType<Recorder>()) Object::Destroy(r->gameObject());
        }
    };
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<Recorder>().id = "child";
    GameObject::Create("k").AddComponent<Killer>();
    Ref<GameObject> c(child);
    // The parent is marked before the first frame, so Killer's sweep can meet a child that is
    // already due to go. Destroying it again must do no harm, and no callback may follow its
    // OnDestroy.
    Object::Destroy(parent);
    world.RunFrames(2);
    EXPECT_FALSE(c);
    EXPECT_EQ(calls.back(), "child:OnDestroy");
}

// The runtime walks only the behaviours whose class overrides a step callback; the class is
// read at AddComponent, so an override inherited from a base or declared private must count.
class UpdateOnly : public Behaviour {
public:
    std::string id;
    void Update() override { Note(id + ":Update"); }
};
class InheritsUpdate : public UpdateOnly {};
// Virtual calls go through Behaviour's declaration, so private overrides still run. Code that
// detects overrides by naming these members from outside the class would fail on access.
class PrivateSteps : public Behaviour {
public:
    std::string id;

private:
    void FixedUpdate() override { Note(id + ":FixedUpdate"); }
    void LateUpdate() override { Note(id + ":LateUpdate"); }
};
// Overrides no step callback, which shows that Start does not depend on being in one of the walks.
class NoSteps : public Behaviour {
public:
    void Start() override { Note("quiet:Start"); }
};

TEST_F(LifecycleTest, StepCallbacksReachEveryOverriderInTheOrderAdded) {
    // The frame is as long as the default fixed step of 0.02 s, so one FixedUpdate falls in each
    // frame and the whole list can be compared.
    engine::testing::World world(engine::testing::WorldOptions{.frameSeconds = 0.02});
    GameObject& first = GameObject::Create("first");
    first.AddComponent<UpdateOnly>().id = "a";
    first.AddComponent<PrivateSteps>().id = "b";
    first.AddComponent<NoSteps>();
    GameObject& second = GameObject::Create("second");
    second.AddComponent<InheritsUpdate>().id = "c";
    auto& disabled = second.AddComponent<UpdateOnly>();
    disabled.id = "off";
    disabled.SetEnabled(false);
    second.AddComponent<UpdateOnly>().id = "d";
    world.RunFrames(1);
    // Each kind of step runs through both objects before the next kind begins, which is why b's
    // LateUpdate comes after d's Update.
    const std::vector<std::string> frame = {"quiet:Start", "b:FixedUpdate", "a:Update", "c:Update",
                                            "d:Update",    "b:LateUpdate"};
    EXPECT_EQ(calls, frame);

    // A destroyed behaviour leaves the walks at the end of its last frame; an enabled one
    // takes its place among the others.
    Object::Destroy(first.GetComponent<UpdateOnly>());
    disabled.SetEnabled(true);
    calls.clear();
    // In the first of these frames a still updates, as it leaves at the frame's end; in the second
    // it is missing while b, on the same object, goes on. The enabled component runs between c and
    // d, where it was added, not at the end.
    world.RunFrames(2);
    const std::vector<std::string> later = {
        "b:FixedUpdate", "a:Update", "c:Update", "off:Update", "d:Update", "b:LateUpdate",
        "b:FixedUpdate", "c:Update", "off:Update", "d:Update", "b:LateUpdate"};
    EXPECT_EQ(calls, later);
}

TEST(TimeTest, FiftyFixedStepsPerRealSecondWhenStepFollowsScale) {
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        engine::testing::World world;
        std::vector<std::string> calls;
        g_calls = &calls;
        auto& r = GameObject::Create("a").AddComponent<Recorder>();
        Time::SetTimeScale(scale);
        // The step grows with the scale, so the two cancel out: at scale 2 a real second holds 2 s
        // of game time in steps of 0.04 s, again 50.
        Time::SetFixedDeltaTime(0.02f * scale);
        world.RunSeconds(1.0);
        EXPECT_EQ(r.fixedUpdates, 50) << "time scale " << scale;
        // The vector was declared after the world and dies before it, so the pointer is cleared
        // first; a callback during the world's destruction would otherwise write to a dead vector.
        g_calls = nullptr;
    }
}

TEST(TimeTest, NoFixedStepsAtTimeScaleZero) {
    engine::testing::World world;
    std::vector<std::string> calls;
    g_calls = &calls;
    auto& r = GameObject::Create("a").AddComponent<Recorder>();
    Time::SetTimeScale(0.0f);
    world.RunSeconds(1.0);
    EXPECT_EQ(r.fixedUpdates, 0);
    // Frames go on while game time stands still, so Update must keep running without fixed steps.
    EXPECT_GT(r.updates, 50);
    g_calls = nullptr;
}

TEST(TimeTest, DeltaTimeInsideFixedUpdateIsTheStep) {
    engine::testing::World world;
    struct Probe : Behaviour {
        // Starts at a value no step can have, so a FixedUpdate that never ran would fail the
        // check.
        float seen = -1;
        void FixedUpdate() override { seen = Time::deltaTime(); }
    };
    auto& p = GameObject::Create("a").AddComponent<Probe>();
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(p.seen, 0.02f);
}

}  // namespace
