// The career menu and the country maps end to end, headless on the fixed clock from a fresh
// data folder, driven by taps and keys through the event system: a level chosen on a map
// starts a career race (or a training ride) of that level and loads its stadium, the buttons
// show the stars and locks of the saved progress, locked levels refuse, the slots-full warning
// comes first when every lootbox slot holds a box, the back key closes the preview, and after
// the race the menu reopens on the same map centred on the level raced. The career of one
// country and a map narrower than the screen stay centred and finite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/Scenes.h"
#include "content/templates/CareerTemplates.h"
#include "content/templates/MenuKit.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/career/GameProgress.h"
#include "game/career/WorldsData.h"
#include "game/core/GameSettings.h"
#include "game/economy/LootBoxesManager.h"
#include "game/frontend/UI_CareerMenu.h"
#include "game/frontend/UI_CountryPanelController.h"
#include "game/frontend/UI_MainMenuController.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/frontend/UI_UnlockedStadiumPreview.h"
#include "game/frontend/UI_WorldMapController.h"
#include "game/frontend/UI_WorldMapLevel.h"
#include "game/race/RaceData.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "game/career/LevelProgress.h"
#include "tests/support/ColourBlindView.h"
#include "tests/support/MenuTutorialsDone.h"

namespace {

using engine::GameObject;
namespace ui = engine::testing;

const std::string kSubMenu = "MainMenuCanvas/SubMenu/";
const std::string kMap2 = kSubMenu + "CountryMapMenu/MapRoot/Map2/";
const std::string kPreview = "MainMenuCanvas/StadiumPreview/Window/";

std::string TextAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

UI_WorldMapLevel* LevelButton(int levelId) {
    GameObject* go = GameObject::Find(kMap2 + "Level" + std::to_string(levelId));
    return go ? go->GetComponent<UI_WorldMapLevel>() : nullptr;
}

class CareerMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        content::RegisterScenes();
        RaceData::Shared() = RaceData{};
        UserPreferences::instance()->playerData.RODOAccepted = true;
        UserPreferences::instance()->Save();
        test_support::FinishMenuTutorials();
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
    // Opens Denmark's map from the career menu.
    void OpenDenmark() {
        Open();
        Press(kSubMenu + "CareerMenu/Countries/Country2");
        WaitForCover();
        ASSERT_NE(GameObject::Find(kMap2 + "Level5"), nullptr);
    }
    // Taps a level and waits for its preview to have faded in.
    void OpenPreview(int levelId) {
        Press(kMap2 + "Level" + std::to_string(levelId));
        world.RunSeconds(0.6);
        ASSERT_NE(GameObject::Find(kPreview + "Race"), nullptr);
    }
    bool WaitForScene(const std::string& name) {
        return world.RunUntil([&] { return engine::SceneManager::GetActiveScene().name() == name; },
                              5.0);
    }

    engine::testing::World world;
};

TEST_F(CareerMapTest, ALevelChosenOnTheMapStartsACareerRaceOfThatLevelInItsStadium) {
    OpenDenmark();
    OpenPreview(6);
    EXPECT_EQ(TextAt(kPreview + "Title"), "Esbjerg");
    EXPECT_EQ(TextAt(kPreview + "Records/LocalRecord/Time"), "No time yet");
    Press(kPreview + "Race");
    const RaceData& race = RaceData::Shared();
    EXPECT_EQ(race.gameMode, GameMode::StoryMode);
    EXPECT_EQ(race.levelData.levelID, 6);
    EXPECT_EQ(race.world.worldID, 2);
    EXPECT_EQ(race.botsData.size(), 3u);
    ASSERT_TRUE(WaitForScene("Stadium_003"));
    EXPECT_EQ(Globals::instance()->LastMenu, UIMenuType::CarrierMap);
    EXPECT_EQ(Globals::instance()->LastVisitedWorld, 2);
}

TEST_F(CareerMapTest, TheTrainingButtonStartsATrainingRideAloneOnTheLevelsStadium) {
    OpenDenmark();
    OpenPreview(8);
    Press(kPreview + "Train");
    const RaceData& race = RaceData::Shared();
    EXPECT_EQ(race.gameMode, GameMode::Training);
    EXPECT_EQ(race.levelData.levelID, 8);
    EXPECT_TRUE(race.botsData.empty());
    // A second press while the screen changes asks for nothing more.
    ui::Tap(kPreview + "Race");
    world.RunFrames(2);
    EXPECT_EQ(RaceData::Shared().gameMode, GameMode::Training);
    ASSERT_TRUE(WaitForScene("Stadium_001"));
}

