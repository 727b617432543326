// The "MainMenu" scene end to end, headless on the fixed clock, driven by taps and keys
// through the event system: sub-menus changing behind the cover, the level-up check, the
// rivalry tab by player level and connection, the options panel and its switches across a
// restart, the back key, and the menu's layout in every window shape and language.
#include "content/scenes/MainMenuScene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "content/templates/MainMenuTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/Ping.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/career/PlayerLevels.h"
#include "game/career/UI_LevelUP.h"
#include "game/core/GameSettings.h"
#include "game/core/LanguageController.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/frontend/RODOPrivacyMenu.h"
#include "game/frontend/UI_MainMenuController.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/frontend/UI_OptionsBehaviour.h"
#include "game/frontend/UI_ProblemPanel.h"
#include "game/frontend/UI_TopPanelBehaviour.h"
#include "game/modes/LocalMultiplayerLobby.h"
#include "game/net/ConnectionTracker.h"
#include "game/services/AudioController.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "tests/support/ColourBlindView.h"
#include "tests/support/MenuTutorialsDone.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using engine::GameObject;
namespace ui = engine::testing;

constexpr const char* kCanvas = "MainMenuCanvas";
const std::string kTabs = std::string(kCanvas) + "/BottomPanel/Tabs/";
const std::string kSubMenu = std::string(kCanvas) + "/SubMenu/";
const std::string kOptions = std::string(kCanvas) + "/OptionsPanel/";

GameObject* Find(const std::string& path) {
    return GameObject::Find(path);
}

std::string TextAt(const std::string& path) {
    GameObject* go = Find(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

// Sets up a save and settings before the menu opens, as a player's earlier runs left them.
struct Player {
    int level = 1;
    int exp = 0;
    bool tutorialsDone = true;  // false: a fresh career, the menu tutorials over the screens
};

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::ResetForTests();
        Globals::SetSeedRandomFromClock(false);
        content::RegisterScenes();
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    void Prepare(Player p) {
        UserPreferences* prefs = UserPreferences::instance();
        prefs->playerData.experience.currentLevel = p.level;
        prefs->playerData.experience.currentExp = p.exp;
        prefs->playerData.RODOAccepted = true;  // a Polish player has agreed to the privacy notice
        prefs->Save();
        if (p.tutorialsDone) test_support::FinishMenuTutorials();
    }

    // Opens the menu and waits until its first cover has lifted.
    void Open() {
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("MainMenu"));
        menu = engine::FindObjectOfType<UI_MainMenuController>();
        ASSERT_NE(menu, nullptr);
        cover = engine::FindObjectOfType<UI_MainMenuCover>();
        ASSERT_NE(cover, nullptr);
        WaitForCover();
    }

    void WaitForCover() {
        world.RunFrames(2);
        ASSERT_TRUE(world.RunUntil([&] { return !cover->IsCovering(); }, 3.0));
        world.RunFrames(2);
    }

    // A tap whose click has landed, and the cover it may start.
    void Press(const std::string& path) {
        ASSERT_TRUE(ui::Tap(path)) << path;
        world.RunFrames(2);
    }
    void PressBack() {
        ui::TapKey(engine::KeyCode::Escape);
        world.RunFrames(2);
    }

    // The scene changes behind the loading screen; true once it is active and the screen gone.
    bool InScene(const std::string& name) {
        return world.RunUntil(
            [&] {
                const LoadingCanvasController* loading = LoadingCanvasController::Instance();
                return engine::SceneManager::GetActiveScene().name() == name &&
                       (!loading || loading->state() == LoadingCanvasController::LoadingState::Hidden);
            },
            5.0);
    }

    std::string ShownSubMenu() const {
        return menu && menu->subMenuInstance ? menu->subMenuInstance->name : "";
    }

    engine::testing::World world;
    UI_MainMenuController* menu = nullptr;
    UI_MainMenuCover* cover = nullptr;
};

