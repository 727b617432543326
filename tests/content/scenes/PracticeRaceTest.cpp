// The practice race end to end, headless, on the shipped stadiums and data: the dressed
// scene, the throttle before the start, steering from the on-screen button and the arrow
// keys, a scripted player racing to the standings, and racing again.
#include "content/scenes/PracticeRace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/scenes/PracticeHud.h"
#include "content/scenes/StadiumDressing.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Emitter.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Text.h"
#include "game/services/AudioController.h"
#include "game/frontend/UI_WarningPanel.h"
#include "game/opponents/AIGameplayData.h"
#include "game/opponents/BikeAI.h"
#include "game/bike/BikeAudio.h"
#include "game/bike/BikeController.h"
#include "game/race/CameraFollowing.h"
#include "game/bike/CollisionBikeEffects.h"
#include "game/race/ILevelTypePanelFactory.h"
#include "game/bike/OffroadBikeEffects.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/core/StadiumEquation.h"
#include "game/race/StadiumGameController.h"
#include "game/bike/Tachometer.h"
#include "game/modes/TestingModeGameController.h"
#include "game/race/UI_Input.h"

namespace {

using engine::GameObject;

// Raw pointers into the scene that is loaded now. They keep nothing alive, so after a scene is
// built anew a test calls Find() for a second set instead of reading objects through the first
// one.
struct Practice {
    TestingModeGameController* mode = nullptr;
    content::PracticeRace* flow = nullptr;
    StadiumGameController* controller = nullptr;
    BikeController* player = nullptr;
};

// Searches the active objects by type and leaves null whatever is not there. The player is reached
// through the mode's own playerSlot, so without a mode it stays null too; callers assert the
// pointers they need before using them.
Practice Find() {
    Practice p;
    p.mode = engine::FindObjectOfType<TestingModeGameController>();
    p.flow = engine::FindObjectOfType<content::PracticeRace>();
    p.controller = engine::FindObjectOfType<StadiumGameController>();
    if (p.mode) p.player = p.mode->Bike(p.mode->playerSlot);
    return p;
}

// Installing the scenes is not enough: the practice must also be enabled in the current runtime,
// and both come before the load. A World therefore has to exist before this is called. A failed
// load gives a Practice of nulls, which the caller's first assertion catches.
Practice Load(const std::string& stadium) {
    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    if (!engine::Runtime::current().LoadSceneImmediate(stadium)) return {};
    return Find();
}

// A missing object or a missing Text component gives a marker with the path in it, so a failed
// comparison prints which part of the HUD was absent instead of crashing on a null pointer.
std::string TextAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

// The yaw alone, in degrees. It may jump by a full turn between two readings, so two headings are
// compared through AngleDelta and not subtracted directly.
float Heading(const BikeController& bike) {
    return bike.transform().eulerAngles().y;
}

// Signed difference a - b in degrees, wrapped to -180..180.
float AngleDelta(float a, float b) {
    // std::remainder takes the nearest whole number of turns away, which gives the short way
    // round. From 0 to 345 the plain difference is 345, and 345 - 360 = -15, a left turn of 15
    // degrees; fmod would leave it at 345.
    return std::remainder(a - b, 360.0f);
}

// The parameter is the scene's name. The fixture sets nothing up, so the test makes its own World
// before it loads.
class PracticeOnEveryStadium : public ::testing::TestWithParam<std::string> {};

// The riders and the wiring are checked straight after the load, before a single frame has run;
// only the HUD's texts are read after two frames.
TEST_P(PracticeOnEveryStadium, ThePlayerInSlotZeroAgainstThreeDressedCareerBots) {
    engine::testing::World world;
    Practice p = Load(GetParam());
    ASSERT_NE(p.flow, nullptr) << "no practice in " << GetParam();
    ASSERT_NE(p.player, nullptr);
    EXPECT_EQ(p.mode->playerSlot, 0);
    EXPECT_TRUE(p.player->IsLocalPlayer());

    // Three computer riders, each the first level's bot with its name, dressed in its skins.
    const RaceData& race = RaceData::Shared();
    // One entry for each slot. This has to be fatal, because the loop below indexes botsData by
    // slot up to 3. Entry 0 falls on the player's slot, which is why the loop starts at 1.
    ASSERT_EQ(race.botsData.size(), 4u);
    for (int slot = 1; slot < 4; ++slot) {
        BikeController* bike = p.mode->Bike(slot);
        ASSERT_NE(bike, nullptr) << slot;
        EXPECT_FALSE(bike->IsLocalPlayer());
        EXPECT_NE(bike->GetComponent<BikeAI>(), nullptr);
        EXPECT_FALSE(race.botsData[static_cast<size_t>(slot)].aiName.empty());
        EXPECT_EQ(p.flow->riderNames[static_cast<size_t>(slot)],
                  race.botsData[static_cast<size_t>(slot)].aiName);
        // Paths are relative to the bike's own transform, so each rider must have its own full set
        // of parts. The scripted race below finds the rear wheel by the same path to see it turn.
        for (const char* part : {"Model/Bike", "Model/Bike/FrontWheel", "Model/Bike/RearWheel",
                                 "Model/Body", "Model/Head"})
            EXPECT_NE(bike->transform().Find(part), nullptr) << part;
        EXPECT_NE(bike->GetComponentInChildren<BikeAudio>(), nullptr);
    }

    // The scene around them and the HUD the controller was handed.
    EXPECT_GT(GameObject::Find(content::kStandsName)->transform().childCount(), 4);
    EXPECT_NE(GameObject::Find(content::kStartGateName), nullptr);
    ASSERT_TRUE(p.controller->camerraFollow);
    // Compared by address: the camera must follow this very bike, not one that happens to stand in
    // the same place.
    EXPECT_EQ(p.controller->camerraFollow->toFollow.get(), &p.player->transform());
    EXPECT_TRUE(p.controller->tachometer);
    EXPECT_TRUE(p.controller->uiInput);
    ASSERT_NE(AudioController::Instance(), nullptr);
    EXPECT_TRUE(AudioController::Instance()->playingGameBGM);
    world.RunFrames(2);
    EXPECT_EQ(TextAt("GAME_ROOM_UI/RaceInfo/LapTime/LapLabel"), "LAP");
    // Built from the mode's own limit, so the check holds whatever number of laps a stadium's
    // level has; a limit of 4 reads "1/4".
    EXPECT_EQ(TextAt("GAME_ROOM_UI/RaceInfo/LapTime/Laps"), "1/" + std::to_string(p.mode->LapLimit()));
    EXPECT_EQ(TextAt("GAME_ROOM_UI/RaceInfo/Place/Place1/Text"), "1ST");
}

// Each stadium becomes a test of its own with a new World, so a failure in one does not keep the
// others from running.
INSTANTIATE_TEST_SUITE_P(Stadiums, PracticeOnEveryStadium,
                         ::testing::Values("Stadium_001", "Stadium_002", "Stadium_003",
                                           "Stadium_004"));

TEST(PracticeRaceTest, TheThrottleKeyRevsTheTachometerAndTheEngineSoundBeforeTheStart) {
    engine::testing::World world;
    Practice p = Load("Stadium_001");
    ASSERT_NE(p.player, nullptr);
    Tachometer* tachometer = p.controller->tachometer.get();
    ASSERT_NE(tachometer, nullptr);
    auto* audio = p.player->GetComponentInChildren<BikeAudio>();
    ASSERT_NE(audio, nullptr);
    world.RunFrames(10);
    // The resting value, taken before any key is down. Without it the rise checked after the key
    // press would prove nothing.
    EXPECT_EQ(tachometer->rotationSpeed, 0.0f);
    EXPECT_TRUE(audio->prepareAudioSource->isPlaying());  // idling

    engine::testing::PressKey(engine::KeyCode::UpArrow);
    world.RunSeconds(0.5);
    EXPECT_GT(tachometer->rotationSpeed, 0.0f);
    // Shows that the half second with the key held still lies before the start, so the revs come
    // from the throttle alone and not from riding.
    EXPECT_FALSE(p.mode->raceStarted);
    EXPECT_TRUE(audio->engineLoopAudioSource->isPlaying());
    EXPECT_GT(audio->engineLoopAudioSource->pitch(), audio->startPreparePitch);
    engine::testing::ReleaseKey(engine::KeyCode::UpArrow);
    // Read after the release but before another frame runs, so it is still the needle's position
    // under a held throttle. The reading 0.3 seconds later has to be below it.
    const float held = tachometer->rotationSpeed;
    world.RunSeconds(0.3);
    EXPECT_LT(tachometer->rotationSpeed, held);  // let go, the needle falls
}

// One way of steering left, split into its beginning and its end, so that one test body can
// measure the bike before, during and after the input whichever device it comes from.
struct SteeringCase {
    const char* name;
    std::function<void()> press, release;
};

TEST(PracticeRaceTest, TheLeftButtonAndTheLeftArrowTurnThePlayerLeftOnceTheEngineRuns) {
    // The ASSERT inside the button's press leaves only that lambda, not the test. If the touch
    // finds no button, the steering checks that follow still run and fail as well.
    const SteeringCase cases[] = {
        {"on-screen button",
         [] { ASSERT_TRUE(engine::testing::TouchBegin(0, "GAME_ROOM_UI/SteeringButtons/Left")); },
         [] { engine::testing::TouchEnd(0); }},
        {"arrow key", [] { engine::testing::PressKey(engine::KeyCode::LeftArrow); },
         [] { engine::testing::ReleaseKey(engine::KeyCode::LeftArrow); }},
    };
    for (const SteeringCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new World and a new load for each case: the bike starts at heading 0 again, and no
        // input or turn is carried over from the case before.
        engine::testing::World world;
        Practice p = Load("Stadium_001");
        ASSERT_NE(p.player, nullptr);
        ASSERT_TRUE(world.RunUntil([&] { return p.mode->raceStarted; }, 10.0));
        world.RunSeconds(0.5);
        const float before = Heading(*p.player);
        // Going through AngleDelta, a heading of 359.995 counts as -0.005 and passes, where a
        // plain comparison with 0 would fail.
        EXPECT_NEAR(AngleDelta(before, 0.0f), 0.0f, 0.01f);  // nobody steered yet

        c.press();
        // A turn of more than 10 degrees in 0.4 seconds means over 25 degrees a second on average,
        // far beyond the 0.01 degrees allowed for riding straight.
        world.RunSeconds(0.4);
        EXPECT_TRUE(p.player->leftSteer);
        EXPECT_FALSE(p.player->rightSteer);
        const float turned = AngleDelta(Heading(*p.player), before);
        EXPECT_LT(turned, -10.0f);  // a left turn lowers the yaw
        c.release();
        // A few frames for the release to reach the bike before the second heading is taken. Taken
        // at once, it could still be followed by a last bit of turning, and the check for riding
        // straight would fail.
        world.RunFrames(3);
        EXPECT_FALSE(p.player->leftSteer);
        const float after = Heading(*p.player);
        world.RunSeconds(0.3);
        EXPECT_NEAR(AngleDelta(Heading(*p.player), after), 0.0f, 0.01f);  // straight again
    }
}

TEST(PracticeRaceTest, AScriptedPlayerRacesToTheStandingsAndRacesAgain) {
    engine::testing::World world;
    // The player's bike steered as a computer rider would steer it (the game's --autopilot).
    content::SetPracticeAutopilot(true);
    // The autopilot is switched on before the load. The checks below show the result: the player's
    // bike carries a BikeAI and is still the local player, so the race runs through the player's
    // own HUD, place and standings.
    Practice p = Load("Stadium_001");
    ASSERT_NE(p.player, nullptr);
    ASSERT_NE(p.player->GetComponent<BikeAI>(), nullptr);
    EXPECT_TRUE(p.player->IsLocalPlayer());

    engine::Transform* wheel = p.player->transform().Find("Model/Bike/RearWheel");
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return p.mode->raceStarted; }, 10.0));
    world.RunSeconds(1.0);
    // The angle between the wheel's rotation and no rotation at all. It has no sign, so the check
    // does not depend on which way the wheel's axis points.
    EXPECT_GT(engine::Quaternion::Angle(wheel->localRotation(), engine::Quaternion::identity()),
              1.0f);  // rolling

    // The last lap is announced for a while.
    const int laps = p.mode->LapLimit();
    const std::string lastLap = std::to_string(laps) + "/" + std::to_string(laps);
    const std::string lapsText = "GAME_ROOM_UI/RaceInfo/LapTime/Laps";
    // Checked while the race is still young, so that the banner found later is known to have come
    // with the last lap.
    EXPECT_EQ(GameObject::Find("GAME_ROOM_UI/LastLap"), nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return TextAt(lapsText) == lastLap; }, 240.0));
    world.RunFrames(1);
    EXPECT_EQ(TextAt("GAME_ROOM_UI/LastLap/Content/Title"), "LAST LAP!");
    world.RunSeconds(2.5);
    EXPECT_EQ(GameObject::Find("GAME_ROOM_UI/LastLap"), nullptr);

    // The place panel first, as at the end of a career race; the standings replace it.
    ASSERT_TRUE(world.RunUntil([&] { return p.mode->raceFinished; }, 240.0));
    world.RunFrames(1);
    const std::string titles[] = {"VICTORY!", "SECOND PLACE", "THIRD PLACE", "FOURTH PLACE"};
    const int finishedPlace = RaceResult::Shared().place;
    // Fatal because the place is used as an index on the next line: place 2 reads titles[1],
    // "SECOND PLACE", while place 0 would read before the array.
    ASSERT_GE(finishedPlace, 1);
    EXPECT_EQ(TextAt("RaceResultPanel/Panel/Ribbon/Title"), titles[finishedPlace - 1]);
    EXPECT_FALSE(p.flow->standingsShown);
    ASSERT_TRUE(world.RunUntil([&] { return p.flow->standingsShown; }, 4.0))
        << "finished " << p.mode->raceFinished << " player at "
        << p.player->transform().position().x << "," << p.player->transform().position().z
        << " laps " << RaceResult::Shared().participants.Find(0)->lapsTimes.size();
    const RaceResult& result = RaceResult::Shared();
    EXPECT_TRUE(p.mode->raceFinished);
    ASSERT_GE(result.place, 1);
    ASSERT_LE(result.place, 4);
    EXPECT_EQ(TextAt(lapsText), lastLap);  // the finish does not count past the limit
    EXPECT_FALSE(p.controller->uiInput->gameObject().activeSelf());  // nothing to steer at the end

    // One row per rider in place order, the player's among them with its lap times.
    const std::string places[] = {"1ST", "2ND", "3RD", "4TH"};
    int playerRows = 0;
    for (int place = 1; place <= 4; ++place) {
        const std::string row = "GAME_ROOM_UI/Standings/Row" + std::to_string(place);
        ASSERT_NE(GameObject::Find(row), nullptr) << row;
        EXPECT_EQ(TextAt(row + "/Place"), places[place - 1]);
        EXPECT_FALSE(TextAt(row + "/Name").empty());
        EXPECT_NE(TextAt(row + "/Total"), "");
        // The player's row is recognised by the name in slot 0. The count must end at exactly 1,
        // so a player left out, or listed twice, fails the test.
        if (TextAt(row + "/Name") == p.flow->riderNames[0]) {
            ++playerRows;
            EXPECT_EQ(place, result.place);
            const std::string lapsText = TextAt(row + "/Laps");
            // Laps are counted by their colons, two to each lap time: four laps give 8 colons, and
            // 8 / 2 = 4.
            EXPECT_EQ(static_cast<int>(std::count(lapsText.begin(), lapsText.end(), ':')) / 2, laps)
                << lapsText;
        }
    }
    EXPECT_EQ(playerRows, 1);
    EXPECT_EQ(TextAt("GAME_ROOM_UI/Standings/Title"), titles[result.place - 1]);
    world.RunFrames(1);
    EXPECT_EQ(GameObject::Find("RaceResultPanel"), nullptr);

    // Racing again builds the scene anew: a fresh race at its start, no standings.
    engine::Ref<StadiumGameController> old = p.controller;
    // The wait below ends when the Ref to the old controller turns empty, that is when the old
    // scene is gone, so it needs no fixed number of frames.
    ASSERT_TRUE(engine::testing::Tap("GAME_ROOM_UI/Standings/RaceAgain"));
    // Behind the loading screen when its template is registered, else at the end of the frame.
    EXPECT_TRUE(world.RunUntil([&] { return !old; }, 3.0));
    // The pointers in p belong to the scene that was just torn down, so everything is looked up
    // again.
    Practice again = Find();
    ASSERT_NE(again.mode, nullptr);
    EXPECT_FALSE(again.mode->raceStarted);
    EXPECT_EQ(GameObject::Find("GAME_ROOM_UI/Standings"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Stadium_001");
}

// A level-type banner that stays until the test closes it.
class HeldBanner : public engine::Behaviour, public ILevelTypePanelFactory {
public:
    // Empty until the banner has been asked for, so testing it also shows that ShowLevelTypePanel
    // was called. Calling it is what lets the countdown go on.
    std::function<void()> close;
    // Starts at a value other than the one the test expects, so the comparison with SEMIBOSS
    // cannot pass without a call.
    LevelType shown = LevelType::DEFAULT;
    int laps = 0;
    bool ShowLevelTypePanel(LevelType type, int lapCount,
                            std::function<void()> onPanelClosed) override {
        shown = type;
        laps = lapCount;
        // The callback is kept and not run here, which leaves the race waiting for as long as the
        // test likes.
        close = std::move(onPanelClosed);
        return true;
    }
};

TEST(PracticeRaceTest, TheCountdownWaitsForTheLevelTypeBanner) {
    engine::testing::World world;
    Practice p = Load("Stadium_003");  // a SEMIBOSS level: four laps
    ASSERT_NE(p.mode, nullptr);
    auto& banner = GameObject::Create("Banner").AddComponent<HeldBanner>();
    p.controller->raceResultPanelsFactory = &banner;  // before the mode starts
    // As long as the time allowed for the start once the banner is closed. A race that did not
    // wait would have begun by now, so raceStarted still being false is down to the banner.
    world.RunSeconds(6.0);
    EXPECT_EQ(banner.shown, LevelType::SEMIBOSS);
    EXPECT_EQ(banner.laps, 4);
    EXPECT_FALSE(p.mode->raceStarted);
    EXPECT_EQ(GameObject::Find("GAME_ROOM_UI/Countdown"), nullptr);
    ASSERT_TRUE(banner.close);
    banner.close();
    world.RunFrames(1);
    EXPECT_NE(GameObject::Find("GAME_ROOM_UI/Countdown"), nullptr);
    EXPECT_TRUE(world.RunUntil([&] { return p.mode->raceStarted; }, 6.0));
}

TEST(PracticeRaceTest, EnterOnTheStandingsRacesAgainWithTheMusicPlayingOn) {
    engine::testing::World world;
    Practice p = Load("Stadium_002");
    ASSERT_NE(p.mode, nullptr);
    AudioController* audio = AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    world.RunFrames(1);
    p.mode->StartRace();
    // Starting and finishing back to back brings up the standings without riding any laps; all
    // four rows must be there even so.
    p.mode->FinishRace();  // called at once: the others' times are filled in
    ASSERT_TRUE(world.RunUntil([&] { return p.flow->standingsShown; }, 4.0));
    ASSERT_NE(GameObject::Find("GAME_ROOM_UI/Standings/Row4"), nullptr);
    engine::testing::TapKey(engine::KeyCode::Return);
    world.RunFrames(4);
    // Enter must have led to a new flow object with its standings not yet shown. The audio
    // controller is the opposite case: it has to be the same object as before, with the race music
    // still on.
    Practice again = Find();
    ASSERT_NE(again.flow, nullptr);
    EXPECT_NE(again.flow, p.flow);
    EXPECT_FALSE(again.flow->standingsShown);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Stadium_002");
    EXPECT_EQ(AudioController::Instance(), audio);  // one audio controller across races
    EXPECT_TRUE(audio->playingGameBGM);
    // Headless, the silent backend only keeps the music's time: none of it is ever rendered.
    for (const char* music : {"music_menu", "music_race_a", "music_race_b"})
        EXPECT_FALSE(content::Sounds::Get(music)->ready()) << music;
}

TEST(PracticeRaceTest, DirtFliesInTheInfieldAndSparksFlyAtTheBand) {
    engine::testing::World world;
    Practice p = Load("Stadium_001");
    ASSERT_NE(p.player, nullptr);
    auto* dirt = p.player->GetComponent<OffroadBikeEffects>();
    auto* sparks = p.player->GetComponent<CollisionBikeEffects>();
    auto* audio = p.player->GetComponentInChildren<BikeAudio>();
    ASSERT_NE(dirt, nullptr);
    ASSERT_NE(sparks, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return p.mode->raceStarted; }, 10.0));
    EXPECT_FALSE(dirt->spawnedEffect);

    // Into the infield, well inside the inner edge: dirt, its sound and the warning.
    p.player->transform().SetPosition({4.0f, 0.0f, 0.0f});
    world.RunSeconds(0.5);
    // Fatal, since the effect is dereferenced on the next line.
    ASSERT_TRUE(dirt->spawnedEffect);
    EXPECT_NE(dirt->spawnedEffect->GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_TRUE(audio->outsideTrackAudioSource->isPlaying());
    auto* warning = engine::FindObjectOfType<UI_WarningPanel>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->DisqualificationType(), DisqualificationType::Offroad);

    // Back on the track and straight at the band, sideways at speed.
    const float outer = p.controller->outsideStadiumEquation->radius;
    // On the x axis, so +x points straight outwards. The bike is 1.5 short of the outer radius and
    // moves at 14, which takes it there in about 0.11 seconds, well within the one second allowed
    // for the sparks.
    p.player->transform().SetPosition({outer - 1.5f, 0.0f, 0.0f});
    p.player->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    p.player->SetVelocity({14.0f, 0.0f, 0.0f});
    ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(sparks->spawnedEffect); }, 1.0));
    EXPECT_NE(sparks->spawnedEffect->GetComponent<engine::ParticleSystem>(), nullptr);
    // Riding on along the straight, the right way.
    p.player->transform().SetPosition({p.controller->TrackPathRadius(), 0.0f, 0.0f});
    // Heading 0 goes with a velocity along +z, as 90 went with +x above. Position, heading and
    // velocity are all set again, because the bike was left facing the band.
    p.player->transform().SetEulerAngles({});
    p.player->SetVelocity({0.0f, 0.0f, 10.0f});
    world.RunSeconds(0.5);
    EXPECT_FALSE(audio->outsideTrackAudioSource->isPlaying());  // on the track again
    EXPECT_EQ(engine::FindObjectOfType<UI_WarningPanel>(), nullptr);
    // The short trip off the track brought a warning but did not end the race; the next test stays
    // in the infield for that.
    EXPECT_FALSE(p.mode->raceFinished);
}

