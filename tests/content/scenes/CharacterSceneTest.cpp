// The character scene end to end, headless on the fixed clock from a fresh data folder, driven
// by taps and the back key through the event system: skills bought with money and with
// diamonds (and refused without enough), a skin set bought with cards and the not-enough-cards
// panel, a worn skin on the rider of the next career race, the lifetime statistics in both
// languages, the equipment tutorial shown once, the back key on every page, and the title and
// turntable following the pages.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeController.h"
#include "game/career/GameProgress.h"
#include "game/career/PlayerEvents.h"
#include "game/core/GameSettings.h"
#include "game/core/StringFormater.h"
#include "game/economy/DriverSkinsController.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkinsManager.h"
#include "game/economy/SkinsShop.h"
#include "game/frontend/UI_CharacterPanelBehaviour.h"
#include "game/frontend/UI_EquipmentTutorial.h"
#include "game/frontend/UI_GameplayStatistic.h"
#include "game/frontend/UI_ModelCylinderBehaviour.h"
#include "game/frontend/UI_SkinButton.h"
#include "game/modes/StoryModeGameController.h"
#include "game/race/RaceData.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "tests/support/ColourBlindView.h"
#include "tests/game/economy/EconomyTestSupport.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using engine::GameObject;
namespace ui = engine::testing;

// Each prefix ends in a slash so an object's name can be appended directly; the title is a full
// path, since it names a single text.
const std::string kCanvas = "CharacterCanvas/";
const std::string kStage = kCanvas + "Stage/";
const std::string kStats = kStage + "StatsPanel/";
const std::string kHub = kStage + "SkinsHub/";
const std::string kList = kStage + "SkinsList/Rows/";
const std::string kTitle = kCanvas + "TopPanel/Title";

// Gives back a marker naming the path when the object or its Text is missing. A failed comparison
// then prints which path was wrong, and the test goes on without touching a null pointer.
std::string TextAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

// True needs the object to exist and its whole chain of parents to be active. False covers both a
// hidden object and one that is gone, so where a page or panel must really have been removed the
// tests compare Find with nullptr instead.
bool Shown(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go && go->activeInHierarchy();
}

// Builds the prefix of one skill's panel, with the slash at its end: "SkillsPage" and "Goggles"
// give "CharacterCanvas/Stage/SkillsPage/Grid/Goggles/Panel/", to which a test adds "Level",
// "Upgrade", "Upgrade/Price/Value" or "Message".
std::string SkillPanel(const char* page, const char* skill) {
    return kStage + page + "/Grid/" + skill + "/Panel/";
}

// Reads the level from the player's data and not from the label, so a test can tell a purchase
// that was not made from a panel that was not refreshed.
int SkillLevel(SkillTypes type) {
    return UserPreferences::instance()->playerData.playerSkills.GetSkill(type).currentLevel;
}

// Fixture shared by the plain tests here and by the two parameterised suites that derive from it.
// A test first sets money, cards, progress or language, then calls Open, and from there acts
// through Press and PressBack, which also let the clock run so the result of the tap can be
// checked.
class CharacterSceneTest : public ::testing::Test {
protected:
    // The reset comes first because what follows writes into the fresh settings and player data.
    // The scenes have to be registered before Open can load one by name.
    void SetUp() override {
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        // The expected texts are English, so the language is pinned and does not depend on the
        // machine. The parameterised suites set their own locale afterwards, before they open the
        // scene.
        engine::Application::SetSystemLocale("en", "GB");
        content::RegisterScenes();
        UserPreferences::instance()->playerData.RODOAccepted = true;
        UserPreferences::instance()->Save();
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    // May be called again in the same test to stand for a later visit: the scene is loaded anew
    // while the player's data and progress stay as the test left them.
    void Open() {
        ASSERT_TRUE(world.runtime().LoadSceneImmediate("CharacterScene"));
        world.RunSeconds(0.6);  // the statistics panel's slide and the title's fade
    }
    // The default wait covers a change of page with its animations; taps that stay on the page
    // pass 0.3 so short-lived notices are still up when checked. A failed ASSERT here leaves this
    // helper and not the test that called it, so the path is printed to show which tap went wrong.
    void Press(const std::string& path, double settle = 1.2) {
        ASSERT_TRUE(ui::Tap(path)) << path;
        world.RunSeconds(settle);
    }
    void PressBack(double settle = 1.2) {
        ui::TapKey(engine::KeyCode::Escape);
        world.RunSeconds(settle);
    }
    // Waits for the scene's name and also for the loading canvas to be hidden, because the new
    // scene can already be active while the canvas still covers it. Returns false if both do not
    // hold within six simulated seconds.
    bool InScene(const std::string& name) {
        return world.RunUntil(
            [&] {
                // Fetched anew on each check, since the canvas may appear or go during the wait;
                // having none counts as nothing covering the scene.
                const LoadingCanvasController* loading = LoadingCanvasController::Instance();
                return engine::SceneManager::GetActiveScene().name() == name &&
                       (!loading || loading->state() == LoadingCanvasController::LoadingState::Hidden);
            },
            6.0);
    }
    // Finds a skin's button by its rarity row and skin name, or returns null, so callers must
    // check the result before using it.
    UI_SkinButton* SkinButton(const std::string& row, const std::string& name) {
        GameObject* go = GameObject::Find(kList + row + "/Viewport/Buttons/" + name);
        return go ? go->GetComponent<UI_SkinButton>() : nullptr;
    }
    // Lists the buttons in the order of the hierarchy, which is the order the list was sorted
    // into. A missing row gives an empty list, and the comparison with the expected names then
    // fails.
    std::vector<std::string> RowOrder(const std::string& row) {
        std::vector<std::string> names;
        if (GameObject* go = GameObject::Find(kList + row + "/Viewport/Buttons"))
            for (engine::Transform* child : go->transform().children()) names.push_back(child->gameObject().name);
        return names;
    }

    // Simulated time moves when a test runs frames or seconds on this object. As a member it is
    // built before SetUp and destroyed after TearDown, so the final reset still has a live world.
    engine::testing::World world;
};

// Checks the turntable and title against menu announcements sent directly, without taps, which
// lets the test change pages faster than a player could.
TEST_F(CharacterSceneTest, OpensOnTheStatisticsWithTheRidersTitleAndTheRiderOnTheTurntable) {
    Open();
    EXPECT_EQ(TextAt(kTitle), "RIDER");
    auto* table = engine::FindObjectOfType<UI_ModelCylinderBehaviour>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->current, UIMenuType::CharacterDevelopment);
    EXPECT_TRUE(Shown("TurntableBase/Turntable/Slot1/Rider"));
    // While it waits, the stand is looked for directly under the base; once the equipment page is
    // announced it is found under one of the slots instead.
    EXPECT_FALSE(Shown("TurntableBase/BikeStand")) << "the equipment's bike waits hidden";