TEST_F(MainMenuTest, OpensOnTheCareerMenuWithTheSavedCurrencyAndTheCareerTabHighlighted) {
    Prepare({.tutorialsDone = false});
    Open();
    EXPECT_EQ(ShownSubMenu(), "CareerMenu");
    EXPECT_EQ(Globals::instance()->LastMenu, UIMenuType::Carrier);
    EXPECT_EQ(TextAt(std::string(kCanvas) + "/TopPanel/Money/Value"), std::to_string(PlayerCurrency::Money()));
    EXPECT_EQ(TextAt(std::string(kCanvas) + "/TopPanel/Gems/Value"), std::to_string(PlayerCurrency::Gems()));
    EXPECT_EQ(TextAt(std::string(kCanvas) + "/TopPanel/StarsCounter/Value"), "0");
    EXPECT_NE(Find(kTabs + "Career/Active"), nullptr);
    EXPECT_EQ(Find(kTabs + "Rivalry/Active"), nullptr);
    // The countries of the career, one card each, with their names from the language files.
    EXPECT_EQ(TextAt(kSubMenu + "CareerMenu/Countries/Country1/Name"), "Great Britain");
    EXPECT_EQ(TextAt(kSubMenu + "CareerMenu/Countries/Country5/Name"), "Poland");
    EXPECT_EQ(TextAt(kSubMenu + "CareerMenu/Countries/Country5/Stars/Count"), "0/12");

    // Money earned while the menu is open shows at once.
    PlayerCurrency::AddMoney(250);
    EXPECT_EQ(TextAt(std::string(kCanvas) + "/TopPanel/Money/Value"), std::to_string(PlayerCurrency::Money()));
}

TEST_F(MainMenuTest, ASubMenuChangesOnlyBehindTheFullCoverAndTapsAreBlockedWhileItFades) {
    Prepare({});
    Open();
    ASSERT_EQ(ShownSubMenu(), "CareerMenu");
    auto* group = cover->canvasGroup.get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);

    Press(kTabs + "Chests");
    EXPECT_TRUE(cover->IsCovering());
    EXPECT_TRUE(Find("InputCover") != nullptr);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(ShownSubMenu(), "CareerMenu") << "changed before the screen was covered";
    // A tap on another tab while the cover fades reaches nothing.
    ASSERT_TRUE(ui::Tap(kTabs + "Rivalry"));

    // The new sub-menu appears in the frame the cover is fully opaque, not before.
    float alphaAtChange = -1.0f;
    ASSERT_TRUE(world.RunUntil([&] {
        if (ShownSubMenu() == "LootBoxMenu" && alphaAtChange < 0) alphaAtChange = group->alpha;
        return alphaAtChange >= 0;
    }, 1.0));
    EXPECT_FLOAT_EQ(alphaAtChange, 1.0f);
    ASSERT_TRUE(world.RunUntil([&] { return !cover->IsCovering(); }, 1.0));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(Find("InputCover"), nullptr);
    EXPECT_EQ(ShownSubMenu(), "LootBoxMenu");
    EXPECT_EQ(Globals::instance()->LastMenu, UIMenuType::Lootboxes);
    EXPECT_NE(Find(kTabs + "Chests/Active"), nullptr);
    EXPECT_EQ(Find(kTabs + "Rivalry/Active"), nullptr) << "the blocked tap landed";

    // Once the cover has lifted, taps work again.
    Press(kTabs + "Career");
    WaitForCover();
    EXPECT_EQ(ShownSubMenu(), "CareerMenu");
}

