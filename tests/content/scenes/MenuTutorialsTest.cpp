// The menu tutorials end to end, headless on the fixed clock from a fresh data folder, driven
// by taps and keys through the event system: the career menu's cover lets only the first
// country through, that country's map lets only the tutorial's copy of level 1 through (which
// races at once), and once level 1 is won the menu's cover leaves only the bouncing character
// tab; each swallows the back key while shown, shows again while its condition holds and
// never after. Then the career as issue 16 asks for it: a level chosen on a map past the
// slots-full warning, raced by the autopilot, the prize scene, and back on the same map with
// the next level bouncing. The spotlights pass the layout walk in four window shapes and both
// languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "content/templates/MenuTutorials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "game/career/GameProgress.h"
#include "game/career/PlayerLevels.h"
#include "game/career/TutorialsHelper.h"
#include "game/core/GameSettings.h"
#include "game/core/PlayerSkills.h"
#include "game/economy/LootBoxesManager.h"
#include "game/frontend/PanelBounce.h"
#include "game/frontend/RODOPrivacyMenu.h"
#include "game/frontend/StoryModePrizeSceneController.h"
#include "game/frontend/UI_CountryTutorial.h"
#include "game/frontend/UI_MainMenuController.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/frontend/UI_OptionsBehaviour.h"
#include "game/frontend/UI_PlayerDevelopmentTutorial.h"
#include "game/frontend/UI_WorldLevelTutorial.h"
#include "game/frontend/UI_WorldMapController.h"
#include "game/frontend/UI_WorldMapLevel.h"
#include "game/modes/StoryModeGameController.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using engine::GameObject;
namespace ui = engine::testing;

const std::string kCanvas = "MainMenuCanvas";
const std::string kSpotlight = kCanvas + "/Tutorials/Spotlight";
const std::string kSubMenu = kCanvas + "/SubMenu/";
const std::string kTabs = kCanvas + "/BottomPanel/Tabs/";
const std::string kMap1 = kSubMenu + "CountryMapMenu/MapRoot/Map1/";
const std::string kPreview = kCanvas + "/StadiumPreview/Window/";

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

UI_WorldMapLevel* LevelButton(const std::string& map, int levelId) {
    GameObject* go = GameObject::Find(map + "Level" + std::to_string(levelId));
    return go ? go->GetComponent<UI_WorldMapLevel>() : nullptr;
}

class MenuTutorialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        engine::Application::SetSystemLocale("en", "US");
        content::RegisterScenes();
        content::InstallPracticeScenes();
        content::EnablePracticeRaces();
        RaceData::Shared() = RaceData{};
        UserPreferences::instance()->playerData.RODOAccepted = true;
        UserPreferences::instance()->Save();
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    void Open() {
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
        WaitForCover();
    }
    void WaitForCover() {
        auto* cover = engine::FindObjectOfType<UI_MainMenuCover>();
        ASSERT_NE(cover, nullptr);
        world.RunFrames(2);
        ASSERT_TRUE(world.RunUntil([&] { return !cover->IsCovering(); }, 3.0));
        world.RunFrames(2);
    }
    void Press(const std::string& path) {
        ASSERT_TRUE(ui::Tap(path)) << path;
        world.RunFrames(2);
    }
    void PressBack() {
        ui::TapKey(engine::KeyCode::Escape);
        world.RunFrames(3);
    }
    bool ArriveAt(const std::string& scene, double seconds = 8.0) {
        return world.RunUntil(
            [&] {
                const LoadingCanvasController* loading = LoadingCanvasController::Instance();
                return ActiveScene() == scene &&
                       (!loading || loading->state() == LoadingCanvasController::LoadingState::Hidden);
            },
            seconds);
    }
    UIMenuType Menu() const { return Globals::instance()->LastMenu; }
    std::string ShownSubMenu() const {
        auto* menu = engine::FindObjectOfType<UI_MainMenuController>();
        return menu && menu->subMenuInstance ? menu->subMenuInstance->name : "";
    }
    bool SpotlightShown() const { return GameObject::Find(kSpotlight) != nullptr; }

    // A race started on the map: the computer rides the player's bike, to the prize scene's
    // buttons and back to the main menu through its continue button. The place it came.
    int RaceToTheMenu() {
        int place = 0;
        [&] {
            RaceData::Shared().playerModel = PlayerModel::Autopilot;  // before the stadium is built
            ASSERT_TRUE(ArriveAt(RaceData::Shared().levelData.stadium));
            auto* mode = engine::FindObjectOfType<StoryModeGameController>();
            ASSERT_NE(mode, nullptr);
            ASSERT_TRUE(world.RunUntil([&] { return mode->raceFinished; }, 240.0));
            place = RaceResult::Shared().place;
            ASSERT_TRUE(ArriveAt(StoryModeGameController::kPrizeSceneName));
            auto* prizes = engine::FindObjectOfType<StoryModePrizeSceneController>();
            ASSERT_NE(prizes, nullptr);
            ASSERT_TRUE(world.RunUntil([&] { return prizes->ButtonsShown(); }, 6.0));
            ASSERT_TRUE(ui::Tap("PrizeCanvas/Buttons/Continue"));
            ASSERT_TRUE(ArriveAt("MainMenu"));
            WaitForCover();
        }();
        return place;
    }

    engine::testing::World world;
};

