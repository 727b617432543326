// On-screen steering: who is told of a press and in which order, and the arrow's fades,
// which must run while the race is paused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/UI_Input.h"
#include "game/race/UI_InputButton.h"

namespace et = engine::testing;

namespace {

struct Call {
    std::string who;
    ControllDirection direction;
    bool state;
    bool operator==(const Call&) const = default;
};

class Recorder : public engine::Behaviour, public IInputReceiver {
public:
    std::string who;
    std::vector<Call>* calls = nullptr;
    void SetInput(ControllDirection direction, bool state) override {
        calls->push_back({who, direction, state});
    }
};

// A canvas with a left and a right button (side by side, 200 px each) under one UI_Input.
class UI_InputTest : public ::testing::Test {
protected:
    et::World world;
    engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
    UI_Input* input = nullptr;
    std::vector<Call> calls;
    static constexpr engine::Color kArrowColor{0.2f, 0.6f, 1.0f, 1.0f};

    void SetUp() override {
        canvas.gameObject().AddComponent<engine::Canvas>();
        auto& holder = engine::RectTransform::Create("Steering", &canvas.transform());
        holder.anchorMin = {0, 0};
        holder.anchorMax = {1, 1};
        holder.SetSizeDelta({0, 0});
        holder.gameObject().SetActive(false);  // wired before it wakes, as a template is
        input = &holder.gameObject().AddComponent<UI_Input>();
        AddButton(holder, "Left", ControllDirection::Left, {150, 150});
        AddButton(holder, "Right", ControllDirection::Right, {400, 150});
        input->FillFromChildren();
        holder.gameObject().SetActive(true);
    }

    void AddButton(engine::RectTransform& parent, const char* name, ControllDirection d,
                   engine::Vector2 centre) {
        auto& rt = engine::RectTransform::Create(name, &parent.transform());
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.SetAnchoredPosition(centre);
        rt.SetSizeDelta({200, 200});
        rt.gameObject().AddComponent<engine::Image>().color = {1, 1, 1, 0};
        auto& arrow = engine::RectTransform::Create("Arrow", &rt.transform());
        auto& image = arrow.gameObject().AddComponent<engine::Image>();
        image.color = kArrowColor;
        image.raycastTarget = false;
        auto& button = rt.gameObject().AddComponent<UI_InputButton>();
        button.SetDirection(d);
        button.arrowImage = &image;
    }

    Recorder& MakeRecorder(const std::string& who) {
        auto& r = engine::GameObject::Create(who).AddComponent<Recorder>();
        r.who = who;
        r.calls = &calls;
        return r;
    }
    UI_InputButton& Left() { return *input->GetInputButton(ControllDirection::Left); }
    UI_InputButton& Right() { return *input->GetInputButton(ControllDirection::Right); }
    float ArrowAlpha(UI_InputButton& b) { return b.arrowImage->color.a; }
};

TEST_F(UI_InputTest, ButtonsComeFromTheChildrenAndAreFoundByDirection) {
    ASSERT_EQ(input->inputs.size(), 2u);
    EXPECT_EQ(Left().gameObject().name, "Left");
    EXPECT_EQ(Right().gameObject().name, "Right");
    input->inputs.resize(1);
    EXPECT_EQ(input->GetInputButton(ControllDirection::Right), nullptr);
    input->FillFromChildren();  // not empty: kept as it is
    EXPECT_EQ(input->inputs.size(), 1u);
}

TEST_F(UI_InputTest, EachReceiverIsToldOncePerPressNewestFirst) {
    Recorder& bike = MakeRecorder("bike");
    Recorder& mode = MakeRecorder("mode");
    input->RegisterInputReceiver(bike);
    input->RegisterInputReceiver(mode);
    input->RegisterInputReceiver(bike);  // again: still one entry

    Left().OnPressed();
    Right().OnPressed();
    Left().OnReleased();
    const std::vector<Call> expected = {
        {"mode", ControllDirection::Left, true},  {"bike", ControllDirection::Left, true},
        {"mode", ControllDirection::Right, true}, {"bike", ControllDirection::Right, true},
        {"mode", ControllDirection::Left, false}, {"bike", ControllDirection::Left, false},
    };
    EXPECT_EQ(calls, expected);

    calls.clear();
    input->RemoveInputReceiver(mode);
    Right().OnReleased();
    EXPECT_EQ(calls, (std::vector<Call>{{"bike", ControllDirection::Right, false}}));

    calls.clear();
    engine::Object::DestroyImmediate(bike.gameObject());  // a destroyed bike is skipped
    Right().OnPressed();
    EXPECT_TRUE(calls.empty());
}

TEST_F(UI_InputTest, PointerDownAndUpPressAndRelease) {
    Recorder& bike = MakeRecorder("bike");
    input->RegisterInputReceiver(bike);
    world.RunFrames(1);
    ASSERT_TRUE(et::TouchBegin(0, "Canvas/Steering/Right"));
    world.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<Call>{{"bike", ControllDirection::Right, true}}));
    // Up goes to the pressed button wherever the finger lifts.
    et::TouchMoveTo(0, {800, 600});
    world.RunFrames(1);
    EXPECT_EQ(calls.size(), 1u);
    et::TouchEnd(0);
    world.RunFrames(1);
    EXPECT_EQ(calls.back(), (Call{"bike", ControllDirection::Right, false}));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UI_InputTest, ArrowFadesOnRealTimeWhilePausedAndKeepsItsColour) {
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(ArrowAlpha(Left()), 0.5f);  // dimmed when first shown
    // Both fades start from the alpha the arrow had when the button was made (1 here).
    EXPECT_FLOAT_EQ(Left().pressedHash.from, 1.0f);
    EXPECT_FLOAT_EQ(Left().releaseHash.to, 0.5f);

    engine::Time::SetTimeScale(0.0f);
    Left().OnPressed();
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(ArrowAlpha(Left()), 1.0f);
    Left().OnReleased();
    world.RunSeconds(0.075);
    EXPECT_NEAR(ArrowAlpha(Left()), 0.75f, 0.06f);  // halfway through 0.15 s of real time
    // A press in the middle of the fade stops it: the arrow stays lit.
    Left().OnPressed();
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(ArrowAlpha(Left()), 1.0f);
    Left().OnReleased();
    world.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(ArrowAlpha(Left()), 0.5f);
    const engine::Color c = Left().arrowImage->color;
    EXPECT_FLOAT_EQ(c.r, kArrowColor.r);
    EXPECT_FLOAT_EQ(c.g, kArrowColor.g);
    EXPECT_FLOAT_EQ(c.b, kArrowColor.b);
    EXPECT_FLOAT_EQ(ArrowAlpha(Right()), 0.5f);  // untouched
}

}  // namespace
