#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Emitter.h"
#include "engine/testing/World.h"
#include "game/core/DisableChildsParticles.h"
#include "game/core/DisableParticlesInChildren.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;

namespace {

// root (effect)
//   smoke (effect)
//     sparks (effect)
//   plain
//   hidden (effect, inactive)
struct EffectTree {
    GameObject& root = GameObject::Create("root");
    GameObject& smoke = GameObject::Create("smoke", &root.transform());
    GameObject& sparks = GameObject::Create("sparks", &smoke.transform());
    GameObject& plain = GameObject::Create("plain", &root.transform());
    GameObject& hidden = GameObject::Create("hidden", &root.transform());

    EffectTree() {
        for (GameObject* go : {&root, &smoke, &sparks, &hidden}) go->AddComponent<ParticleSystem>();
        hidden.SetActive(false);
    }
};

struct Case {
    std::string name;
    // Adds the component to the effect tree's root and runs it.
    std::function<void(engine::testing::World&, EffectTree&)> run;
};

TEST(DisableParticlesTest, DeactivatesEveryEffectOfTheActiveTree) {
    const Case cases[] = {
        {"DisableChildsParticles on start",
         [](engine::testing::World& world, EffectTree& tree) {
             tree.root.AddComponent<DisableChildsParticles>();
             world.RunFrames(1);
         }},
        {"DisableParticlesInChildren when called",
         [](engine::testing::World&, EffectTree& tree) {
             tree.root.AddComponent<DisableParticlesInChildren>().DisableParticles();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World world;
        EffectTree tree;
        world.RunFrames(1);
        Ref<ParticleSystem> sparks(tree.sparks.GetComponent<ParticleSystem>());
        ASSERT_TRUE(sparks->isPlaying());

        c.run(world, tree);

        // Every effect object found under the active root goes, also below one already hidden.
        EXPECT_FALSE(tree.root.activeSelf());
        EXPECT_FALSE(tree.smoke.activeSelf());
        EXPECT_FALSE(tree.sparks.activeSelf());
        EXPECT_TRUE(tree.plain.activeSelf());
        EXPECT_FALSE(tree.hidden.activeSelf());
        EXPECT_FALSE(sparks->isPlaying());
        ASSERT_TRUE(sparks);

        // Objects are only deactivated, so showing one again replays its effect.
        tree.root.SetActive(true);
        tree.smoke.SetActive(true);
        tree.sparks.SetActive(true);
        EXPECT_TRUE(sparks->isPlaying());
    }
}

}  // namespace
