#include "engine/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
namespace et = engine::testing;

namespace {

// A 3 x 2 grid of buttons ("A1" top left .. "C2" bottom right) on a 1920 x 1080 canvas.
struct FocusFixture : ::testing::Test {
    et::World world;
    RectTransform* canvas = nullptr;
    std::map<std::string, int> clicks;

    void SetUp() override {
        Screen::SetResolution(1920, 1080);
        canvas = &RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<Canvas>();
        canvas->gameObject().AddComponent<CanvasScaler>();
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 2; ++row)
                Make(std::string(1, static_cast<char>('A' + col)) + std::to_string(row + 1), *canvas,
                     {-500.0f + 500.0f * col, 150.0f - 300.0f * row});
        world.RunFrames(1);
    }
    Button& Make(const std::string& name, RectTransform& parent, Vector2 pos) {
        auto& rt = RectTransform::Create(name, &parent.transform());
        rt.SetAnchoredPosition(pos);
        rt.SetSizeDelta({300, 120});
        rt.gameObject().AddComponent<Image>();
        auto& b = rt.gameObject().AddComponent<Button>();
        b.onClick += [this, name] { ++clicks[name]; };
        return b;
    }
    FocusNavigator& nav() { return world.runtime().GetSystem<EventSystem>().navigator(); }
    std::string Focused() { return nav().focused() ? nav().focused()->gameObject().name : "-"; }
    void Key(KeyCode k) {
        et::TapKey(k);
        world.RunFrames(2);
    }
};

TEST_F(FocusFixture, ArrowsMoveToTheNearestButtonInTheirDirectionAndEnterPressesIt) {
    EXPECT_EQ(Focused(), "-");  // nothing shows a focus before a key is used
    struct Step {
        KeyCode key;
        const char* expected;
    };
    // The first press comes in from the edge opposite its direction.
    const Step steps[] = {{KeyCode::DownArrow, "B1"}, {KeyCode::RightArrow, "C1"}, {KeyCode::RightArrow, "C1"},
                          {KeyCode::DownArrow, "C2"}, {KeyCode::LeftArrow, "B2"}, {KeyCode::LeftArrow, "A2"},
                          {KeyCode::UpArrow, "A1"}};
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.expected);
    }
    GameObject* frame = GameObject::Find("Canvas/A1/" + std::string(FocusNavigator::kFrameName));
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->GetComponent<Image>()->raycastTarget);
    EXPECT_EQ(GameObject::Find("Canvas/A2/" + std::string(FocusNavigator::kFrameName)), nullptr);

    Key(KeyCode::Return);
    EXPECT_EQ(clicks["A1"], 1);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(FocusFixture, APadMovesAndPressesTooAndAClickTakesTheFocusAway) {
    ScriptedInput& s = et::Script();
    s.PressPadButton(1, PadButton::LeftStickUp);
    s.ReleasePadButton(1, PadButton::LeftStickUp, 1);
    world.RunFrames(3);
    EXPECT_EQ(Focused(), "B2");
    s.PressPadButton(1, PadButton::A);
    s.ReleasePadButton(1, PadButton::A, 1);
    world.RunFrames(3);
    EXPECT_EQ(clicks["B2"], 1);

    ASSERT_TRUE(et::Tap("Canvas/C1"));
    world.RunFrames(3);
    EXPECT_EQ(clicks["C1"], 1);
    EXPECT_EQ(Focused(), "-");
    world.RunFrames(1);  // the frame goes at the end of the frame
    EXPECT_EQ(GameObject::Find("Canvas/B2/" + std::string(FocusNavigator::kFrameName)), nullptr);
}

TEST_F(FocusFixture, CoveredDisabledAndUnnavigableButtonsAreSkipped) {
    GameObject::Find("Canvas/B1")->GetComponent<Button>()->interactable = false;
    GameObject::Find("Canvas/C1")->GetComponent<Button>()->navigable = false;
    struct Step {
        KeyCode key;
        const char* expected;
    };
    // Up from B2 would reach B1, and right from A1 would reach C1, if they could take it.
    for (const Step& s : {Step{KeyCode::DownArrow, "B2"}, Step{KeyCode::UpArrow, "A1"},
                          Step{KeyCode::RightArrow, "B2"}}) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.expected);
    }

    // A panel over the left of the screen: the buttons under it cannot be reached.
    auto& cover = RectTransform::Create("Cover", &canvas->transform());
    cover.SetAnchoredPosition({-510, 0});
    cover.SetSizeDelta({900, 1080});
    cover.gameObject().AddComponent<Image>();
    Make("Ok", cover, {0, -300});
    world.RunFrames(1);
    for (const Step& s : {Step{KeyCode::DownArrow, "Ok"}, Step{KeyCode::RightArrow, "B2"},
                          Step{KeyCode::LeftArrow, "Ok"}}) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.expected);
    }
    Object::Destroy(&cover.gameObject());
    world.RunFrames(2);
    EXPECT_EQ(Focused(), "-");  // the focused button went with its panel
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "B2");
}

