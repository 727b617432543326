// The race HUD and its panels on their own, headless: fed by the race's events as a race
// would feed them, driven by taps and keys, and laid out in every window shape in English
// and Polish.
#include "content/templates/GameRoomHud.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/templates/AudioRig.h"
#include "content/templates/RaceHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameObservers.h"
#include "game/core/LanguageController.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/frontend/RaceResultPanelsFactory.h"
#include "game/frontend/UI_GameRoomController.h"
#include "game/frontend/UI_PauseBehaviour.h"
#include "game/race/RaceData.h"
#include "game/race/TimeController.h"
#include "game/services/AudioController.h"
#include "game/services/BackManager.h"
#include "tests/support/ColourBlindView.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using engine::GameObject;
namespace et = engine::testing;

// Ends in a slash so that child paths can be appended directly; the canvas itself is found without
// it.
constexpr const char* kHud = "GAME_ROOM_UI/";

class GameRoomHudTest : public ::testing::Test {
protected:
    et::World world;
    // Belongs to the loaded scene, so it is set again on each Open and is valid only while that
    // scene stands.
    UI_GameRoomController* hud = nullptr;

    // The plain case for tests that do not care about shape or language. Fixtures built on this
    // one override it to prepare the race data and audio before the HUD is made.
    void SetUp() override { Open("en", "GB", 1280, 720); }

    // The HUD alone in a scene of its own, as a scene builder makes it.
    void Open(const char* language, const char* region, int width, int height) {
        // Window size and locale come before the scene is built, so that the HUD is laid out and
        // worded for them from its first frame.
        engine::Screen::SetResolution(width, height);
        engine::Application::SetSystemLocale(language, region);
        LanguageController::instance();
        BackManager::instance();
        // The builder ignores the scene it is given: the HUD's objects go into the scene being
        // loaded.
        engine::SceneManager::RegisterScene("GameRoomHudTest", [](engine::Scene&) { content::GameRoomHud::Build(); });
        ASSERT_TRUE(world.runtime().LoadSceneImmediate("GameRoomHudTest"));
        hud = engine::FindObjectOfType<UI_GameRoomController>();
        ASSERT_NE(hud, nullptr);
        // One frame lets the new objects start before a test looks at them.
        world.RunFrames(1);
    }