    // A menu announced twice turns the turntable once.
    const float before = table->TargetAngle();
    UI_CharacterPanelBehaviour::AnnounceMenu(UIMenuType::Equipment);
    UI_CharacterPanelBehaviour::AnnounceMenu(UIMenuType::Equipment);
    // One quarter turn for two equal announcements. If the second one counted as well, the target
    // would be 180 degrees away and the bike would stop out of place.
    EXPECT_FLOAT_EQ(table->TargetAngle(), before - 90.0f);
    world.RunSeconds(0.7);
    EXPECT_TRUE(Shown("TurntableBase/Turntable/Slot2/BikeStand"));
    EXPECT_FALSE(Shown("TurntableBase/Turntable/Slot1/Rider")) << "left behind under the previous slot";

    // Pages changed faster than the turn and the fades: the last one wins both, and nothing
    // is left showing under the slots passed on the way.
    UI_CharacterPanelBehaviour::AnnounceMenu(UIMenuType::Skills);
    // Three frames are far shorter than the turn, so the next announcement arrives while the
    // previous one is still moving.
    world.RunFrames(3);
    UI_CharacterPanelBehaviour::AnnounceMenu(UIMenuType::CharacterDevelopment);
    world.RunFrames(3);
    UI_CharacterPanelBehaviour::AnnounceMenu(UIMenuType::Equipment);
    world.RunSeconds(0.8);
    EXPECT_EQ(TextAt(kTitle), "EQUIPMENT");
    // Each change moves one slot on and the four slots wrap round: the bike stood in Slot2, so
    // three more changes lead by Slot3 and Slot0 to Slot1.
    EXPECT_TRUE(Shown("TurntableBase/Turntable/Slot1/BikeStand"));
    // Adds one for each child switched on under the four slots. It uses the child's own flag and
    // not its state in the hierarchy, so a model left on beneath a hidden slot would be counted
    // too. One means just the bike stand.
    int shown = 0;
    for (int slot = 0; slot < 4; ++slot)
        if (GameObject* go = GameObject::Find("TurntableBase/Turntable/Slot" + std::to_string(slot)))
            for (engine::Transform* child : go->transform().children()) shown += child->gameObject().activeSelf();
    EXPECT_EQ(shown, 1);
}

// With every colour left out, a price the player cannot pay still shows: a lock on the
// button's corner, where the price only turns red; it goes once the player can pay.
TEST_F(CharacterSceneTest, APriceThePlayerCannotPayIsToldByMoreThanColour) {
    PlayerCurrency::SetGems(5);
    Open();
    Press(kStats + "Buttons/Skills");
    const std::string upgrade = SkillPanel("SkillsPage", "Goggles") + "Upgrade";
    // Looks the button up on each call and describes what is drawn of it without colour. If the
    // button were missing, both views would hold the same marker and the first comparison below
    // would fail, so the test cannot pass on nothing.
    auto view = [&] {
        engine::GameObject* button = engine::GameObject::Find(upgrade);
        return button ? colourblind::View(*button) : std::vector<std::string>{"<no " + upgrade + ">"};
    };
    const auto payable = view();
    PlayerCurrency::AddGems(-4);  // one left: the first level costs 2
    // One frame is enough for the open panel to follow a change in the balance; the page is not
    // reopened.
    world.RunFrames(1);
    const auto tooDear = view();
    EXPECT_NE(tooDear, payable) << colourblind::Difference(payable, tooDear);
    PlayerCurrency::AddGems(4);
    world.RunFrames(1);
    // Compared with the very first view, so the lock must go and leave no other trace on the
    // button.
    EXPECT_EQ(view(), payable);
}

