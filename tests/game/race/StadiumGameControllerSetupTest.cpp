// The race controller's set-up around the race: the player's bike registered with the
// on-screen steering and followed by the race camera, the level-type banner before the
// countdown, and the audio controller switched to the race.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "game/services/AudioController.h"
#include "game/bike/BikeAudio.h"
#include "game/bike/BikeController.h"
#include "game/race/CameraFollowing.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/race/StartingLine.h"
#include "game/bike/Tachometer.h"
#include "game/race/UI_Input.h"
#include "game/race/UI_InputButton.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A bike with its sound in a child, as the race's templates have it.
engine::Template SimpleBike() {
    return {"Bike", [](GameObject& root) {
                auto& body = root.AddComponent<engine::Rigidbody>();
                body.useGravity = false;
                root.AddComponent<BikeController>();
                GameObject::Create("Audio", &root.transform()).AddComponent<BikeAudio>();
            }};
}

struct Race {
    RaceData data;
    StadiumGameController* controller = nullptr;
    UI_Input* input = nullptr;
    CameraFollowing* camera = nullptr;
};

// A controller with a starting line, a tachometer piece, steering buttons and a race camera,
// wired inside one build batch as a scene builder does.
void Build(Race& race) {
    GameObject& hud = GameObject::Create("HUD");
    GameObject& steering = GameObject::Create("SteeringButtons", &hud.transform());
    race.input = &steering.AddComponent<UI_Input>();
    for (ControllDirection direction : {ControllDirection::Left, ControllDirection::Right}) {
        auto& button =
            GameObject::Create("Button", &steering.transform()).AddComponent<UI_InputButton>();
        button.SetDirection(direction);
    }
    race.input->FillFromChildren();

    GameObject& cameraObject = GameObject::Create("Main Camera");
    race.camera = &cameraObject.AddComponent<CameraFollowing>();
    race.camera->offset = {0, 9, -12};

    GameObject& start = GameObject::Create("STARTING_LINE");
    start.transform().SetPosition({14, 0, 0});
    auto& line = start.AddComponent<StartingLine>();
    line.lineLength = 9.0f;

    engine::Runtime::current().BeginAwakeBatch();
    auto& controller = GameObject::Create("RaceController").AddComponent<StadiumGameController>();
    controller.raceData = &race.data;
    controller._gameRoomUI = &hud.transform();
    controller.uiInput = race.input;
    controller.camerraFollow = race.camera;
    controller.startingLine = line;
    controller.playerBikeTemplate = SimpleBike();
    controller.tachometerTemplate = {
        "Tachometer", [](GameObject& root) {
            GameObject::Create("Dial", &root.transform()).AddComponent<Tachometer>();
        }};
    engine::Runtime::current().EndAwakeBatch();
    race.controller = &controller;
}

TEST(StadiumGameControllerSetupTest,
     PlayerBikeSteersFromTheButtonsHearsTheTachometerAndIsFollowed) {
    engine::testing::World world;
    Race race;
    race.data.gameMode = GameMode::StoryMode;  // no mode controller of its own
    Build(race);
    BikeController* bike = race.controller->CreatePlayerBike(0);
    ASSERT_NE(bike, nullptr);

    // Registered once on every button: a press and a release reach the bike.
    UI_InputButton* left = race.input->GetInputButton(ControllDirection::Left);
    UI_InputButton* right = race.input->GetInputButton(ControllDirection::Right);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->HasReceiver(*bike));
    EXPECT_TRUE(right->HasReceiver(*bike));
    left->OnPressed();
    EXPECT_TRUE(bike->leftSteer);
    EXPECT_FALSE(bike->rightSteer);
    left->OnReleased();
    right->OnPressed();
    EXPECT_FALSE(bike->leftSteer);
    EXPECT_TRUE(bike->rightSteer);

    // Its sound revs with the race's tachometer.
    auto* audio = bike->GetComponentInChildren<BikeAudio>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->tachometer.get(), race.controller->tachometer.get());
    EXPECT_TRUE(audio->tachometer);

    // The camera follows the bike at its offset from the next physics step on.
    EXPECT_EQ(race.camera->toFollow.get(), &bike->transform());
    EXPECT_EQ(race.controller->cameraTarget.get(), &bike->transform());
    world.RunFrames(3);
    const Vector3 expected = bike->transform().position() + race.camera->offset;
    EXPECT_NEAR((race.camera->transform().position() - expected).magnitude(), 0.0f, 1e-4f);
}