TEST_F(MainMenuTest, TwoLevelsEarnedSinceTheLastVisitArePaidInOnePanelWithTwoLootboxes) {
    const PlayerLevels* levels = PlayerLevels::Asset();
    ASSERT_NE(levels, nullptr);
    ASSERT_GE(levels->rewards.size(), 4u);
    const LevelReward& first = levels->rewards[1];
    const LevelReward& second = levels->rewards[2];
    ASSERT_LT(30, levels->rewards[3].expToUnlock);
    Prepare({.level = 1, .exp = first.expToUnlock + second.expToUnlock + 30});
    const int32_t money = PlayerCurrency::Money(), gems = PlayerCurrency::Gems();
    const size_t boxes = LootBoxesManager::instance()->GetLootBoxesInInventory().size();

    Open();
    const PlayerXp& xp = UserPreferences::instance()->playerData.experience;
    EXPECT_EQ(xp.currentLevel, 3);
    EXPECT_EQ(xp.currentExp, 30);
    EXPECT_EQ(PlayerCurrency::Money(), money + first.money + second.money);
    EXPECT_EQ(PlayerCurrency::Gems(), gems + first.gems + second.gems);
    EXPECT_EQ(LootBoxesManager::instance()->GetLootBoxesInInventory().size(), boxes + 2);

    std::vector<UI_LevelUP*> panels;
    engine::Runtime::current().ForEachObject([&](GameObject& go) {
        if (auto* p = go.GetComponent<UI_LevelUP>()) panels.push_back(p);
    });
    ASSERT_EQ(panels.size(), 1u) << "one panel for both levels";
    const std::string panel = std::string(kCanvas) + "/LevelUpPanel/Panel/";
    EXPECT_EQ(TextAt(panel + "Rewards/Money/Value"), std::to_string(first.money + second.money));
    EXPECT_EQ(TextAt(panel + "Rewards/Gems/Value"), std::to_string(first.gems + second.gems));
    EXPECT_EQ(TextAt(panel + "Rewards/Lootbox/Value"), "x2");
    EXPECT_EQ(TextAt(panel + "Level/Value"), "3");
    EXPECT_EQ(TextAt(panel + "Reached"), "You have reached level 3");
    // The badge on the rider tab already shows the new level; the music is muffled meanwhile.
    EXPECT_EQ(TextAt(kTabs + "Character/Level/Value"), "3");
    ASSERT_NE(AudioController::Instance(), nullptr);
    EXPECT_TRUE(AudioController::Instance()->menuFilter->enabled());

    // The saved record holds the level-ups (a restart does not pay them twice).
    UserPreferences::instance()->Load();
    EXPECT_EQ(UserPreferences::instance()->playerData.experience.currentLevel, 3);
    EXPECT_EQ(UserPreferences::instance()->playerData.money, money + first.money + second.money);

    Press(panel + "Collect");
    world.RunFrames(1);
    EXPECT_EQ(Find(std::string(kCanvas) + "/LevelUpPanel"), nullptr);
    EXPECT_FALSE(AudioController::Instance()->menuFilter->enabled());
}

TEST_F(MainMenuTest, NoLevelUpPanelWithoutEnoughExperience) {
    Prepare({.level = 2, .exp = 10});
    Open();
    EXPECT_EQ(Find(std::string(kCanvas) + "/LevelUpPanel"), nullptr);
    EXPECT_EQ(UserPreferences::instance()->playerData.experience.currentLevel, 2);
}

TEST_F(MainMenuTest, BelowTheUnlockLevelTheRivalryTabShowsTheLockedPanel) {
    Prepare({.level = 5});
    Open();
    Press(kTabs + "Rivalry");
    WaitForCover();
    EXPECT_EQ(ShownSubMenu(), "RivalryLocked");
    EXPECT_EQ(TextAt(kSubMenu + "RivalryLocked/Content/UnlockLevel"), "Rivalry unlocks at level 6");
    EXPECT_EQ(Globals::instance()->LastMenu, UIMenuType::Rivalry);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    // The stars mean nothing here: the counter has slid off the screen.
    EXPECT_EQ(Find(std::string(kCanvas) + "/TopPanel/StarsCounter"), nullptr);
}

// With every colour left out, the tabs still say which one is shown (its pointer) and that the
// rivalry is closed (a lock in its corner, gone once the player reaches the level).
TEST_F(MainMenuTest, TheShownTabAndTheClosedRivalryAreToldByMoreThanColour) {
    Prepare({.level = 5});
    Open();
    const auto careerShown = colourblind::View(*Find(kTabs + "Career"));
    const auto rivalryLocked = colourblind::View(*Find(kTabs + "Rivalry"));
    EXPECT_NE(Find(kTabs + "Rivalry/Lock"), nullptr);
    Press(kTabs + "Chests");
    WaitForCover();
    const auto careerHidden = colourblind::View(*Find(kTabs + "Career"));
    EXPECT_NE(careerHidden, careerShown) << colourblind::Difference(careerShown, careerHidden);

    UserPreferences::instance()->playerData.experience.currentLevel = 6;
    world.RunFrames(1);
    EXPECT_EQ(Find(kTabs + "Rivalry/Lock"), nullptr);
    const auto rivalryOpen = colourblind::View(*Find(kTabs + "Rivalry"));
    EXPECT_NE(rivalryOpen, rivalryLocked) << colourblind::Difference(rivalryLocked, rivalryOpen);
}

// The rivalry tab at the unlock level asks the connectivity watch and then one check of its
// own: the lobby loads when the pinged address answers, the no-internet panel shows and the
// career tab returns when it does not.
class RivalryConnectionTest : public MainMenuTest {
protected:
    // Reserved (class E): never routed, so every echo to it fails on any machine.
    static constexpr const char* kUnreachable = "240.0.0.1";