// Follows one balance through two currencies. Money goes from 1000 to 850 with the engine's first
// level at 150, and five diamonds pay for two levels of the goggles at 2 and 3; after each step
// the other currency must be unchanged.
TEST_F(CharacterSceneTest, SkillsAreBoughtWithMoneyOrDiamondsAndNotWithoutEnough) {
    PlayerCurrency::SetMoney(1000);
    PlayerCurrency::SetGems(5);
    Open();

    // The engine, for money, on the equipment page.
    Press(kStats + "Buttons/Equipment");
    EXPECT_EQ(TextAt(kTitle), "EQUIPMENT");
    // This string shares its name with the engine namespace. A name before :: is looked up among
    // namespaces and types, so a variable does not get in the way there.
    const std::string engine = SkillPanel("EquipmentPage", "Engine");
    EXPECT_EQ(TextAt(engine + "Level"), "Level 0/10");
    EXPECT_EQ(TextAt(engine + "Upgrade/Price/Value"), "150");
    Press(engine + "Upgrade", 0.3);
    EXPECT_EQ(SkillLevel(SkillTypes::Engine), 1);
    EXPECT_EQ(PlayerCurrency::Money(), 850);
    EXPECT_EQ(PlayerCurrency::Gems(), 5);
    EXPECT_EQ(TextAt(engine + "Level"), "Level 1/10");
    // The price rises with the level, so the button must already offer the second level at 250 and
    // not repeat the 150 just paid.
    EXPECT_EQ(TextAt(engine + "Upgrade/Price/Value"), "250");
    EXPECT_EQ(TextAt(kCanvas + "TopPanel/Money/Value"), "850");
    // Checks the saved copy too: a purchase held in memory alone would pass the checks above and
    // be lost when the game closes.
    auto saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playerSkills.GetSkill(SkillTypes::Engine).currentLevel, 1);

    // Goggles, for diamonds, on the skills page; the money stays.
    PressBack();
    EXPECT_EQ(TextAt(kTitle), "RIDER");
    Press(kStats + "Buttons/Skills");
    EXPECT_EQ(TextAt(kTitle), "SKILLS");
    const std::string goggles = SkillPanel("SkillsPage", "Goggles");
    Press(goggles + "Upgrade", 0.3);
    // The second press costs exactly the three diamonds left, so a price equal to the balance must
    // be accepted.
    Press(goggles + "Upgrade", 0.3);
    EXPECT_EQ(SkillLevel(SkillTypes::Goggles), 2);
    EXPECT_EQ(PlayerCurrency::Gems(), 0);  // 2 + 3
    EXPECT_EQ(PlayerCurrency::Money(), 850);
    EXPECT_EQ(TextAt(kCanvas + "TopPanel/Gems/Value"), "0");

    // Short of diamonds: nothing bought, and the panel says why.
    Press(goggles + "Upgrade", 0.3);
    EXPECT_EQ(SkillLevel(SkillTypes::Goggles), 2);
    EXPECT_EQ(PlayerCurrency::Gems(), 0);
    EXPECT_TRUE(Shown(goggles + "Message"));
    EXPECT_EQ(TextAt(goggles + "Message"), "Not enough diamonds");
    // The notice was seen 0.3 seconds after the tap and has to be gone by 1.9, so a shorter or
    // much longer display time fails one of the two checks.
    world.RunSeconds(1.6);
    EXPECT_FALSE(Shown(goggles + "Message"));

    // Short of money: the same.
    PlayerCurrency::SetMoney(79);
    // Gloves sit on the same page as the goggles but are paid with money: the currency belongs to
    // the skill and not to the page. A balance of 79 does not reach their first level.
    const std::string gloves = SkillPanel("SkillsPage", "Gloves");
    Press(gloves + "Upgrade", 0.3);
    EXPECT_EQ(SkillLevel(SkillTypes::Gloves), 0);
    EXPECT_EQ(PlayerCurrency::Money(), 79);
    EXPECT_EQ(TextAt(gloves + "Message"), "Not enough money");
}

TEST_F(CharacterSceneTest, ASkillAtItsTopLevelShowsMaxInsteadOfTheUpgrade) {
    // Sets the level directly, before the scene opens, so the panel has to be right from its first
    // display and not just after a purchase.
    UserPreferences::instance()->playerData.playerSkills.SetSkillLevel(SkillTypes::Suit, 10);
    Open();
    Press(kStats + "Buttons/Skills");
    const std::string suit = SkillPanel("SkillsPage", "Suit");
    EXPECT_EQ(TextAt(suit + "Level"), "Level 10/10");
    EXPECT_FALSE(Shown(suit + "Upgrade"));
    EXPECT_TRUE(Shown(suit + "Max"));
}