// Steps 2 and 3 on a fresh career: only the first country and then only the copy of level 1
// take a press, the back key changes nothing, and the copy races at once.
TEST_F(MenuTutorialsTest, ANewCareerIsLedFromTheFirstCountryToItsFirstRaceAndTheBackKeyIsSwallowed) {
    Open();
    ASSERT_EQ(ShownSubMenu(), "CareerMenu");
    auto* country = engine::FindObjectOfType<UI_CountryTutorial>();
    ASSERT_NE(country, nullptr);
    EXPECT_TRUE(country->IsShown());
    ASSERT_TRUE(SpotlightShown());
    EXPECT_EQ(country->world.worldID, 1);
    EXPECT_EQ(engine::FindObjectOfType<UI_PlayerDevelopmentTutorial>()->IsShown(), false);

    // The cover takes presses meant for another country and the tabs.
    for (const std::string& path : {kSubMenu + "CareerMenu/Countries/Country2", kTabs + "Chests"}) {
        SCOPED_TRACE(path);
        Press(path);
        world.RunSeconds(0.5);
        EXPECT_EQ(ShownSubMenu(), "CareerMenu");
        EXPECT_EQ(Menu(), UIMenuType::Carrier);
    }
    PressBack();
    EXPECT_TRUE(country->IsShown());

    // The copy stands over Great Britain's own panel and opens its map.
    const engine::Rect copy = engine::RectTransform::Of(*GameObject::Find(kSpotlight + "/Country")).GetWorldRect();
    const engine::Rect own =
        engine::RectTransform::Of(*GameObject::Find(kSubMenu + "CareerMenu/Countries/Country1")).GetWorldRect();
    EXPECT_NEAR(copy.center().x, own.center().x, 1.0f);
    EXPECT_NEAR(copy.center().y, own.center().y, 1.0f);
    Press(kSpotlight + "/Country");
    WaitForCover();
    ASSERT_EQ(Menu(), UIMenuType::CarrierMap);
    ASSERT_EQ(Globals::instance()->LastVisitedWorld, 1);

    auto* level = engine::FindObjectOfType<UI_WorldLevelTutorial>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsShown());
    EXPECT_EQ(level->levelData.levelID, 1);
    ASSERT_NE(level->level, nullptr);
    EXPECT_TRUE(level->level->isTutorial);
    EXPECT_EQ(LevelButton(kMap1, 1), nullptr) << "the map's own level 1 shows under the copy";
    ASSERT_NE(LevelButton(kMap1, 2), nullptr);
    // Without the tutorial the back key would leave the map for the countries.
    PressBack();
    world.RunSeconds(0.5);
    EXPECT_EQ(Menu(), UIMenuType::CarrierMap);
    EXPECT_EQ(ShownSubMenu(), "CountryMapMenu");
    // Another level is under the cover: no preview.
    Press(kMap1 + "Level2");
    world.RunSeconds(0.6);
    EXPECT_EQ(GameObject::Find(kCanvas + "/StadiumPreview"), nullptr);

    Press(kSpotlight + "/Level");
    EXPECT_EQ(GameObject::Find(kCanvas + "/StadiumPreview"), nullptr) << "the copy races without a preview";
    const RaceData& race = RaceData::Shared();
    EXPECT_EQ(race.gameMode, GameMode::StoryMode);
    EXPECT_EQ(race.levelData.levelID, 1);
    EXPECT_EQ(race.botsData.size(), 3u);
    ASSERT_TRUE(ArriveAt(race.levelData.stadium));
}

