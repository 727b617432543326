// The options panel of the main menu, headless, driven by taps: the accessibility and ghost
// switches keep their device settings and show them; every tile, with room for one more, sits
// on one page inside the panel in each window shape and language; tiles that grow go on to
// further pages that the arrows walk through; the text size tile cycles the sizes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"
#include "game/core/AccessibilitySettings.h"
#include "game/core/GameSettings.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/frontend/UI_OptionsBehaviour.h"
#include "game/frontend/UI_PagedGrid.h"
#include "game/replay/GhostRider.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/support/MenuTutorialsDone.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using engine::GameObject;
namespace ui = engine::testing;

const std::string kOptions = "MainMenuCanvas/OptionsPanel/";
const std::string kTiles = kOptions + "Panel/Buttons/";

class OptionsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        content::RegisterScenes();
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    void OpenMenu() {
        UserPreferences::instance()->playerData.RODOAccepted = true;
        UserPreferences::instance()->Save();
        test_support::FinishMenuTutorials();
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
        auto* cover = engine::FindObjectOfType<UI_MainMenuCover>();
        world.RunFrames(2);
        ASSERT_TRUE(world.RunUntil([&] { return !cover || !cover->IsCovering(); }, 3.0));
        world.RunFrames(2);
    }
    // Opens the panel and waits out its slide.
    UI_OptionsBehaviour* OpenOptions() {
        if (!ui::Tap("MainMenuCanvas/TopPanel/Options")) return nullptr;
        world.RunSeconds(0.6);
        return engine::FindObjectOfType<UI_OptionsBehaviour>();
    }
    void Press(const std::string& path) {
        ASSERT_TRUE(ui::Tap(path)) << path;
        world.RunFrames(2);
    }
    std::vector<uiwalk::Problem> Walk() { return uiwalk::Walk(*GameObject::Find(kOptions)); }

    engine::testing::World world;
};

struct Switch {
    const char* tile;
    std::function<bool()> setting;
    engine::Ref<engine::Image> UI_OptionsBehaviour::*image;
};

TEST_F(OptionsPanelTest, EachSwitchKeepsItsDeviceSettingAndShowsItWhenTheOptionsOpenAgain) {
    const Switch switches[] = {
        {"SteeringAssist", [] { return AccessibilitySettings::SteeringAssist(); }, &UI_OptionsBehaviour::SteeringAssistImg},
        {"ReduceMotion", [] { return AccessibilitySettings::ReduceMotion(); }, &UI_OptionsBehaviour::ReduceMotionImg},
        {"GhostInCareer", [] { return GhostRider::RidesIn(GameMode::StoryMode); }, &UI_OptionsBehaviour::GhostInCareerImg},
    };
    OpenMenu();
    UI_OptionsBehaviour* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.tile);
        EXPECT_FALSE(s.setting());
        EXPECT_EQ((options->*s.image)->sprite, options->SwitchOffSprite);
        Press(kTiles + s.tile);
        EXPECT_TRUE(s.setting());
        EXPECT_EQ((options->*s.image)->sprite, options->SwitchOnSprite);
    }
    // The training's ghost does not hang on the career switch.
    EXPECT_TRUE(GhostRider::RidesIn(GameMode::Training));

    options->CloseOptionsPanel();
    world.RunSeconds(0.6);
    ASSERT_EQ(engine::FindObjectOfType<UI_OptionsBehaviour>(), nullptr);
    options = OpenOptions();
    ASSERT_NE(options, nullptr);
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.tile);
        EXPECT_EQ((options->*s.image)->sprite, options->SwitchOnSprite);
        Press(kTiles + s.tile);
        EXPECT_FALSE(s.setting());
        EXPECT_EQ((options->*s.image)->sprite, options->SwitchOffSprite);
    }
    EXPECT_TRUE(GhostRider::RidesIn(GameMode::Training));
}

struct Shape {
    int width, height;
    const char* language;
    const char* region;
    size_t tiles;  // offered: the social page only in Polish
};

class OptionsPanelShapeTest : public OptionsPanelTest, public ::testing::WithParamInterface<Shape> {};

// A tile made as the grid's own are (its label below the icon, room for two lines), for the
// one more the panel leaves room for.
void AddTile(engine::Transform& grid) {
    engine::RectTransform& tile = engine::RectTransform::Create("OneMore", &grid);
    tile.gameObject().AddComponent<engine::Image>();
    engine::RectTransform& label = engine::RectTransform::Create("Label", &tile.transform());
    label.anchorMin = {0, 0};
    label.anchorMax = {1, 1};
    label.SetOffsetMin({14, 12});
    label.SetOffsetMax({-14, -124});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.text = "TEXT SIZE 150 %";
    text.fontSize = 34;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 20;
    text.resizeTextMaxSize = 34;
    tile.gameObject().AddComponent<engine::Button>();
}