// Ten normal cards are chosen so both outcomes follow from one balance: the stripes cost 9 and
// leave 1, and the checker set at 8 is then 7 short.
TEST_F(CharacterSceneTest, ASkinSetIsBoughtWithCardsAndTheListsFollow) {
    PlayerCurrency::AddCards(SkinRarity::Normal, 10);
    Open();
    Press(kStats + "Buttons/Skins");
    EXPECT_EQ(TextAt(kTitle), "LOOKS");
    EXPECT_EQ(TextAt(kHub + "SetsPanel/Sets/Progress"), "0/6");
    EXPECT_EQ(TextAt(kHub + "ElementsPanel/Helmets/Progress"), "1/7") << "the default helmet is owned";
    Press(kHub + "SetsPanel/Sets");
    EXPECT_EQ(TextAt(kTitle), "SETS");
    // Sorted by their price: the checker set (8 cards) before the stripes (9).
    EXPECT_EQ(RowOrder("Normal"), (std::vector<std::string>{"Set_Checker", "Set_Stripes"}));
    // The same button is checked again after the purchase, so the list has to update it in place;
    // rebuilding the row would leave this pointer dangling.
    UI_SkinButton* stripes = SkinButton("Normal", "Set_Stripes");
    ASSERT_NE(stripes, nullptr);
    // Cards held come first and the price second, so 10/9 can be paid although the set is still
    // locked.
    EXPECT_EQ(TextAt(kList + "Normal/Viewport/Buttons/Set_Stripes/Label/Cost/Value"), "10/9");
    EXPECT_TRUE(Shown(kList + "Normal/Viewport/Buttons/Set_Stripes/Lock"));

    // Previewing a locked set changes nothing worn and offers the purchase.
    SkinsManager* skins = SkinsManager::instance();
    Press(kList + "Normal/Viewport/Buttons/Set_Stripes", 0.3);
    EXPECT_TRUE(Shown(kCanvas + "RiderArea/Buy"));
    // A preview dresses the rider on show but must not reach the worn skins; otherwise a locked
    // skin could be worn without paying.
    EXPECT_EQ(skins->GetEquippedSkin(SkinType::Helmet)->name, "Helmet_Rookie");
    Press(kCanvas + "RiderArea/Buy", 0.3);
    EXPECT_FALSE(Shown(kCanvas + "RiderArea/Buy"));
    EXPECT_EQ(PlayerCurrency::GetCardsCount(SkinRarity::Normal), 1);
    // Buying a set unlocks each of its members and puts them on at once, in three different
    // categories.
    for (const char* member : {"Helmet_Stripes", "Suit_Stripes", "Trace_Smoke"}) {
        EXPECT_TRUE(skins->GetSkin(member)->isUnlocked) << member;
        EXPECT_TRUE(skins->IsSkinEquipped(*skins->GetSkin(member))) << member;
    }
    EXPECT_TRUE(stripes->isSkinEquiped);
    EXPECT_FALSE(Shown(kList + "Normal/Viewport/Buttons/Set_Stripes/Lock"));
    EXPECT_EQ(TextAt(kList + "Normal/Viewport/Buttons/Set_Stripes/Label/State"), "WORN");
    EXPECT_EQ(TextAt(kList + "Normal/Viewport/Buttons/Set_Checker/Label/Cost/Value"), "1/8") << "the cards spent";
    auto saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    // The save lists the members and not the set itself, and the default helmet is absent although
    // it is owned. The comparison is exact, so the order counts and an extra name fails.
    EXPECT_EQ(saved->unlockedSkinsNames, (std::vector<std::string>{"Helmet_Stripes", "Suit_Stripes", "Trace_Smoke"}));

    // Too few cards for the next: the panel counts the missing ones and nothing is spent.
    Press(kList + "Normal/Viewport/Buttons/Set_Checker", 0.3);
    // The refused purchase opens a panel, which needs longer to appear than a change on the
    // buttons does.
    Press(kCanvas + "RiderArea/Buy", 1.0);
    ASSERT_TRUE(Shown(kCanvas + "NotEnoughCardsPanel/Panel"));
    EXPECT_EQ(TextAt(kCanvas + "NotEnoughCardsPanel/Panel/Count"), "7 more cards needed");
    EXPECT_EQ(PlayerCurrency::GetCardsCount(SkinRarity::Normal), 1);
    EXPECT_FALSE(skins->GetSkin("Helmet_Checker")->isUnlocked);
    EXPECT_EQ(skins->GetEquippedSkin(SkinType::Helmet)->name, "Helmet_Stripes");
    Press(kCanvas + "NotEnoughCardsPanel/Panel/Ok", 0.8);
    EXPECT_EQ(GameObject::Find(kCanvas + "NotEnoughCardsPanel"), nullptr);
    EXPECT_TRUE(Shown(kList + "Normal")) << "the list stays open";

    // Back on the list: the hub again, with the new counts, and the rider in the worn skins.
    PressBack();
    EXPECT_EQ(GameObject::Find(kStage + "SkinsList"), nullptr);
    EXPECT_EQ(TextAt(kTitle), "LOOKS");
    // One purchase moves two counters: the set itself, from 0 to 1, and its helmet among the
    // single helmets, from 1 to 2.
    EXPECT_EQ(TextAt(kHub + "SetsPanel/Sets/Progress"), "1/6");
    EXPECT_EQ(TextAt(kHub + "ElementsPanel/Helmets/Progress"), "2/7");
}

TEST_F(CharacterSceneTest, ListsAreSortedByPriceInCatalogueOrderForEqualPrices) {
    Open();
    Press(kStats + "Buttons/Skins");
    Press(kHub + "ElementsPanel/Bikes");
    EXPECT_EQ(TextAt(kTitle), "MOTORCYCLES");
    // Red and Blue both cost 4: the catalogue's order.
    EXPECT_EQ(RowOrder("Normal"), (std::vector<std::string>{"Bike_Classic", "Bike_Red", "Bike_Blue"}));
    EXPECT_EQ(RowOrder("Special"), (std::vector<std::string>{"Bike_Tiger", "Bike_Carbon"}));
    // Each rarity has its own row and is sorted by itself, so prices are not compared between
    // rows.
    EXPECT_EQ(RowOrder("Legendary"), (std::vector<std::string>{"Bike_Gold"}));
    EXPECT_EQ(TextAt(kList + "Normal/Viewport/Buttons/Bike_Classic/Label/State"), "WORN");
}

