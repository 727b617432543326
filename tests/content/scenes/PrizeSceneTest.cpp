// The career prize scene end to end, headless on the fixed clock with the shipped data and
// the game's own house video: the podium in the race's order and skins, the banner and the
// prize list a second in, the buttons a second later, the money doubled once through the
// rewarded video without touching the race's result, the lost race's list and its try-again,
// and continue back to the country map the player came from. Laid out in every window shape
// in English and Polish.
#include "content/scenes/PrizeScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/career/DataManager.h"
#include "game/career/WorldsData.h"
#include "game/economy/DriverSkinsController.h"
#include "game/economy/PlayerCurrency.h"
#include "game/frontend/StoryModePrizeSceneController.h"
#include "game/frontend/UI_Item.h"
#include "game/frontend/UI_PrizeSceneItemsPreviewList.h"
#include "game/frontend/UI_PrizeSceneView.h"
#include "game/frontend/UI_WorldMapController.h"
#include "game/opponents/AIManager.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/services/AdsController.h"
#include "game/services/Globals.h"
#include "game/services/HousePromoClip.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using engine::GameObject;
namespace et = engine::testing;

// Ends in a slash, so a path below the canvas is just appended to it; the layout test, which needs
// the canvas itself, looks up "PrizeCanvas" instead. It is a plain char pointer and has to be
// wrapped in std::string before anything can be added with +.
constexpr const char* kCanvas = "PrizeCanvas/";
// The money FinishedRace puts in the prize. The list checks spell it out as "120", and as "240"
// once doubled, so those strings have to change along with this number.
constexpr int kPrizeMoney = 120;

// Tests first write a race's outcome with FinishedRace, then load the scene with Open or
// OpenToButtons, and only then look at objects by their path. The shared race records are the only
// way the outcome reaches the scene, so the order cannot be turned round.
class PrizeSceneTest : public ::testing::Test {
protected:
    // A fixture member, so gtest builds a new world for each test, before SetUp runs, and takes it
    // down afterwards.
    et::World world;

    // Everything here comes before any scene is loaded. The layout test sets the language and
    // window size again in its own body, after this has run and before it opens the scene.
    void SetUp() override {
        Globals::SetSeedRandomFromClock(false);
        Locale("en", "US");
        engine::Screen::SetResolution(1280, 720);
        content::RegisterScenes();
        content::InstallPracticeScenes();
    }
    static void Locale(const char* language, const char* region) {
        engine::Application::SetSystemLocale(language, region);
    }

    // A finished career race on the first level: the player (participant 0) at `place`, the
    // level's three bots in the other places in order, and what the race granted.
    void FinishedRace(int place, GameMode mode = GameMode::StoryMode,
                      std::optional<DisqualificationType> disqualified = std::nullopt) {
        // The ASSERT macros return from the function they stand in, which is why helpers that use
        // them return void. Level 1 also decides which stadium the try-again test expects to
        // arrive at.
        const LevelData* level = DataManager::instance()->GetLevel(1);
        ASSERT_NE(level, nullptr);
        RaceData race;
        race.gameMode = mode;
        race.levelData = *level;
        // The list can hold empty entries, which are dropped here. The count checked below then
        // guarantees that the indices 0 to 2 used for the participants' skins exist.
        for (const auto& bot : AIManager::instance()->GetAIForWorld(*level, 3))
            if (bot) race.botsData.push_back(*bot);
        ASSERT_EQ(race.botsData.size(), 3u);
        RaceResult result;
        // The player gets empty skin data, so a test that looks at skins needs a bot in the place
        // it examines.
        result.participants.AddParticipant(0, true, {});
        // Participant ids start at 1 for the bots while botsData starts at 0: participant 2 wears
        // the skins of botsData[1].
        for (int id = 1; id <= 3; ++id)
            result.participants.AddParticipant(id, false, race.botsData[static_cast<size_t>(id - 1)].skinData);
        // Deals the bots the places the player left free, in id order. With place 2 the player
        // takes 2, bot 1 gets 1, next is then 2 and is skipped, so bot 2 gets 3 and bot 3 gets 4.
        // With place 4 nothing is skipped and the bots get 1, 2 and 3.
        int next = 1;
        for (int id = 0; id <= 3; ++id) {
            if (next == place && id != 0) ++next;
            result.participants[id].SetPlace(id == 0 ? place : next++);
        }
        // The result holds the player's place a second time, apart from the participants, so both
        // are given the same value.
        result.place = place;
        result.disqualified = disqualified.has_value();
        if (disqualified) result.disqualificationType = *disqualified;
        // The third argument is the amount, read back later as prize[0].value. The order matters:
        // the tests expect money first, and the list shows the amounts in this same order.
        result.prize = {ItemInfo(ItemType::MONEY, 100, kPrizeMoney, 0), ItemInfo(ItemType::XP, 100, 50, 0),
                        ItemInfo(ItemType::LOOTBOX_COMMON, 100, 1, 1)};
        // These assignments replace the shared records whole. A test that wants something
        // different in them, such as steeringAssisted or an empty participants list, has to change
        // it after this call and before the scene is loaded.
        RaceData::Shared() = std::move(race);
        RaceResult::Shared() = std::move(result);
    }

