// The race's screens drawn by the GL backend in the four window shapes the game supports, in
// English and Polish: the HUD mid-race, the pause menu, the place and disqualification panels,
// the training's finish panel and the career prize scene. Each picture is a real one (drawn over most of the window, the
// piece that matters where it should be), and the frames can be kept to look at
// (SPEEDWAY_SCREENSHOT_DIR=<folder>: one PNG per screen, shape and language).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <string>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/career/DataManager.h"
#include "game/core/LanguageController.h"
#include "game/frontend/RaceResultPanelsFactory.h"
#include "game/frontend/StoryModePrizeSceneController.h"
#include "game/frontend/UI_GameRoomController.h"
#include "game/frontend/UI_PauseBehaviour.h"
#include "game/modes/TestingModeGameController.h"
#include "game/opponents/AIManager.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 2400}};

// Draws only while asked to: the seconds of racing towards the moment worth seeing run
// without drawing, which on a software rasteriser is most of the time.
class SwitchableBackend : public RenderBackend {
public:
    explicit SwitchableBackend(std::unique_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}
    void Draw() override {
        if (drawing) inner_->Draw();
    }
    bool drawing = true;

private:
    std::unique_ptr<RenderBackend> inner_;
};

class RaceScreensRenderTest : public ScreenGlTest {
protected:
    SwitchableBackend* drawer = nullptr;
    std::string shotName;

    void SetUp() override {
        ScreenGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto switchable = std::make_unique<SwitchableBackend>(std::make_unique<gl::GlBackend>(window()));
        drawer = switchable.get();
        RenderSystem::Get().SetBackend(std::move(switchable));
        Globals::SetSeedRandomFromClock(false);
        Application::SetSystemLocale("en", "US");
        content::RegisterScenes();
        content::InstallPracticeScenes();
        content::EnablePracticeRaces();
        content::SetPracticeAutopilot(true);
        UserPreferences::instance()->playerData.RODOAccepted = true;
    }

    // Runs on without drawing.
    void Advance(double seconds) {
        drawer->drawing = false;
        world().RunSeconds(seconds);
        drawer->drawing = true;
    }

    // Draws the frame, keeps it when asked to, and checks it is drawn over most of the window.
    Picture Shoot(const std::string& screen) {
        const Picture p = Render(2);
        EXPECT_EQ(p.width, window().drawableWidth());
        EXPECT_GT(p.CountNot(Color::black(), 0, 0, p.width, p.height, 30), p.width * p.height / 2)
            << screen << ": most of the window is drawn";
        KeepFrame(screen + "_" + shotName);
        return p;
    }

    // The pixel at a point of an element (0..1 across and up it), in the picture's pixels.
    Rgb At(const Picture& p, const std::string& path, float fx = 0.5f, float fy = 0.5f) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return {};
        const float sx = static_cast<float>(window().drawableWidth()) / static_cast<float>(Screen::width());
        const Rect r = go->GetComponent<RectTransform>()->GetWorldRect();
        return p.At(static_cast<int>((r.xMin() + r.width * fx) * sx), static_cast<int>((r.yMin() + r.height * fy) * sx));
    }

    // A won race on the first career level for the prize scene: the player second, with the
    // steering assist.
    static void FinishedRace() {
        const LevelData* level = DataManager::instance()->GetLevel(1);
        ASSERT_NE(level, nullptr);
        RaceData race;
        race.gameMode = GameMode::StoryMode;
        race.levelData = *level;
        for (const auto& bot : AIManager::instance()->GetAIForWorld(*level, 3))
            if (bot) race.botsData.push_back(*bot);
        ASSERT_EQ(race.botsData.size(), 3u);
        race.steeringAssisted = true;  // the mark under the banner
        RaceResult result;
        result.participants.AddParticipant(0, true, {});
        for (int id = 1; id <= 3; ++id)
            result.participants.AddParticipant(id, false, race.botsData[static_cast<size_t>(id - 1)].skinData);
        const int places[] = {2, 1, 3, 4};
        for (int id = 0; id <= 3; ++id) result.participants[id].SetPlace(places[id]);
        result.place = 2;
        result.prize = {ItemInfo(ItemType::MONEY, 100, 350, 0), ItemInfo(ItemType::XP, 100, 80, 0),
                        ItemInfo(ItemType::LOOTBOX_EPIC, 100, 1, 1)};
        RaceData::Shared() = std::move(race);
        RaceResult::Shared() = std::move(result);
    }
};