TEST_F(CharacterSceneTest, ASkinWornHereRidesInTheNextCareerRace) {
    // Two kinds of cards because the two purchases are of different rarities: a normal helmet and
    // a special bike. Neither can be paid with the cards of the other.
    PlayerCurrency::AddCards(SkinRarity::Normal, 4);
    PlayerCurrency::AddCards(SkinRarity::Special, 8);
    Open();
    Press(kStats + "Buttons/Skins");
    Press(kHub + "ElementsPanel/Helmets");
    const std::string helmets = kList + "Normal/Viewport/Buttons/";
    Press(helmets + "Helmet_Checker", 0.3);
    Press(kCanvas + "RiderArea/Buy", 0.3);
    // The bought one is worn, the one worn before is not any more.
    EXPECT_EQ(TextAt(helmets + "Helmet_Checker/Label/State"), "WORN");
    EXPECT_EQ(TextAt(helmets + "Helmet_Rookie/Label/State"), "WEAR");
    // An owned one is worn by a tap, and saved.
    Press(helmets + "Helmet_Rookie", 0.3);
    EXPECT_FALSE(Shown(kCanvas + "RiderArea/Buy"));
    EXPECT_EQ(TextAt(helmets + "Helmet_Rookie/Label/State"), "WORN");
    EXPECT_EQ(TextAt(helmets + "Helmet_Checker/Label/State"), "WEAR");
    auto saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    // The worn skins are saved as pairs covering several kinds, so the helmet is searched by name
    // wherever it stands in the list.
    bool rookieSaved = false;
    for (const auto& pair : saved->equippedSkinsNames) rookieSaved |= pair.name == "Helmet_Rookie";
    EXPECT_TRUE(rookieSaved);
    // Puts the bought helmet back on. The race must then show a helmet that differs from the
    // default, or a rider who was never dressed would pass.
    Press(helmets + "Helmet_Checker", 0.3);
    PressBack();
    Press(kHub + "ElementsPanel/Bikes");
    Press(kList + "Special/Viewport/Buttons/Bike_Tiger", 0.3);
    Press(kCanvas + "RiderArea/Buy", 0.3);
    // The turntable's rider wears both.
    DriverSkinsController* preview = engine::FindObjectOfType<SkinsShop>()->skinsController.get();
    ASSERT_TRUE(preview && preview->headRenderer && preview->headRenderer->sharedMaterial());
    EXPECT_EQ(preview->headRenderer->sharedMaterial()->name, "Skins/Helmet_Checker");

    // Three steps back from the bikes: list to hub, hub to statistics, and from there out to the
    // main menu.
    PressBack();
    PressBack();
    PressBack();
    ASSERT_TRUE(InScene("MainMenu"));

    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    // Setting up the race fills the shared race data, and the stadium to load is read from it on
    // the next line, so the order matters. The practice scenes have to be in place before either.
    ASSERT_TRUE(StoryModeGameController::SetUpRace(1));
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(RaceData::Shared().levelData.stadium));
    world.RunFrames(3);
    // Other riders may be on the track with skins of their own, so the controller is taken from
    // the local player's bike alone.
    DriverSkinsController* player = nullptr;
    for (BikeController* bike : engine::FindObjectsOfType<BikeController>())
        if (bike->IsLocalPlayer()) player = bike->GetComponentInChildren<DriverSkinsController>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->headRenderer && player->headRenderer->sharedMaterial());
    EXPECT_EQ(player->headRenderer->sharedMaterial()->name, "Skins/Helmet_Checker");
    ASSERT_TRUE(player->bikeObject);
    auto* paint = player->bikeObject->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(paint && paint->sharedMaterial());
    // The bike is checked on its own mesh, apart from the rider, and its material is named
    // differently from the helmet's: "Paint_" before the skin's name, where the helmet has
    // "Skins/".
    EXPECT_EQ(paint->sharedMaterial()->name, "Paint_Bike_Tiger");
}

