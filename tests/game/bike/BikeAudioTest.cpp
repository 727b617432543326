/*
 * Checks which of a bike's sounds play, and at what pitch and volume, from idling before the start
 * to after the finish. SetUp builds a bike, an audio child with four sources and a tachometer; a
 * test then changes the needle, the velocity or the game state and reads the sources. Before the
 * engine runs its pitch follows the tachometer, and afterwards it follows speed over top speed.
 * Levels are read after at least one step, while race start and pause act within their Invoke
 * calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/core/GameObservers.h"
#include "game/bike/BikeAudio.h"
#include "game/bike/BikeController.h"
#include "game/bike/Tachometer.h"
#include "tests/game/race/BikeFixture.h"

namespace {

class BikeAudioTest : public ::testing::Test {
protected:
    engine::testing::World world;
    BikeController* bike = nullptr;
    BikeAudio* audio = nullptr;
    Tachometer* tachometer = nullptr;

    // playOnAwake is off so that a source found playing was started by the code under test and not
    // by its own activation.
    engine::AudioSource* Source(engine::Transform& parent, const std::string& name, bool loop) {
        auto& source = engine::GameObject::Create(name, &parent).AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.loop = loop;
        source.clip = engine::AudioClip::Create(name, 8000 * 2, 1, 8000);  // 2 s
        return &source;
    }

    void SetUp() override {
        bike = &racetest::MakeBike();  // top speed 30
        auto& child = engine::GameObject::Create("Audio", &bike->transform());
        // Kept inactive while it is filled in, so that the audio component wakes at
        // SetActive(true) with its sources and ranges already set.
        child.SetActive(false);
        audio = &child.AddComponent<BikeAudio>();
        audio->bike = bike;
        audio->prepareAudioSource = Source(child.transform(), "idle", true);
        audio->engineLoopAudioSource = Source(child.transform(), "engine", true);
        audio->boostStartAudioSource = Source(child.transform(), "boost", false);
        audio->outsideTrackAudioSource = Source(child.transform(), "offroad", true);
        audio->startPreparePitch = 0.5f;
        audio->pitchMinMax = {0.8f, 2.0f};
        audio->volumeMinMax = {0.2f, 1.0f};
        child.SetActive(true);
        // The bike found its audio when it woke, before the child existed: look again, as
        // a bike assembled from its template does.
        bike->bikeAudio = bike->GetComponentInChildren<IBikeAudio>(true);

        auto& tachometerObject = engine::GameObject::Create("Tachometer");
        tachometer = &tachometerObject.AddComponent<Tachometer>();
        tachometer->SetEnabled(false);  // the needle stays where a test puts it
        // Has to follow the lookup above, because the bike passes the tachometer on to the audio
        // it holds.
        bike->InitializeAudio(*tachometer);
    }

    // The bike keeps the velocity a test gives it: its own steering and cap are off.
    void Ride(engine::Vector3 velocity, bool offroad = false) {
        bike->SetEnabled(false);
        bike->SetEngineRunning(true);
        bike->SetVelocity(velocity);
        audio->SetOffroadAudio(offroad);
        // One step lets the audio take over the new speed and surface before a test reads the
        // levels.
        racetest::RunSteps(world, 1);
    }
};

TEST_F(BikeAudioTest, TheBikeHandsItsAudioTheTachometerAndTheBoost) {
    EXPECT_EQ(audio->tachometer.get(), tachometer);
    bike->ApplyBoost();
    EXPECT_TRUE(audio->boostStartAudioSource->isPlaying());
}

TEST_F(BikeAudioTest, EngineRevsWithTheTachometerBeforeTheStart) {
    // Before the start the range runs from startPreparePitch, 0.5, to the top of pitchMinMax, 2.0;
    // the lower end of pitchMinMax, 0.8, plays no part yet.
    tachometer->rotationSpeed = 0.5f * tachometer->maxRotationSpeed;
    racetest::RunSteps(world, 1);
    EXPECT_TRUE(audio->engineLoopAudioSource->isPlaying());
    EXPECT_FALSE(audio->prepareAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(audio->engineLoopAudioSource->pitch(), 1.25f);  // Lerp(0.5, 2.0, 0.5)

    tachometer->rotationSpeed = tachometer->maxRotationSpeed;
    racetest::RunSteps(world, 1);
    EXPECT_FLOAT_EQ(audio->engineLoopAudioSource->pitch(), 2.0f);

    // With the needle at rest the idle sound takes over, and the engine loop is paused rather than
    // stopped.
    tachometer->rotationSpeed = 0.0f;
    racetest::RunSteps(world, 1);
    EXPECT_TRUE(audio->prepareAudioSource->isPlaying());
    EXPECT_FALSE(audio->engineLoopAudioSource->isPlaying());
    EXPECT_TRUE(audio->engineLoopAudioSource->isPaused());
}

TEST_F(BikeAudioTest, RaceStartStopsTheIdleAndRunsTheEngine) {
    racetest::RunSteps(world, 1);  // idle before the start
    ASSERT_TRUE(audio->prepareAudioSource->isPlaying());
    GameObservers::OnRaceStart().Invoke();
    EXPECT_FALSE(audio->prepareAudioSource->isPlaying());
    // Tells a stop from a pause: the idle sound must not be left in a state from which unpausing
    // could bring it back.
    EXPECT_FALSE(audio->prepareAudioSource->isPaused());
    EXPECT_TRUE(audio->engineLoopAudioSource->isPlaying());
}

TEST_F(BikeAudioTest, RunningEngineFollowsSpeedOverTopSpeed) {
    struct Case {
        float speed;
        bool offroad;
        float fraction;
    };
    for (const Case& c : {Case{0.0f, false, 0.0f}, Case{15.0f, false, 0.5f}, Case{7.5f, false, 0.25f},
                          Case{15.0f, true, 0.25f},  // half speed in the infield sounds like a quarter
                          Case{30.0f, false, 1.0f}, Case{45.0f, false, 1.0f}}) {  // above the cap: as at the top
        SCOPED_TRACE(testing::Message() << c.speed << (c.offroad ? " offroad" : ""));
        // 0.6 and 0.8 form a direction of length 1, so c.speed is the length of the velocity: 15
        // becomes (9, 0, 12). A level taken from one axis alone would fail.
        Ride({c.speed * 0.6f, 0.0f, c.speed * 0.8f}, c.offroad);
        // The bounds are those of pitchMinMax and volumeMinMax from SetUp. Half the top speed
        // gives 0.8 + 0.6 = 1.4 for the pitch and 0.2 + 0.4 = 0.6 for the volume.
        const float pitch = 0.8f + 1.2f * c.fraction;
        const float volume = 0.2f + 0.8f * c.fraction;
        for (engine::AudioSource* source : {audio->engineLoopAudioSource.get(), audio->outsideTrackAudioSource.get()}) {
            EXPECT_NEAR(source->pitch(), pitch, 1e-4f);
            EXPECT_NEAR(source->volume(), volume, 1e-4f);
        }
    }
}

TEST_F(BikeAudioTest, AfterTheFinishTheSoundsKeepTheirLastLevels) {
    Ride({0.0f, 0.0f, 15.0f});
    bike->SetEngineRunning(false);
    // The later steps run without a tachometer, so the audio has to cope with its absence once the
    // engine is off.
    engine::Object::DestroyImmediate(&tachometer->gameObject());
    bike->SetVelocity({0.0f, 0.0f, 30.0f});
    racetest::RunSteps(world, 3);
    // 1.4 belongs to the earlier speed of 15; following the new speed of 30 would have given 2.0.
    EXPECT_NEAR(audio->engineLoopAudioSource->pitch(), 1.4f, 1e-4f);
}

TEST_F(BikeAudioTest, PausePanelMutesAllButTheBoostAndResumes) {
    GameObservers::OnRaceStart().Invoke();
    bike->SetEngineRunning(true);  // as the race controller does at the start
    // Starts the off-track loop as well, so that both loops are there to be paused and resumed.
    audio->OnOutsideTrack();
    bike->ApplyBoost();
    GameObservers::OnGamePaused().Invoke(true);
    engine::Time::SetTimeScale(0.0f);  // the pause panel stops the race
    EXPECT_TRUE(audio->engineLoopAudioSource->isPaused());
    EXPECT_TRUE(audio->outsideTrackAudioSource->isPaused());
    EXPECT_TRUE(audio->boostStartAudioSource->isPlaying());
    const float at = audio->engineLoopAudioSource->time();
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(audio->engineLoopAudioSource->time(), at);

    engine::Time::SetTimeScale(1.0f);
    GameObservers::OnGamePaused().Invoke(false);
    EXPECT_TRUE(audio->engineLoopAudioSource->isPlaying());
    EXPECT_TRUE(audio->outsideTrackAudioSource->isPlaying());
    EXPECT_FALSE(audio->prepareAudioSource->isPlaying());  // stopped at the start, not revived
}

TEST_F(BikeAudioTest, RaceSoundsGoThroughGameAudio) {
    auto mixer = engine::AudioMixer::Default();
    GameObservers::OnRaceStart().Invoke();
    // Shows that the loop is audible at first; otherwise the zeros below would prove nothing about
    // the mixer.
    ASSERT_GT(audio->engineLoopAudioSource->outputVolume(), 0.0f);
    mixer->SetFloat("GameAudioVolume", -80.0f);  // the finish
    EXPECT_FLOAT_EQ(audio->engineLoopAudioSource->outputVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->boostStartAudioSource->outputVolume(), 0.0f);
    // Back to 0 dB, so that the silence checked next comes from the effects volume alone.
    mixer->SetFloat("GameAudioVolume", 0.0f);
    mixer->SetFloat("EffectsVolume", -80.0f);  // the effects switch
    EXPECT_FLOAT_EQ(audio->engineLoopAudioSource->outputVolume(), 0.0f);
}

TEST_F(BikeAudioTest, OffTrackSoundPlaysOnlyOutsideTheTrack) {
    audio->OnOutsideTrack();
    EXPECT_TRUE(audio->outsideTrackAudioSource->isPlaying());
    audio->OnBackOnTrack();
    EXPECT_FALSE(audio->outsideTrackAudioSource->isPlaying());
    GameObservers::OnGamePaused().Invoke(false);  // unpausing must not start it
    EXPECT_FALSE(audio->outsideTrackAudioSource->isPlaying());
}

TEST(BikeAudioSetup, EngineLoopStartsAtARandomPointAndRandomizationRaisesTheMinimums) {
    engine::testing::World world;
    auto& go = engine::GameObject::Create("Audio");
    go.SetActive(false);
    auto& audio = go.AddComponent<BikeAudio>();
    auto& loop = go.AddComponent<engine::AudioSource>();
    loop.playOnAwake = false;
    loop.clip = engine::AudioClip::Create("engine", 8000 * 4, 1, 8000);
    audio.engineLoopAudioSource = &loop;
    // Each minimum is raised by its own random amount of up to randomizationRange: the pitch from
    // 1.0 to at most 1.3, the volume from 0.5 to at most 0.8. The upper pitch bound stays at 2.0.
    audio.randomizePitchAndVolume = true;
    audio.randomizationRange = 0.3f;
    audio.pitchMinMax = {1.0f, 2.0f};
    audio.volumeMinMax = {0.5f, 1.0f};
    // The random start and the raised minimums are in place as soon as this call returns; no frame
    // is run before the checks.
    go.SetActive(true);
    EXPECT_GT(loop.time(), 0.0f);
    EXPECT_LE(loop.time(), 4.0f);
    EXPECT_GE(audio.pitchMinMax.x, 1.0f);
    EXPECT_LE(audio.pitchMinMax.x, 1.3f);
    EXPECT_GE(audio.volumeMinMax.x, 0.5f);
    EXPECT_LE(audio.volumeMinMax.x, 0.8f);
    EXPECT_NE(audio.pitchMinMax.x - 1.0f, audio.volumeMinMax.x - 0.5f);  // independent draws
    EXPECT_FLOAT_EQ(audio.pitchMinMax.y, 2.0f);
}

}  // namespace
