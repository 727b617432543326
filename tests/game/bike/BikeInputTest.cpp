/*
 * Presses and releases arrow keys through the UI driver and checks that BikeInput turns changes of
 * a key, not its held state, into the bike's steer flags, and does so only while the engine runs.
 */
#include <gtest/gtest.h>

#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "game/bike/BikeInput.h"
#include "tests/game/race/BikeFixture.h"

namespace et = engine::testing;
using engine::KeyCode;

namespace {

TEST(BikeInputTest, ArrowKeysSteerOnlyWhileTheEngineRuns) {
    et::World world;
    BikeController& bike = racetest::MakeBike();
    bike.gameObject().AddComponent<BikeInput>();
    world.RunFrames(1);

    et::PressKey(KeyCode::LeftArrow);  // held through the start
    world.RunFrames(2);
    EXPECT_FALSE(bike.leftSteer);
    bike.engineRunning = true;
    world.RunFrames(2);
    EXPECT_FALSE(bike.leftSteer) << "a held key counts from its next press";
    et::ReleaseKey(KeyCode::LeftArrow);
    world.RunFrames(1);
    et::PressKey(KeyCode::LeftArrow);
    world.RunFrames(1);
    EXPECT_TRUE(bike.leftSteer);

    // The left key is still down here: both flags may be set at once, and releasing one key clears
    // only its own flag.
    et::PressKey(KeyCode::RightArrow);
    world.RunFrames(1);
    EXPECT_TRUE(bike.rightSteer);
    et::ReleaseKey(KeyCode::LeftArrow);
    world.RunFrames(1);
    EXPECT_FALSE(bike.leftSteer);
    EXPECT_TRUE(bike.rightSteer);

    bike.engineRunning = false;  // a release with the engine off is ignored too
    et::ReleaseKey(KeyCode::RightArrow);
    world.RunFrames(2);
    EXPECT_TRUE(bike.rightSteer);
}

}  // namespace
