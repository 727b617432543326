// Replays and the ghost drawn by the GL backend, landscape and portrait: a career race
// watched again with the free orbit camera and the replay's controls, and a training with
// the see-through ghost of the best lap beside the bike and the split at a bend, the ghost
// told apart by the frame without it. The frames can be kept to look at
// (SPEEDWAY_SCREENSHOT_DIR=<folder>).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "content/sim/SimplePlayerModel.h"
#include "content/templates/GameRoomHud.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/bike/BikeController.h"
#include "game/core/LanguageController.h"
#include "game/modes/GameModeControllers.h"
#include "game/modes/StoryModeGameController.h"
#include "game/modes/TrainingGameController.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/replay/GhostRider.h"
#include "game/replay/RaceReplays.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplayOrbitCamera.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/UI_GhostSplit.h"
#include "game/replay/UI_ReplayControls.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

struct Shape {
    int width, height;
};

// Pixels in [x0, x1) x [y0, y1) where the two pictures differ by more than a few levels.
int Differing(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 3;
            int d = 0;
            for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
            if (d > 6) ++count;
        }
    return count;
}
constexpr Shape kShapes[] = {{1280, 720}, {720, 1280}};

class ReplayRenderTest : public ScreenGlTest {
protected:
    void SetUp() override {
        ScreenGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RenderSystem::Get().SetBackend(std::make_unique<gl::GlBackend>(window()));
        Globals::SetSeedRandomFromClock(false);
        Application::SetSystemLocale("en", "US");
        content::RegisterScenes();
        content::InstallPracticeScenes();
        content::EnablePracticeRaces();
        UserPreferences::instance()->playerData.RODOAccepted = true;
        if (!SceneManager::HasScene(StoryModeGameController::kPrizeSceneName))
            SceneManager::RegisterScene(StoryModeGameController::kPrizeSceneName, [](Scene&) {});
    }

    // Runs on without drawing until `done` (or the limit of game seconds).
    bool AdvanceUntil(const std::function<bool()>& done, double limit) {
        RenderSystem::Get().SetDrawing(false);
        const bool ok = world().RunUntil(done, limit);
        RenderSystem::Get().SetDrawing(true);
        return ok;
    }

    Picture Shoot(const std::string& screen, const std::string& shape) {
        const Picture p = Render(2);
        EXPECT_GT(p.CountNot(Color::black(), 0, 0, p.width, p.height, 30), p.width * p.height / 2)
            << screen << ": most of the window is drawn";
        KeepFrame(screen + "_" + shape);
        return p;
    }

    // A training on level 1 with the scripted player on the keys, the countdown let be.
    TrainingGameController* StartTraining() {
        if (!SetUpLevelRace(1, GameMode::Training, PlayerModel::Device)) return nullptr;
        RenderSystem::Get().SetDrawing(false);
        if (!world().runtime().LoadSceneImmediate(RaceData::Shared().levelData.stadium)) return nullptr;
        auto* race = FindObjectOfType<StadiumGameController>();
        for (BikeController* bike : FindObjectsOfType<BikeController>()) {
            if (!bike->IsLocalPlayer()) continue;
            auto& model = bike->gameObject().AddComponent<content::SimplePlayerModel>();
            model.insideEquation = race->insideStadiumEquation;
            model.outsideEquation = race->outsideStadiumEquation;
            model.perfectStartChance = 0.0f;
            model.releaseProgress = 0.7f;
        }
        RenderSystem::Get().SetDrawing(true);
        return FindObjectOfType<TrainingGameController>();
    }
};

