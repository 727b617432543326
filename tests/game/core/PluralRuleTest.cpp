/*
 * Checks the choice of plural form twice: as a bare rule on numbers, and through the real language
 * files, where Format joins the chosen word with the count. The rule follows Polish grammar and is
 * used for English too, whose files give "stars" for both plural forms.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "game/core/LanguageController.h"
#include "game/core/PluralRule.h"

namespace {

TEST(PluralRuleTest, ChoosesTheFormByTheLastDigits) {
    const auto expectAll = [](std::initializer_list<int> values, PluralForm form) {
        for (int v : values) EXPECT_EQ(PluralRule::Choose(v), form) << v;
    };
    expectAll({1}, PluralForm::SingularNominative);
    expectAll({2, 3, 4, 22, 23, 24, 32, 102, 1004}, PluralForm::PluralNominative);
    // Just the number 1 is singular, so 21, 31 and 101 belong here. 112 and 212 end in 2, but
    // their last two digits are 12, which excludes them from the group above.
    expectAll({0, 5, 9, 10, 11, 12, 13, 14, 15, 19, 20, 21, 25, 31, 101, 111, 112, 113, 114, 212},
              PluralForm::PluralGenitive);
    // The sign is not dropped first: -1 is not singular and -22 is not treated like 22.
    expectAll({-1, -2, -3, -4, -22}, PluralForm::PluralGenitive);
}

struct PluralTextCase {
    int value;
    const char* english;
    const char* polish;
};

TEST(PluralRuleTest, LanguageFilesGiveTheRightWordForms) {
    const PluralTextCase cases[] = {
        {1, "1 star", "1 gwiazdka"},    {2, "2 stars", "2 gwiazdki"},   {4, "4 stars", "4 gwiazdki"},
        {5, "5 stars", "5 gwiazdek"},   {12, "12 stars", "12 gwiazdek"}, {14, "14 stars", "14 gwiazdek"},
        {21, "21 stars", "21 gwiazdek"}, {22, "22 stars", "22 gwiazdki"}, {24, "24 stars", "24 gwiazdki"},
        {0, "0 stars", "0 gwiazdek"},
    };
    engine::testing::World world;
    engine::Application::SetSystemLocale("en", "GB");
    LanguageController& language = *LanguageController::instance();
    for (const PluralTextCase& c : cases)
        EXPECT_EQ(PluralRule::Format(language, TextIdentifiers::Stars, c.value), c.english);
    // The same controller switches language, so the English loop has to come first.
    language.ForceLanguage(engine::SystemLanguage::Polish);
    for (const PluralTextCase& c : cases)
        EXPECT_EQ(PluralRule::Format(language, TextIdentifiers::Stars, c.value), c.polish);
    EXPECT_EQ(PluralRule::Format(language, TextIdentifiers::CardsLeft, 3),
              "Pozostało do zebrania: 3 karty");
}

}  // namespace