// A scroll list along the bottom whose row runs past the screen's right edge: the focus walks
// the whole row, and each button it lands on is scrolled wholly into the list's view.
TEST_F(FocusFixture, MovingOntoAButtonTheListHidesScrollsTheListToShowIt) {
    auto& list = RectTransform::Create("List", &canvas->transform());
    list.SetAnchoredPosition({0, -420});
    list.SetSizeDelta({1600, 160});
    list.gameObject().AddComponent<Image>();
    auto& row = RectTransform::Create("Row", &list.transform());
    row.anchorMin = row.anchorMax = row.pivot = {0, 0.5f};
    row.SetSizeDelta({3500, 160});
    auto& scroll = list.gameObject().AddComponent<ScrollRect>();
    scroll.content = &row;
    scroll.vertical = false;
    for (int i = 0; i < 10; ++i) {
        Button& b = Make("L" + std::to_string(i), row, {175.0f + 350.0f * i, 0});
        auto& r = RectTransform::Of(b.gameObject());
        r.anchorMin = r.anchorMax = {0, 0.5f};
    }
    world.RunFrames(1);

    auto shownWhole = [&] {
        const Rect view = list.GetWorldRect();
        const Rect r = RectTransform::Of(nav().focused()->gameObject()).GetWorldRect();
        return r.xMin() >= view.xMin() - 0.5f && r.xMax() <= view.xMax() + 0.5f;
    };
    for (int i = 0; i < 3; ++i) Key(KeyCode::DownArrow);  // B1, B2, then into the list
    ASSERT_EQ(Focused().substr(0, 1), "L");
    for (int i = 0; i < 12 && Focused() != "L9"; ++i) {
        Key(KeyCode::RightArrow);
        ASSERT_EQ(Focused().substr(0, 1), "L");
        EXPECT_TRUE(shownWhole()) << Focused() << " is out of the list's view";
    }
    EXPECT_EQ(Focused(), "L9") << "the row's end, first beyond the screen, is reached";
    EXPECT_LT(row.anchoredPosition().x, -1500.0f);
    for (int i = 0; i < 12 && Focused() != "L0"; ++i) {
        Key(KeyCode::LeftArrow);
        EXPECT_TRUE(shownWhole()) << Focused();
    }
    EXPECT_EQ(Focused(), "L0");
    // Moved the least that shows it with its frame: the frame's left edge on the view's.
    const float rest = FocusNavigator::kFramePadding - 25.0f;
    EXPECT_NEAR(row.anchoredPosition().x, rest, 1.0f);

    // Under a panel the list's hidden buttons are out of reach like its shown ones.
    auto& cover = RectTransform::Create("Cover", &canvas->transform());
    cover.SetAnchoredPosition({0, -420});
    cover.SetSizeDelta({1920, 300});
    cover.gameObject().AddComponent<Image>();
    world.RunFrames(2);
    for (int i = 0; i < 6; ++i) Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused().substr(0, 1), "C") << "along the grid only";
    EXPECT_NEAR(row.anchoredPosition().x, rest, 1.0f) << "the covered list did not scroll";
}

// Arrows and Enter typed into a text field are the field's: the caret moves, the focus does
// not, and no button is pressed. Once the edit ends the keys move the focus again.
TEST_F(FocusFixture, KeysTypedIntoATextFieldMoveItsCaretNotTheFocus) {
    auto& rt = RectTransform::Create("Field", &canvas->transform());
    rt.SetAnchoredPosition({0, 420});
    rt.SetSizeDelta({600, 100});
    rt.gameObject().AddComponent<Image>();
    RectTransform::Create("Text", &rt.transform()).gameObject().AddComponent<Text>();
    auto& field = rt.gameObject().AddComponent<InputField>();
    world.RunFrames(1);
    ASSERT_TRUE(et::Tap("Canvas/Field"));
    world.RunFrames(2);
    ASSERT_TRUE(field.isFocused());
    et::Script().TypeText("abc");
    world.RunFrames(1);
    ASSERT_EQ(field.text(), "abc");

    for (KeyCode k : {KeyCode::LeftArrow, KeyCode::LeftArrow, KeyCode::DownArrow, KeyCode::RightArrow}) Key(k);
    EXPECT_EQ(field.caretPosition(), 2);
    EXPECT_EQ(Focused(), "-") << "the arrows went to the field";
    Key(KeyCode::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_TRUE(clicks.empty()) << "Enter ended the edit and pressed nothing";
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "B1");
}

}  // namespace