    // A real echo from loopback, as the watch would get it; false where ICMP is not allowed.
    bool LoopbackAnswers() {
        bool done = false, ok = false;
        engine::Runtime::current().GetSystem<engine::Ping>().Send("127.0.0.1", 2.0f, [&](const engine::PingResult& r) {
            done = true;
            ok = r.success;
        });
        world.RunUntil([&] { return done; }, 3.0);
        return ok;
    }

    void OpenConnected() {
        Prepare({.level = 6});
        Open();
        ASSERT_TRUE(world.RunUntil([] { return ConnectionTracker::instance()->IsConnected(); }, 3.0));
    }
};

TEST_F(RivalryConnectionTest, WithTheConnectionConfirmedTheLobbyLoads) {
    GameSettings::Override(GameSettings::PingAddressKey, "127.0.0.1");
    if (!LoopbackAnswers()) GTEST_SKIP() << "ICMP echo is not allowed on this machine";
    OpenConnected();
    Press(kTabs + "Rivalry");
    EXPECT_TRUE(menu->IsCheckingConnection());
    ASSERT_TRUE(InScene("LocalMultiplayerLobby"));
    EXPECT_EQ(TextAt("LobbyCanvas/TopPanel/Title"), "RIVALRY");
}

TEST_F(RivalryConnectionTest, WithoutAConnectionTheCareerTabReturnsAtOnce) {
    GameSettings::Override(GameSettings::PingAddressKey, kUnreachable);
    Prepare({.level = 6});
    Open();
    ASSERT_FALSE(ConnectionTracker::instance()->IsConnected());
    Press(kTabs + "Chests");
    WaitForCover();
    Press(kTabs + "Rivalry");
    EXPECT_FALSE(menu->IsCheckingConnection()) << "no check without the watch's connection";
    EXPECT_EQ(engine::FindObjectsOfType<UI_ProblemPanel>().size(), 1u) << "the no-internet panel";
    EXPECT_NE(Find("UI_ProblemPanel_NoInternet"), nullptr);
    WaitForCover();
    EXPECT_EQ(ShownSubMenu(), "CareerMenu");
    EXPECT_NE(Find(kTabs + "Career/Active"), nullptr);
    EXPECT_EQ(Globals::instance()->LastMenu, UIMenuType::Carrier);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(RivalryConnectionTest, AConnectionLostBeforeTheCheckEndsBackOnTheCareerTab) {
    GameSettings::Override(GameSettings::PingAddressKey, "127.0.0.1");
    if (!LoopbackAnswers()) GTEST_SKIP() << "ICMP echo is not allowed on this machine";
    OpenConnected();
    Press(kTabs + "Chests");
    WaitForCover();
    // The watch still says connected; the address stops answering just now.
    GameSettings::Override(GameSettings::PingAddressKey, kUnreachable);
    Press(kTabs + "Rivalry");
    ASSERT_TRUE(menu->IsCheckingConnection());
    world.RunSeconds(1.5);
    EXPECT_EQ(ShownSubMenu(), "LootBoxMenu") << "nothing changes while the check runs";
    EXPECT_EQ(engine::FindObjectOfType<UI_ProblemPanel>(), nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return !menu->IsCheckingConnection(); }, 2.0));
    EXPECT_NE(Find("UI_ProblemPanel_NoInternet"), nullptr);
    WaitForCover();
    EXPECT_EQ(ShownSubMenu(), "CareerMenu");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    // Its OK button closes it; the menu is usable again.
    world.RunSeconds(0.6);
    Press("UI_ProblemPanel_NoInternet/Window/OkButton");
    world.RunSeconds(0.8);
    EXPECT_EQ(engine::FindObjectOfType<UI_ProblemPanel>(), nullptr);
}

