// The privacy consent end to end, headless on the fixed clock, with the game's panels driven by
// taps and the back key: which regions are asked, refusing (quits, nothing saved), agreeing
// (saved, advertising started once whichever scene asked first), withdrawing from the privacy
// menu (asked again a second later) and the menu's other buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/SceneNames.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/LanguageController.h"
#include "game/frontend/RODOInfoPanelController.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/Globals.h"
#include "game/services/HouseAdsManager.h"
#include "game/services/RODO.h"
#include "game/services/UserPreferences.h"
#include "tests/content/templates/PanelTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Names of the panels' root objects. The tests find the panels by them and build child paths on
// them, so they have to match the created objects letter for letter.
constexpr const char* kConsent = "RODO_Info";
constexpr const char* kMenu = "RODO_PrivacyMenu";
constexpr const char* kConfirmation = "RODO_CancelConsent_Sucessfully";

// Counts how often the ad network was started. It gives -1 when the manager or its network is
// missing, so a broken setup cannot pass for "not started yet", which is 0.
int NetworkInitializations() {
    AdsController* ads = AdsController::instance();
    auto* manager = ads->GetComponent<HouseAdsManager>();
    return manager && manager->network ? manager->network->InitializeCount() : -1;
}

// A file that does not exist reads as an empty string. A check that some event is absent would
// therefore pass without any log, so it is worth pairing with one for an event that has to be
// there.
std::string AnalyticsText() {
    std::ifstream in(AnalyticsLog::FilePath());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ConsentTest : public paneltest::PanelWorld {
protected:
    // Looks in the test world's own data folder; whether this file exists is how the tests tell if
    // anything was saved.
    fs::path SaveFile() const { return world.dataDir() / "userPreferences.dat"; }
    // What a scene that starts the menus does: ask for consent, then start advertising.
    static void SceneStarts() {
        // Consent is asked for first. While the panel waits for an answer, the call to start
        // advertising has to leave it off, and the tests call this more than once to show that
        // repeating it does no harm.
        RODO::TryOpenRODOPanel();
        AdsController::instance()->InitializeAds();
    }
    // Tells what the save file says, not what memory says. Load overwrites the live record, so the
    // flag in memory is remembered and put back afterwards; the other fields keep whatever Load
    // gave them.
    bool SavedConsent() {
        UserPreferences* prefs = UserPreferences::instance();
        const bool inMemory = prefs->playerData.RODOAccepted;
        prefs->Load();
        const bool saved = prefs->playerData.RODOAccepted;
        prefs->playerData.RODOAccepted = inMemory;
        return saved;
    }
};

struct RegionCase {
    const char* region;
    // Whether the consent panel is expected. Where it is not, advertising starts and a save is
    // written straight away.
    bool asked;
};
// The quotes make the empty region visible in a failure message.
void PrintTo(const RegionCase& c, std::ostream* os) { *os << '"' << c.region << '"'; }

// ConsentTest is an ordinary fixture, so the parameter comes in through WithParamInterface instead
// of TestWithParam.
class ConsentRegionTest : public ConsentTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(ConsentRegionTest, TheDeviceRegionDecidesWhetherConsentIsAsked) {
    const RegionCase c = GetParam();
    // Set before the preferences and the scene start, because the region is what decides whether
    // the panel opens.
    Locale("en", c.region);
    UserPreferences::instance();
    SceneStarts();
    world.RunFrames(2);
    // Exactly one line, so the region is logged once even though several services may depend on
    // it.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, std::string("[Locale] Device region: ") + c.region), 1);
    EXPECT_EQ(Exists(kConsent), c.asked);
    EXPECT_EQ(AdsController::instance()->initialized, !c.asked) << "advertising starts where nothing is asked";
    // Exactly 0 or 1: the -1 for a missing network fails in both kinds of region.
    EXPECT_EQ(NetworkInitializations(), c.asked ? 0 : 1);
    EXPECT_EQ(fs::exists(SaveFile()), !c.asked) << "a fresh player in the Union has no save before agreeing";
}

// Codes are compared as written: "pl" in small letters and an empty region both count as places
// where nothing is asked.
INSTANTIATE_TEST_SUITE_P(Regions, ConsentRegionTest,
                         ::testing::Values(RegionCase{"PL", true}, RegionCase{"DE", true}, RegionCase{"IT", true},
                                           RegionCase{"US", false}, RegionCase{"GB", false},
                                           RegionCase{"pl", false}, RegionCase{"", false}));

TEST_F(ConsentTest, RefusingQuitsTheGameAndLeavesNoSaveBehind) {
    Locale("pl", "PL");
    UserPreferences::instance();
    SceneStarts();
    world.RunFrames(1);
    auto* group = engine::GameObject::Find(kConsent)->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Just short of the one-second delay. The next 0.6 seconds bring the total to about 1.5, past
    // the delay and the fade, so the two checks bracket the appearance.
    world.RunSeconds(0.9);
    EXPECT_EQ(group->alpha, 0.0f) << "it appears a second after it is made";
    world.RunSeconds(0.6);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(TextAt(std::string(kConsent) + "/Window/Counter"), "2 / 2");
    const std::string main = TextAt(std::string(kConsent) + "/Window/MainTextField");
    // The text comes from the language file with its <br> marks turned into line breaks; the two
    // checks after it make sure that this really happened and not just that both sides agree.
    EXPECT_EQ(main, LanguageController::instance()->GetRichString("RODO_InfoPanel_MainText"));
    EXPECT_NE(main.find('\n'), std::string::npos);
    EXPECT_EQ(main.find("<br>"), std::string::npos);
    EXPECT_EQ(TextAt(std::string(kConsent) + "/Window/DisagreeButton/Label"), "NIE ZGADZAM SIĘ");

    Back();
    EXPECT_TRUE(Exists(kConsent)) << "the back key does nothing while it is open";
    EXPECT_FALSE(engine::Application::isQuitting());

    // Refusing asks the application to quit. Both the application's flag and the runtime's request
    // are checked, and the test world can still run frames afterwards.
    Tap(std::string(kConsent) + "/Window/DisagreeButton");
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_TRUE(world.runtime().quitRequested());
    // The saves a quitting game makes (on quit, on losing the focus) write nothing either.
    world.RunFrames(2);
    // Acts as the system sending the game to the background, a moment at which it would normally
    // save.
    engine::Application::NotifyPause(true);
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_FALSE(fs::exists(AnalyticsLog::FilePath())) << "not even the panel's own analytics event";
    EXPECT_FALSE(AdsController::instance()->initialized);
}

TEST_F(ConsentTest, AgreeingSavesTheConsentAndStartsAdvertisingOnceWhicheverSceneAsksFirst) {
    Locale("pl", "PL");
    UserPreferences::instance();
    // Called twice before any answer: this has to give one panel and no started network.
    SceneStarts();  // the nickname scene
    SceneStarts();  // and the main menu too, before the player has answered
    world.RunFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<RODOInfoPanelController>().size(), 1u) << "one panel";
    EXPECT_EQ(NetworkInitializations(), 0) << "never before consent";
    EXPECT_FALSE(AdsController::instance()->RewardedAdLoaded());

    // Long enough for the one-second delay and the fade, so the button can be tapped.
    world.RunSeconds(1.5);
    Tap(std::string(kConsent) + "/Window/AgreeButton");
    // The tap itself starts advertising; no scene has to ask again.
    EXPECT_TRUE(AdsController::instance()->initialized);
    EXPECT_EQ(NetworkInitializations(), 1);
    EXPECT_TRUE(SavedConsent());
    world.RunSeconds(0.5);
    EXPECT_FALSE(Exists(kConsent)) << "gone at the end of its disappearing";

    // Consent is given and advertising already runs, so another scene start must neither ask nor
    // start the network a second time.
    SceneStarts();  // the main menu, after the consent
    world.RunFrames(1);
    EXPECT_FALSE(Exists(kConsent));
    EXPECT_EQ(NetworkInitializations(), 1);
    // A rewarded ad is not there at once after the start; it needs a little time to load.
    world.RunSeconds(1.0);
    EXPECT_TRUE(AdsController::instance()->RewardedAdLoaded());

    const std::string analytics = AnalyticsText();
    // Shows that the log is being written, which gives the next check for a missing event its
    // meaning.
    EXPECT_NE(analytics.find("Rodo_Accepted"), std::string::npos);
    EXPECT_EQ(analytics.find("Rodo_shown"), std::string::npos) << "shown before consent: never written";
    EXPECT_FALSE(engine::Application::isQuitting());
}