TEST_P(OptionsPanelShapeTest, EveryTileAndOneMoreOnOnePageInsideThePanel) {
    engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    OpenMenu();
    UI_OptionsBehaviour* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    UI_PagedGrid* grid = options->Tiles.get();
    ASSERT_NE(grid, nullptr);
    for (const bool oneMore : {false, true}) {
        SCOPED_TRACE(oneMore ? "with one more tile" : "as built");
        if (oneMore) AddTile(grid->transform());
        world.RunFrames(2);
        const std::vector<GameObject*> tiles = grid->OfferedTiles();
        EXPECT_EQ(tiles.size(), GetParam().tiles + (oneMore ? 1 : 0));
        EXPECT_EQ(grid->PageCount(), 1);
        for (GameObject* tile : tiles) EXPECT_TRUE(tile->activeInHierarchy()) << tile->name;
        EXPECT_FALSE(grid->NextPage->gameObject().activeInHierarchy());
        // Inside the panel, clear of each other and of the controls button: the walk's spill,
        // overlap and off-screen checks, tiles and buttons alike.
        const auto problems = Walk();
        EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
        const engine::Rect controls = engine::RectTransform::Of(options->Controls->gameObject()).GetWorldRect();
        for (GameObject* tile : tiles)
            EXPECT_GT(engine::RectTransform::Of(*tile).GetWorldRect().yMin(), controls.yMax()) << tile->name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OptionsPanelShapeTest,
    ::testing::Values(Shape{1280, 720, "en", "GB", 12}, Shape{1920, 1080, "en", "GB", 12},
                      Shape{720, 1280, "en", "GB", 12}, Shape{1080, 2400, "en", "GB", 12},
                      Shape{1280, 720, "pl", "PL", 13}, Shape{1920, 1080, "pl", "PL", 13},
                      Shape{720, 1280, "pl", "PL", 13}, Shape{1080, 2400, "pl", "PL", 13}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

TEST_F(OptionsPanelTest, TilesThatGrowGoOnToFurtherPagesThatTheArrowsWalkThrough) {
    engine::Screen::SetResolution(1280, 720);
    OpenMenu();
    UI_OptionsBehaviour* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    UI_PagedGrid* grid = options->Tiles.get();
    ASSERT_NE(grid, nullptr);
    auto* layout = grid->GetComponent<engine::GridLayoutGroup>();
    const engine::Vector2 built = layout->cellSize;
    const std::vector<GameObject*> offered = grid->OfferedTiles();

    // Tiles half as tall again, as a larger text would need: two rows to a page.
    layout->cellSize = {built.x, built.y * 1.5f};
    world.RunFrames(2);
    ASSERT_GT(grid->PageCount(), 1);
    EXPECT_EQ(grid->Page(), 0);
    EXPECT_FALSE(grid->PreviousPage->interactable);
    std::multiset<std::string> seen;
    for (int page = 0; page < grid->PageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(grid->Page(), page);
        EXPECT_EQ(grid->PageText->text, std::to_string(page + 1) + "/" + std::to_string(grid->PageCount()));
        for (GameObject* tile : offered)
            if (tile->activeInHierarchy()) seen.insert(tile->name);
        const auto problems = Walk();
        EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
        if (page + 1 < grid->PageCount()) Press(kOptions + "Panel/NextPage");
    }
    EXPECT_FALSE(grid->NextPage->interactable);
    EXPECT_EQ(seen.size(), offered.size()) << "each offered tile on exactly one page";
    for (GameObject* tile : offered) EXPECT_EQ(seen.count(tile->name), 1u) << tile->name;
    Press(kOptions + "Panel/PreviousPage");
    EXPECT_EQ(grid->Page(), grid->PageCount() - 2);

    // Back to their size, the tiles share one page again and the arrows go.
    layout->cellSize = built;
    world.RunFrames(2);
    EXPECT_EQ(grid->PageCount(), 1);
    for (GameObject* tile : offered) EXPECT_TRUE(tile->activeInHierarchy()) << tile->name;
    EXPECT_FALSE(grid->PreviousPage->gameObject().activeInHierarchy());
    EXPECT_FALSE(grid->PageText->gameObject().activeInHierarchy());
}

}  // namespace

// The text size tile: each tap takes the next size, stores it, shows it on the tile and lays the
// panel out again at once, its tiles grown and paged inside the panel.
TEST_F(OptionsPanelTest, TheTextSizeTileCyclesTheSizesAndThePanelFollowsAtOnce) {
    OpenMenu();
    UI_OptionsBehaviour* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->TextSizeLabel.get(), nullptr);
    // A no-break space keeps the sign with its number.
    EXPECT_EQ(options->TextSizeLabel->text, "TEXT SIZE 100\u00a0%");
    GameObject& tile = options->TextSize->gameObject();
    const auto tileHeight = [&] { return engine::RectTransform::Of(tile).rect().height; };
    const float at100 = tileHeight();
    for (int size : {125, 150, 100}) {
        SCOPED_TRACE(size);
        Press(kTiles + "TextSize");
        EXPECT_EQ(AccessibilitySettings::TextSize(), size);
        EXPECT_FLOAT_EQ(engine::TextScale::Get(), static_cast<float>(size) / 100.0f);
        EXPECT_EQ(options->TextSizeLabel->text, "TEXT SIZE " + std::to_string(size) + "\u00a0%");
        EXPECT_FLOAT_EQ(tileHeight(), at100 * static_cast<float>(size) / 100.0f);
        EXPECT_TRUE(tile.activeInHierarchy()) << "the page shown holds the tile, wherever the sizes moved it";
        const auto problems = uiwalk::Walk(*GameObject::Find(kOptions), {.textSizes = {size}});
        EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
    }
}
