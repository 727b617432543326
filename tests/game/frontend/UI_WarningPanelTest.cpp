/*
 * Checks the disqualification warning panel from its creation by a factory to its removal. The
 * factory picks a template by type and places the panel under its own canvas; the panel then shows
 * localized texts and a countdown, grows in, moves its title and shrinks away when hidden.
 * Animation tests step the world by fractions of a second and compare scales and positions with
 * the speeds per second.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/UI_WarningPanel.h"
#include "game/frontend/WarningsPanelsFactory.h"

namespace {

// Needs a live test world, which holds the objects it creates. The default templates must be
// loaded before the first panel is requested.
WarningsPanelsFactory& HudFactory() {
    engine::RectTransform& hud = engine::RectTransform::Create("HUD");
    hud.gameObject().AddComponent<engine::Canvas>();
    WarningsPanelsFactory& factory = hud.gameObject().AddComponent<WarningsPanelsFactory>();
    factory.UseDefaultTemplates();
    return factory;
}

float ScaleOf(const engine::Ref<engine::RectTransform>& rect) {
    return rect->transform().localScale().x;
}

engine::Text& TextNamed(UI_WarningPanel& panel, const char* path) {
    engine::Transform* child = panel.transform().Find(path);
    EXPECT_NE(child, nullptr) << path;
    return *child->gameObject().GetComponent<engine::Text>();
}

TEST(UI_WarningPanelTest, PanelOfEachTypeShowsItsTextsFromTheLanguageFile) {
    struct Case {
        DisqualificationType type;
        const char* language;
        const char* title;
        const char* caption;
    };
    const Case cases[] = {
        {DisqualificationType::Offroad, "en", "BACK ON THE TRACK!", "Disqualification in"},
        {DisqualificationType::WrongDirection, "en", "WRONG DIRECTION!", "Disqualification in"},
        {DisqualificationType::WrongDirection, "pl", "ZŁY KIERUNEK!", "Dyskwalifikacja za"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        engine::testing::World world;
        // The language is set before the factory and the panel are made, so the texts are already
        // looked up in it.
        engine::Application::SetSystemLocale(c.language, "");
        WarningsPanelsFactory& factory = HudFactory();
        UI_WarningPanel* panel = factory.InstantiatePanel(c.type);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->DisqualificationType(), c.type);
        EXPECT_EQ(panel->transform().parent(), &factory.transform()) << "made under the HUD canvas";
        EXPECT_EQ(TextNamed(*panel, "Animation/Title").text, c.title);
        EXPECT_EQ(TextNamed(*panel, "Animation/Caption").text, c.caption);
        // No time has been passed in yet, so this is the text a new panel starts with.
        EXPECT_EQ(panel->timeText->text, "0.00");
    }
}

TEST(UI_WarningPanelTest, TimeIsShownWithTwoDecimalsAndNeverBelowZero) {
    engine::testing::World world;
    UI_WarningPanel* panel = HudFactory().InstantiatePanel(DisqualificationType::Offroad);
    ASSERT_NE(panel, nullptr);
    // Values are rounded and not cut off: 2.345 becomes 2.35, and 12.999 carries over to 13.00.
    // Negative time is shown as zero.
    const std::pair<float, const char*> cases[] = {
        {3.0f, "3.00"}, {2.345f, "2.35"}, {0.004f, "0.00"},
        {1.5f, "1.50"}, {-0.5f, "0.00"},  {12.999f, "13.00"},
    };
    for (auto [seconds, shown] : cases) {
        panel->UpdateTime(seconds);
        EXPECT_EQ(panel->timeText->text, shown) << seconds;
    }
}

TEST(UI_WarningPanelTest, ShowGrowsThePanelThenSlidesTheTitleAndScalesTheCountdownInGameTime) {
    engine::testing::World world;
    UI_WarningPanel* made = HudFactory().InstantiatePanel(DisqualificationType::Offroad);
    ASSERT_NE(made, nullptr);
    // Turns false if the panel is destroyed, unlike the raw pointer.
    engine::Ref<UI_WarningPanel> panel = made;
    panel->UpdateTime(3.0f);
    panel->ShowPanel();
    const engine::Vector2 titleStart = panel->titleTransform->anchoredPosition();
    // Makes sure the title really has a distance to cover; otherwise the later check that it
    // arrived would prove nothing.
    ASSERT_GT(engine::Vector2::Distance(titleStart, panel->targetTitlePosition), 1.0f);
    // Both scales must be 0 before any frame runs, so the panel doesn't flash at full size.
    EXPECT_EQ(ScaleOf(panel->animationTransform), 0.0f);
    EXPECT_EQ(ScaleOf(panel->timeTransform), 0.0f);

    world.RunSeconds(0.1);  // 5 per second: about half grown
    EXPECT_NEAR(ScaleOf(panel->animationTransform), 0.5f, 0.1f);
    EXPECT_EQ(panel->titleTransform->anchoredPosition(), titleStart) << "the title waits";

    // A pause freezes every motion.
    engine::Time::SetTimeScale(0.0f);
    const float frozen = ScaleOf(panel->animationTransform);
    world.RunSeconds(1.0);
    EXPECT_EQ(ScaleOf(panel->animationTransform), frozen);
    engine::Time::SetTimeScale(1.0f);

    // 0.25 s of game time at 5 per second would give 1.25, so this catches a missing cap. The
    // paused second doesn't count.
    world.RunSeconds(0.15);
    EXPECT_EQ(ScaleOf(panel->animationTransform), 1.0f) << "capped at 1";
    // Growth takes about 0.2 s and the wait 0.1 s more. With 0.55 s of game time gone, the title
    // and the countdown must have left their starting values.
    world.RunSeconds(0.3);  // past the 0.1 s wait: the motions have begun
    EXPECT_GT(engine::Vector2::Distance(panel->titleTransform->anchoredPosition(), titleStart),
              1.0f);
    EXPECT_GT(ScaleOf(panel->timeTransform), 0.0f);
    // Leaves time for both motions to settle. They are compared with a small margin, while the
    // panel's own scale has to be exactly 1.
    world.RunSeconds(4.0);
    EXPECT_LT(engine::Vector2::Distance(panel->titleTransform->anchoredPosition(),
                                        panel->targetTitlePosition),
              0.01f);
    EXPECT_NEAR(ScaleOf(panel->timeTransform), 1.0f, 0.01f);
    EXPECT_EQ(ScaleOf(panel->animationTransform), 1.0f);
}

TEST(UI_WarningPanelTest, HideShrinksThePanelAwayAndRemovesIt) {
    engine::testing::World world;
    engine::Ref<UI_WarningPanel> panel =
        HudFactory().InstantiatePanel(DisqualificationType::WrongDirection);
    ASSERT_TRUE(panel);
    panel->ShowPanel();
    world.RunSeconds(0.1);  // hidden while still growing: it shrinks from full size
    panel->Hide();
    world.RunFrames(1);
    ASSERT_TRUE(panel);
    // 3 per second, from full size: one step when hidden, one in the frame.
    EXPECT_NEAR(ScaleOf(panel->animationTransform), 1.0f - 2 * 3.0f / 60.0f, 0.001f);
    // Twelve more steps of 0.05 bring 0.9 down to about 0.3, so the panel is small but must still
    // exist.
    world.RunSeconds(0.2);
    ASSERT_TRUE(panel);
    EXPECT_LT(ScaleOf(panel->animationTransform), 0.45f);
    world.RunSeconds(0.2);  // 3 per second: gone after 1/3 s
    // The last 0.3 takes about 0.1 s, after which the panel is destroyed and the reference turns
    // false.
    EXPECT_FALSE(panel);
}

TEST(UI_WarningPanelTest, FactoryWithoutATemplateForTheTypeMakesNothing) {
    engine::testing::World world;
    WarningsPanelsFactory& factory = HudFactory();
    // The first default template is the one for Offroad; removing it leaves the other type usable.
    factory.warningPanelTemplates.erase(factory.warningPanelTemplates.begin());
    EXPECT_EQ(factory.InstantiatePanel(DisqualificationType::Offroad), nullptr);
    EXPECT_TRUE(
        world.log().Contains(engine::LogLevel::Warning, "No warning panel template for Offroad"));
    EXPECT_NE(factory.InstantiatePanel(DisqualificationType::WrongDirection), nullptr);
    // One child means that the failed request left nothing behind under the canvas.
    EXPECT_EQ(factory.transform().childCount(), 1);
}

}  // namespace
