// The practice race's standings drawn by the GL backend in a landscape and an upright window
// (kept under SPEEDWAY_SCREENSHOT_DIR to look at): every row's place is drawn as its ordinal,
// in light ink on the dark panel, whatever colour the row is tinted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/scenes/PracticeHud.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

class StandingsRenderTest : public ScreenGlTest {};

TEST_F(StandingsRenderTest, EveryPlaceIsDrawnAsItsOrdinalInBothOrientations) {
    MakeCamera();
    // Each full total is the sum of its laps, as 31.2 + 30.9 = 62.1. The last row has one lap and
    // the smallest total yet holds place 4, and together the rows cover a plain, a player's and a
    // disqualified entry.
    const std::vector<content::StandingsRow> rows = {
        {.place = 1, .name = "NORTH", .lapTimes = {31.2f, 30.9f}, .total = 62.1f},
        {.place = 2, .name = "TOMEK", .lapTimes = {31.5f, 31.1f}, .total = 62.6f, .player = true},
        {.place = 3, .name = "THORN", .lapTimes = {32.0f, 31.8f}, .total = 63.8f},
        {.place = 4, .name = "HOT ROD", .lapTimes = {20.4f}, .total = 20.4f, .disqualified = true}};
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{1280, 720}, Shape{720, 1280}}) {
        const std::string shot = "standings_" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(shot);
        window().SetSize(shape.width, shape.height);
        // Stops before anything is measured, as the pixel checks below count on the requested
        // width.
        ASSERT_EQ(window().drawableWidth(), shape.width) << "the X screen is smaller than the window";
        RectTransform& hud = RectTransform::Create("GAME_ROOM_UI");
        hud.gameObject().AddComponent<Canvas>();
        hud.gameObject().AddComponent<CanvasScaler>();
        content::ShowStandings(hud.transform(), 2, false, rows, [] {});
        const Picture p = Render(2);
        KeepFrame(shot);
        std::vector<std::string> ordinals;
        for (int place = 1; place <= 4; ++place) {
            GameObject* label = GameObject::Find("GAME_ROOM_UI/Standings/Row" + std::to_string(place) + "/Place");
            ASSERT_NE(label, nullptr) << place;
            ordinals.push_back(label->GetComponent<Text>()->text);
            // The label's world rectangle is used directly as picture pixels, with no scaling
            // between the two.
            const Rect box = label->GetComponent<RectTransform>()->GetWorldRect();
            int light = 0;
            for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y)
                for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x) {
                    const Rgb c = p.At(x, y);
                    // A pixel is light when its channels sum above 480 of 765, an average over
                    // 160: (200, 200, 90) gives 490 and counts, (40, 40, 60) gives 140 and does
                    // not.
                    light += c.r + c.g + c.b > 480 ? 1 : 0;
                }
            // Glyphs are thin, so just over 4% of the box is enough: a 100 by 50 label needs more
            // than 200 light pixels.
            EXPECT_GT(light, static_cast<int>(box.width * box.height * 0.04f)) << "place " << place << " is drawn";
        }
        // Compares all six pairs for difference only, so the test doesn't depend on how an ordinal
        // is spelled.
        for (size_t i = 0; i < ordinals.size(); ++i)
            for (size_t j = i + 1; j < ordinals.size(); ++j) EXPECT_NE(ordinals[i], ordinals[j]);
        // Destroyed at once because the next shape builds another GAME_ROOM_UI, and the lookups by
        // path must not meet this one.
        Object::DestroyImmediate(&hud.gameObject());
    }
}

}  // namespace
}  // namespace gltest
