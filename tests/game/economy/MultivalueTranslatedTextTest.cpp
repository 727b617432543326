/*
 * Checks that MultivalueTranslatedText joins a number with the noun form its language needs, in
 * English and Polish. Each test makes a World and sets the system locale before the label writes
 * anything. StarsLabel then names the translation sections, and the result is read from an engine
 * Text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/MultivalueTranslatedText.h"
#include "game/economy/ItemInfo.h"

namespace {

// Leaves the label's text unassigned, so a test decides whether it writes to the Text on its own
// object or to another one.
MultivalueTranslatedText& StarsLabel(engine::GameObject& go) {
    MultivalueTranslatedText& label = go.AddComponent<MultivalueTranslatedText>();
    label.mainStringSection = "Plural_Stars_Main";
    label.singularNominativeSection = "Plural_Star_Singular";
    label.pluralNominativSection = "Plural_Star_PluralNominative";
    label.pluralGenitiveSection = "Plural_Star_PluralGenitive";
    return label;
}

TEST(MultivalueTranslatedTextTest, ChoosesThePluralFormInEnglishAndPolish) {
    struct Case {
        const char* language;
        int value;
        const char* expected;
    };
    // Polish numbers ending in 2 to 4 take "gwiazdki", except those ending in 12 to 14: 22 and 102
    // do, 12 and 114 do not. Only 1 itself is singular, so 21 gets "gwiazdek", as does the
    // negative -2.
    const Case cases[] = {
        {"en", 1, "1 star"},         {"en", 2, "2 stars"},        {"en", 12, "12 stars"},
        {"pl", 1, "1 gwiazdka"},     {"pl", 2, "2 gwiazdki"},     {"pl", 4, "4 gwiazdki"},
        {"pl", 22, "22 gwiazdki"},   {"pl", 102, "102 gwiazdki"}, {"pl", 0, "0 gwiazdek"},
        {"pl", 5, "5 gwiazdek"},     {"pl", 12, "12 gwiazdek"},   {"pl", 21, "21 gwiazdek"},
        {"pl", 114, "114 gwiazdek"}, {"pl", -2, "-2 gwiazdek"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.value));
        engine::testing::World world;
        engine::Application::SetSystemLocale(c.language, "");
        engine::GameObject& go = engine::RectTransform::Create("Stars").gameObject();
        engine::Text& text = go.AddComponent<engine::Text>();
        StarsLabel(go).SetPluralText(c.value);
        EXPECT_EQ(text.text, c.expected);
    }
}

TEST(MultivalueTranslatedTextTest, WritesIntoAnAssignedTextAndTakesAnItemsValue) {
    engine::testing::World world;
    engine::Application::SetSystemLocale("pl", "PL");
    engine::RectTransform& root = engine::RectTransform::Create("Reward");
    engine::Text& own = root.gameObject().AddComponent<engine::Text>();
    engine::Text& other =
        engine::RectTransform::Create("Caption", &root.transform()).gameObject().AddComponent<engine::Text>();
    MultivalueTranslatedText& label = StarsLabel(root.gameObject());
    // An assigned Text takes precedence over the one on the label's own object, which must stay
    // empty.
    label.text = &other;

    ItemInfo item;
    item.value = 3;
    label.SetItemValue(item);
    EXPECT_EQ(other.text, "3 gwiazdki");
    EXPECT_EQ(own.text, "");
}

}  // namespace