TEST_F(CareerMapTest, ButtonsShowTheSavedStarsTheNextLevelBouncesAndALockedLevelRefuses) {
    GameProgress* progress = GameProgress::instance();
    progress->CompleteLvl(5, 2);
    progress->GetLevelProgress(8).IsLocked = true;  // as an older progress file may say
    progress->SaveProgress();
    OpenDenmark();

    struct Expected {
        int levelId;
        int pair;
        bool bouncing;
    };
    for (const Expected e : {Expected{5, 3, false}, Expected{6, 1, true}, Expected{7, 1, false},
                             Expected{8, 0, false}}) {
        SCOPED_TRACE(e.levelId);
        UI_WorldMapLevel* level = LevelButton(e.levelId);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->ShownPair(), e.pair);
        EXPECT_EQ(level->IsBouncing(), e.bouncing);
        // The pair chosen is the one drawn: the level's type picks the sprite array.
        const auto& sprites = e.levelId == 7   ? level->semibossLevelSprites
                              : e.levelId == 8 ? level->bossLevelSprites
                                               : level->normalLevelSprites;
        EXPECT_EQ(level->levelImage->sprite, sprites[static_cast<size_t>(e.pair)].sprite);
    }
    EXPECT_EQ(TextAt(kSubMenu + "CountryMapMenu/Header/Stars/Count"), "2/12");

    const RaceData before = RaceData::Shared();
    Press(kMap2 + "Level8");
    world.RunSeconds(0.6);
    EXPECT_NE(GameObject::Find("MainMenuCanvas/LockedLevelPanel/Window/Text"), nullptr)
        << "no locked panel";
    EXPECT_EQ(GameObject::Find("MainMenuCanvas/StadiumPreview"), nullptr);
    EXPECT_EQ(RaceData::Shared().levelData.levelID, before.levelData.levelID);
    // The back key closes the locked panel, then leaves the map.
    ui::TapKey(engine::KeyCode::Escape);
    world.RunSeconds(0.6);
    EXPECT_EQ(GameObject::Find("MainMenuCanvas/LockedLevelPanel"), nullptr);
    EXPECT_EQ(Globals::instance()->LastMenu, UIMenuType::CarrierMap);
}

TEST_F(CareerMapTest, WithEverySlotTakenTheWarningComesFirstAndItsPlayButtonOpensThePreview) {
    LootBoxesManager* boxes = LootBoxesManager::instance();
    while (!boxes->IsEquipmentFull())
        ASSERT_TRUE(boxes->AddLootBoxToInventory(LootBoxType::COMMON));
    OpenDenmark();
    Press(kMap2 + "Level5");
    world.RunSeconds(0.6);
    ASSERT_NE(GameObject::Find("MainMenuCanvas/LootboxSlotsFullPanel/Window/Play"), nullptr);
    EXPECT_EQ(GameObject::Find("MainMenuCanvas/StadiumPreview"), nullptr);
    Press("MainMenuCanvas/LootboxSlotsFullPanel/Window/Play");
    world.RunSeconds(0.8);
    EXPECT_EQ(GameObject::Find("MainMenuCanvas/LootboxSlotsFullPanel"), nullptr);
    ASSERT_NE(GameObject::Find(kPreview + "Race"), nullptr);
    EXPECT_EQ(TextAt(kPreview + "Title"), "Holsted");
}

TEST_F(CareerMapTest, TheBackKeyClosesThePreviewThenReturnsToTheCountries) {
    OpenDenmark();
    // The map covers the menu's backdrop, which is not drawn under it; the countries show it.
    auto* backdrop = GameObject::Find("MainMenuCanvas/Backdrop")->GetComponent<engine::Image>();
    EXPECT_FALSE(backdrop->enabled());
    OpenPreview(5);
    ui::TapKey(engine::KeyCode::Escape);
    world.RunSeconds(0.8);
    EXPECT_EQ(GameObject::Find("MainMenuCanvas/StadiumPreview"), nullptr);
    EXPECT_EQ(Globals::instance()->LastMenu, UIMenuType::CarrierMap);
    ui::TapKey(engine::KeyCode::Escape);
    world.RunFrames(2);
    WaitForCover();
    EXPECT_NE(GameObject::Find(kSubMenu + "CareerMenu/Countries/Country2"), nullptr);
    EXPECT_TRUE(backdrop->enabled());
}

