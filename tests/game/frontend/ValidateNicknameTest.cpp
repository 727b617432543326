// The nickname rules in their order, with the messages from the language files, and the
// upper-casing the nickname scene applies before it checks.
#include "game/frontend/ValidateNickname.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "game/core/CultureInfo.h"
#include "game/core/LanguageController.h"

namespace {

// The expected outcome of a check. Listing names the characters that are not allowed, while
// Invalid is the general message given when there are too many of them.
enum class Rule { Pass, Empty, Invalid, Listing, LeadingSpace, DoubleSpace, MaxLength, MinLength };

struct NicknameCase {
    const char* name;
    std::string input;
    Rule rule;
    // Begins with the space that follows the message, and separates several characters with a
    // comma and a space, as in " #, $".
    std::string listed = "";  // what follows the listing text
};

class ValidateNicknameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the component and the first text, so that the messages are read in
        // this language.
        engine::Application::SetSystemLocale(language, "");
        validation = &engine::GameObject::Create("NicknameScene").AddComponent<ValidateNickname>();
        world.RunFrames(1);  // Start fills the ranges
    }

    std::string Text(const char* id) { return LanguageController::instance()->GetStringWithNewLinesAndSpaces(id); }

    // Takes the wording from the same language file as the validator, so these cases check which
    // rule applies and not how its text reads. Fixed sentences are compared separately in the
    // tests.
    std::string Expected(const NicknameCase& c) {
        switch (c.rule) {
            case Rule::Pass: return "";
            case Rule::Empty: return Text("NicknameValidation_Empty");
            case Rule::Invalid: return Text("NicknameValidation_InvalidCharacters");
            case Rule::Listing: return Text("NicknameValidation_InvalidCharactersListing") + c.listed;
            case Rule::LeadingSpace: return Text("NicknameValidation_SpaceOnBeginning");
            case Rule::DoubleSpace: return Text("NicknameValidation_DoubleSpace");
            case Rule::MaxLength:
                // The limit stands between two separate texts, with a space on either side.
                return Text("NicknameValidation_MaxLength_Part_1") + " 25 " + Text("NicknameValidation_MaxLength_Part_2");
            case Rule::MinLength: return Text("NicknameValidation_MinLength");
        }
        // Differs from the empty string of a pass, so a rule without a case above cannot go by as
        // a valid nickname.
        return "?";
    }

    // A derived fixture changes this in its constructor, which runs before SetUp reads it.
    const char* language = "en";
    engine::testing::World world;
    ValidateNickname* validation = nullptr;
};

TEST_F(ValidateNicknameTest, EachRuleInItsOrderWithItsMessage) {
    // The letters A to Y, exactly at the limit; one more of any kind goes over it.
    const std::string twentyFive = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    // Lengths and forbidden characters are counted in UTF-16 code units. Ł takes two bytes in
    // UTF-8 but is one unit, while an emoji is two: one emoji is still listed, but two make four
    // units and get the general message, like the four marks in "AB#$%^CD". The minimum leaves
    // spaces out: "A B C" is five characters long but brings only three of the four it needs.
    const NicknameCase cases[] = {
        {"Polish capital L with stroke first", "ŁUKAS", Rule::Pass},
        {"accents of Latin-1 and Latin Extended-A", "ZAŻÓŁĆ GĘŚLĄ", Rule::Pass},
        {"Cyrillic", "ПЕТЯ", Rule::Pass},
        {"Hiragana, four of them", "さくらさ", Rule::Pass},
        {"full-width letters", "ＳＰＥＥＤ", Rule::Pass},
        {"the allowed marks", "A_B-C!D.", Rule::Pass},
        {"four letters between single spaces", "A B C D", Rule::Pass},
        {"a trailing space is no rule", "ABCD ", Rule::Pass},
        {"25 code units", twentyFive, Rule::Pass},
        {"25 two-byte letters are 25 code units", "ŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁ", Rule::Pass},
        {"empty", "", Rule::Empty},
        {"four characters outside the set", "AB#$%^CD", Rule::Invalid},
        {"one outside the set", "ABC#D", Rule::Listing, " #"},
        {"two, listed in order with a comma", "A#B$CD", Rule::Listing, " #, $"},
        {"repeats are listed again", "A##BCD", Rule::Listing, " #, #"},
        {"a tab is outside the set", "AB\tCD", Rule::Listing, " \t"},
        {"an emoji is two code units, listed once whole", "AB😀CD", Rule::Listing, " 😀"},
        {"two emoji are four code units", "A😀😀B", Rule::Invalid},
        {"characters are checked before the length", twentyFive + "#", Rule::Listing, " #"},
        {"leading space", " ABCD", Rule::LeadingSpace},
        {"leading space before the double space", "  ABCD", Rule::LeadingSpace},
        {"double space", "AB  CD", Rule::DoubleSpace},
        {"26 code units", twentyFive + "Z", Rule::MaxLength},
        {"three capitals", "ABC", Rule::MinLength},
        {"three letters and spaces", "A B C", Rule::MinLength},
        {"three Hiragana", "さくら", Rule::MinLength},
    };
    for (const NicknameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validation->Validate(c.input), Expected(c));
    }
    // The texts really come from the English file.
    EXPECT_EQ(validation->Validate("ABC#D"), "Characters not allowed: #");
    // The limit and both halves of the message as the player sees them, joined with single spaces.
    EXPECT_EQ(validation->Validate(twentyFive + "Z"), "Your nickname can be at most 25 characters long.");
}

class ValidateNicknamePolishTest : public ValidateNicknameTest {
protected:
    // Assigned in the body because the member belongs to the base class, whose own value "en" is
    // already in place by then.
    ValidateNicknamePolishTest() { language = "pl"; }
};

TEST_F(ValidateNicknamePolishTest, MessagesComeFromThePolishFile) {
    EXPECT_EQ(validation->Validate("ABC#D"), "Niedozwolone znaki: #");
    EXPECT_EQ(validation->Validate("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "Pseudonim może mieć najwyżej 25 znaków.");
    EXPECT_EQ(validation->Validate("ABC"), "Pseudonim musi mieć co najmniej 4 znaki inne niż spacja.");
    // The language changes the messages and not the rules: a name that passes in English passes
    // here too.
    EXPECT_EQ(validation->Validate("ŁUKAS"), "");
}

struct UpperCase {
    const char* input;
    const char* language;
    const char* upper;
};

// Each character gives exactly one, so ß, whose full capital form is two letters, stays as it is.
// The language matters for i: Turkish takes the dotted İ, English the plain I. ÿ shows that
// capitals are not at a fixed distance, as Ÿ lies outside Latin-1.
TEST(CultureInfoTest, UpperCaseFollowsUnicodeAndTheTurkishI) {
    const UpperCase cases[] = {
        {"łukasz", "pl", "ŁUKASZ"},
        {"zażółć gęślą jaźń", "pl", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {"петя", "ru", "ПЕТЯ"},
        {"ｓｐｅｅｄ", "ja", "ＳＰＥＥＤ"},
        {"さくら 12_!", "ja", "さくら 12_!"},  // no capitals to take
        {"ÿves", "fr", "ŸVES"},
        {"straße", "de", "STRAßE"},  // one character stays one
        {"istanbul", "tr", "İSTANBUL"},
        {"istanbul", "en", "ISTANBUL"},
        {"", "en", ""},
    };
    for (const UpperCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(CultureInfo::ToUpper(c.input, c.language), c.upper);
    }
}

}  // namespace