    // Looks the controller up anew after the load, because tests that loop over cases open the
    // scene several times and the pointer from the previous load belongs to a scene that has been
    // replaced.
    void Open() {
        ASSERT_TRUE(world.runtime().LoadSceneImmediate("SingleplayerPrizeScene"));
        controller = engine::FindObjectOfType<StoryModePrizeSceneController>();
        ASSERT_NE(controller, nullptr);
    }
    // The scene up to its buttons (two seconds and a frame or two).
    void OpenToButtons() {
        Open();
        // RunUntil gives false when the time runs out, so buttons that do not come within 3
        // seconds fail here and not at some later lookup.
        ASSERT_TRUE(world.RunUntil([&] { return controller->ButtonsShown(); }, 3.0));
        world.RunSeconds(0.5);  // the buttons' pop and the list's slide
    }

    static GameObject* Find(const std::string& path) { return GameObject::Find(path); }
    // Judges by the lookup alone: an object that Find does not return counts as not shown.
    static bool Shown(const std::string& path) { return Find(path) != nullptr; }
    // With no object or no text on it, the answer is a message holding the path, so a failed
    // comparison names what was missing instead of crashing on a null pointer.
    static std::string TextAt(const std::string& path) {
        GameObject* go = Find(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    // The amounts the list shows, in order.
    static std::vector<std::string> ListedValues() {
        // Empty when there is no list. Null entries and items without a "Value" child are left
        // out, so the result can be shorter than panelItems.
        std::vector<std::string> values;
        auto* list = engine::FindObjectOfType<UI_PrizeSceneItemsPreviewList>();
        if (!list) return values;
        for (const auto& view : list->panelItems)
            if (view)
                if (engine::Transform* value = view->transform().Find("Value"))
                    values.push_back(value->gameObject().GetComponent<engine::Text>()->text);
        return values;
    }
    // The two frames let the tap be handled before the caller looks at its effect.
    void Tap(const std::string& path) {
        ASSERT_TRUE(et::Tap(path)) << "nothing to tap at " << path;
        world.RunFrames(2);
    }
    // The active scene's name can already be the new one while the loading canvas still covers it,
    // so both are waited for. Having no loading canvas counts as hidden. It gives false after 6
    // seconds, and callers assert on that.
    bool ArriveAt(const std::string& scene) {
        return world.RunUntil(
            [&] {
                const LoadingCanvasController* loading = LoadingCanvasController::Instance();
                return engine::SceneManager::GetActiveScene().name() == scene &&
                       (!loading || loading->state() == LoadingCanvasController::LoadingState::Hidden);
            },
            6.0);
    }

    // Null until Open has run.
    StoryModePrizeSceneController* controller = nullptr;
};

// Checks the timing from both sides: nothing at 0.9 seconds, banner and prizes at 1.2, buttons by
// 2.4 at the latest (1.2 plus the 1.2 allowed below). It waits by itself and not through
// OpenToButtons, which would run past these moments.
TEST_F(PrizeSceneTest, AWinnerSeesTheBannerAndPrizesThenContinueAndDoubleTwoSecondsIn) {
    FinishedRace(1);
    Open();
    world.RunSeconds(0.9);
    EXPECT_FALSE(Shown(std::string(kCanvas) + "PlaceBanner/PlaceBanner")) << "a second of the podium alone";
    world.RunSeconds(0.3);
    EXPECT_EQ(TextAt(std::string(kCanvas) + "PlaceBanner/PlaceBanner/Content/Ribbon/Title"), "VICTORY!");
    ASSERT_TRUE(Shown(std::string(kCanvas) + "Prizes/PrizeList"));
    EXPECT_EQ(TextAt(std::string(kCanvas) + "Prizes/PrizeList/Panel/Title"), "REWARDS");
    // Money and the box show a bare number, while XP carries its unit.
    EXPECT_EQ(ListedValues(), (std::vector<std::string>{"120", "50 XP", "1"}));
    for (const char* button : {"Continue", "Double", "Restart"})
        EXPECT_FALSE(Shown(std::string(kCanvas) + "Buttons/" + button)) << button;

    ASSERT_TRUE(world.RunUntil([&] { return controller->ButtonsShown(); }, 1.2));
    EXPECT_TRUE(Shown(std::string(kCanvas) + "Buttons/Continue"));
    EXPECT_TRUE(Shown(std::string(kCanvas) + "Buttons/Double")) << "money won and the house video ready";
    EXPECT_FALSE(Shown(std::string(kCanvas) + "Buttons/Restart"));
    EXPECT_EQ(TextAt(std::string(kCanvas) + "Buttons/Double/Label"), "DOUBLE IT");
    // The buttons pop up from nothing; the prizes slide into place one after another.
    auto& continueButton = Find(std::string(kCanvas) + "Buttons/Continue")->transform();
    // Holds only because no time has passed since ButtonsShown turned true; half a second later
    // the pop would be well under way.
    EXPECT_LT(continueButton.localScale().x, 0.5f);
    world.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(continueButton.localScale().x, 1.0f);
    EXPECT_TRUE(engine::FindObjectOfType<UI_PrizeSceneItemsPreviewList>()->AllItemsInPlace());
}

TEST_F(PrizeSceneTest, DoublingThroughTheHouseVideoPaysTheMoneyOnceMoreWithoutChangingTheRaceResult) {
    FinishedRace(2);
    // Read before the scene opens, and compared as a difference because the starting balance is
    // not fixed. The check after the closed video thus also shows that opening the scene pays
    // nothing: the race's own prize is only listed here.
    const int32_t before = PlayerCurrency::Money();
    OpenToButtons();
    ASSERT_TRUE(Shown(std::string(kCanvas) + "Buttons/Double"));

    // A video closed early earns nothing and leaves the button.
    Tap(std::string(kCanvas) + "Buttons/Double");
    // This object's presence is the sign that the video really started, without which the back key
    // below would act on the scene itself.
    ASSERT_NE(engine::FindObjectOfType<HousePromoClip>(), nullptr);
    world.RunSeconds(1.0);
    et::TapKey(engine::KeyCode::Escape);
    world.RunSeconds(6.5);  // the closed video's time, and the placement filled again
    EXPECT_EQ(PlayerCurrency::Money(), before);
    EXPECT_TRUE(Shown(std::string(kCanvas) + "Buttons/Double"));
    // In this scene the back key otherwise works like Continue, so one key press must not both
    // close the video and leave for the map.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "SingleplayerPrizeScene") << "the back key closed the video only";

    // Watched to the end: the money once more, the list doubled, the button gone.
    Tap(std::string(kCanvas) + "Buttons/Double");
    // Waits for any change in the balance and not for the right amount, so a wrong payment ends
    // the wait at once and fails on the next line with both numbers.
    ASSERT_TRUE(world.RunUntil([&] { return PlayerCurrency::Money() != before; }, 7.0));
    EXPECT_EQ(PlayerCurrency::Money(), before + kPrizeMoney);
    world.RunFrames(2);
    EXPECT_EQ(ListedValues(), (std::vector<std::string>{"240", "50 XP", "1"}));
    EXPECT_FALSE(Shown(std::string(kCanvas) + "Buttons/Double"));
    // What the race left for everyone else is as the race wrote it.
    ASSERT_EQ(RaceResult::Shared().prize.size(), 3u);
    EXPECT_EQ(RaceResult::Shared().prize[0].value, kPrizeMoney);
    // Another reward later pays nothing more.
    AdsController::OnRewardedAdWatched().Invoke();
    // The event is invoked by hand, as if another video had been watched. It is shared by whoever
    // listens, so the scene must not pay again for it once its own doubling is done.
    EXPECT_EQ(PlayerCurrency::Money(), before + kPrizeMoney);
    // And the doubled money is in the save.
    UserPreferences* prefs = UserPreferences::instance();
    // Spoils the value in memory, so that the right amount afterwards can only have come from Load
    // reading the save.
    prefs->playerData.money = -1;
    prefs->Load();
    EXPECT_EQ(prefs->playerData.money, before + kPrizeMoney);
}

TEST_F(PrizeSceneTest, ALostRaceShowsTheLostListWithContinueAndTryAgainThatRestartsTheSameRace) {
    FinishedRace(4);
    // A copy, because the restart may write to the shared record; a reference would end up
    // comparing that record with itself.
    const std::vector<AIGameplayData> bots = RaceData::Shared().botsData;
    OpenToButtons();
    EXPECT_EQ(TextAt(std::string(kCanvas) + "PlaceBanner/PlaceBanner/Content/Ribbon/Title"), "FOURTH PLACE");
    EXPECT_TRUE(Shown(std::string(kCanvas) + "Prizes/LostPrizeList"));
    EXPECT_FALSE(Shown(std::string(kCanvas) + "Prizes/PrizeList"));
    EXPECT_TRUE(Shown(std::string(kCanvas) + "Buttons/Continue"));
    EXPECT_TRUE(Shown(std::string(kCanvas) + "Buttons/Restart"));
    EXPECT_FALSE(Shown(std::string(kCanvas) + "Buttons/Double")) << "nothing to double after a lost race";
    EXPECT_EQ(TextAt(std::string(kCanvas) + "Buttons/Restart/Label"), "TRY AGAIN");

    Tap(std::string(kCanvas) + "Buttons/Restart");
    ASSERT_TRUE(ArriveAt("Stadium_001"));
    EXPECT_EQ(RaceData::Shared().gameMode, GameMode::StoryMode);
    // The size has to match before the loop below may use the same index in both lists. The names
    // are compared in order, so the same bots in another order would fail too.
    ASSERT_EQ(RaceData::Shared().botsData.size(), bots.size());
    for (size_t i = 0; i < bots.size(); ++i) EXPECT_EQ(RaceData::Shared().botsData[i].aiName, bots[i].aiName);
}

// A disqualified player is fourth by the rules, not by the ride: the banner says disqualified
// (with the way of it as its emblem), and the race is still lost. The Polish banner is checked
// with the layouts below.
TEST_F(PrizeSceneTest, ADisqualifiedPlayerSeesTheDisqualifiedBannerNotFourthPlace) {
    // Pairs a way of being disqualified with the name of the sprite its banner should carry.
    struct Case {
        DisqualificationType type;
        const char* emblem;
    } cases[] = {
        {DisqualificationType::Offroad, "icon_offroad"},
        {DisqualificationType::WrongDirection, "icon_wrong_way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emblem);
        FinishedRace(4, GameMode::StoryMode, c.type);
        OpenToButtons();
        const std::string banner = std::string(kCanvas) + "PlaceBanner/PlaceBanner/Content/";
        EXPECT_EQ(TextAt(banner + "Ribbon/Title"), "DISQUALIFIED");
        // Stops here when the emblem is missing, since the lookup two lines down is dereferenced
        // without a check. The medal and the emblem exclude each other.
        ASSERT_TRUE(Shown(banner + "Emblem"));
        EXPECT_FALSE(Shown(banner + "Medal"));
        auto* emblem = Find(banner + "Emblem")->GetComponent<engine::Image>();
        ASSERT_NE(emblem, nullptr);
        ASSERT_NE(emblem->sprite, nullptr);
        EXPECT_EQ(emblem->sprite->name, c.emblem);
        EXPECT_TRUE(Shown(std::string(kCanvas) + "Prizes/LostPrizeList"));
        EXPECT_TRUE(Shown(std::string(kCanvas) + "Buttons/Restart"));
        EXPECT_FALSE(Shown(std::string(kCanvas) + "Buttons/Double"));
    }
}

// Same place as in the lost career race above, so the missing button can only come from the game
// mode.
TEST_F(PrizeSceneTest, ALostRivalryRaceOffersNoTryAgain) {
    FinishedRace(4, GameMode::LocalMultiplayer);
    OpenToButtons();
    EXPECT_TRUE(Shown(std::string(kCanvas) + "Buttons/Continue"));
    EXPECT_FALSE(Shown(std::string(kCanvas) + "Buttons/Restart"));
}

TEST_F(PrizeSceneTest, TheAssistMarkOnlyAfterACareerRaceTheAssistRodeNeverAfterARivalryRace) {
    struct Case {
        GameMode mode;
        bool assisted;
        bool marked;
    };
    for (const Case c : {Case{GameMode::StoryMode, true, true}, Case{GameMode::StoryMode, false, false},
                         Case{GameMode::LocalMultiplayer, true, false}}) {
        SCOPED_TRACE(std::string(c.mode == GameMode::StoryMode ? "career" : "rivalry") +
                     (c.assisted ? ", assisted" : ""));
        FinishedRace(2, c.mode);
        // Set after FinishedRace, which replaces the whole record, and before the scene is opened.
        RaceData::Shared().steeringAssisted = c.assisted;
        OpenToButtons();
        EXPECT_EQ(Shown(std::string(kCanvas) + "Assist"), c.marked);
    }
}

TEST_F(PrizeSceneTest, ThePodiumShowsTheRidersInTheirPlacesSkinsAndCups) {
    // With the player second or fourth, a bot wins in both cases, and only bots have skins here.
    // Third place is a bot as well: bot 2 when the player is second, bot 3 when the player is
    // fourth.
    for (int playerPlace : {2, 4}) {
        SCOPED_TRACE(playerPlace);
        FinishedRace(playerPlace);
        Open();
        // Still before the banner's time, so the podium has to be complete from the start.
        world.RunSeconds(0.5);
        // Place 4 is shown only when it is the player.
        EXPECT_EQ(Shown("Podium/Place4"), playerPlace == 4);
        for (int place = 1; place <= 3; ++place) EXPECT_TRUE(Shown("Podium/Place" + std::to_string(place)));
        // Each cup with its place; the animation of the place plays.
        EXPECT_TRUE(Shown("Podium/Place1/FirstCup"));
        EXPECT_FALSE(Shown("Podium/Place1/OtherCup"));
        for (const char* other : {"Podium/Place2", "Podium/Place3"}) {
            EXPECT_FALSE(Shown(std::string(other) + "/FirstCup")) << other;
            EXPECT_TRUE(Shown(std::string(other) + "/OtherCup")) << other;
        }
        auto* winner = Find("Podium/Place1")->GetComponent<engine::Animator>();
        EXPECT_EQ(winner->GetCurrentAnimatorStateInfo(0).name, "1st");
        // The rider in first place wears the skins of the bot who won.
        const RaceParticipantSkinData* winnerSkin = nullptr;
        // Finds the winner by place, because the participants are keyed by id and not by place.
        for (const auto& [id, participant] : RaceResult::Shared().participants)
            if (participant.Place() == 1) winnerSkin = &participant.Skin();
        ASSERT_NE(winnerSkin, nullptr);
        ASSERT_NE(winnerSkin->HeadSkin(), nullptr);
        auto* head = Find("Podium/Place1/Model/Head")->GetComponent<engine::MeshRenderer>();
        auto* loser = Find("Podium/Place3/Model/Head")->GetComponent<engine::MeshRenderer>();
        EXPECT_NE(head->sharedMaterial(), loser->sharedMaterial()) << "two riders, two helmets";
        // Fourth place stands there without a cup of either kind.
        if (playerPlace == 4) {
            EXPECT_FALSE(Shown("Podium/Place4/FirstCup"));
            EXPECT_FALSE(Shown("Podium/Place4/OtherCup"));
        }
    }
}

TEST_F(PrizeSceneTest, WithoutParticipantsTheSceneSaysSoAndGoesOn) {
    FinishedRace(1);
    // Only the participants are emptied. The place and the prizes stay, so the rest of the scene
    // still has what it needs to reach its buttons.
    RaceResult::Shared().participants = {};
    OpenToButtons();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Race participants list is null - skipped setting skins"));
    EXPECT_TRUE(Shown(std::string(kCanvas) + "Buttons/Continue"));
}

TEST_F(PrizeSceneTest, ContinueAndTheBackKeyGoBackToTheCountryMapThePlayerCameFrom) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "continue");
        FinishedRace(1);
        Globals* globals = Globals::instance();
        // The way back is read from these two values, so they are set before the scene is left.
        // World 1 is the one the map must show at the end.
        globals->LastMenu = UIMenuType::CarrierMap;
        globals->LastVisitedWorld = 1;
        OpenToButtons();
        if (byBackKey) {
            et::TapKey(engine::KeyCode::Escape);
            world.RunFrames(2);
        } else {
            Tap(std::string(kCanvas) + "Buttons/Continue");
        }
        ASSERT_TRUE(ArriveAt("MainMenu"));
        // The map may appear some time after the menu scene has arrived, so it gets a wait of its
        // own; the line below dereferences what this one has found.
        ASSERT_TRUE(world.RunUntil([] { return engine::FindObjectOfType<UI_WorldMapController>() != nullptr; }, 3.0));
        EXPECT_EQ(engine::FindObjectOfType<UI_WorldMapController>()->world.worldID, 1);
    }
}