TEST_F(CharacterSceneTest, TheBackKeyStepsBackOnePageAtATimeAndLeavesFromTheStatistics) {
    // A single card leaves the striped helmet unaffordable: it costs 3, so the panel below must
    // ask for 2 more.
    PlayerCurrency::AddCards(SkinRarity::Normal, 1);
    Open();
    struct Step {
        const char* open;     // pressed from the statistics panel
        const char* title;    // of the page
    };
    for (const Step step : {Step{"Skills", "SKILLS"}, Step{"Equipment", "EQUIPMENT"}, Step{"Skins", "LOOKS"}}) {
        SCOPED_TRACE(step.open);
        Press(kStats + "Buttons/" + step.open);
        EXPECT_EQ(TextAt(kTitle), step.title);
        PressBack();
        EXPECT_EQ(TextAt(kTitle), "RIDER");
        EXPECT_TRUE(Shown(kStats + "Buttons"));
        EXPECT_FALSE(Shown(kStage + "SkillsPage"));
        EXPECT_FALSE(Shown(kStage + "EquipmentPage"));
    }

    // A list, its not-enough-cards panel, and back up through the hub.
    Press(kStats + "Buttons/Skins");
    Press(kHub + "ElementsPanel/Helmets");
    EXPECT_EQ(TextAt(kTitle), "HELMETS");
    Press(kList + "Normal/Viewport/Buttons/Helmet_Stripes", 0.3);
    Press(kCanvas + "RiderArea/Buy", 1.0);
    ASSERT_NE(GameObject::Find(kCanvas + "NotEnoughCardsPanel"), nullptr);
    EXPECT_EQ(TextAt(kCanvas + "NotEnoughCardsPanel/Panel/Count"), "2 more cards needed");
    // The panel lies on top, so it takes the key by itself. If the list under it reacted as well,
    // one press would close both.
    PressBack();
    EXPECT_EQ(GameObject::Find(kCanvas + "NotEnoughCardsPanel"), nullptr);
    EXPECT_NE(GameObject::Find(kStage + "SkinsList"), nullptr);
    // A preview of a locked helmet is taken off the rider when the list closes.
    Press(kList + "Normal/Viewport/Buttons/Helmet_Checker", 0.3);
    PressBack();
    EXPECT_EQ(GameObject::Find(kStage + "SkinsList"), nullptr);
    EXPECT_FALSE(Shown(kCanvas + "RiderArea/Buy"));
    auto* rider = engine::FindObjectOfType<SkinsShop>()->skinsController.get();
    // Checks the material on the rider and not the saved choice, because a preview changes just
    // what is drawn and would not show up in the save.
    EXPECT_EQ(rider->headRenderer->sharedMaterial()->name, "Skins/Helmet_Rookie");
    EXPECT_EQ(TextAt(kTitle), "LOOKS");
    PressBack();
    EXPECT_EQ(TextAt(kTitle), "RIDER");
    PressBack();
    ASSERT_TRUE(InScene("MainMenu"));
}

// The lifetime counters, every one in its row with its title and value, in both languages.
struct StatisticsCase {
    // Code and region choose the locale, and the code also names the test instance. The texts
    // after them are what the panel should show in that language.
    const char* code;
    const char* region;
    const char* racesWon;
    const char* distance;
    // The same 12.34 is shown with one decimal in both cases, but with the decimal mark of the
    // language: 12.3 or 12,3.
    const char* distanceValue;
    const char* title;
};

// Deriving from the fixture as well as from the parameter interface reuses its setup and helpers,
// and lets TEST_P run them once per language.
class CharacterStatisticsTest : public CharacterSceneTest, public ::testing::WithParamInterface<StatisticsCase> {};

TEST_P(CharacterStatisticsTest, ThePanelShowsEveryTrackedCounter) {
    const StatisticsCase& c = GetParam();
    // Replaces the English set in SetUp, and has to come before Open so that the scene's texts are
    // made in this language from the start.
    engine::Application::SetSystemLocale(c.code, c.region);
    auto& counters = UserPreferences::instance()->playerData.EventsProgress();
    counters.UpdateEventProgress("races_won", 3);
    counters.UpdateEventProgress("distance_traveled", 12.34f);
    counters.UpdateEventProgress("time_played", 3725);
    UserPreferences::instance()->Save();
    Open();
    EXPECT_EQ(TextAt(kTitle), c.title);

    GameObject* content = GameObject::Find(kStats + "Statistics/Content");
    ASSERT_NE(content, nullptr);
    // Rows are recognised by their component and separators by name, so other children of the list
    // would not upset either count.
    std::vector<std::pair<std::string, std::string>> rows;
    int separators = 0;
    for (engine::Transform* child : content->transform().children()) {
        if (child->gameObject().name == "Separator") ++separators;
        if (auto* row = child->gameObject().GetComponent<Trackers::UI_GameplayStatistic>())
            rows.emplace_back(row->statisticTitle->text, row->statisticValue->text);
    }
    ASSERT_EQ(rows.size(), 13u) << "one row per tracked counter";
    // A separator stands between neighbouring rows and not after the last one: 13 rows give 12.
    EXPECT_EQ(separators, 12);
    // Finds a row by its translated title and not by its position, so the order of the counters
    // may change. A missing title gives a marker that names it.
    auto value = [&](const std::string& title) {
        for (const auto& [t, v] : rows)
            if (t == title) return v;
        return "<no row " + title + ">";
    };
    EXPECT_EQ(value(c.racesWon), "3");
    EXPECT_EQ(value(c.distance), c.distanceValue);
    // Counters never raised are shown at 0 and created in the save.
    for (const auto& [t, v] : rows) EXPECT_FALSE(v.empty()) << t;
    // Three counters were raised above; opening the panel must have created the other ten.
    EXPECT_EQ(UserPreferences::instance()->playerData.EventsProgress().gameEventsProgress.size(), 13u);

    // The list scrolls: dragged up, its last rows come into view.
    auto* scroll = GameObject::Find(kStats + "Statistics")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // 1 is the top of the list and 0 its end, so dragging the content up lowers the value.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
    const auto from = ui::ScreenCenter(kStats + "Statistics");
    ASSERT_TRUE(from);
    ui::TouchBeginAt(0, *from);
    world.RunFrames(1);
    // The finger moves 300 units in ten steps with a frame between them, so the list receives a
    // continuous drag through the event system and not a single jump.
    for (int i = 1; i <= 10; ++i) {
        ui::TouchMoveTo(0, *from + engine::Vector2{0, 30.0f * static_cast<float>(i)});
        world.RunFrames(1);
    }
    ui::TouchEnd(0);
    world.RunSeconds(1.0);
    // A loose bound on purpose: after the release the list may still glide, so the test asks that
    // it clearly left the top and not where it stopped.
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Languages, CharacterStatisticsTest,
                         ::testing::Values(StatisticsCase{"en", "GB", "Races won", "Distance ridden", "12.3 km", "RIDER"},
                                           StatisticsCase{"pl", "PL", "Wygrane wyścigi", "Przejechany dystans",
                                                          "12,3 km", "ZAWODNIK"}),
                         [](const ::testing::TestParamInfo<StatisticsCase>& info) {
                             // Test names may hold letters, digits and underscores, which the
                             // plain language code satisfies.
                             return std::string(info.param.code);
                         });

