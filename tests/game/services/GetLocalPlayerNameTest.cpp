/*
 * Puts each row's name in the shared preferences, adds the label component to a text object in a
 * fresh world, and compares the text after one frame. maxLength is set before that frame runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/GetLocalPlayerName.h"
#include "game/services/UserPreferences.h"

namespace {

const std::string kNbsp = "\xC2\xA0";

TEST(GetLocalPlayerNameTest, ShowsTheSavedNameWithNoBreakSpacesCutToMaxLength) {
    struct Case {
        std::string name;
        int maxLength;
        std::string expected;
    };
    // Zero means no limit, and a name exactly as long as the limit stays whole. The dots come on
    // top of the limit: 5 keeps JAN, the space and K, and eight characters are shown.
    const Case cases[] = {
        {"JAN KOWALSKI", 0, "JAN" + kNbsp + "KOWALSKI"},
        {"JAN KOWALSKI", 12, "JAN" + kNbsp + "KOWALSKI"},
        {"JAN KOWALSKI", 5, "JAN" + kNbsp + "K..."},
        {"ŁUKASZ Ż", 7, "ŁUKASZ" + kNbsp + "..."},  // counts letters, not bytes
        {"ŻÓŁW", 4, "ŻÓŁW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + std::to_string(c.maxLength));
        engine::testing::World world;
        UserPreferences::instance()->playerData.playerName = c.name;
        engine::GameObject& go = engine::RectTransform::Create("Nick").gameObject();
        engine::Text& text = go.AddComponent<engine::Text>();
        go.AddComponent<GetLocalPlayerName>().maxLength = c.maxLength;
        world.RunFrames(1);
        EXPECT_EQ(text.text, c.expected);
    }
}

}  // namespace