TEST_F(RaceScreensRenderTest, TheHudPauseMenuResultPanelsAndPrizeSceneInEveryShapeAndLanguage) {
    for (Shape shape : kShapes) {
        for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Polish}) {
            shotName = std::to_string(shape.width) + "x" + std::to_string(shape.height) + "_" +
                       SystemLanguageName(language);
            SCOPED_TRACE(shotName);
            window().SetSize(shape.width, shape.height);
            ASSERT_EQ(window().drawableWidth(), shape.width) << "the X screen is smaller than the window";
            LanguageController::instance()->ForceLanguage(language);

            // A practice race a few seconds after "GO".
            RaceData::Shared() = RaceData{};
            drawer->drawing = false;
            ASSERT_TRUE(world().runtime().LoadSceneImmediate("Stadium_001"));
            world().RunFrames(2);
            auto* mode = FindObjectOfType<TestingModeGameController>();
            ASSERT_NE(mode, nullptr);
            mode->StartRace();
            Advance(4.5);
            const Picture hud = Shoot("race_hud");
            // The readouts on their dark backings, over the sunlit stadium.
            const Rgb backing = At(hud, "GAME_ROOM_UI/RaceInfo/LapTime", 0.04f, 0.5f);
            EXPECT_LT(backing.r + backing.g + backing.b, 300) << "the lap readout's backing " << backing;

            FindObjectOfType<UI_GameRoomController>()->OnPausePressed();
            Advance(0.6);
            const Picture pause = Shoot("pause_menu");
            // The whole race is dimmed behind the menu: every corner darker than before.
            for (auto [x, y] : {std::pair{4, 4}, {pause.width - 5, 4}, {4, pause.height - 5}, {pause.width - 5, pause.height - 5}}) {
                const Rgb before = hud.At(x, y), after = pause.At(x, y);
                EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) * 2 / 3) << x << "," << y;
            }
            const Rgb resume = At(pause, "PauseMenu/OptionsPanel/Buttons/Resume", 0.08f, 0.5f);
            EXPECT_GT(resume.r, resume.b + 60) << "the orange resume button " << resume;
            FindObjectOfType<UI_PauseBehaviour>()->CloseOptionsPanel();
            Advance(0.6);

            // As after a career race the steering assist rode: the result panels carry its mark.
            RaceData::Shared().gameMode = GameMode::StoryMode;
            RaceData::Shared().steeringAssisted = true;
            auto* factory = FindObjectOfType<RaceResultPanelsFactory>();
            ASSERT_NE(factory, nullptr);
            if (language == SystemLanguage::English)
                factory->SpawnPlacePanel(1);
            else
                factory->SpawnDisqualificationPanel(DisqualificationType::WrongDirection);
            Advance(0.7);
            const Picture result = Shoot(language == SystemLanguage::English ? "place_panel" : "disqualification_panel");
            const Rgb ribbon = At(result, "RaceResultPanel/Panel/Ribbon", 0.25f, 0.3f);
            if (language == SystemLanguage::English)
                EXPECT_TRUE(ribbon.r > 150 && ribbon.g > 100 && ribbon.b < 120) << "a gold ribbon " << ribbon;
            else
                EXPECT_TRUE(ribbon.r > 150 && ribbon.g < 110 && ribbon.b < 110) << "a red ribbon " << ribbon;

            for (GameObject* panel : GameObject::FindGameObjectsWithTag("RaceResultPanel")) Object::Destroy(panel);
            factory->ShowTrainingFinishPanel("00:31:48");
            Advance(0.3);
            const Picture training = Shoot("training_finish_panel");
            // Left of where the label may reach: a long word fills the face up to 18 units from its ends.
            const Rgb menu = At(training, "TrainingFinishPanel/Window/Menu", 0.03f, 0.5f);
            EXPECT_GT(menu.r, menu.b + 60) << "the orange main-menu button " << menu;

            // The prize scene with its buttons up.
            FinishedRace();
            drawer->drawing = false;
            ASSERT_TRUE(world().runtime().LoadSceneImmediate("SingleplayerPrizeScene"));
            auto* prizes = FindObjectOfType<StoryModePrizeSceneController>();
            ASSERT_NE(prizes, nullptr);
            ASSERT_TRUE(world().RunUntil([&] { return prizes->ButtonsShown(); }, 4.0));
            Advance(1.5);
            const Picture prize = Shoot("prize_scene");
            const Rgb next = At(prize, "PrizeCanvas/Buttons/Continue", 0.08f, 0.5f);
            EXPECT_GT(next.r, next.b + 60) << "the orange continue button " << next;
        }
    }
}

}  // namespace
}  // namespace gltest