TEST_F(ReplayRenderTest, AReplayWithTheOrbitCameraAndTheGhostInTraining) {
    // A training to the end: its best lap becomes the level's ghost.
    TrainingGameController* first = StartTraining();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(AdvanceUntil([] { return ReplayFiles::ReadGhost(1).has_value(); }, 240.0));
    // A career race to the end, kept as the last race.
    ASSERT_TRUE(SetUpLevelRace(1, GameMode::StoryMode, PlayerModel::Autopilot));
    RenderSystem::Get().SetDrawing(false);
    ASSERT_TRUE(world().runtime().LoadSceneImmediate(RaceData::Shared().levelData.stadium));
    std::filesystem::remove(ReplayFiles::LastRace());
    ASSERT_TRUE(AdvanceUntil([] { return std::filesystem::exists(ReplayFiles::LastRace()); }, 240.0));
    ReplayReadResult race = ReplayFiles::Read(ReplayFiles::LastRace());
    ASSERT_TRUE(race.replay) << race.error;

    for (Shape shape : kShapes) {
        const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(name);
        window().SetSize(shape.width, shape.height);
        ASSERT_EQ(window().drawableWidth(), shape.width) << "the X screen is smaller than the window";

        // The career race watched again, in its second lap, seen from the orbit camera.
        ReplaySession& session = ReplaySession::Current();
        ASSERT_TRUE(session.Start(*race.replay));
        RenderSystem::Get().SetDrawing(false);
        for (int i = 0; i < 10 && !session.Running(); ++i) RaceReplays::RunFrames(world().runtime(), 1.0 / 60.0);
        ASSERT_TRUE(session.Running());
        RaceReplays::RunFrames(world().runtime(), 1.0 / 60.0);
        auto* controls = FindObjectOfType<UI_ReplayControls>();
        ASSERT_NE(controls, nullptr);
        ASSERT_TRUE(session.JumpToLap(2));
        RaceReplays::RunFrames(world().runtime(), 1.0 / 60.0);
        controls->ToggleCamera();
        auto* orbit = Camera::main()->GetComponent<ReplayOrbitCamera>();
        ASSERT_TRUE(orbit && orbit->Orbiting());
        orbit->yaw += 120.0f;
        orbit->pitch = 35.0f;
        session.SetPaused(true);
        RaceReplays::RunFrames(world().runtime(), 1.0 / 60.0);
        Shoot("replay_orbit", name);
        EXPECT_EQ(controls->StateText(), "PAUSED");
        session.Stop();

        // A training with the ghost of the best lap: the second lap, just into a bend.
        TrainingGameController* training = StartTraining();
        ASSERT_NE(training, nullptr);
        auto* ghost = FindObjectOfType<StadiumGameController>()->GetComponent<GhostRider>();
        ASSERT_NE(ghost, nullptr);
        bool split = false;
        ghost->OnSplit += [&](float) { split = split || training->currentLap == 2; };
        ASSERT_TRUE(AdvanceUntil([&] { return split; }, 120.0));
        AdvanceUntil([] { return false; }, 0.3);
        Shoot("ghost_training", name);
        auto* view = FindObjectOfType<UI_GhostSplit>();
        ASSERT_TRUE(view && view->panel && view->panel->activeInHierarchy());
        ASSERT_TRUE(ghost->ghost && ghost->ghost->gameObject().activeInHierarchy());

        // The ghost is on the screen: with the race held still, the frame with it differs
        // from the same frame without it around where it stands, and only there.
        Time::SetTimeScale(0.0f);
        const Vector3 at = Camera::main()->WorldToScreenPoint(ghost->ghost->position());
        ASSERT_GT(at.z, 0.0f) << "the ghost is in front of the camera";
        const int box = shape.height / 8;
        const int x0 = std::max(0, static_cast<int>(at.x) - box), x1 = std::min(shape.width, static_cast<int>(at.x) + box);
        // Screen points count up from the bottom, the picture's rows from the top.
        const int yc = shape.height - static_cast<int>(at.y);
        const int y0 = std::max(0, yc - box), y1 = std::min(shape.height, yc + box);
        const Picture with = Render(2);
        ghost->ghost->gameObject().SetActive(false);
        const Picture without = Render(2);
        ghost->ghost->gameObject().SetActive(true);
        const Picture again = Render(2);
        const int ghostPixels = Differing(with, without, x0, y0, x1, y1);
        EXPECT_GT(ghostPixels, box * box / 20) << "the ghost's pixels near its place";
        EXPECT_LT(Differing(with, again, 0, 0, shape.width, shape.height), ghostPixels / 10) << "a still frame";
        Time::SetTimeScale(1.0f);
    }
}

}  // namespace
}  // namespace gltest