// The options panel: music and sound switches kept across a restart of the game, two runs
// one after the other on the same data folder.
TEST(MainMenuRestartTest, MusicAndSoundSwitchedOffStayOffAfterARestart) {
    GameSettings::ResetForTests();
    const std::filesystem::path kept =
        std::filesystem::temp_directory_path() / ("speedway-options-" + std::to_string(::getpid()));
    std::filesystem::remove_all(kept);
    auto openOptions = [](engine::testing::World& world) -> UI_OptionsBehaviour* {
        Globals::SetSeedRandomFromClock(false);
        content::RegisterScenes();
        if (!engine::Runtime::current().LoadSceneImmediate("MainMenu")) return nullptr;
        world.RunSeconds(1.0);
        if (!ui::Tap(std::string(kCanvas) + "/TopPanel/Options")) return nullptr;
        world.RunSeconds(0.5);
        return engine::FindObjectOfType<UI_OptionsBehaviour>();
    };
    {
        engine::testing::World world;
        test_support::FinishMenuTutorials();
        UI_OptionsBehaviour* options = openOptions(world);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->MusicImg->sprite, options->MusicOnSprite);
        ASSERT_TRUE(ui::Tap(kOptions + "Panel/Buttons/Music"));
        world.RunFrames(2);
        ASSERT_TRUE(ui::Tap(kOptions + "Panel/Buttons/Sound"));
        world.RunFrames(2);
        EXPECT_FALSE(options->isMusicOn);
        EXPECT_EQ(options->MusicImg->sprite, options->MusicOffSprite);
        EXPECT_EQ(options->SoundImg->sprite, options->SoundOffSprite);
        EXPECT_FALSE(AudioController::Instance()->IsMusicActive());
        EXPECT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume"), AudioController::kOffDecibels);
        std::filesystem::copy(world.dataDir(), kept, std::filesystem::copy_options::recursive);
    }
    {
        engine::testing::World again;
        std::filesystem::copy(kept, again.dataDir(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        UI_OptionsBehaviour* options = openOptions(again);
        ASSERT_NE(options, nullptr);
        EXPECT_FALSE(AudioController::Instance()->IsMusicActive());
        EXPECT_FALSE(AudioController::Instance()->AreEffectsActive());
        EXPECT_EQ(options->MusicImg->sprite, options->MusicOffSprite);
        EXPECT_EQ(options->SoundImg->sprite, options->SoundOffSprite);
        // Switched on again, it is on for the next run too.
        ASSERT_TRUE(ui::Tap(kOptions + "Panel/Buttons/Music"));
        again.RunFrames(2);
        EXPECT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume", -1.0f), AudioController::kOnDecibels);
    }
    std::filesystem::remove_all(kept);
    GameSettings::ResetForTests();
}

struct LanguageCase {
    const char* language;
    const char* region;
    bool socialButton;
};

class OptionsLanguageTest : public MainMenuTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(OptionsLanguageTest, TheSocialPageButtonOnlyForPolishPlayersAndEachLinkOpensItsPage) {
    engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
    Prepare({});
    Open();
    Press(std::string(kCanvas) + "/TopPanel/Options");
    world.RunSeconds(0.5);
    const std::string buttons = kOptions + "Panel/Buttons/";
    EXPECT_EQ(Find(buttons + "Facebook") != nullptr, GetParam().socialButton);
    const Globals& globals = *Globals::instance();
    struct Link {
        const char* button;
        std::string url;
    };
    std::vector<Link> links = {{"Rate", globals.rateAppLink_Android}, {"Games", globals.ourGamesLink_Android}};
    if (GetParam().socialButton) links.push_back({"Facebook", globals.fbFanpageLink});
    for (const Link& link : links) {
        Press(buttons + link.button);
        ASSERT_FALSE(engine::Application::openedURLs().empty()) << link.button;
        EXPECT_EQ(engine::Application::openedURLs().back(), link.url) << link.button;
    }
    EXPECT_EQ(engine::Application::openedURLs().size(), links.size());
    EXPECT_FALSE(links.back().url.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionsLanguageTest,
                         ::testing::Values(LanguageCase{"pl", "PL", true}, LanguageCase{"en", "GB", false},
                                           LanguageCase{"de", "DE", false}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.language);
                         });

TEST_F(MainMenuTest, OneOptionsPanelAtATimeWithThePrivacyMenuAndTheTutorialBehindItsButtons) {
    Prepare({});
    Open();
    Press(std::string(kCanvas) + "/TopPanel/Options");
    // A second press lands on the panel's shadow, not on the button; from code it opens none.
    engine::FindObjectOfType<UI_TopPanelBehaviour>()->OpenOptions();
    world.RunSeconds(0.5);
    EXPECT_EQ(engine::FindObjectsOfType<UI_OptionsBehaviour>().size(), 1u);
    // The privacy button opens the privacy menu over the options, and the back key reaches
    // it before the options.
    Press(kOptions + "Panel/Buttons/Privacy");
    world.RunSeconds(0.5);
    ASSERT_NE(engine::FindObjectOfType<RODOPrivacyMenu>(), nullptr);
    PressBack();
    world.RunSeconds(1.0);
    EXPECT_EQ(engine::FindObjectOfType<RODOPrivacyMenu>(), nullptr);
    EXPECT_NE(Find(kOptions + "Panel"), nullptr);

    Press(kOptions + "Panel/Buttons/Tutorial");
    EXPECT_TRUE(InScene("Stadium_Tutorial"));
}

TEST_F(MainMenuTest, TheNicknameButtonOpensTheNicknameSceneBehindTheLoadingScreen) {
    Prepare({});
    Open();
    Press(std::string(kCanvas) + "/TopPanel/Options");
    world.RunSeconds(0.5);
    Press(kOptions + "Panel/Buttons/Nick");
    ASSERT_NE(LoadingCanvasController::Instance(), nullptr);
    EXPECT_NE(LoadingCanvasController::Instance()->state(), LoadingCanvasController::LoadingState::Hidden);
    EXPECT_TRUE(InScene("SelectAvatarAndNicknameScene"));
}

// The back key answers the panel opened last: the options, then the country map (back to the
// career menu), then nothing on the career menu itself.
TEST_F(MainMenuTest, TheBackKeyReachesThePanelOpenedLast) {
    Prepare({});
    Open();
    Press(kSubMenu + "CareerMenu/Countries/Country2");
    WaitForCover();
    ASSERT_EQ(ShownSubMenu(), "CountryMapMenu");
    EXPECT_EQ(TextAt(kSubMenu + "CountryMapMenu/Header/Title"), "Denmark");
    EXPECT_EQ(Globals::instance()->LastMenu, UIMenuType::CarrierMap);
    EXPECT_EQ(Globals::instance()->LastVisitedWorld, 2);
    world.RunSeconds(0.3);
    EXPECT_NE(Find(std::string(kCanvas) + "/TopPanel/BackButton"), nullptr) << "the back button shows on a map";
    auto counterX = [] {
        return Find(std::string(kCanvas) + "/TopPanel/StarsCounter")->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    };
    EXPECT_FLOAT_EQ(counterX(), 170.0f) << "the stars counter slid aside for it";

    Press(std::string(kCanvas) + "/TopPanel/Options");
    world.RunSeconds(0.5);
    ASSERT_NE(Find(kOptions + "Panel"), nullptr);
    PressBack();
    EXPECT_EQ(ShownSubMenu(), "CountryMapMenu") << "the back key closed the options first";
    world.RunSeconds(0.5);
    EXPECT_EQ(Find(kOptions + "Panel"), nullptr);

    PressBack();
    WaitForCover();
    EXPECT_EQ(ShownSubMenu(), "CareerMenu");
    EXPECT_EQ(Globals::instance()->LastVisitedWorld, 0);
    world.RunSeconds(0.3);
    EXPECT_EQ(Find(std::string(kCanvas) + "/TopPanel/BackButton"), nullptr);
    EXPECT_FLOAT_EQ(counterX(), 30.0f) << "and back to rest";

    PressBack();
    world.RunSeconds(0.5);
    EXPECT_EQ(ShownSubMenu(), "CareerMenu");
    EXPECT_FALSE(cover->IsCovering());
}

TEST_F(MainMenuTest, TheTopPanelsBackButtonLeavesTheMapAsTheBackKeyDoes) {
    Prepare({});
    Open();
    Press(kSubMenu + "CareerMenu/Countries/Country3");
    WaitForCover();
    world.RunSeconds(0.3);
    Press(std::string(kCanvas) + "/TopPanel/BackButton");
    WaitForCover();
    EXPECT_EQ(ShownSubMenu(), "CareerMenu");
}

// What the menu remembers outlives the scene: a race started on a country's map returns to
// that map, and a visit to the character scene returns to the tab left.
TEST_F(MainMenuTest, ReopensTheMenuAndCountryItWasLeftOn) {
    Prepare({});
    Globals::instance()->LastMenu = UIMenuType::CarrierMap;
    Globals::instance()->LastVisitedWorld = 5;
    Open();
    EXPECT_EQ(ShownSubMenu(), "CountryMapMenu");
    EXPECT_EQ(TextAt(kSubMenu + "CountryMapMenu/Header/Title"), "Poland");
    EXPECT_NE(Find(kTabs + "Career/Active"), nullptr);

    Press(kTabs + "Chests");
    WaitForCover();
    Press(kTabs + "Character");
    ASSERT_TRUE(InScene("CharacterScene"));
    EXPECT_EQ(Globals::instance()->LastVisitedWorld, 0) << "the character button forgets the country";
    EXPECT_EQ(TextAt("CharacterCanvas/TopPanel/Title"), "RIDER");
    PressBack();
    ASSERT_TRUE(InScene("MainMenu"));
    menu = engine::FindObjectOfType<UI_MainMenuController>();
    cover = engine::FindObjectOfType<UI_MainMenuCover>();
    WaitForCover();
    EXPECT_EQ(ShownSubMenu(), "LootBoxMenu");
    EXPECT_NE(Find(kTabs + "Chests/Active"), nullptr);
}

// Every screen of the menu in every window shape and both languages: nothing visible off the
// screen, no text cut or wrapped where its box means one line, no two texts over each other.
struct Shape {
    int width, height;
    const char* language;
    const char* region;
};

class MainMenuLayoutTest : public MainMenuTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
    }

    void ExpectClean(const std::string& screen, const std::vector<GameObject*>& roots) {
        const std::vector<uiwalk::Problem> problems = uiwalk::Walk(roots);
        EXPECT_TRUE(problems.empty()) << screen << ":\n" << uiwalk::Describe(problems);
    }
    void ExpectClean(const std::string& screen) { ExpectClean(screen, {Find(kCanvas)}); }
};

