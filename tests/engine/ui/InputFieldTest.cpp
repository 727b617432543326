#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputHook.h"

using namespace engine;
namespace et = engine::testing;

namespace {

struct FieldFixture : ::testing::Test {
    et::World world;
    RectTransform& canvas = RectTransform::Create("Canvas");
    std::vector<std::string> changes, ends;
    std::vector<bool> hookCalls;

    FieldFixture() {
        canvas.gameObject().AddComponent<Canvas>();
        TextInputHook::SetHandler([this](bool on) { hookCalls.push_back(on); });
    }

    InputField& MakeField(const std::string& name, Vector2 pos) {
        auto& rt = RectTransform::Create(name, &canvas.transform());
        rt.SetAnchoredPosition(pos);
        rt.SetSizeDelta({300, 60});
        rt.gameObject().AddComponent<Image>();
        auto& placeholder = RectTransform::Create("Placeholder", &rt.transform()).gameObject().AddComponent<Text>();
        placeholder.text = "Nickname";
        RectTransform::Create("Text", &rt.transform()).gameObject().AddComponent<Text>();
        auto& f = rt.gameObject().AddComponent<InputField>();
        f.placeholder = &placeholder;
        f.onValueChanged += [this](const std::string& s) { changes.push_back(s); };
        f.onEndEdit += [this](const std::string& s) { ends.push_back(s); };
        return f;
    }

    void Focus(const std::string& path) {
        ASSERT_TRUE(et::Tap(path));
        world.RunFrames(2);
    }
    void Type(const std::string& utf8) {
        et::Script().TypeText(utf8);
        world.RunFrames(1);
    }
    void Key(KeyCode k) {
        et::TapKey(k);
        world.RunFrames(2);
    }
};

TEST_F(FieldFixture, ClickFocusesTypingFillsAndReturnEnds) {
    InputField& field = MakeField("Nick", {0, 0});
    world.RunFrames(1);
    Type("ignored");
    EXPECT_EQ(field.text(), "") << "not focused yet";
    EXPECT_TRUE(field.placeholder->enabled());

    Focus("Canvas/Nick");
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(hookCalls, std::vector<bool>{true});

    Type("ab");
    Type("c d\xC3\xA9");  // "c dé"
    EXPECT_EQ(field.text(), "abc d\xC3\xA9");
    EXPECT_EQ(field.caretPosition(), 6) << "counts code points";
    EXPECT_EQ(field.textComponent->text, field.text());
    EXPECT_FALSE(field.placeholder->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc d\xC3\xA9"}));

    Key(KeyCode::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"abc d\xC3\xA9"});
    EXPECT_EQ(hookCalls, (std::vector<bool>{true, false}));
    Type("zz");
    EXPECT_EQ(field.text(), "abc d\xC3\xA9");
}

TEST_F(FieldFixture, CharacterLimitCountsCodePoints) {
    InputField& field = MakeField("Nick", {0, 0});
    field.characterLimit = 5;
    Focus("Canvas/Nick");
    Type("\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87xyz");  // "żółćxyz"
    EXPECT_EQ(field.text(), "\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87x");
    Type("q");
    EXPECT_EQ(field.text(), "\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87x");
    EXPECT_EQ(changes.size(), 1u) << "a refused character changes nothing";
    field.SetText("abcdefgh");
    EXPECT_EQ(field.text(), "abcde");
}

TEST_F(FieldFixture, BackspaceErasesBeforeTheCaret) {
    InputField& field = MakeField("Nick", {0, 0});
    Focus("Canvas/Nick");
    Type("hello\xC3\xA9");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field.text(), "hello") << "a whole two-byte character";
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field.text(), "helo");
    EXPECT_EQ(field.caretPosition(), 2);
    Type("\b\b\bX");  // backspaces inside the typed text, past the start
    EXPECT_EQ(field.text(), "Xlo");
}

TEST_F(FieldFixture, PressElsewhereEndsEditAndEscapeRestores) {
    InputField& a = MakeField("A", {0, 200});
    InputField& b = MakeField("B", {0, -200});
    Focus("Canvas/A");
    Type("one");
    et::TapAt({100, 100});
    world.RunFrames(2);
    EXPECT_FALSE(a.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"one"});

    Focus("Canvas/A");
    Type("two");
    Key(KeyCode::Escape);
    EXPECT_EQ(a.text(), "one");
    EXPECT_EQ(ends.back(), "one");

    // Only one field has the focus; moving it keeps text input on.
    Focus("Canvas/A");
    b.ActivateInputField();
    EXPECT_FALSE(a.isFocused());
    EXPECT_TRUE(b.isFocused());
    EXPECT_TRUE(TextInputHook::active());
    Type("x");
    EXPECT_EQ(a.text(), "one");
    EXPECT_EQ(b.text(), "x");
    b.gameObject().SetActive(false);
    EXPECT_FALSE(TextInputHook::active());
}

struct FilterCase {
    const char* name;
    InputField::ContentType type;
    const char* typed;
    const char* expected;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class ContentTypes : public FieldFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ContentTypes, FilterTypedText) {
    InputField& field = MakeField("Nick", {0, 0});
    field.contentType = GetParam().type;
    Focus("Canvas/Nick");
    Type(GetParam().typed);
    EXPECT_EQ(field.text(), GetParam().expected);
    // Set text follows the same rules.
    field.SetText(GetParam().typed);
    EXPECT_EQ(field.text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ContentTypes,
    ::testing::Values(FilterCase{"Standard", InputField::ContentType::Standard, "Ab 1!\t", "Ab 1!"},
                      FilterCase{"Alphanumeric", InputField::ContentType::Alphanumeric, "a-b_c 9Z\xC3\xA9", "abc9Z"},
                      FilterCase{"Name", InputField::ContentType::Name, "  jOHN  o'neil'x", "John O'neilx"},
                      FilterCase{"NameNonAscii", InputField::ContentType::Name, "\xC5\x82ukasz 2", "\xC5\x82ukasz "},
                      FilterCase{"Integer", InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"}),
    [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

}  // namespace