TEST(PracticeRaceTest, StayingInTheInfieldDisqualifiesThePlayerAndEndsThePractice) {
    engine::testing::World world;
    Practice p = Load("Stadium_001");
    ASSERT_NE(p.player, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return p.mode->raceStarted; }, 10.0));
    world.RunFrames(1);
    // The condition does two jobs: each time it is evaluated it puts the bike back in the infield,
    // so the bike cannot ride out again, and then it reports whether the standings are up.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            p.player->transform().SetPosition({4.0f, 0.0f, 0.0f});  // held in the infield
            return p.flow->standingsShown;
        },
        6.0));
    EXPECT_EQ(p.mode->disqualifications[0], DisqualificationType::Offroad);
    EXPECT_EQ(TextAt("GAME_ROOM_UI/Standings/Title"), "DISQUALIFIED");
    // A disqualified rider goes to the last row, with "DSQ" in place of a total time, although the
    // others were still racing.
    EXPECT_EQ(TextAt("GAME_ROOM_UI/Standings/Row4/Name"), p.flow->riderNames[0]);
    EXPECT_EQ(TextAt("GAME_ROOM_UI/Standings/Row4/Total"), "DSQ");
}

TEST(PracticeRaceTest, WithoutThePracticeAStadiumKeepsTheBareRace) {
    engine::testing::World world;
    content::InstallPracticeScenes();  // installed, not enabled in this runtime
    // A fresh RaceData replaces the shared one as a whole, so no setting from elsewhere decides
    // the outcome. With no player model the mode has no player, hence the slot of -1 below.
    RaceData race;
    race.gameMode = GameMode::Testing;
    race.playerModel = PlayerModel::None;
    RaceData::Shared() = race;
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("Stadium_001"));
    auto* mode = engine::FindObjectOfType<TestingModeGameController>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->playerSlot, -1);
    EXPECT_EQ(engine::FindObjectOfType<content::PracticeRace>(), nullptr);
    EXPECT_EQ(GameObject::Find(content::kGameRoomUIName), nullptr);
    EXPECT_EQ(GameObject::Find(content::kStartGateName), nullptr);
    // The computer riders are still there, but bare: the bike exists without the "Model" child
    // that the practice's dressing gives it.
    ASSERT_NE(mode->Bike(1), nullptr);
    EXPECT_EQ(mode->Bike(1)->transform().Find("Model"), nullptr);
}

}  // namespace