TEST_F(CareerMapTest, AfterTheRaceTheMenuReopensOnTheSameMapCentredOnTheLevelRaced) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{720, 1280}}) {
        SCOPED_TRACE(width);
        engine::Screen::SetResolution(width, height);
        Globals::instance()->LastMenu = UIMenuType::Carrier;
        Globals::instance()->LastVisitedWorld = 0;
        OpenDenmark();
        OpenPreview(8);
        Press(kPreview + "Race");
        ASSERT_TRUE(WaitForScene("Stadium_001"));
        GameProgress::instance()->CompleteLvl(8, 1);  // as the race's end records it

        // The prize scene's continue loads the main menu.
        LoadingCanvasController::LoadScene("MainMenu");
        ASSERT_TRUE(WaitForScene("MainMenu"));
        WaitForCover();
        GameObject* level = GameObject::Find(kMap2 + "Level8");
        ASSERT_NE(level, nullptr) << "not back on Denmark's map";
        EXPECT_EQ(level->GetComponent<UI_WorldMapLevel>()->ShownPair(), 2);
        const engine::Rect button = engine::RectTransform::Of(*level).GetWorldRect();
        const engine::Rect view =
            engine::RectTransform::Of(*GameObject::Find(kSubMenu + "CountryMapMenu/MapRoot"))
                .GetWorldRect();
        // The last level sits as near the middle as the map's edge allows, wholly in view.
        EXPECT_GE(button.xMin(), view.xMin() - 1);
        EXPECT_LE(button.xMax(), view.xMax() + 1);
        auto* scroll = GameObject::Find(kSubMenu + "CountryMapMenu/MapRoot")
                           ->GetComponent<engine::ScrollRect>();
        const bool atTheEnd = scroll->horizontalNormalizedPosition() > 0.98f;
        const bool centred = std::abs(button.center().x - view.center().x) <= 2.0f;
        EXPECT_TRUE(atTheEnd || centred) << "neither centred nor held by the map's right end: "
                                         << button.center().x << " in a view centred at " << view.center().x;
    }
}

// The career of a single country and a map narrower than the screen: neither formula may
// divide by zero, and both sit centred.
TEST_F(CareerMapTest, OneCountryAndANarrowMapSitCentredWithNothingUndefined) {
    engine::Screen::SetResolution(1920, 1080);
    const WorldsData* all = engine::Assets::Get<WorldsData>(WorldsData::ResourcePath);
    ASSERT_NE(all, nullptr);
    WorldsData one;
    one.worlds.push_back(all->worlds[1]);
    one.worlds[0].levelsData.resize(1);  // Holsted alone
    one.worlds[0].worldMapTemplate = "Maps/Test_Narrow";
    engine::Templates::Register("Maps/Test_Narrow",
                                content::CareerTemplates::WorldMap(one.worlds[0]));
    GameProgress::instance()->CompleteLvl(5, 3);

    engine::RectTransform& canvas = content::menu::MenuCanvas("TestCanvas");
    engine::GameObject& career =
        engine::Instantiate(content::CareerTemplates::CareerMenu(), &canvas.transform());
    career.GetComponent<UI_CareerMenu>()->worlds = &one;
    world.RunFrames(3);
    auto* scroll = career.GetComponent<engine::ScrollRect>();
    ASSERT_EQ(career.GetComponent<UI_CareerMenu>()->Panels().size(), 1u);
    EXPECT_TRUE(std::isfinite(scroll->horizontalNormalizedPosition()));
    const engine::Rect card =
        engine::RectTransform::Of(*GameObject::Find("TestCanvas/CareerMenu/Countries/Country2"))
            .GetWorldRect();
    EXPECT_NEAR(card.center().x, 960.0f, 2.0f);
    engine::Object::Destroy(career);

    RaceData::Shared().levelData = one.worlds[0].levelsData[0];  // raced last
    engine::GameObject& screen =
        engine::Instantiate(content::CareerTemplates::CountryMapMenu(), &canvas.transform());
    screen.GetComponent<content::CountryMapScreen>()->SpawnMapOfCountry(one.worlds[0]);
    world.RunFrames(3);
    auto* mapScroll =
        GameObject::Find("TestCanvas/CountryMapMenu/MapRoot")->GetComponent<engine::ScrollRect>();
    EXPECT_TRUE(std::isfinite(mapScroll->horizontalNormalizedPosition()));
    const engine::Rect map =
        engine::RectTransform::Of(*GameObject::Find("TestCanvas/CountryMapMenu/MapRoot/Map2"))
            .GetWorldRect();
    const engine::Rect view =
        engine::RectTransform::Of(*GameObject::Find("TestCanvas/CountryMapMenu/MapRoot"))
            .GetWorldRect();
    EXPECT_LT(map.width, view.width);
    EXPECT_NEAR(map.center().x, view.center().x, 1.0f);
    const engine::Rect level =
        engine::RectTransform::Of(
            *GameObject::Find("TestCanvas/CountryMapMenu/MapRoot/Map2/Level5"))
            .GetWorldRect();
    EXPECT_TRUE(std::isfinite(level.xMin()));
    EXPECT_NEAR(level.center().x, view.center().x, 1.0f);
}

