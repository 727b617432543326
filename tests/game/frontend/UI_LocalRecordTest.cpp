// The best-time panel of a level's stadium preview: the record from the records file, the
// no-record text for a level never finished, and its character made once and removed with it.
#include "game/frontend/UI_LocalRecord.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/career/LevelData.h"
#include "game/career/RecordsManager.h"
#include "game/core/LanguageController.h"

namespace {

TEST(UI_LocalRecordTest, ShowsTheLevelsBestTimeOrThatThereIsNoneAndKeepsOneCharacter) {
    engine::testing::World world;
    // The locale is set before the language controller is first asked for, so that the no-record
    // text below comes out in English.
    engine::Application::SetSystemLocale("en", "GB");
    LanguageController::instance();
    RecordsManager::instance()->SetRecord(5, 61.25f);

    engine::RectTransform& rect = engine::RectTransform::Create("LocalRecord");
    auto& panel = rect.gameObject().AddComponent<UI_LocalRecord>();
    panel.recordText = &engine::RectTransform::Create("Record", &rect.transform()).gameObject().AddComponent<engine::Text>();
    int built = 0;
    // Counts how often the template is built, which shows whether a second Initialize makes
    // another character.
    panel.localRecordCharacterTemplate = {"Character", [&built](engine::GameObject& go) {
                                              go.name = "Character";
                                              ++built;
                                          }};

    LevelData recorded;
    recorded.levelID = 5;
    panel.Initialize(recorded);
    // 61.25 seconds are 1 minute, 1 second and 25 hundredths.
    EXPECT_EQ(panel.recordText->text, "01:01:25");
    LevelData fresh;
    // No record was set for level 6, and the panel must replace the time it still shows from level
    // 5.
    fresh.levelID = 6;
    panel.Initialize(fresh);
    EXPECT_EQ(panel.recordText->text, "No time yet");
    EXPECT_EQ(built, 1) << "one character however often the panel is shown";
    ASSERT_TRUE(panel.localRecordCharacter);
    EXPECT_EQ(panel.localRecordCharacter->transform().parent(), &rect.transform());

    // A reference of its own to the character: it turns false when the object is destroyed,
    // whatever the panel does with its own field.
    engine::Ref<engine::GameObject> character = panel.localRecordCharacter;
    rect.gameObject().SetActive(false);
    // The character is looked for after a frame, which gives the removal time to take effect.
    world.RunFrames(1);
    EXPECT_FALSE(character) << "switched off, the panel takes its character away";
}

}  // namespace