TEST_P(MainMenuLayoutTest, EveryScreenFitsTheWindow) {
    const PlayerLevels* levels = PlayerLevels::Asset();
    ASSERT_NE(levels, nullptr);
    Prepare({.level = 1, .exp = levels->rewards[1].expToUnlock + levels->rewards[2].expToUnlock});
    // A long-time player's balances: the widest numbers the top bar shows.
    UserPreferences::instance()->playerData.money = 999999;
    UserPreferences::instance()->playerData.gems = 9999;
    Open();
    ASSERT_NE(Find(std::string(kCanvas) + "/LevelUpPanel"), nullptr);
    // A panel is checked on its own: the menu under its shadow may hold texts behind it.
    ExpectClean("level-up panel", {Find(std::string(kCanvas) + "/LevelUpPanel")});
    PressBack();
    world.RunFrames(2);
    ASSERT_EQ(Find(std::string(kCanvas) + "/LevelUpPanel"), nullptr);
    ExpectClean("career menu");

    Press(kTabs + "Rivalry");
    WaitForCover();
    ASSERT_EQ(ShownSubMenu(), "RivalryLocked");
    ExpectClean("rivalry locked");

    Press(kTabs + "Chests");
    WaitForCover();
    ASSERT_EQ(ShownSubMenu(), "LootBoxMenu");
    ExpectClean("chests menu");

    Press(kTabs + "Career");
    WaitForCover();
    Press(kSubMenu + "CareerMenu/Countries/Country4");
    WaitForCover();
    ASSERT_EQ(ShownSubMenu(), "CountryMapMenu");
    ExpectClean("country map");

    Press(std::string(kCanvas) + "/TopPanel/Options");
    world.RunSeconds(0.6);
    ASSERT_NE(Find(kOptions + "Panel"), nullptr);
    ExpectClean("options panel", {Find(kOptions)});

    // The lobby with every rider ridden in and the rivals found.
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("LocalMultiplayerLobby"));
    auto* lobby = engine::FindObjectOfType<LocalMultiplayerLobby>();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return lobby->spawnedPlayers.size() == 4; }, 12.0));
    world.RunSeconds(1.6);
    ExpectClean("LocalMultiplayerLobby", {Find("LobbyCanvas")});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MainMenuLayoutTest,
    ::testing::Values(Shape{1280, 720, "en", "GB"}, Shape{1920, 1080, "en", "GB"}, Shape{720, 1280, "en", "GB"},
                      Shape{1080, 2400, "en", "GB"}, Shape{1280, 720, "pl", "PL"}, Shape{1920, 1080, "pl", "PL"},
                      Shape{720, 1280, "pl", "PL"}, Shape{1080, 2400, "pl", "PL"}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