// Each step is shown while its condition holds, on every visit, and never once it is met.
TEST_F(MenuTutorialsTest, EachStepShowsWhileDueAndNeverAgainAfterwards) {
    struct Visit {
        bool levelOneWon;
        int engineLevel;
        UIMenuType menu;
        bool country, level, player;
    };
    for (const Visit v : {Visit{false, 0, UIMenuType::Carrier, true, false, false},
                          Visit{false, 0, UIMenuType::Carrier, true, false, false},  // again: still due
                          Visit{false, 0, UIMenuType::CarrierMap, false, true, false},
                          Visit{true, 0, UIMenuType::Carrier, false, false, true},
                          Visit{true, 0, UIMenuType::CarrierMap, false, false, true},
                          Visit{true, 1, UIMenuType::Carrier, false, false, false},
                          Visit{true, 1, UIMenuType::CarrierMap, false, false, false},
                          // An engine bought before level 1 is won: steps 2 and 3 still show.
                          Visit{false, 1, UIMenuType::CarrierMap, false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << v.levelOneWon << " engine " << v.engineLevel << " menu "
                                          << static_cast<int>(v.menu));
        GameProgress::instance()->GetLevelProgress(TutorialsHelper::kTutorialLevelId).IsCompleted = v.levelOneWon;
        UserPreferences::instance()->playerData.playerSkills.SetSkillLevel(SkillTypes::Engine, v.engineLevel);
        Globals::instance()->LastMenu = v.menu;
        Globals::instance()->LastVisitedWorld = v.menu == UIMenuType::CarrierMap ? 1 : 0;
        Open();
        auto* country = engine::FindObjectOfType<UI_CountryTutorial>();
        auto* level = engine::FindObjectOfType<UI_WorldLevelTutorial>();
        auto* player = engine::FindObjectOfType<UI_PlayerDevelopmentTutorial>();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(country && country->IsShown(), v.country);
        EXPECT_EQ(level && level->IsShown(), v.level);
        EXPECT_EQ(player->IsShown(), v.player);
        EXPECT_EQ(SpotlightShown(), v.country || v.level || v.player);
        ASSERT_NE(player->playerButtonBounce, nullptr);
        // The character tab bounces while the step shows, and only then.
        float scale = 1.0f;
        for (int frame = 0; frame < 60; ++frame) {
            world.RunFrames(1);
            scale = std::max(scale, GameObject::Find(kTabs + "Character")->transform().localScale().x);
        }
        EXPECT_EQ(scale > 1.005f, v.player) << scale;
        if (v.menu == UIMenuType::CarrierMap && !v.level) {
            ASSERT_NE(LevelButton(kMap1, 1), nullptr) << "the map's own level 1 is hidden";
        }
    }
}

// Step 4: only the bouncing character tab takes a press, the back key is swallowed on the map
// that the cover lies over, and the tab leads to the character scene. A level-up paid at the
// same visit opens over the cover and closes as usual.
TEST_F(MenuTutorialsTest, AfterLevelOneOnlyTheCharacterTabIsFreeAndItOpensTheCharacterScene) {
    GameProgress::instance()->CompleteLvl(TutorialsHelper::kTutorialLevelId, 3);
    const PlayerLevels* levels = PlayerLevels::Asset();
    ASSERT_NE(levels, nullptr);
    UserPreferences::instance()->playerData.experience.currentExp = levels->rewards[1].expToUnlock;
    UserPreferences::instance()->Save();
    Globals::instance()->LastMenu = UIMenuType::CarrierMap;
    Globals::instance()->LastVisitedWorld = 1;
    Open();
    ASSERT_EQ(ShownSubMenu(), "CountryMapMenu");
    auto* player = engine::FindObjectOfType<UI_PlayerDevelopmentTutorial>();
    ASSERT_TRUE(player->IsShown());
    ASSERT_NE(GameObject::Find(kCanvas + "/LevelUpPanel"), nullptr);
    Press(kCanvas + "/LevelUpPanel/Panel/Collect");
    world.RunSeconds(1.0);
    EXPECT_EQ(GameObject::Find(kCanvas + "/LevelUpPanel"), nullptr) << "the cover held the level-up's button";
    EXPECT_TRUE(SpotlightShown());
    EXPECT_TRUE(LevelButton(kMap1, 2)->IsBouncing()) << "the next level bounces under the cover";
    PressBack();
    world.RunSeconds(0.5);
    EXPECT_EQ(Menu(), UIMenuType::CarrierMap) << "the back key left the map";
    Press(kMap1 + "Level2");
    world.RunSeconds(0.6);
    EXPECT_EQ(GameObject::Find(kCanvas + "/StadiumPreview"), nullptr);
    Press(kTabs + "Career");
    world.RunSeconds(0.5);
    EXPECT_EQ(Menu(), UIMenuType::CarrierMap);

    Press(kTabs + "Character");
    ASSERT_TRUE(ArriveAt("CharacterScene"));
}

// The options stay within reach under every cover: their button takes a press through it,
// the spotlight stands aside while the panel and the panels opened from it are up (the back
// key reaching them, not the tutorial), and comes back, still due and still swallowing the
// back key, once the options close.
TEST_F(MenuTutorialsTest, TheOptionsWorkThroughEveryCoverAndTheTutorialComesBackAfterThem) {
    struct Cover {
        const char* name;
        bool levelOneWon;
        UIMenuType menu;
    };
    for (const Cover c : {Cover{"country", false, UIMenuType::Carrier}, Cover{"map level", false, UIMenuType::CarrierMap},
                          Cover{"player development", true, UIMenuType::CarrierMap}}) {
        SCOPED_TRACE(c.name);
        GameProgress::instance()->GetLevelProgress(TutorialsHelper::kTutorialLevelId).IsCompleted = c.levelOneWon;
        Globals::instance()->LastMenu = c.menu;
        Globals::instance()->LastVisitedWorld = c.menu == UIMenuType::CarrierMap ? 1 : 0;
        ASSERT_NO_FATAL_FAILURE(Open());
        auto* spot = engine::FindObjectOfType<content::TutorialSpotlight>();
        ASSERT_NE(spot, nullptr);
        ASSERT_TRUE(spot->gameObject().activeInHierarchy());
        const std::string submenu = ShownSubMenu();

        Press(kCanvas + "/TopPanel/Options");
        world.RunSeconds(0.5);
        auto* options = engine::FindObjectOfType<UI_OptionsBehaviour>();
        ASSERT_NE(options, nullptr) << "the options button answers through the cover";
        EXPECT_TRUE(spot->IsStandingAside());
        const bool music = options->isMusicOn;
        Press(kCanvas + "/OptionsPanel/Panel/Buttons/Music");
        EXPECT_NE(options->isMusicOn, music) << "the panel's buttons take presses";
        Press(kCanvas + "/OptionsPanel/Panel/Buttons/Privacy");
        world.RunSeconds(0.5);
        ASSERT_NE(engine::FindObjectOfType<RODOPrivacyMenu>(), nullptr);
        PressBack();
        world.RunSeconds(1.0);
        EXPECT_EQ(engine::FindObjectOfType<RODOPrivacyMenu>(), nullptr);
        EXPECT_TRUE(spot->IsStandingAside()) << "the options are still open";
        PressBack();
        world.RunSeconds(1.0);
        EXPECT_EQ(engine::FindObjectOfType<UI_OptionsBehaviour>(), nullptr) << "the back key closed the options";

        EXPECT_FALSE(spot->IsStandingAside());
        EXPECT_TRUE(SpotlightShown());
        PressBack();
        world.RunSeconds(0.5);
        EXPECT_EQ(ShownSubMenu(), submenu) << "the back key is the tutorial's again";
        EXPECT_EQ(Menu(), c.menu);
        Press(kTabs + "Chests");
        world.RunSeconds(0.5);
        EXPECT_EQ(Menu(), c.menu) << "the cover holds the rest as before";
    }
    // The first step still leads on: its copy of the first country opens the map.
    GameProgress::instance()->GetLevelProgress(TutorialsHelper::kTutorialLevelId).IsCompleted = false;
    Globals::instance()->LastMenu = UIMenuType::Carrier;
    Globals::instance()->LastVisitedWorld = 0;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(engine::FindObjectOfType<UI_CountryTutorial>()->IsShown());
    Press(kCanvas + "/TopPanel/Options");
    world.RunSeconds(0.5);
    Press(kCanvas + "/OptionsPanel/Panel/Close");
    world.RunSeconds(1.0);
    Press(kSpotlight + "/Country");
    WaitForCover();
    EXPECT_EQ(Menu(), UIMenuType::CarrierMap);
}

// Issue 16's career end to end from a fresh data folder: level 1 through the tutorials, the
// first engine level bought, level 2 chosen on the map past the slots-full warning, both raced
// by the autopilot through the prize scene and back to the same map with the next level
// bouncing.
TEST_F(MenuTutorialsTest, ACareerFromTheTutorialsThroughTwoRacesBackToTheSameMapEachTime) {
    Open();
    ASSERT_TRUE(engine::FindObjectOfType<UI_CountryTutorial>()->IsShown());
    Press(kSpotlight + "/Country");
    WaitForCover();
    // Level 1 until it is won: the map's tutorial meets the player after every loss.
    int place = 4;
    for (int attempt = 0; attempt < 3 && place == 4; ++attempt) {
        SCOPED_TRACE(attempt);
        auto* level = engine::FindObjectOfType<UI_WorldLevelTutorial>();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->IsShown());
        Press(kSpotlight + "/Level");
        place = RaceToTheMenu();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Menu(), UIMenuType::CarrierMap);
        ASSERT_EQ(ShownSubMenu(), "CountryMapMenu");
    }
    ASSERT_LT(place, 4) << "three races of level 1 lost";
    EXPECT_FALSE(TutorialsHelper::IsCountryTutorialEnabled());
    EXPECT_FALSE(engine::FindObjectOfType<UI_WorldLevelTutorial>()->IsShown());
    ASSERT_NE(LevelButton(kMap1, 1), nullptr);
    EXPECT_EQ(LevelButton(kMap1, 1)->ShownPair(), 1 + (4 - place));
    EXPECT_TRUE(LevelButton(kMap1, 2)->IsBouncing());
    EXPECT_TRUE(engine::FindObjectOfType<UI_PlayerDevelopmentTutorial>()->IsShown());

    // The first engine level, as the character scene sells it; the menu is free again.
    UserPreferences::instance()->playerData.playerSkills.SetSkillLevel(SkillTypes::Engine, 1);
    UserPreferences::instance()->Save();
    Open();
    ASSERT_EQ(ShownSubMenu(), "CountryMapMenu");
    EXPECT_FALSE(SpotlightShown());
    LootBoxesManager* boxes = LootBoxesManager::instance();
    while (!boxes->IsEquipmentFull()) ASSERT_TRUE(boxes->AddLootBoxToInventory(LootBoxType::COMMON));
    Press(kMap1 + "Level2");
    world.RunSeconds(0.6);
    ASSERT_NE(GameObject::Find(kCanvas + "/LootboxSlotsFullPanel/Window/Play"), nullptr);
    Press(kCanvas + "/LootboxSlotsFullPanel/Window/Play");
    world.RunSeconds(0.8);
    Press(kPreview + "Race");
    EXPECT_EQ(RaceData::Shared().levelData.levelID, 2);
    place = RaceToTheMenu();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Menu(), UIMenuType::CarrierMap);
    ASSERT_EQ(Globals::instance()->LastVisitedWorld, 1);
    EXPECT_FALSE(SpotlightShown());
    ASSERT_NE(LevelButton(kMap1, 3), nullptr);
    EXPECT_EQ(LevelButton(kMap1, 3)->IsBouncing(), place < 4);
    EXPECT_EQ(LevelButton(kMap1, 2)->ShownPair(), place < 4 ? 1 + (4 - place) : 1);
}

