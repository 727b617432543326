/*
 * Drives text fields with scripted taps, keys, typed text and IME compositions, then checks the
 * text, the caret, the selection highlight and what is reported through callbacks and the text
 * input hook. A test builds a field with MakeField, usually gives it the focus with Focus, and
 * sends input through Type, Key or Play. These helpers run frames themselves, so the checks after
 * them see the result. The callbacks of every field in a test append to the same fixture vectors.
 * Expected positions rest on the text width estimate: half an em per character, a full em for CJK.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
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
    // Before the world: a field still focused at the end reports into them as it is torn down.
    std::vector<std::string> changes, ends;
    // One entry per call of the hook's handler, so {true, false} means text input was switched on
    // once and off once.
    std::vector<bool> hookCalls;
    et::World world;
    // Must stay below world: members are initialised in declaration order, and this initialiser
    // already creates a game object.
    RectTransform& canvas = RectTransform::Create("Canvas");

    FieldFixture() {
        canvas.gameObject().AddComponent<Canvas>();
        TextInputHook::SetHandler([this](bool on) { hookCalls.push_back(on); });
    }

    // Builds the field under the canvas and adds InputField last, when its Placeholder and Text
    // children exist. Only the placeholder is assigned here. The label is left for the field to
    // find, which is why tests that use textComponent before the focus run a frame first.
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

    // A failed tap is a fatal failure, but it returns from this helper only; the test body carries
    // on after it.
    void Focus(const std::string& path) {
        ASSERT_TRUE(et::Tap(path));
        world.RunFrames(2);
    }
    // The whole string arrives in one frame, and the field reports it as one change, not one per
    // character.
    void Type(const std::string& utf8) {
        et::Script().TypeText(utf8);
        world.RunFrames(1);
    }
    void Key(KeyCode k) {
        et::TapKey(k);
        world.RunFrames(2);
    }
    // Keys and typed text played in order on the focused field.
    using Steps = std::vector<std::variant<KeyCode, const char*>>;
    // Key and Type each run their frames, so a step has taken effect before the next one is sent.
    void Play(const Steps& steps) {
        for (const auto& step : steps) {
            if (const KeyCode* k = std::get_if<KeyCode>(&step))
                Key(*k);
            else
                Type(std::get<const char*>(step));
        }
    }
};

// Keys and typed text played in order on a focused field: the text and the caret after.
struct EditCase {
    // Also becomes the suffix of the test's name, so it must be unique within its suite and hold
    // only letters, digits and underscores.
    const char* name;
    // Given to characterLimit by the Editing tests, where 0 means no limit. SelectedOnFocus does
    // not read it.
    int limit;
    FieldFixture::Steps steps;
    const char* text;
    // Counted in code points, not bytes: 2 in "żyx" is just before the x, although that is byte 3.
    int caret;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of EditCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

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
    // The text is six code points in seven bytes, since é takes two.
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
    // The four Polish letters take two bytes each, so with the x the limit of 5 is reached at nine
    // bytes. The y and z are cut off, and the q typed later is refused without a change being
    // reported.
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
    // The caret goes from 5 to 3, between the two letters l, so Backspace takes the first of them
    // and leaves the caret at 2.
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field.text(), "helo");
    EXPECT_EQ(field.caretPosition(), 2);
    // From caret 2 the first two backspaces take e and h, the third finds nothing before the caret
    // and does nothing, and X goes in front of "lo".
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
    // Escape brings back the text held when this focus began. The end of the edit is still
    // reported, with the restored "one" and not with "two".
    Key(KeyCode::Escape);
    EXPECT_EQ(a.text(), "one");
    EXPECT_EQ(ends.back(), "one");

    // Only one field has the focus; moving it keeps text input on.
    Focus("Canvas/A");
    // The focus moves inside this call: the checks below run no frame first, and the old field has
    // lost it by then.
    b.ActivateInputField();
    EXPECT_FALSE(a.isFocused());
    EXPECT_TRUE(b.isFocused());
    EXPECT_TRUE(TextInputHook::active());
    Type("x");
    EXPECT_EQ(a.text(), "one");
    EXPECT_EQ(b.text(), "x");
    // Deactivating the object of the focused field gives up text input at once, again with no
    // frame in between.
    b.gameObject().SetActive(false);
    EXPECT_FALSE(TextInputHook::active());
}

// A field that holds a suggestion (the default nickname) is focused with all of it selected,
// so typing replaces it instead of landing in the middle of it where the click fell.
class SelectedOnFocus : public FieldFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(SelectedOnFocus, TheFirstEditActsOnTheWholeSuggestion) {
    InputField& field = MakeField("Nick", {0, 0});
    field.SetTextWithoutNotify("RIDER");
    world.RunFrames(1);
    // The focusing click lands between "RID" and "ER": it selects, it does not place the caret.
    const Rect r = field.textComponent->rectTransform().GetWorldRect();
    et::TapAt({r.center().x + 4, r.center().y});
    world.RunFrames(2);
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(field.allSelected());
    ASSERT_TRUE(field.selectionHighlight);
    EXPECT_TRUE(field.selectionHighlight->enabled());
    EXPECT_FALSE(field.caretVisible()) << "the highlight shows the edit point";
    Play(GetParam().steps);
    EXPECT_EQ(field.text(), GetParam().text);
    EXPECT_EQ(field.caretPosition(), GetParam().caret);
    EXPECT_FALSE(field.allSelected());
    EXPECT_FALSE(field.selectionHighlight->enabled());
}

using K = KeyCode;
// The first step of each case meets the selection. Text replaces it, Backspace and Delete remove
// it whole, and LeftArrow and End keep the text and drop only the selection. In
// BackspaceClearsItAndOnlyIt the first Backspace empties "RIDER", "ab" is typed, and the second
// Backspace takes just the b. In TypedBackspaceClearsIt the first \b removes all five letters and
// the second finds nothing left.
INSTANTIATE_TEST_SUITE_P(
    Suggestion, SelectedOnFocus,
    ::testing::Values(EditCase{"TypingReplacesIt", 0, {"Tomek_77"}, "Tomek_77", 8},
                      EditCase{"BackspaceClearsItAndOnlyIt", 0, {K::Backspace, "ab", K::Backspace}, "a", 1},
                      EditCase{"TypedBackspaceClearsIt", 0, {"\b\bx"}, "x", 1},
                      EditCase{"DeleteClearsIt", 0, {K::Delete}, "", 0},
                      EditCase{"LeftKeepsItAndGoesToTheStart", 0, {K::LeftArrow, "X"}, "XRIDER", 1},
                      EditCase{"EndKeepsItAndGoesToTheEnd", 0, {K::End, "S"}, "RIDERS", 6}),
    [](const ::testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });

TEST_F(FieldFixture, ASecondClickPutsTheCaretAndEscapeRestoresTheSuggestion) {
    InputField& field = MakeField("Nick", {0, 0});
    field.SetTextWithoutNotify("RIDER");
    Focus("Canvas/Nick");
    ASSERT_TRUE(field.allSelected());
    // A tap on a field that already has the focus drops the selection and places the caret. Where
    // it lands does not matter here, so the check after typing looks only at the size: 5 + 1.
    Focus("Canvas/Nick");
    EXPECT_FALSE(field.allSelected());
    Type("x");
    EXPECT_EQ(field.text().size(), 6u) << "typed into the text, not over it";
    Key(KeyCode::Escape);
    EXPECT_EQ(field.text(), "RIDER");
    // Focused again, it is selected again; with the switch off it is not.
    Focus("Canvas/Nick");
    EXPECT_TRUE(field.allSelected());
    // The focus has to end first. A tap on a field that still has it drops the selection whatever
    // the switch says, and the last check would then prove nothing.
    Key(KeyCode::Return);
    field.onFocusSelectAll = false;
    Focus("Canvas/Nick");
    EXPECT_FALSE(field.allSelected());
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

// Runs the same input through both ways in, typing and SetText, so a filter applied to only one of
// them fails here.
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

// Standard drops the tab, and Alphanumeric keeps ASCII letters and digits only, so é goes. Name
// drops leading spaces, joins repeated ones, raises the first letter of a word, lowers the others
// and keeps one apostrophe: "  jOHN  o'neil'x" becomes "John O'neilx". A non-ASCII first letter
// stays as typed, and a single trailing space is kept. IntegerNumber takes a minus only at the
// start, so "-12-3a4" becomes "-1234".
INSTANTIATE_TEST_SUITE_P(
    Rules, ContentTypes,
    ::testing::Values(FilterCase{"Standard", InputField::ContentType::Standard, "Ab 1!\t", "Ab 1!"},
                      FilterCase{"Alphanumeric", InputField::ContentType::Alphanumeric, "a-b_c 9Z\xC3\xA9", "abc9Z"},
                      FilterCase{"Name", InputField::ContentType::Name, "  jOHN  o'neil'x", "John O'neilx"},
                      FilterCase{"NameNonAscii", InputField::ContentType::Name, "\xC5\x82ukasz 2", "\xC5\x82ukasz "},
                      FilterCase{"Integer", InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"}),
    [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

class Editing : public FieldFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Editing, KeysMoveTheInsertionPointByWholeCharacters) {
    InputField& field = MakeField("Nick", {0, 0});
    field.characterLimit = GetParam().limit;
    Focus("Canvas/Nick");
    Play(GetParam().steps);
    EXPECT_EQ(field.text(), GetParam().text);
    EXPECT_EQ(field.caretPosition(), GetParam().caret);
    EXPECT_EQ(field.textComponent->text, field.text());
}

// Some literals are split, as in "\xC5\xBC" "a", because a hex escape takes in every hex digit
// that follows it and would swallow the a. LimitHoldsInTheMiddle goes: "abc" is full, so ż is
// refused at the start; RightArrow and Backspace take the a; then ż fits, q is refused, and the
// caret stands at 1 in "żbc".
INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    ::testing::Values(
        // "żółw", two left, backspace takes "ó"
        EditCase{"PolishBackspace", 0, {"\xC5\xBC\xC3\xB3\xC5\x82w", K::LeftArrow, K::LeftArrow, K::Backspace}, "\xC5\xBC\xC5\x82w", 1},
        // "ża", Home, Delete takes "ż"
        EditCase{"PolishDeleteAfter", 0, {"\xC5\xBC" "a", K::Home, K::Delete}, "a", 0},
        // "東京都", left, "ab" goes in before "都"
        EditCase{"CjkInsertInside", 0, {"\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD", K::LeftArrow, "ab"}, "\xE6\x9D\xB1\xE4\xBA\xAC" "ab\xE9\x83\xBD", 4},
        EditCase{"HomeAndEnd", 0, {"bc", K::Home, "a", K::End, "d"}, "abcd", 4},
        EditCase{"RightStopsAtTheEnd", 0, {"\xC5\xBC", K::RightArrow, K::RightArrow, K::Delete, K::Backspace}, "", 0},
        EditCase{"LeftStopsAtTheStart", 0, {"\xC5\xBCx", K::LeftArrow, K::LeftArrow, K::LeftArrow, K::Backspace, K::RightArrow, "y"}, "\xC5\xBCyx", 2},
        EditCase{"LimitHoldsInTheMiddle", 3, {"abc", K::Home, "\xC5\xBC", K::RightArrow, K::Backspace, "\xC5\xBC" "q"}, "\xC5\xBC" "bc", 1}),
    [](const ::testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });

// Where a mark sits on the label, in label units from its left edge (the estimate measures
// half an em per character, a full em for CJK).
float LeftOf(Graphic& g, Text& label) {
    // A difference of two world positions, so the result does not depend on where the field stands
    // on the canvas.
    return g.rectTransform().GetWorldRect().xMin() - label.rectTransform().GetWorldRect().xMin();
}
// The caret bar has a width of its own, so its middle is what marks the insertion point, not its
// left edge.
float CentreOf(Graphic& g, Text& label) {
    return g.rectTransform().GetWorldRect().center().x - label.rectTransform().GetWorldRect().xMin();
}

TEST_F(FieldFixture, CaretBarSitsAtTheInsertionPoint) {
    InputField& field = MakeField("Nick", {0, 0});
    world.RunFrames(1);  // Start finds the label
    Text& label = *field.textComponent;
    label.fontSize = 20;
    label.alignment = TextAnchor::MiddleLeft;
    Focus("Canvas/Nick");
    ASSERT_TRUE(field.caret);
    EXPECT_TRUE(field.caret->enabled());
    EXPECT_NEAR(CentreOf(*field.caret, label), 0, 1e-3);
    EXPECT_FALSE(field.caret->raycastTarget) << "the bar must not take the field's clicks";

    Type("\xC5\xBC\xE6\x9D\xB1" "a");  // "ż東a": half, full, half an em
    // At size 20 the three characters measure 10, 20 and 10, so the end is at 40 and the place
    // before the a is at 30.
    EXPECT_NEAR(CentreOf(*field.caret, label), 40, 1e-3);
    Key(KeyCode::LeftArrow);
    EXPECT_NEAR(CentreOf(*field.caret, label), 30, 1e-3);
    EXPECT_NEAR(field.caret->rectTransform().GetWorldRect().width, field.caretWidth, 1e-3);

    // Centred text: the line starts half its width left of the middle.
    label.alignment = TextAnchor::MiddleCenter;
    Key(KeyCode::End);
    // The line is 40 wide and centred, so its end lies 20 to the right of the label's middle.
    EXPECT_NEAR(CentreOf(*field.caret, label), label.rectTransform().rect().width * 0.5f + 20, 1e-3);

    Key(KeyCode::Return);
    EXPECT_FALSE(field.caret->enabled()) << "no caret without the focus";
}

// A best-fit label shrinks its text as it grows; the caret is as tall as the text shown.
TEST_F(FieldFixture, CaretIsAsTallAsTheBestFitTextShown) {
    InputField& field = MakeField("Nick", {0, 0});
    world.RunFrames(1);
    Text& label = *field.textComponent;
    label.fontSize = 40;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 10;
    label.resizeTextMaxSize = 40;
    Focus("Canvas/Nick");
    const float width = label.rectTransform().rect().width;
    // Reads the rectangle anew at each call, since the height changes between the two checks.
    auto caretHeight = [&] { return field.caret->rectTransform().GetWorldRect().height; };
    Type("ab");  // fits at the largest size
    EXPECT_NEAR(caretHeight(), 40 * 1.2f, 1e-3);
    Type(std::string(40, 'x'));  // 42 half-em characters: the estimate fits them to the width
    // 42 characters of half an em make 21 em, so the largest whole size that fits is the width
    // over 21, rounded down, but not below the minimum of 10. A label 300 wide would give 14, and
    // a caret 16.8 tall.
    const float shown = std::max(10.0f, std::floor(width / 21.0f));
    // If the long text still fitted at 40, the check below could not tell a shrunk caret from an
    // unchanged one.
    ASSERT_LT(shown, 40.0f);
    EXPECT_NEAR(caretHeight(), shown * 1.2f, 1e-3);
    EXPECT_FLOAT_EQ(TextInputHook::ShownFontSize(label, label.text), shown);
}

TEST_F(FieldFixture, ClickPutsTheCaretAtTheNearestCharacterBoundary) {
    InputField& field = MakeField("Nick", {0, 0});
    world.RunFrames(1);
    Text& label = *field.textComponent;
    label.fontSize = 20;  // the estimate: 10 units a character
    label.alignment = TextAnchor::MiddleLeft;
    Focus("Canvas/Nick");
    Type("abcd");
    ASSERT_EQ(field.caretPosition(), 4);
    const Rect onScreen = label.rectTransform().GetWorldRect(), local = label.rectTransform().rect();
    // Takes a distance in label units from the label's left edge and scales it to the screen, so
    // the expected carets hold at whatever scale the canvas has. The field keeps the focus
    // throughout, so each tap places the caret.
    auto clickAt = [&](float units) {
        et::TapAt({onScreen.xMin() + units * onScreen.width / local.width, onScreen.center().y});
        world.RunFrames(2);
        return field.caretPosition();
    };
    // The boundaries lie at 0, 10, 20, 30 and 40, and the nearest one wins: 21 gives 2, 4 gives 0,
    // and 14 gives 1 because it is short of the midpoint at 15.
    EXPECT_EQ(clickAt(21), 2);  // between "b" and "c"
    EXPECT_EQ(clickAt(4), 0);
    EXPECT_EQ(clickAt(14), 1);
    EXPECT_EQ(clickAt(200), 4);  // past the end
    Type("X");
    EXPECT_EQ(field.text(), "abcdX");
    EXPECT_EQ(clickAt(11), 1);
    Type("Y");
    EXPECT_EQ(field.text(), "aYbcdX");
}

TEST_F(FieldFixture, CaretBlinksOnUnscaledTimeAndEditsShowItAgain) {
    InputField& field = MakeField("Nick", {0, 0});
    Time::SetTimeScale(0);  // a paused game still blinks
    Focus("Canvas/Nick");
    EXPECT_TRUE(field.caretVisible());
    world.RunSeconds(0.4);
    EXPECT_TRUE(field.caretVisible());
    world.RunSeconds(0.3);  // 0.7 s: the off half
    EXPECT_FALSE(field.caretVisible());
    EXPECT_FALSE(field.caret->enabled());
    world.RunSeconds(0.5);  // 1.2 s: on again
    EXPECT_TRUE(field.caretVisible());
    world.RunSeconds(0.5);  // 1.7 s: off again
    ASSERT_FALSE(field.caretVisible());

    // Checked from the off half, so a visible caret can only come from the edit starting the blink
    // again.
    Type("a");
    EXPECT_TRUE(field.caretVisible()) << "typing shows the caret at once";
    EXPECT_TRUE(field.caret->enabled());
    world.RunSeconds(0.7);
    ASSERT_FALSE(field.caretVisible());
    Key(KeyCode::LeftArrow);
    EXPECT_TRUE(field.caretVisible()) << "moving the caret shows it";
    world.RunSeconds(2.0);  // idle frames do not hold it on
    world.RunSeconds(0.3);
    // Which half this moment falls in is left open; only the flip 0.53 s later is checked. A half
    // period of that length also puts 0.7, 1.2 and 1.7 s in the off, on and off halves.
    const bool a = field.caretVisible();
    world.RunSeconds(0.53);
    EXPECT_NE(a, field.caretVisible());
    Time::SetTimeScale(1);
}

TEST_F(FieldFixture, CompositionShowsAtTheCaretUntilCommitted) {
    InputField& field = MakeField("Nick", {0, 0});
    world.RunFrames(1);  // Start finds the label
    Text& label = *field.textComponent;
    label.fontSize = 20;
    label.alignment = TextAnchor::MiddleLeft;
    Focus("Canvas/Nick");
    Type("ab");
    Key(KeyCode::LeftArrow);
    // Forgets the change reported for "ab", so anything found here later comes from the
    // composition or its commit.
    changes.clear();

    et::Script().Compose("\xE3\x81\xAB\xE3\x81\xBB", 1);  // "にほ", IME cursor after "に"
    world.RunFrames(1);
    EXPECT_EQ(field.text(), "ab") << "composition is not text yet";
    EXPECT_EQ(field.compositionString(), "\xE3\x81\xAB\xE3\x81\xBB");
    EXPECT_EQ(label.text, "a\xE3\x81\xAB\xE3\x81\xBB" "b");
    EXPECT_TRUE(changes.empty());
    ASSERT_TRUE(field.compositionUnderline);
    EXPECT_TRUE(field.compositionUnderline->enabled());
    // The composition starts after the a, at 10, and its two full-em characters make it 40 wide.
    // The IME cursor stands after the first of them, which puts the caret at 10 + 20 = 30.
    EXPECT_NEAR(LeftOf(*field.compositionUnderline, label), 10, 1e-3);
    EXPECT_NEAR(field.compositionUnderline->rectTransform().GetWorldRect().width, 40, 1e-3);
    EXPECT_NEAR(CentreOf(*field.caret, label), 30, 1e-3) << "the caret follows the IME's cursor";

    // The commit arrives as ordinary typed text, and that alone ends the composition. The two
    // characters go in at caret 1, which moves it to 3, and a single change is reported.
    et::Script().TypeText("\xE6\x97\xA5\xE6\x9C\xAC");  // commits "日本"
    world.RunFrames(1);
    EXPECT_EQ(field.text(), "a\xE6\x97\xA5\xE6\x9C\xAC" "b");
    EXPECT_EQ(field.caretPosition(), 3);
    EXPECT_EQ(label.text, field.text());
    EXPECT_EQ(field.compositionString(), "");
    EXPECT_FALSE(field.compositionUnderline->enabled());
    EXPECT_EQ(changes, std::vector<std::string>{"a\xE6\x97\xA5\xE6\x9C\xAC" "b"});

    // Losing the focus drops a composition; the next focus does not bring it back.
    et::Script().Compose("x", 1);
    world.RunFrames(1);
    ASSERT_EQ(label.text, "a\xE6\x97\xA5\xE6\x9C\xACx" "b");
    // Takes effect within the call: the label has lost the x before another frame runs, and the
    // end is reported with the committed text only.
    field.DeactivateInputField();
    EXPECT_EQ(field.compositionString(), "");
    EXPECT_EQ(label.text, field.text());
    EXPECT_EQ(ends.back(), field.text());
    Focus("Canvas/Nick");
    EXPECT_EQ(label.text, field.text());
    EXPECT_FALSE(field.compositionUnderline->enabled());
}

TEST_F(FieldFixture, CompositionAloneHidesThePlaceholder) {
    InputField& field = MakeField("Nick", {0, 0});
    Focus("Canvas/Nick");
    et::Script().Compose("k", 1);
    world.RunFrames(1);
    EXPECT_FALSE(field.placeholder->enabled());
    // An empty composition with nothing typed withdraws the earlier one. The text was empty all
    // along, so the placeholder comes back.
    et::Script().Compose("", 0);  // the IME gave up
    world.RunFrames(1);
    EXPECT_TRUE(field.placeholder->enabled());
    EXPECT_EQ(field.textComponent->text, "");
}

TEST_F(FieldFixture, CandidateWindowIsPlacedOverTheFocusedField) {
    Screen::SetResolution(1000, 500);
    std::vector<Rect> rects;
    TextInputHook::SetRectHandler([&](const Rect& r) { rects.push_back(r); });
    MakeField("A", {0, 0});
    MakeField("B", {0, -200});
    world.RunFrames(1);
    // Drops whatever was reported while the fields were set up, so the last entry belongs to the
    // focus on B.
    rects.clear();
    Focus("Canvas/B");
    ASSERT_FALSE(rects.empty());
    // 300 x 60 centred 200 below the middle of 1000 x 500: x 350..650, y 20..80 from the bottom.
    const Rect r = rects.back();
    // The rectangle is passed as fractions of the screen, with y measured from the top: 350 / 1000
    // = 0.35 across, and the upper edge, 80 above the bottom, is at 1 - 80 / 500 = 0.84 down.
    EXPECT_NEAR(r.x, 0.35f, 1e-4);
    EXPECT_NEAR(r.y, 1.0f - 80.0f / 500.0f, 1e-4);
    EXPECT_NEAR(r.width, 0.3f, 1e-4);
    EXPECT_NEAR(r.height, 0.12f, 1e-4);
    const size_t calls = rects.size();
    world.RunFrames(3);
    EXPECT_EQ(rects.size(), calls) << "only a change is passed on";
    // The handler holds a reference to the local rects, while the world and its fields outlive
    // this function, so it must be taken off before rects is gone.
    TextInputHook::SetRectHandler(nullptr);
}

}  // namespace
