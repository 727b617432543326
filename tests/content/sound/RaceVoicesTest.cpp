// How many voices the game sounds at once: a whole practice race with every rider, mixed by
// the software mixer (driven by hand, a frame of sound per frame of the race), must find a
// voice for every sound it starts, with room to spare under the mixer's cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/scenes/PracticeRace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/mixer/SoftwareMixer.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/modes/TestingModeGameController.h"

namespace {

TEST(RaceVoicesTest, AWholeRaceFindsAVoiceForEverySound) {
    engine::testing::World world;
    auto owned = std::make_unique<engine::SoftwareMixer>();
    engine::SoftwareMixer& mixer = *owned;
    engine::AudioSystem::Get().SetBackend(std::move(owned));
    content::SetPracticeAutopilot(true);
    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("Stadium_001"));
    auto* mode = engine::FindObjectOfType<TestingModeGameController>();
    ASSERT_NE(mode, nullptr);

    std::vector<float> sound(2 * engine::SoftwareMixer::kOutputRate / 60);
    size_t voicesWhileRacing = 0;
    const bool finished = world.RunUntil(
        [&] {
            mixer.Mix(sound.data(), static_cast<int>(sound.size() / 2));
            if (mode->raceStarted && !mode->raceFinished)
                voicesWhileRacing = std::max(voicesWhileRacing, mixer.voiceCount());
            return mode->raceFinished;
        },
        240.0);
    content::SetPracticeAutopilot(false);
    ASSERT_TRUE(finished);
    world.RunSeconds(3.0);  // the finish and its panels

    EXPECT_FALSE(world.log().ContainsSubstring("no free voice"));
    // Four engines, the music and the effects of contacts and the HUD.
    EXPECT_GE(voicesWhileRacing, 5u);
    EXPECT_LE(mixer.peakVoiceCount(), engine::SoftwareMixer::kMaxVoices / 2)
        << "the race needs at most " << mixer.peakVoiceCount() << " voices at once";
}

}  // namespace
