// The practice race as the window shows it before the start: the dirt track ahead of the
// player, the infield grass, the player's rider and bike behind the tapes and the HUD over
// them. Each part is found where the camera projects it, and "visible" means the picture
// changes there when that part is hidden.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/PracticeHud.h"
#include "content/scenes/PracticeRace.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/UiDriver.h"
#include "game/bike/BikeController.h"
#include "game/race/StadiumGameController.h"
#include "game/modes/TestingModeGameController.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

class PracticeSceneRenderTest : public GlTest {
protected:
    static constexpr int kSceneWidth = 640, kSceneHeight = 360;

    WindowOptions Options() const override {
        WindowOptions o = GlTest::Options();
        o.width = kSceneWidth;
        o.height = kSceneHeight;
        return o;
    }
};

struct Box {
    int x0, y0, x1, y1;
};

Box Around(Vector3 screen, int half, const Picture& p) {
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    return {std::max(0, x - half), std::max(0, y - half), std::min(p.width, x + half),
            std::min(p.height, y + half)};
}

// Mean colour of a box.
Rgb Mean(const Picture& p, Box b) {
    long r = 0, g = 0, bl = 0, n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const Rgb c = p.At(x, y);
            r += c.r, g += c.g, bl += c.b, ++n;
        }
    return n ? Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(bl / n)}
             : Rgb{};
}

// Pixels of the box that differ by more than `tolerance` on some channel.
int Changed(const Picture& a, const Picture& b, Box box, int tolerance = 24) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance)
                ++n;
        }
    return n;
}

TEST_F(PracticeSceneRenderTest, TrackGrassThePlayersBikeAndTheHudShowAtTheStart) {
    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    ASSERT_TRUE(world().runtime().LoadSceneImmediate("Stadium_001"));
    auto* mode = FindObjectOfType<TestingModeGameController>();
    ASSERT_NE(mode, nullptr);
    BikeController* player = mode->Bike(0);
    ASSERT_NE(player, nullptr);
    // Without the level-type banner, which would stand over the track ahead (the mode has not
    // started yet, so it asks no one).
    FindObjectOfType<StadiumGameController>()->raceResultPanelsFactory = {};

    // Half a second in: engines off, the countdown's first sign not yet up.
    const Picture full = Render(30);
    ASSERT_EQ(full.width, kSceneWidth);
    ASSERT_FALSE(mode->raceStarted);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 bikeAt = player->transform().position();

    // Dirt a few metres ahead of the player: brown, red over green over blue.
    const Vector3 track = camera->WorldToScreenPoint(bikeAt + Vector3{0, 0, 7});
    ASSERT_GT(track.z, 0.0f);
    const Rgb dirt = Mean(full, Around(track, 4, full));
    EXPECT_GT(dirt.r, 90) << dirt;
    EXPECT_GT(dirt.r, dirt.g + 20) << dirt;
    EXPECT_GT(dirt.g, dirt.b) << dirt;
    // The infield to the player's left: green.
    const Vector3 infield = camera->WorldToScreenPoint({0, 0, bikeAt.z + 8});
    const Rgb grass = Mean(full, Around(infield, 4, full));
    EXPECT_GT(grass.g, grass.r + 20) << grass;
    EXPECT_GT(grass.g, grass.b + 20) << grass;

    // The player's rider and bike: the picture changes where they stand when they are hidden.
    GameObject& model = player->transform().Find("Model")->gameObject();
    model.SetActive(false);
    const Picture noBike = Render(1);
    model.SetActive(true);
    const Box bikeBox = Around(camera->WorldToScreenPoint(bikeAt + Vector3{0, 0.8f, 0}), 14, full);
    EXPECT_GT(Changed(full, noBike, bikeBox), 60);

    // The HUD: the lap readout top left and the steering buttons bottom left.
    const auto left = engine::testing::ScreenCenter("GAME_ROOM_UI/SteeringButtons/Left");
    ASSERT_TRUE(left);
    GameObject* hud = GameObject::Find(content::kGameRoomUIName);
    ASSERT_NE(hud, nullptr);
    hud->SetActive(false);
    const Picture noHud = Render(1);
    const Box readout{0, full.height * 80 / 100, full.width * 22 / 100, full.height};
    EXPECT_GT(Changed(full, noHud, readout),
              (readout.x1 - readout.x0) * (readout.y1 - readout.y0) / 3);
    const Box steering = Around({left->x, left->y, 0}, 10, full);
    EXPECT_GT(Changed(full, noHud, steering), 100);
    // White lettering on the readout's dark backing.
    EXPECT_GT(full.CountNot(Color::white(), readout.x0, readout.y0, readout.x1, readout.y1, 40),
              0);  // not all white
    EXPECT_LT(full.CountNot(Color::white(), readout.x0, readout.y0, readout.x1, readout.y1, 40),
              (readout.x1 - readout.x0) * (readout.y1 - readout.y0));  // some white
}

}  // namespace
}  // namespace gltest