    // The tests read a null result as "not shown", so it serves as a check for hidden pieces as
    // well as missing ones.
    static GameObject* Find(const std::string& path) { return GameObject::Find(path); }
    // A missing object or component gives a message with the path instead of an empty string, so a
    // failed comparison says what was not found.
    static std::string TextAt(const std::string& path) {
        GameObject* go = Find(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    // An image without a sprite is reported the same way as a missing image.
    static std::string SpriteAt(const std::string& path) {
        GameObject* go = Find(path);
        auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "<no sprite at " + path + ">";
    }
    // -1 lies outside the range of an alpha, so a missing group cannot pass for a fully hidden
    // one.
    static float AlphaAt(const std::string& path) {
        GameObject* go = Find(path);
        auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
        return group ? group->alpha : -1.0f;
    }
    // Fails the test when nothing takes the press, then runs two frames so that the button's
    // effect is visible to the next check.
    void Tap(const std::string& path) {
        ASSERT_TRUE(et::Tap(path)) << "nothing to tap at " << path;
        world.RunFrames(2);
    }
    // Sends the Escape key, which the game treats as the back key.
    void Back() {
        et::TapKey(engine::KeyCode::Escape);
        world.RunFrames(2);
    }
    // Counts menus instead of looking for one, so that a second menu opened by mistake shows up.
    static int PauseMenus() { return static_cast<int>(engine::FindObjectsOfType<UI_PauseBehaviour>().size()); }
};

TEST_F(GameRoomHudTest, TheRaceEventsFeedTheLapsTimeAndPlace) {
    EXPECT_EQ(TextAt(std::string(kHud) + "RaceInfo/LapTime/LapLabel"), "LAP");
    EXPECT_EQ(TextAt(std::string(kHud) + "RaceInfo/LapTime/TimeLabel"), "TIME");
    // Events are raised directly, with no race behind them: the HUD is fed only through them. The
    // arguments are the laps finished and the laps in total.
    GameObservers::UIEvents::FinishedLapsChanged().Invoke(1, 2);
    EXPECT_EQ(TextAt(std::string(kHud) + "RaceInfo/LapTime/Laps"), "1/2");
    GameObservers::UIEvents::FinishedLapsChanged().Invoke(5, 4);  // past the limit
    // The count is held at the limit, so a fifth lap of four reads 4/4 and not 5/4.
    EXPECT_EQ(TextAt(std::string(kHud) + "RaceInfo/LapTime/Laps"), "4/4");
    GameObservers::UIEvents::RaceTimeChanged().Invoke(75.5f);
    // Minutes, seconds and hundredths: 75.5 seconds are 1 minute, 15 seconds and 50 hundredths.
    EXPECT_EQ(TextAt(std::string(kHud) + "RaceInfo/LapTime/Time"), "01:15:50");

    // One place shows at a time; a place that is no place shows none.
    GameObservers::UIEvents::OnPlayerPlaceChanged().Invoke(2);
    // All four places are looked up, so a place left showing next to the right one is caught too.
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(Find(std::string(kHud) + "RaceInfo/Place/Place" + std::to_string(p)) != nullptr, p == 2) << p;
    EXPECT_EQ(TextAt(std::string(kHud) + "RaceInfo/Place/Place2/Text"), "2ND");
    // There are panels for places 1 to 4 only; an unknown place has to clear the old one and not
    // leave it standing.
    GameObservers::UIEvents::OnPlayerPlaceChanged().Invoke(7);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(Find(std::string(kHud) + "RaceInfo/Place/Place" + std::to_string(p)), nullptr);

    // The place is hidden before the start and fades in half a second after it.
    const std::string place = std::string(kHud) + "RaceInfo/Place";
    // The place is hidden by its alpha, so the object is there and can already be fed before the
    // start.
    EXPECT_EQ(AlphaAt(place), 0.0f);
    GameObservers::OnRaceStart().Invoke();
    // Just before the half second is up, so nothing may show yet.
    world.RunSeconds(0.45);
    EXPECT_EQ(AlphaAt(place), 0.0f);
    // About 0.65 seconds after the start the fade is under way. The wide limits prove that it is
    // gradual without tying the test to an exact curve.
    world.RunSeconds(0.2);
    EXPECT_GT(AlphaAt(place), 0.2f);
    EXPECT_LT(AlphaAt(place), 0.9f);
    // At about 0.95 seconds the fade is complete.
    world.RunSeconds(0.3);
    EXPECT_EQ(AlphaAt(place), 1.0f);

    // The controller's switches.
    hud->DisableRaceInfo();
    EXPECT_EQ(AlphaAt(std::string(kHud) + "RaceInfo/LapTime"), 0.0f);
    hud->EnableRaceInfo();
    EXPECT_EQ(AlphaAt(std::string(kHud) + "RaceInfo/LapTime"), 1.0f);
    // Unlike the lap and time readouts, which are only made transparent, the place panel can no
    // longer be found at all after this.
    hud->DisablePlacePanel();
    EXPECT_EQ(Find(place), nullptr);
}

TEST_F(GameRoomHudTest, TheEndOfTheRaceShowsThePlaceOrTheDisqualification) {
    struct Case {
        const char* name;
        // A function and not a number, because finishing and disqualification are different events
        // with different arguments.
        std::function<void()> raise;
        const char* title;
        int stars;            // filled of three; -1: a disqualification, no stars
        const char* reason;  // the disqualification's words
        // The medal's sprite for a place, the emblem's for a disqualification.
        const char* picture;
    };
    const Case cases[] = {
        {"first", [] { GameObservers::UIEvents::OnPlayerFinishedRace().Invoke(1); }, "VICTORY!", 3, nullptr, "medal_1"},
        {"second", [] { GameObservers::UIEvents::OnPlayerFinishedRace().Invoke(2); }, "SECOND PLACE", 2, nullptr, "medal_2"},
        {"third", [] { GameObservers::UIEvents::OnPlayerFinishedRace().Invoke(3); }, "THIRD PLACE", 1, nullptr, "medal_3"},
        {"fourth", [] { GameObservers::UIEvents::OnPlayerFinishedRace().Invoke(4); }, "FOURTH PLACE", 0, nullptr, "medal_4"},
        {"off the track", [] { GameObservers::OnLocalPlayerDisqualified().Invoke(DisqualificationType::Offroad); },
         "DISQUALIFIED", -1, "You stayed off the track for too long.", "icon_offroad"},
        {"wrong way", [] { GameObservers::OnLocalPlayerDisqualified().Invoke(DisqualificationType::WrongDirection); },
         "DISQUALIFIED", -1, "You rode the wrong way for too long.", "icon_wrong_way"},
    };
    std::vector<std::vector<std::string>> views;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.raise();
        // Gives the panel time to fade in completely.
        world.RunSeconds(0.6);
        // Exactly one panel per outcome. This also proves that the panel of the previous case has
        // gone.
        ASSERT_EQ(GameObject::FindGameObjectsWithTag(content::kRaceResultPanelTag).size(), 1u);
        // Kept for the comparison after the loop, since the panel itself is destroyed at the end
        // of each round.
        views.push_back(colourblind::View(*Find("RaceResultPanel")));
        EXPECT_EQ(TextAt("RaceResultPanel/Panel/Ribbon/Title"), c.title);
        EXPECT_EQ(AlphaAt("RaceResultPanel"), 1.0f) << "faded in";
        if (c.stars >= 0) {
            // Stars fill from the left: for second place, stars 1 and 2 are filled and 3 is empty.
            // Fourth place still shows three stars, all of them empty.
            for (int s = 1; s <= 3; ++s)
                EXPECT_EQ(SpriteAt("RaceResultPanel/Panel/Stars/Star" + std::to_string(s)),
                          s <= c.stars ? "star_filled" : "star_empty")
                    << s;
            EXPECT_EQ(SpriteAt("RaceResultPanel/Panel/Medal"), c.picture);
        } else {
            // A disqualification has no row of stars at all, which is different from a row of
            // empty ones.
            EXPECT_EQ(Find("RaceResultPanel/Panel/Stars"), nullptr);
            EXPECT_EQ(SpriteAt("RaceResultPanel/Panel/Emblem"), c.picture);
            EXPECT_EQ(TextAt("RaceResultPanel/Panel/Reason/Text"), c.reason);
        }
        // The frame after the call lets the removal take effect before the next case counts its
        // panels.
        engine::Object::Destroy(Find("RaceResultPanel"));
        world.RunFrames(1);
    }
    // Every outcome's panel differs from every other with the colours left out (gold, silver
    // and bronze are told by the medal's number and the title, not by the metal).
    for (size_t i = 0; i < views.size(); ++i)
        for (size_t j = i + 1; j < views.size(); ++j) {
            // Each pair is compared once, 15 pairs for the six outcomes, and a failure names both
            // cases and what their views have in common or not.
            EXPECT_NE(views[i], views[j]) << cases[i].name << " / " << cases[j].name << "\n"
                                          << colourblind::Difference(views[i], views[j]);
        }
    // A place without a panel shows nothing.
    GameObservers::UIEvents::OnPlayerFinishedRace().Invoke(5);
    world.RunFrames(1);
    EXPECT_EQ(Find("RaceResultPanel"), nullptr);
}

TEST_F(GameRoomHudTest, TheLastLapBannerShowsForItsLifetime) {
    GameObservers::UIEvents::OnPlayerLastLap().Invoke();
    // Time for the banner to fade in, well before its end.
    world.RunSeconds(0.5);
    const std::string banner = std::string(kHud) + "LastLap";
    ASSERT_NE(Find(banner), nullptr);
    EXPECT_EQ(TextAt(banner + "/Content/Title"), "LAST LAP!");
    EXPECT_EQ(AlphaAt(banner), 1.0f);
    // The checks at 1.9 and 2.5 seconds bracket the two-second lifetime.
    world.RunSeconds(1.4);
    EXPECT_NE(Find(banner), nullptr) << "still shown before its two seconds are up";
    world.RunSeconds(0.6);
    EXPECT_EQ(Find(banner), nullptr);
}

TEST_F(GameRoomHudTest, TheLevelTypeBannerComesInStaysLeavesTheOtherWayAndSaysItHasGone) {
    // The HUD keeps the factory; the test only borrows it.
    auto* factory = hud->raceResultPanelsFactory.get();
    ASSERT_NE(factory, nullptr);
    struct Case {
        LevelType type;
        const char* title;
        const char* text;
        int laps;
        const char* lapsText;
    };
    // The number of laps is passed in and not derived from the type, so the banner has to show
    // what it is given.
    for (const Case& c : {Case{LevelType::BASIC, "RACE", "Finish in the top three to earn stars", 2, "2 LAPS"},
                          Case{LevelType::SEMIBOSS, "SEMI-BOSS", "A tougher field awaits you", 4, "4 LAPS"},
                          Case{LevelType::BOSS, "BOSS", "Beat the champion of this country", 4, "4 LAPS"}}) {
        SCOPED_TRACE(c.title);
        // Counts the calls of the closing callback, which has to come exactly once and only after
        // the banner has gone.
        int closed = 0;
        ASSERT_TRUE(factory->ShowLevelTypePanel(c.type, c.laps, [&] { ++closed; }));
        world.RunFrames(1);
        EXPECT_EQ(TextAt("LevelTypeBanner/Panel/Ribbon/Title"), c.title);
        EXPECT_EQ(TextAt("LevelTypeBanner/Panel/Text"), c.text);
        EXPECT_EQ(TextAt("LevelTypeBanner/Panel/Laps"), c.lapsText);
        auto* panel = Find("LevelTypeBanner/Panel")->GetComponent<engine::RectTransform>();
        // The position the animation moves the panel to, read from the component so that the
        // layout can change without touching the test.
        const float shownAt = Find("LevelTypeBanner")->GetComponent<CanvasPanelAnimation>()->visibleAnchoredPosition.y;
        // A larger y is higher up, so the panel starts more than 500 units above its resting
        // place.
        EXPECT_GT(panel->anchoredPosition().y, shownAt + 500) << "comes in from above";
        // At 1.0 seconds the slide is over. At 2.5 seconds the panel is still in the same place,
        // which leaves room for the slide plus a two-second stay.
        world.RunSeconds(1.0);
        EXPECT_FLOAT_EQ(panel->anchoredPosition().y, shownAt);
        world.RunSeconds(1.5);
        EXPECT_FLOAT_EQ(panel->anchoredPosition().y, shownAt) << "stays two seconds";
        EXPECT_EQ(closed, 0);
        // Waits until the panel has clearly moved below its resting place, or has gone already,
        // rather than guessing the moment it starts to leave.
        ASSERT_TRUE(world.RunUntil([&] { return panel->anchoredPosition().y < shownAt - 100 || !Find("LevelTypeBanner"); }, 2.0));
        if (Find("LevelTypeBanner")) {
            EXPECT_LT(panel->anchoredPosition().y, shownAt) << "leaves downwards";
        }
        ASSERT_TRUE(world.RunUntil([&] { return !Find("LevelTypeBanner"); }, 2.0));
        // One more frame, in case the callback comes only after the banner's removal.
        world.RunFrames(1);
        EXPECT_EQ(closed, 1);
    }
    // A type the factory has no banner for: none, and the caller is told so.
    factory->bossPanels.clear();
    int closed = 0;
    EXPECT_FALSE(factory->ShowLevelTypePanel(LevelType::BOSS, 4, [&] { ++closed; }));
    EXPECT_EQ(factory->SpawnBossPanel(LevelType::BOSS), nullptr);
    // Longer than a whole banner takes to come and go, so a late callback would be noticed. The
    // caller learns of the missing banner from the false result alone.
    world.RunSeconds(4.0);
    EXPECT_EQ(closed, 0);
}

// Adds what the pause menu depends on, the shared race data and the audio controller, before the
// HUD is opened.
class PauseMenuTest : public GameRoomHudTest {
protected:
    void SetUp() override {
        // The race data is shared by the whole program, so it is put back to its defaults here;
        // otherwise the game mode set by one test would reach the next.
        RaceData::Shared() = RaceData{};
        content::StartAudioController();
        GameRoomHudTest::SetUp();
    }
};

TEST_F(PauseMenuTest, PauseStopsTimeOneMenuAtATimeAndResumeOrTheBackKeyClosesIt) {
    int paused = 0, resumed = 0;
    // Adds to one of two counters, depending on whether the event announces a pause or a resume.
    GameObservers::OnGamePaused() += [&](bool on) { ++(on ? paused : resumed); };
    AudioController* audio = AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    // Starts the race music, so that there is something for the pause to stop.
    audio->ResumeGameMusic();
    // Runs the whole cycle twice, once with the button and once with the back key. The second
    // round also shows that the first left nothing paused behind.
    for (const char* opener : {"button", "back key"}) {
        SCOPED_TRACE(opener);
        if (std::string(opener) == "button")
            Tap(std::string(kHud) + "PauseButton");
        else
            Back();
        ASSERT_EQ(PauseMenus(), 1);
        EXPECT_TRUE(TimeController::IsTimePaused());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // Remembered right after opening and compared half a second later, to show that physics
        // did not advance.
        const float fixedTime = engine::Time::fixedTime();
        EXPECT_FALSE(audio->playingGameBGM) << "the race music pauses";
        EXPECT_EQ(TextAt("PauseMenu/OptionsPanel/Title"), "PAUSE");
        // The panel slides up on real time while the game stands still.
        world.RunSeconds(0.5);
        EXPECT_EQ(Find("PauseMenu/OptionsPanel")->GetComponent<engine::RectTransform>()->anchoredPosition(),
                  engine::Vector2(0, 0));
        EXPECT_EQ(AlphaAt("PauseMenu/OptionsPanel"), 1.0f);
        EXPECT_EQ(AlphaAt("PauseMenu/Shadow"), 1.0f);
        EXPECT_EQ(engine::Time::fixedTime(), fixedTime) << "no physics step while paused";
        Tap(std::string(kHud) + "PauseButton");  // under the shadow: it takes no press
        // Calls the controller directly, past the shadow, so the guard against a second menu is
        // tested by itself.
        hud->OnPausePressed();                   // nor would a second menu open
        EXPECT_EQ(PauseMenus(), 1);

        if (std::string(opener) == "button")
            Tap("PauseMenu/OptionsPanel/Buttons/Resume");
        else
            Back();
        // The closing menu still counts as open until its slide is over.
        hud->OnPausePressed();  // while it slides out: still the one menu
        EXPECT_EQ(PauseMenus(), 1);
        EXPECT_TRUE(TimeController::IsTimePaused()) << "time stands still until the menu has gone";
        world.RunSeconds(0.5);
        EXPECT_EQ(PauseMenus(), 0);
        EXPECT_FALSE(TimeController::IsTimePaused());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // The fixed step is checked along with the time scale, since the two are changed together
        // and both have to be restored.
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
        EXPECT_TRUE(audio->playingGameBGM);
    }
    // One pause and one resume per round: the extra presses while the menu was open raised no
    // event.
    EXPECT_EQ(paused, 2);
    EXPECT_EQ(resumed, 2);
}

TEST_F(PauseMenuTest, TheMusicAndSoundSwitchesFlipTheAudioAndTheirIcons) {
    AudioController* audio = AudioController::Instance();
    // The switches are read and not assumed, so the test holds whatever state the settings start
    // in.
    const bool music = audio->IsMusicActive(), sound = audio->AreEffectsActive();
    Tap(std::string(kHud) + "PauseButton");
    world.RunSeconds(0.5);
    EXPECT_EQ(SpriteAt("PauseMenu/OptionsPanel/Music/Icon"), music ? "icon_music_on" : "icon_music_off");
    Tap("PauseMenu/OptionsPanel/Music");
    EXPECT_EQ(audio->IsMusicActive(), !music);
    EXPECT_EQ(SpriteAt("PauseMenu/OptionsPanel/Music/Icon"), !music ? "icon_music_on" : "icon_music_off");
    // The music switch must leave the sound effects alone.
    EXPECT_EQ(audio->AreEffectsActive(), sound);
    Tap("PauseMenu/OptionsPanel/Sound");
    EXPECT_EQ(audio->AreEffectsActive(), !sound);
    EXPECT_EQ(SpriteAt("PauseMenu/OptionsPanel/Sound/Icon"), !sound ? "icon_sound_on" : "icon_sound_off");
    // A new menu reads the switches as they now stand.
    Back();
    world.RunSeconds(0.5);
    Tap(std::string(kHud) + "PauseButton");
    EXPECT_EQ(SpriteAt("PauseMenu/OptionsPanel/Music/Icon"), !music ? "icon_music_on" : "icon_music_off");
    EXPECT_EQ(SpriteAt("PauseMenu/OptionsPanel/Sound/Icon"), !sound ? "icon_sound_on" : "icon_sound_off");
}

TEST_F(PauseMenuTest, TheRivalryRaceRunsOnBehindTheMenuWhichOffersNoRestart) {
    struct Case {
        GameMode mode;
        // The two expectations are kept apart: whether the race stands still, and whether a
        // restart is offered.
        bool stopsTime, restart;
    };
    // Only LocalMultiplayer runs on. There the time scale stays at 1 with the menu open, and the
    // Restart button does not exist.
    for (const Case c : {Case{GameMode::StoryMode, true, true}, Case{GameMode::Training, true, true},
                         Case{GameMode::Tutorial, true, true}, Case{GameMode::LocalMultiplayer, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Set before the menu is opened, which then follows the mode of the race.
        RaceData::Shared().gameMode = c.mode;
        hud->OnPausePressed();
        world.RunFrames(1);
        ASSERT_EQ(PauseMenus(), 1);
        EXPECT_EQ(TimeController::IsTimePaused(), c.stopsTime);
        EXPECT_EQ(engine::Time::timeScale(), c.stopsTime ? 0.0f : 1.0f);
        EXPECT_EQ(Find("PauseMenu/OptionsPanel/Buttons/Restart") != nullptr, c.restart);
        Back();
        world.RunSeconds(0.5);
        // Fatal, since a menu left open would keep the next mode's menu from opening.
        ASSERT_EQ(PauseMenus(), 0);
        EXPECT_FALSE(TimeController::IsTimePaused());
    }
}

TEST_F(PauseMenuTest, ATimeScaleSetWhilePausedAppliesOnResume) {
    hud->OnPausePressed();
    world.RunFrames(1);
    // The new scale is only stored while paused; applying it at once would set the game moving
    // behind the menu.
    TimeController::SetTimeScale(0.5f);  // the tutorial's slow motion, say
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Back();
    world.RunSeconds(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // The fixed step shrinks with the scale, 0.02 * 0.5 = 0.01, so physics still runs 50 steps per
    // real second in slow motion.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
}

// Every piece of the HUD in every window shape and both languages: its words from the
// language file, nothing off the screen, no text cut or wrapped where its box means one line,
// no two texts over each other.
struct Shape {
    // Window size in pixels. The table holds wide and tall windows, as the layout has to work both
    // ways up.
    int width, height;
    const char* language;
    const char* region;
};

// Runs one long test per window and language, and brings the parameter in beside the ordinary HUD
// fixture.
class GameRoomHudLayoutTest : public GameRoomHudTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        // A career race the steering assist rode: the result panels carry its mark.
        RaceData::Shared() = RaceData{.steeringAssisted = true};
        content::StartAudioController();
        // Opens the HUD straight in the parameter's window and language. The base SetUp is not
        // called, as it would open the HUD in its default window first.
        Open(GetParam().language, GetParam().region, GetParam().width, GetParam().height);
    }
    // Decides which of the two expected texts applies; the table holds English and Polish only.
    bool Polish() const { return std::string(GetParam().language) == "pl"; }
    // Walks the given objects for layout problems and lists all it finds under the screen's name,
    // so one run shows every fault on that screen.
    void ExpectClean(const std::string& screen, const std::vector<GameObject*>& roots) {
        const std::vector<uiwalk::Problem> problems = uiwalk::Walk(roots);
        EXPECT_TRUE(problems.empty()) << screen << ":\n" << uiwalk::Describe(problems);
    }
};

TEST_P(GameRoomHudLayoutTest, EveryPieceFitsTheWindowInItsLanguage) {
    // Mid-race: the readouts with the race's pieces under the same canvas.
    GameObject* canvas = Find("GAME_ROOM_UI");
    // The tachometer and steering buttons are put under the HUD's canvas, so that the walk also
    // sees them overlap the readouts.
    engine::Instantiate(content::RaceHud::TachometerPiece(), &canvas->transform());
    engine::Instantiate(content::RaceHud::SteeringButtons(), &canvas->transform());
    GameObservers::UIEvents::FinishedLapsChanged().Invoke(2, 4);
    GameObservers::UIEvents::RaceTimeChanged().Invoke(93.27f);
    GameObservers::UIEvents::OnPlayerPlaceChanged().Invoke(3);
    GameObservers::OnRaceStart().Invoke();
    GameObservers::UIEvents::OnPlayerLastLap().Invoke();
    // One second is after the place has faded in and before the last-lap banner's two seconds are
    // up, so every piece is on screen together.
    world.RunSeconds(1.0);
    EXPECT_EQ(TextAt(std::string(kHud) + "RaceInfo/LapTime/LapLabel"), Polish() ? "OKRĄŻENIE" : "LAP");
    // Polish writes the place as a number with a full stop, English with its ending.
    EXPECT_EQ(TextAt(std::string(kHud) + "RaceInfo/Place/Place3/Text"), Polish() ? "3." : "3RD");
    EXPECT_EQ(TextAt(std::string(kHud) + "LastLap/Content/Title"), Polish() ? "OSTATNIE OKRĄŻENIE!" : "LAST LAP!");
    ExpectClean("race HUD", {canvas});

    auto* factory = hud->raceResultPanelsFactory.get();
    for (LevelType type : {LevelType::BASIC, LevelType::SEMIBOSS, LevelType::BOSS}) {
        // No callback is given, as only the look matters here.
        ASSERT_TRUE(factory->ShowLevelTypePanel(type, 4, nullptr));
        // By then the banner is at rest, so it is judged in its place and not on its way in.
        world.RunSeconds(1.0);
        EXPECT_EQ(TextAt("LevelTypeBanner/Panel/Laps"), Polish() ? "OKRĄŻENIA: 4" : "4 LAPS");
        ExpectClean("level-type banner " + std::to_string(static_cast<int>(type)), {Find("LevelTypeBanner")});
        // Removed by hand instead of waiting for it to leave, so that the next banner is alone
        // when it is looked up by name.
        engine::Object::Destroy(Find("LevelTypeBanner"));
        world.RunFrames(1);
    }
    for (int place = 1; place <= 4; ++place) {
        // Made through the factory and not by an event, since only the layout is in question here.
        factory->SpawnPlacePanel(place);
        world.RunSeconds(0.6);
        // The mark is expected on every place panel, because the fixture set the race up as ridden
        // with the steering assist.
        EXPECT_EQ(TextAt("RaceResultPanel/Panel/Assist/Label"), Polish() ? "ASYSTA" : "ASSIST");
        ExpectClean("place panel " + std::to_string(place), {Find("RaceResultPanel")});
        engine::Object::Destroy(Find("RaceResultPanel"));
        world.RunFrames(1);
    }
    for (DisqualificationType type : {DisqualificationType::Offroad, DisqualificationType::WrongDirection}) {
        // Both kinds are walked, as each has a reason text of its own that has to fit.
        factory->SpawnDisqualificationPanel(type);
        world.RunSeconds(0.6);
        EXPECT_EQ(TextAt("RaceResultPanel/Panel/Ribbon/Title"), Polish() ? "DYSKWALIFIKACJA" : "DISQUALIFIED");
        ExpectClean("disqualification panel", {Find("RaceResultPanel")});
        engine::Object::Destroy(Find("RaceResultPanel"));
        world.RunFrames(1);
    }

    // The time is handed over as finished text and has to appear unchanged.
    factory->ShowTrainingFinishPanel("01:02:03");
    world.RunFrames(2);
    EXPECT_EQ(TextAt("TrainingFinishPanel/Window/Title"), Polish() ? "TRENING UKOŃCZONY" : "TRAINING COMPLETE");
    EXPECT_EQ(TextAt("TrainingFinishPanel/Window/Time"), "01:02:03");
    EXPECT_EQ(TextAt("TrainingFinishPanel/Window/Assist/Label"), Polish() ? "ASYSTA" : "ASSIST");
    ExpectClean("training finish panel", {Find("TrainingFinishPanel")});
    engine::Object::Destroy(Find("TrainingFinishPanel"));
    world.RunFrames(1);

    hud->OnPausePressed();
    // The menu slides in on real time, so it arrives although the game is paused.
    world.RunSeconds(0.6);
    EXPECT_EQ(TextAt("PauseMenu/OptionsPanel/Title"), Polish() ? "PAUZA" : "PAUSE");
    EXPECT_EQ(TextAt("PauseMenu/OptionsPanel/Buttons/Menu/Label"), Polish() ? "MENU GŁÓWNE" : "MAIN MENU");
    ExpectClean("pause menu", {Find("PauseMenu")});
}

// Four window sizes in each of two languages, eight runs in all.
INSTANTIATE_TEST_SUITE_P(
    Windows, GameRoomHudLayoutTest,
    ::testing::Values(Shape{1280, 720, "en", "GB"}, Shape{1920, 1080, "en", "GB"}, Shape{720, 1280, "en", "GB"},
                      Shape{1080, 2400, "en", "GB"}, Shape{1280, 720, "pl", "PL"}, Shape{1920, 1080, "pl", "PL"},
                      Shape{720, 1280, "pl", "PL"}, Shape{1080, 2400, "pl", "PL"}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        // Gives names such as en_1280x720, made only of characters that GoogleTest accepts in a
        // test name.
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