// A banner factory that shows a banner for some level types and closes it when told.
class BannerFactory : public engine::Behaviour, public ILevelTypePanelFactory {
public:
    std::vector<LevelType> banners;  // types it has a banner for
    std::optional<LevelType> shownType;
    int shownLaps = 0;
    std::function<void()> close;

    bool ShowLevelTypePanel(LevelType type, int laps,
                            std::function<void()> onPanelClosed) override {
        if (std::find(banners.begin(), banners.end(), type) == banners.end()) return false;
        shownType = type;
        shownLaps = laps;
        close = std::move(onPanelClosed);
        return true;
    }
};

TEST(StadiumGameControllerSetupTest, LevelTypePanelStartsTheCountdownWhenItGoesOrAtOnceWithoutOne) {
    engine::testing::World world;
    RaceData data;
    auto& controller = GameObject::Create("RaceController").AddComponent<StadiumGameController>();
    controller.raceData = &data;
    int closed = 0;
    auto countdown = [&] { ++closed; };

    controller.SpawnLevelTypePanel(LevelType::BOSS, 4, countdown);  // no factory
    EXPECT_EQ(closed, 1);

    auto& factory = GameObject::Create("Panels").AddComponent<BannerFactory>();
    factory.banners = {LevelType::BOSS, LevelType::SEMIBOSS};
    controller.raceResultPanelsFactory = &factory;
    controller.SpawnLevelTypePanel(LevelType::BASIC, 2, countdown);  // no banner for BASIC
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(factory.shownType);

    controller.SpawnLevelTypePanel(LevelType::BOSS, 4, countdown);
    EXPECT_EQ(factory.shownType, LevelType::BOSS);
    EXPECT_EQ(factory.shownLaps, 4);
    EXPECT_EQ(closed, 2);  // waits for the banner
    ASSERT_TRUE(factory.close);
    factory.close();
    EXPECT_EQ(closed, 3);

    // A factory that is gone counts as none.
    engine::Object::Destroy(factory.gameObject());
    world.RunFrames(1);
    controller.SpawnLevelTypePanel(LevelType::BOSS, 4, countdown);
    EXPECT_EQ(closed, 4);
}

TEST(StadiumGameControllerSetupTest, SetUpSwitchesTheAudioToTheRaceAndAllowsMultiTouch) {
    engine::testing::World world;
    GameObject& root = GameObject::Create("AudioController");
    root.SetActive(false);
    auto& audio = root.AddComponent<AudioController>();
    for (const char* name : {"MenuMusic", "GameMusic"}) {
        GameObject& go = GameObject::Create(name, &root.transform());
        auto& source = go.AddComponent<engine::AudioSource>();
        source.clip = engine::AudioClip::Create("tone", 44100 * 10, 1, 44100);
        source.playOnAwake = false;
        go.AddComponent<engine::AudioLowPassFilter>();
        (std::string(name) == "MenuMusic" ? audio.menuBGM : audio.gameBGM) = source;
    }
    audio.gameMusicClips = {audio.gameBGM->clip};
    root.SetActive(true);
    world.RunFrames(1);
    audio.SetGameAudio(false);
    audio.SetGameFilterEnabled(true);
    engine::Input::SetMultiTouchEnabled(false);

    RaceData data;
    data.gameMode = GameMode::StoryMode;
    engine::Runtime::current().BeginAwakeBatch();
    GameObject::Create("RaceController").AddComponent<StadiumGameController>().raceData = &data;
    engine::Runtime::current().EndAwakeBatch();

    float level = -1.0f;
    ASSERT_TRUE(engine::AudioMixer::Default()->GetFloat("GameAudioVolume", level));
    EXPECT_EQ(level, AudioController::kOnDecibels);
    EXPECT_FALSE(audio.gameFilter->enabled());
    EXPECT_TRUE(audio.playingGameBGM);
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    world.RunSeconds(audio.transitionDuration + 0.5);
    EXPECT_TRUE(audio.gameBGM->isPlaying());
    EXPECT_NEAR(audio.gameBGM->volume(), audio.gameVolume, 1e-4f);
}

}  // namespace