TEST_F(ConsentTest, WithdrawingFromThePrivacyMenuSavesItAndAsksAgainASecondLater) {
    Locale("en", "DE");
    UserPreferences* prefs = UserPreferences::instance();
    // Prepares a player who agreed earlier. The flag is saved before the scene starts, so no
    // consent panel opens even in Germany.
    prefs->playerData.RODOAccepted = true;
    prefs->Save();
    SceneStarts();
    ASSERT_FALSE(Exists(kConsent));

    // Opened twice on purpose: a second copy left standing would still be found by the later check
    // that the menu is gone.
    RODO::OpenPrivacyMenu();
    RODO::OpenPrivacyMenu();
    world.RunSeconds(0.5);
    ASSERT_TRUE(Exists(kMenu));
    Tap(std::string(kMenu) + "/Window/CancelConsentButton");
    EXPECT_TRUE(Exists(kConfirmation));
    EXPECT_EQ(TextAt(std::string(kConfirmation) + "/Window/Text"), "Your consent has been withdrawn.");
    EXPECT_FALSE(SavedConsent());
    // Used as a probe, an event that would be written if analytics were still allowed. Nothing was
    // logged earlier in this test, so the file's absence is proof enough.
    AnalyticsController::LevelCompleted(1, 1, 1);
    EXPECT_FALSE(fs::exists(AnalyticsLog::FilePath())) << "no analytics once withdrawn";

    // At 0.8 seconds the question is not back yet, and 0.3 seconds later, at 1.1, it is. The two
    // checks bracket the one-second wait.
    world.RunSeconds(0.8);
    EXPECT_FALSE(Exists(kConsent));
    EXPECT_FALSE(Exists(kMenu)) << "the menu hid and went";
    world.RunSeconds(0.3);
    EXPECT_TRUE(Exists(kConsent)) << "asked again after the confirmation's second";
    // The confirmation outlasts the return of the question by a moment, then goes as well.
    world.RunSeconds(0.5);
    EXPECT_FALSE(Exists(kConfirmation));
}