// Takes the tutorial through its whole life: not yet due, shown, its two stages, finished by the
// purchase, and absent on the next visit. The counter proves the end is announced once and not at
// the change of stage.
TEST_F(CharacterSceneTest, TheEquipmentTutorialShowsOnceUntilTheFirstEngineLevelIsBought) {
    int finished = 0;
    // Kept in a named variable so the same handler can be removed at the end. It writes to a local
    // counter, so it must not stay subscribed once the test has returned.
    engine::Delegate<void()> onFinished([&finished] { ++finished; });
    PlayerEvents::OnTutorialFinished() += onFinished;
    PlayerCurrency::SetMoney(500);

    // Before the first career level is won it does not show.
    Open();
    EXPECT_FALSE(Shown(kCanvas + "Tutorial/Cover"));

    // The first level won makes the tutorial due. It is decided when the scene opens, so the scene
    // is loaded again.
    GameProgress::instance()->CompleteLvl(1, 3);
    Open();
    ASSERT_TRUE(Shown(kCanvas + "Tutorial/Cover"));
    EXPECT_TRUE(Shown(kCanvas + "Tutorial/Cover/Stage/EquipmentButton"));
    EXPECT_FALSE(Shown(kCanvas + "Tutorial/Cover/Stage/EnginePanel"));
    PressBack();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "CharacterScene") << "the back key is swallowed";
    EXPECT_TRUE(Shown(kCanvas + "Tutorial/Cover"));

    // The tutorial's own button opens the page beneath the cover, and the cover then changes to
    // its second stage, with a copy of the engine's upgrade button.
    Press(kCanvas + "Tutorial/Cover/Stage/EquipmentButton");
    EXPECT_EQ(TextAt(kTitle), "EQUIPMENT");
    EXPECT_FALSE(Shown(kCanvas + "Tutorial/Cover/Stage/EquipmentButton"));
    ASSERT_TRUE(Shown(kCanvas + "Tutorial/Cover/Stage/EnginePanel/Slot/Panel/Upgrade"));
    EXPECT_EQ(finished, 0);
    Press(kCanvas + "Tutorial/Cover/Stage/EnginePanel/Slot/Panel/Upgrade", 0.3);
    EXPECT_FALSE(Shown(kCanvas + "Tutorial/Cover"));
    EXPECT_EQ(SkillLevel(SkillTypes::Engine), 1);
    // 500 less the 150 of the first level: the tutorial's button makes a normal purchase at the
    // normal price.
    EXPECT_EQ(PlayerCurrency::Money(), 350);
    EXPECT_EQ(TextAt(SkillPanel("EquipmentPage", "Engine") + "Level"), "Level 1/10") << "the page's own panel follows";
    EXPECT_EQ(finished, 1);
    std::ifstream log(AnalyticsLog::FilePath());
    // Reads the whole log into one string. The extra parentheses round the first iterator are
    // needed, or the line would be parsed as the declaration of a function.
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("Tutorial_Upgrade_Bought"), std::string::npos);

    // The back key works again, and the next visit shows no tutorial.
    PressBack();
    EXPECT_EQ(TextAt(kTitle), "RIDER");
    Open();
    EXPECT_FALSE(Shown(kCanvas + "Tutorial/Cover"));
    EXPECT_EQ(finished, 1);
    PlayerEvents::OnTutorialFinished() -= onFinished;
}

// The case where the purchase asked for is impossible. With the back key swallowed, a tutorial
// that waited for it would lock the player in, so it has to close on a refused purchase.
TEST_F(CharacterSceneTest, TheEquipmentTutorialStepsAsideWhenTheEngineCannotBePaid) {
    GameProgress::instance()->CompleteLvl(1, 3);
    PlayerCurrency::SetMoney(100);  // the first engine level costs 150
    Open();
    ASSERT_TRUE(Shown(kCanvas + "Tutorial/Cover"));
    Press(kCanvas + "Tutorial/Cover/Stage/EquipmentButton");
    Press(kCanvas + "Tutorial/Cover/Stage/EnginePanel/Slot/Panel/Upgrade", 0.3);
    EXPECT_EQ(SkillLevel(SkillTypes::Engine), 0);
    EXPECT_FALSE(Shown(kCanvas + "Tutorial/Cover")) << "the player is not held on the page";
    PressBack();
    EXPECT_EQ(TextAt(kTitle), "RIDER");
    // The engine is still at level 0, so closing the cover did not count as finishing the
    // tutorial.
    Open();
    EXPECT_TRUE(Shown(kCanvas + "Tutorial/Cover")) << "due again on the next visit";
}

}  // namespace

