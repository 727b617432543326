// The drive tutorial's steering lesson drawn by the GL backend, landscape and portrait: the
// world stopped, the steering buttons up with the gold tip and its arrow over the left one,
// and the HUD passing the layout walk. The frames can be kept to look at
// (SPEEDWAY_SCREENSHOT_DIR=<folder>).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/bike/Shifter.h"
#include "game/core/SceneNames.h"
#include "game/modes/TutorialGameController.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/gl/GlFixture.h"
#include "tests/support/UiLayoutWalk.h"

using namespace engine;

namespace gltest {
namespace {

// Draws only while asked to: the seconds of riding towards the moment worth seeing run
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

class DriveTutorialRenderTest : public ScreenGlTest {
protected:
    SwitchableBackend* drawer = nullptr;

    // Runs on without drawing until `done` (or `seconds` have gone by); true when it came.
    template <class Pred>
    bool AdvanceUntil(Pred done, double seconds) {
        drawer->drawing = false;
        const bool came = world().RunUntil(done, seconds);
        drawer->drawing = true;
        return came;
    }
    void Advance(double seconds) {
        drawer->drawing = false;
        world().RunSeconds(seconds);
        drawer->drawing = true;
    }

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
        UserPreferences::instance()->playerData.RODOAccepted = true;
    }

    // The last frame drawn, kept when asked to.
    void Keep(const std::string& shape, const std::string& moment) {
        KeepFrame("drive_tutorial_" + moment + "_" + shape);
    }

    // The pixel at a point of an element (0..1 across and up it).
    Rgb At(const Picture& p, const std::string& path, float fx, float fy) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return {};
        const float sx = static_cast<float>(window().drawableWidth()) / static_cast<float>(Screen::width());
        const Rect r = go->GetComponent<RectTransform>()->GetWorldRect();
        return p.At(static_cast<int>((r.xMin() + r.width * fx) * sx),
                    static_cast<int>((r.yMin() + r.height * fy) * sx));
    }
};

TEST_F(DriveTutorialRenderTest, TheSteeringLessonWithTheWorldStopped) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(shape);
        window().SetSize(width, height);
        ASSERT_EQ(window().drawableWidth(), width) << "the X screen is smaller than the window";
        drawer->drawing = false;
        ASSERT_TRUE(world().runtime().LoadSceneImmediate(std::string(SceneNames::StadiumTutorial)));
        auto* lesson = FindObjectOfType<TutorialGameController>();
        ASSERT_NE(lesson, nullptr);
        Advance(1.0);
        // Before the start: the tip over the throttle, which the countdown waits for.
        const Picture waiting = Render(2);
        Keep(shape, "throttle");
        const Rgb throttleTip = At(waiting, "GAME_ROOM_UI/ThrottleTip/Backing", 0.02f, 0.5f);
        EXPECT_LT(throttleTip.r + throttleTip.g + throttleTip.b, 200) << "the throttle tip's backing " << throttleTip;
        Shifter::OnShifterPressed().Invoke();  // as a press of the throttle does
        ASSERT_TRUE(AdvanceUntil([&] { return lesson->lessonShown; }, 8.0));
        Advance(0.6);  // the tip faded in

        const Picture p = Render(2);
        EXPECT_GT(p.CountNot(Color::black(), 0, 0, p.width, p.height, 30), p.width * p.height / 2)
            << "most of the window is drawn";
        const Rgb arrow = At(p, "GAME_ROOM_UI/SteeringTip/Arrow", 0.5f, 0.45f);
        EXPECT_TRUE(arrow.r > 180 && arrow.g > 140 && arrow.b < 120) << "the gold arrow " << arrow;
        const Rgb backing = At(p, "GAME_ROOM_UI/SteeringTip/Backing", 0.02f, 0.5f);
        EXPECT_LT(backing.r + backing.g + backing.b, 200) << "the tip's dark backing " << backing;
        const auto problems = uiwalk::Walk(*GameObject::Find("GAME_ROOM_UI"));
        EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
        Keep(shape, "steering");
    }
}

}  // namespace
}  // namespace gltest