TEST_F(ConsentTest, ThePrivacyMenuOpensThePolicySwitchesAnalyticsAndClosesOnBack) {
    // A region where nothing is asked, so the privacy menu is the only panel in the way of the
    // taps.
    Locale("en", "US");
    UserPreferences::instance();
    RODO::OpenPrivacyMenu();
    world.RunSeconds(0.5);
    const std::string menu = kMenu;
    EXPECT_EQ(TextAt(menu + "/Window/AnalyticsState"), "ON");
    EXPECT_EQ(SpriteAt(menu + "/Window/AnalyticsSwitch"), "switch_on");

    Tap(menu + "/Window/PrivacyPolicyButton");
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    // Compared with the configured link rather than a copy of it, so changing the address does not
    // break the test.
    EXPECT_EQ(engine::Application::openedURLs().back(), Globals::instance()->privacyPolicyLink);

    Tap(menu + "/Window/AnalyticsSwitch");
    EXPECT_EQ(TextAt(menu + "/Window/AnalyticsState"), "OFF");
    EXPECT_EQ(SpriteAt(menu + "/Window/AnalyticsSwitch"), "switch_off");
    // The label and picture could change alone, so the controller's own state is asked too, and an
    // event is sent to see that nothing is written.
    EXPECT_FALSE(AnalyticsController::IsEnabled());
    AnalyticsController::LevelCompleted(1, 1, 1);
    EXPECT_FALSE(fs::exists(AnalyticsLog::FilePath()));

    Back();
    world.RunSeconds(0.5);
    EXPECT_FALSE(Exists(kMenu));
    // A new menu is opened after the old one has gone, so OFF has to come from the stored setting
    // and not from the old panel's label.
    RODO::OpenPrivacyMenu();
    world.RunSeconds(0.5);
    EXPECT_EQ(TextAt(menu + "/Window/AnalyticsState"), "OFF") << "the switch is remembered";
}

