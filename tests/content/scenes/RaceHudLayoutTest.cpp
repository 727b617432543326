// The race HUD in every window shape and both languages, walked as the player would see it:
// at the countdown, mid-race and on the standings, nothing visible off the screen, no text cut
// or wrapped against its box, no two texts over each other.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/PracticeHud.h"
#include "content/scenes/PracticeRace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "game/core/DisqualificationType.h"
#include "game/frontend/UI_WarningPanel.h"
#include "game/frontend/WarningsPanelsFactory.h"
#include "game/modes/TestingModeGameController.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

// One run's parameters: a window size and a locale. The language does double duty, since it also
// picks the caption expected on the warnings and ends the test's name.
struct Shape {
    int width, height;
    const char* language;
    const char* region;
};

class RaceHudLayoutTest : public ::testing::TestWithParam<Shape> {};

TEST_P(RaceHudLayoutTest, TheCountdownTheRaceAndTheStandingsFitTheWindow) {
    engine::testing::World world;
    // Locale and resolution are set before the scene loads, so the HUD comes up in them instead of
    // being switched over afterwards.
    engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    content::SetPracticeAutopilot(true);
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("Stadium_001"));
    auto* mode = engine::FindObjectOfType<TestingModeGameController>();
    auto* flow = engine::FindObjectOfType<content::PracticeRace>();
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(flow, nullptr);
    // Looks the HUD up by name at each call, so no pointer to it is held between moments. The
    // ASSERT returns from the lambda only: with no HUD the failure is recorded and the test goes
    // on to its next moment.
    auto expectClean = [&](const char* moment) {
        engine::GameObject* hud = engine::GameObject::Find(content::kGameRoomUIName);
        ASSERT_NE(hud, nullptr);
        const auto problems = uiwalk::Walk(*hud);
        EXPECT_TRUE(problems.empty()) << moment << ":\n" << uiwalk::Describe(problems);
    };

    world.RunSeconds(2.5);  // the countdown's numbers with the tachometer up
    expectClean("countdown");
    // Waits on the race's own flag, with 10 as the limit, so the 8 seconds that follow are counted
    // from the actual start however long the countdown takes.
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 10.0));
    world.RunSeconds(8.0);
    expectClean("mid-race");
    ASSERT_TRUE(world.RunUntil([&] { return flow->standingsShown; }, 240.0));
    // The flag can turn true before the layout has caught up, so two more frames run before the
    // standings are measured.
    world.RunFrames(2);
    expectClean("standings");
}

// The disqualification warnings raised mid-race as the track rules raise them (through the
// HUD's warning factory: the panel, its time left, its show), each walked once grown to full
// size over the running HUD, then hidden again.
TEST_P(RaceHudLayoutTest, TheDisqualificationWarningsFitTheWindowOverTheRace) {
    engine::testing::World world;
    engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    content::SetPracticeAutopilot(true);
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("Stadium_001"));
    auto* mode = engine::FindObjectOfType<TestingModeGameController>();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 10.0));
    world.RunSeconds(2.0);
    engine::GameObject* hud = engine::GameObject::Find(content::kGameRoomUIName);
    ASSERT_NE(hud, nullptr);
    auto* factory = hud->GetComponentInChildren<WarningsPanelsFactory>();
    ASSERT_NE(factory, nullptr);
    const bool polish = std::string(GetParam().language) == "pl";
    // The two warnings take turns on one running HUD. Each is gone before the next is raised, so
    // the walk never meets both panels at once.
    for (DisqualificationType type : {DisqualificationType::Offroad, DisqualificationType::WrongDirection}) {
        SCOPED_TRACE(type == DisqualificationType::Offroad ? "off the track" : "wrong way");
        UI_WarningPanel* panel = factory->InstantiatePanel(type);
        ASSERT_NE(panel, nullptr);
        // The panel is held through a Ref because the last check of the loop asks whether it still
        // exists after hiding, which a raw pointer could not answer.
        engine::Ref<UI_WarningPanel> shown = panel;
        // The time left is set before the panel is shown, so the walk measures it with a number in
        // place.
        panel->UpdateTime(2.5f);
        panel->ShowPanel();
        world.RunSeconds(1.0);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(shown->captionText);
        EXPECT_EQ(shown->captionText->text, polish ? "Dyskwalifikacja za" : "Disqualification in");
        const auto problems = uiwalk::Walk(*hud);
        EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
        shown->Hide();
        world.RunSeconds(1.0);
        // A second after Hide the Ref must be empty: hiding is expected to destroy the panel, not
        // just switch it off.
        EXPECT_FALSE(shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaceHudLayoutTest,
                         ::testing::Values(Shape{1280, 720, "en", "US"}, Shape{1920, 1080, "en", "GB"},
                                           Shape{720, 1280, "en", "US"}, Shape{1080, 2400, "en", "US"},
                                           Shape{1280, 720, "pl", "PL"}, Shape{1920, 1080, "pl", "PL"},
                                           Shape{720, 1280, "pl", "PL"}, Shape{1080, 2400, "pl", "PL"}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Gives names such as 1280x720_en. The region is left out, so two
                             // shapes that differ only by region would get the same name, and
                             // gtest requires names to be unique within the suite.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    "_" + info.param.language;
                         });

}  // namespace