struct Shape {
    int width, height;
    const char* language;
    const char* region;
};

// Takes the helpers and SetUp from the scene's fixture and adds the parameter that TEST_P needs.
class PrizeSceneLayoutTest : public PrizeSceneTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(PrizeSceneLayoutTest, TheBannerPrizesAndButtonsFitTheWindowInItsLanguage) {
    Locale(GetParam().language, GetParam().region);
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    // Compared as a std::string, because == on two char pointers would compare addresses and not
    // letters.
    const bool polish = std::string(GetParam().language) == "pl";
    // An empty optional with its type spelled out: the pairs in the loop below must share one
    // type, which a bare std::nullopt would not give them.
    const std::optional<DisqualificationType> none;
    for (const auto& [place, disqualified] : {std::pair{1, none}, std::pair{4, none},
                                              std::pair{4, std::optional(DisqualificationType::WrongDirection)}}) {
        SCOPED_TRACE(std::to_string(place) + (disqualified ? " disqualified" : ""));
        FinishedRace(place, GameMode::StoryMode, disqualified);
        RaceData::Shared().steeringAssisted = true;  // its mark under the banner
        OpenToButtons();
        // The most the row holds: watch replay too, as after a career race just ridden.
        controller->sceneView->ShowReplayButton({});
        // Time for the added button to finish its pop, so that the walk measures the layout at
        // rest.
        world.RunSeconds(1.0);
        EXPECT_EQ(TextAt(std::string(kCanvas) + "Buttons/Replay/Label"), polish ? "POWTÓRKA" : "REPLAY");
        EXPECT_EQ(TextAt(std::string(kCanvas) + "Assist/Label"), polish ? "ASYSTA" : "ASSIST");
        EXPECT_EQ(TextAt(std::string(kCanvas) + "Buttons/Continue/Label"), polish ? "DALEJ" : "CONTINUE");
        if (disqualified) {
            EXPECT_EQ(TextAt(std::string(kCanvas) + "PlaceBanner/PlaceBanner/Content/Ribbon/Title"),
                      polish ? "DYSKWALIFIKACJA" : "DISQUALIFIED");
        }
        // Collects the problems of the whole canvas and prints them together, so one run tells
        // what does not fit in this window.
        const std::vector<uiwalk::Problem> problems = uiwalk::Walk(*Find("PrizeCanvas"));
        EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
    }
}

// Two wide and two tall windows in both languages. The test goes through three outcomes in each of
// them, which makes 24 layouts.
INSTANTIATE_TEST_SUITE_P(
    Windows, PrizeSceneLayoutTest,
    ::testing::Values(Shape{1280, 720, "en", "US"}, Shape{1920, 1080, "en", "GB"}, Shape{720, 1280, "en", "US"},
                      Shape{1080, 2400, "en", "US"}, Shape{1280, 720, "pl", "PL"}, Shape{1920, 1080, "pl", "PL"},
                      Shape{720, 1280, "pl", "PL"}, Shape{1080, 2400, "pl", "PL"}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        // Gives names such as "en_1280x720". gtest wants them unique and made of letters, digits
        // and underscores; language and size are enough for that, so the region is left out.
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