TEST_F(ConsentTest, TheMainMenuAsksAFreshPlayerInTheUnionBeforeAdvertisingStarts) {
    Locale("pl", "PL");
    // Scenes are loaded by name, so they have to be registered before the first load.
    content::RegisterScenes();
    ASSERT_TRUE(world.runtime().LoadSceneImmediate("MainMenu"));
    world.RunSeconds(1.5);
    ASSERT_TRUE(Exists(kConsent));
    EXPECT_FALSE(AdsController::instance()->initialized);
    EXPECT_FALSE(fs::exists(SaveFile()));

    Tap(std::string(kConsent) + "/Window/AgreeButton");
    EXPECT_EQ(NetworkInitializations(), 1);
    EXPECT_TRUE(SavedConsent());

    // Loaded again in the same runtime, so the consent and the started network carry over as they
    // do after a race.
    ASSERT_TRUE(world.runtime().LoadSceneImmediate("MainMenu"));  // back from a race
    world.RunSeconds(1.5);
    EXPECT_FALSE(Exists(kConsent)) << "asked once";
    EXPECT_EQ(NetworkInitializations(), 1);
}

// A fresh Polish player's first start, from the start scene: asked in the nickname scene, before
// anything is saved for them.
class FirstStartConsentTest : public ConsentTest {
protected:
    // Returns void because GoogleTest's ASSERT macros can only be used in such functions. It ends
    // with the consent panel open and ready for a tap.
    void StartTheGame() {
        Locale("pl", "PL");
        content::RegisterScenes();
        ASSERT_TRUE(world.runtime().LoadSceneImmediate(std::string(SceneNames::LoadingScene)));
        // The loading scene moves on by itself; the test waits for the change instead of a fixed
        // time, for ten seconds at most.
        ASSERT_TRUE(world.RunUntil(
            [] { return engine::SceneManager::GetActiveScene().name() == SceneNames::SelectAvatarAndNicknameScene; },
            10.0));
        world.RunSeconds(2.0);  // the loading screen fades, the panel appears
        ASSERT_TRUE(Exists(kConsent));
    }
    // Every name is followed by a space, so an empty folder gives an empty string. It serves as
    // the message of failed checks and, compared with "", as a check for files nobody thought of.
    std::string DataFiles() const {
        std::string names;
        for (const auto& entry : fs::directory_iterator(world.dataDir())) names += entry.path().filename().string() + " ";
        return names;
    }
};

TEST_F(FirstStartConsentTest, RefusingInTheNicknameSceneLeavesNoSaveAndNoAnalytics) {
    StartTheGame();
    EXPECT_FALSE(AdsController::instance()->initialized);
    Tap(std::string(kConsent) + "/Window/DisagreeButton");
    world.RunFrames(2);
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_FALSE(fs::exists(SaveFile())) << DataFiles();
    EXPECT_FALSE(fs::exists(AnalyticsLog::FilePath())) << DataFiles();
    // Stricter than the two checks above, as it fails on a file of any name.
    EXPECT_EQ(DataFiles(), "") << "nothing of the player's is left in the data folder";
}

TEST_F(FirstStartConsentTest, AgreeingSavesTheRecordHeldSinceTheStart) {
    StartTheGame();
    Tap(std::string(kConsent) + "/Window/AgreeButton");
    EXPECT_TRUE(AdsController::instance()->initialized);
    EXPECT_EQ(NetworkInitializations(), 1);
    UserPreferences* prefs = UserPreferences::instance();
    // Reads the file back over the record in memory, so the checks below judge what was written
    // and not what was only held.
    prefs->Load();
    EXPECT_TRUE(prefs->playerData.RODOAccepted);
    // The run was counted while nothing might be saved yet; agreeing has to write that held record
    // and not a blank one.
    EXPECT_EQ(prefs->playerData.gameRuns, 1) << "the start counted before the consent is in the file";
    EXPECT_FALSE(prefs->playerData.firstRunDate.empty());
    EXPECT_NE(AnalyticsText().find("Rodo_Accepted"), std::string::npos);
}

}  // namespace