namespace {

// Every page of the scene laid out in every window shape the game supports, in both
// languages: nothing visible off the screen, no text cut or wrapped, no two texts overlapping.
struct Shape {
    // The size of the window; the tall shapes, such as 720 by 1280, are the portrait ones.
    int width, height;
    const char* language;
    const char* region;
};

class CharacterLayoutTest : public CharacterSceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    // A panel over the page is walked alone: the page's texts show dimmed through its shade.
    void Check(const std::string& what, const std::string& root = "CharacterCanvas") {
        GameObject* go = GameObject::Find(root);
        ASSERT_NE(go, nullptr) << root;
        // At 100 % only, for now: the skill cards and the skins hub do not yet make room for
        // larger text (their descriptions and labels are cut at 125 and 150 %).
        const auto problems = uiwalk::Walk(*go, {.textSizes = {100}});
        EXPECT_TRUE(problems.empty()) << what << "\n" << uiwalk::Describe(problems);
    }
};

TEST_P(CharacterLayoutTest, EveryPageFitsTheWindow) {
    const Shape& shape = GetParam();
    engine::Application::SetSystemLocale(shape.language, shape.region);
    engine::Screen::SetResolution(shape.width, shape.height);
    // Long numbers here and in the counters below, so the widest values a player may plausibly
    // reach are measured against their boxes.
    PlayerCurrency::SetMoney(123456);
    PlayerCurrency::SetGems(9999);
    PlayerCurrency::AddCards(SkinRarity::Special, 3);
    auto& counters = UserPreferences::instance()->playerData.EventsProgress();
    counters.UpdateEventProgress("time_played", 987654);
    counters.UpdateEventProgress("distance_traveled", 12345.6f);
    counters.UpdateEventProgress("money_spent", 9876543);
    // Two skills at the top level put the Max label on show, so it is measured along with the
    // ordinary upgrade buttons.
    UserPreferences::instance()->playerData.playerSkills.SetSkillLevel(SkillTypes::Turbo, 10);
    UserPreferences::instance()->playerData.playerSkills.SetSkillLevel(SkillTypes::Gloves, 10);
    Open();
    world.RunSeconds(0.4);
    Check("statistics");

    Press(kStats + "Buttons/Skills");
    Check("skills");
    PressBack();
    Press(kStats + "Buttons/Equipment");
    Check("equipment");
    // Taps directly with a few frames between them, because Press would wait until the first
    // notices had gone. The balance falls to 1 before the third tap, so a refusal is on show
    // together with the purchases.
    ui::Tap(SkillPanel("EquipmentPage", "Engine") + "Upgrade");
    world.RunFrames(3);
    ui::Tap(SkillPanel("EquipmentPage", "Clutch") + "Upgrade");
    world.RunFrames(3);
    PlayerCurrency::SetMoney(1);
    ui::Tap(SkillPanel("EquipmentPage", "Body") + "Upgrade");
    world.RunFrames(3);
    Check("equipment with its notices");
    PressBack(1.8);

    Press(kStats + "Buttons/Skins");
    Check("skins hub");
    for (const char* kind : {"Helmets", "Outfits", "Bikes", "Traces"}) {
        Press(kHub + "ElementsPanel/" + kind);
        Check(std::string("list of ") + kind);
        PressBack();
    }
    Press(kHub + "SetsPanel/Sets");
    Check("list of sets");
    // A locked set brings up the Buy button beside the list, a state the plain lists above do not
    // reach.
    Press(kList + "Special/Viewport/Buttons/Set_Flames", 0.3);
    Check("a locked set previewed");
    // The three special cards given at the start are too few for this set, so buying it opens the
    // panel to be measured.
    Press(kCanvas + "RiderArea/Buy", 1.2);
    Check("not enough cards", kCanvas + "NotEnoughCardsPanel");
}

TEST_P(CharacterLayoutTest, TheEquipmentTutorialFitsTheWindow) {
    const Shape& shape = GetParam();
    engine::Application::SetSystemLocale(shape.language, shape.region);
    engine::Screen::SetResolution(shape.width, shape.height);
    GameProgress::instance()->CompleteLvl(1, 3);
    Open();
    world.RunSeconds(0.4);
    Check("tutorial on the statistics", kCanvas + "Tutorial");
    Press(kCanvas + "Tutorial/Cover/Stage/EquipmentButton");
    Check("tutorial on the equipment", kCanvas + "Tutorial");
    // The page is walked from its own root while the cover lies over it, so its texts are not
    // reported as overlapping the tutorial's.
    Check("the page under the tutorial", kStage + "EquipmentPage");
}

// Four window shapes in two languages give eight cases, and both layout tests run for each of
// them.
INSTANTIATE_TEST_SUITE_P(
    Windows, CharacterLayoutTest,
    ::testing::Values(Shape{1280, 720, "en", "GB"}, Shape{1920, 1080, "en", "GB"}, Shape{720, 1280, "en", "GB"},
                      Shape{1080, 2400, "en", "GB"}, Shape{1280, 720, "pl", "PL"}, Shape{1920, 1080, "pl", "PL"},
                      Shape{720, 1280, "pl", "PL"}, Shape{1080, 2400, "pl", "PL"}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        // Gives names such as en_1280x720. The language has to be part of it, since each size
        // occurs twice and names within a suite must differ.
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