// With every colour left out, a level's medallion still tells locked, open and each count of
// stars apart, for each kind of level: the lock, the outlines of the stars still to win and the
// tick of a completed level are shapes.
TEST_F(CareerMapTest, ALevelsStateIsToldByMoreThanColour) {
    engine::Screen::SetResolution(1280, 720);
    engine::RectTransform& canvas = content::menu::MenuCanvas("TestCanvas");
    struct State {
        const char* name;
        LevelProgress progress;
    };
    const State states[] = {{"locked", {1, true, false, 0}},
                            {"open", {1, false, false, 0}},
                            {"one star", {1, false, true, 1}},
                            {"two stars", {1, false, true, 2}},
                            {"three stars", {1, false, true, 3}}};
    for (LevelType type : {LevelType::BASIC, LevelType::SEMIBOSS, LevelType::BOSS}) {
        SCOPED_TRACE(static_cast<int>(type));
        LevelData level;
        level.levelID = 1;
        level.levelType = type;
        engine::RectTransform& button = content::menu::Pin("Level", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                           {0, 0}, {200, 220});
        UI_WorldMapLevel& medallion = content::CareerTemplates::LevelButton(button, level, 1);
        std::vector<std::vector<std::string>> views;
        for (const State& state : states) {
            medallion.Initialize(level, state.progress);
            views.push_back(colourblind::View(button.gameObject()));
        }
        for (size_t i = 0; i < views.size(); ++i)
            for (size_t j = i + 1; j < views.size(); ++j) {
                EXPECT_NE(views[i], views[j]) << states[i].name << " / " << states[j].name << "\n"
                                              << colourblind::Difference(views[i], views[j]);
            }
        engine::Object::DestroyImmediate(&button.gameObject());
    }
}

}  // namespace

// The two scroll formulas over their edges: the ends of the map and of the row, maps no wider
// than the view, one country, no country, and values that are not numbers.
TEST(CareerScrollFormulas, PositionsStayWithinZeroAndOneAndNeverDivideByZero) {
    struct MapCase {
        float x, mapWidth, viewWidth, expected;
    };
    const float nan = std::nanf("");
    for (const MapCase c :
         {MapCase{-540, 3000, 1920, 0.0f}, MapCase{540, 3000, 1920, 1.0f},
          MapCase{0, 3000, 1920, 0.5f}, MapCase{-2000, 3000, 1920, 0.0f},
          MapCase{2000, 3000, 1920, 1.0f}, MapCase{-960, 3000, 1080, 0.0f},
          MapCase{0, 1920, 1920, 0.5f}, MapCase{300, 1000, 1920, 0.5f}, MapCase{0, 3000, 0, 0.5f},
          MapCase{nan, 3000, 1920, 0.5f}, MapCase{0, nan, 1920, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.mapWidth << " " << c.viewWidth);
        EXPECT_FLOAT_EQ(UI_WorldMapController::CenteredScrollPosition(c.x, c.mapWidth, c.viewWidth),
                        c.expected);
    }
    struct RowCase {
        int index, count;
        float expected;
    };
    for (const RowCase c :
         {RowCase{0, 5, 0.0f}, RowCase{4, 5, 1.0f}, RowCase{1, 5, 0.25f}, RowCase{0, 1, 0.0f},
          RowCase{0, 0, 0.0f}, RowCase{-1, 5, 0.0f}, RowCase{9, 5, 1.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.index << " of " << c.count);
        EXPECT_FLOAT_EQ(UI_CareerMenu::RowScrollPosition(c.index, c.count), c.expected);
    }
}