// The spotlights of the three steps in every window shape and both languages: each drawn on
// its own (the menu under its cover may hold texts behind it) with nothing off the screen, no
// text cut or wrapped and no two texts over each other.
struct Shape {
    int width, height;
    const char* language;
    const char* region;
};

class MenuTutorialsLayoutTest : public MenuTutorialsTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(MenuTutorialsLayoutTest, EachSpotlightFitsTheWindow) {
    engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    auto expectClean = [&](const std::string& step) {
        GameObject* spot = GameObject::Find(kSpotlight);
        ASSERT_NE(spot, nullptr) << step;
        const std::vector<uiwalk::Problem> problems = uiwalk::Walk(*spot);
        EXPECT_TRUE(problems.empty()) << step << ":\n" << uiwalk::Describe(problems);
        // The hand and the hint lie outside the hole, so they never hide what to press.
        const auto hole = spot->GetComponent<content::TutorialSpotlight>()->Hole();
        ASSERT_TRUE(hole) << step;
        for (const char* part : {"/Hand", "/Hint"}) {
            const engine::Rect r = engine::RectTransform::Of(*GameObject::Find(kSpotlight + part)).GetWorldRect();
            const bool apart = r.xMax() <= hole->xMin() + 1 || r.xMin() >= hole->xMax() - 1 ||
                               r.yMax() <= hole->yMin() + 1 || r.yMin() >= hole->yMax() - 1;
            EXPECT_TRUE(apart) << step << part;
        }
    };
    Open();
    expectClean("country");
    Press(kSpotlight + "/Country");
    WaitForCover();
    expectClean("map level");
    GameProgress::instance()->CompleteLvl(TutorialsHelper::kTutorialLevelId, 1);
    Globals::instance()->LastMenu = UIMenuType::Carrier;
    Open();
    expectClean("player development");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MenuTutorialsLayoutTest,
    ::testing::Values(Shape{1280, 720, "en", "GB"}, Shape{1920, 1080, "en", "GB"}, Shape{720, 1280, "en", "GB"},
                      Shape{1080, 2400, "en", "GB"}, Shape{1280, 720, "pl", "PL"}, Shape{1920, 1080, "pl", "PL"},
                      Shape{720, 1280, "pl", "PL"}, Shape{1080, 2400, "pl", "PL"}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
