// The player's text size: every text is laid out at its sizes times the scale, best-fit limits
// and <size> tags included, and the boxes made to grow with it follow at the next layout pass
// and come back with it.
#include "engine/ui/TextScale.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeFitter.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/UiLayoutWalk.h"

namespace {

using engine::RectTransform;
using engine::TextScale;
using engine::Vector2;

class TextScaleTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::Screen::SetResolution(1000, 1000);
        canvas = &RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<engine::Canvas>();
    }
    RectTransform& Pinned(const char* name, engine::Transform& parent, Vector2 size) {
        return RectTransform::CreatePinned(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    }
    // The one visible text's size and ink height as laid out now.
    uiwalk::TextInk Shown() {
        const auto texts = uiwalk::VisibleTexts(canvas->gameObject());
        EXPECT_EQ(texts.size(), 1u);
        return texts.empty() ? uiwalk::TextInk{} : texts[0];
    }

    engine::testing::World world;
    RectTransform* canvas = nullptr;
};

TEST_F(TextScaleTest, TextsAreLaidOutAtTheirSizesTimesTheScale) {
    EXPECT_FLOAT_EQ(TextScale::Get(), 1.0f) << "a new run starts at 100 %";
    struct Case {
        const char* name;
        const char* text;
        Vector2 box;
        bool bestFit;
        int at100, at150;  // at100 0: the box holds it below the larger floor at 100 %
    };
    const Case cases[] = {
        {"a fixed size", "LAP 1/4", {900, 300}, false, 40, 60},
        {"best fit with room to spare grows to its larger top", "LAP 1/4", {900, 300}, true, 40, 60},
        // The box takes about size 30 of this text: at 150 % the floor is 30 as well.
        {"best fit held by its box stays at least the larger floor", "WWWWWWWWWWWW", {300, 300}, true, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextScale::Set(1.0f);
        RectTransform& rect = Pinned("Label", canvas->transform(), c.box);
        auto& label = rect.gameObject().AddComponent<engine::Text>();
        label.text = c.text;
        label.fontSize = 40;
        label.resizeTextForBestFit = c.bestFit;
        label.resizeTextMinSize = 20;
        label.resizeTextMaxSize = 40;
        const int before = Shown().fontSize;
        if (c.at100 > 0)
            EXPECT_EQ(before, c.at100);
        else
            EXPECT_LT(before, 30);
        TextScale::Set(1.5f);
        EXPECT_EQ(Shown().fontSize, c.at150);
        engine::GameObject::DestroyImmediate(&rect.gameObject());
    }

    // A <size> tag grows with the rest.
    TextScale::Set(1.0f);
    auto& tagged = Pinned("Tagged", canvas->transform(), {900, 400}).gameObject().AddComponent<engine::Text>();
    tagged.text = "<size=60>8</size>";
    const float tall = Shown().ink.height;
    TextScale::Set(1.5f);
    EXPECT_NEAR(Shown().ink.height / tall, 1.5f, 0.1f);
}

TEST_F(TextScaleTest, RowsAndBoxesMadeToGrowFollowTheScaleAndComeBack) {
    // A list whose rows hold text, a row of two buttons the group does not size, and a
    // stretched bar with a fitter asked to grow its width: that axis is its parent's to set.
    RectTransform& list = Pinned("List", canvas->transform(), {400, 600});
    auto& column = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    for (const char* name : {"Row1", "Row2"}) {
        auto& row = RectTransform::Create(name, &list.transform()).gameObject().AddComponent<engine::LayoutElement>();
        row.preferredHeight = 60;
        row.scaleWithText = true;
    }
    RectTransform& bar = Pinned("Bar", canvas->transform(), {800, 100});
    auto& buttons = bar.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    buttons.childControlWidth = buttons.childControlHeight = false;
    buttons.childForceExpandWidth = buttons.childForceExpandHeight = false;
    buttons.spacing = 10;
    RectTransform& ok = Pinned("Ok", bar.transform(), {200, 80});
    engine::TextSizeFitter::Add(ok, true, true);
    RectTransform& cancel = Pinned("Cancel", bar.transform(), {200, 80});
    RectTransform& stretched = RectTransform::Create("Stretched", &canvas->transform());
    stretched.anchorMin = {0, 0.5f};
    stretched.anchorMax = {1, 0.5f};
    stretched.SetSizeDelta({-100, 50});
    engine::TextSizeFitter::Add(stretched, true, true);
    world.RunFrames(1);

    auto height = [](const char* path) {
        return engine::GameObject::Find(path)->GetComponent<RectTransform>()->rect().height;
    };
    for (float scale : {1.5f, 1.25f, 1.0f}) {
        SCOPED_TRACE(scale);
        TextScale::Set(scale);
        engine::Canvas::ForceUpdateCanvases();
        EXPECT_FLOAT_EQ(height("Canvas/List/Row1"), 60 * scale);
        EXPECT_FLOAT_EQ(height("Canvas/List/Row2"), 60 * scale);
        EXPECT_FLOAT_EQ(ok.rect().width, 200 * scale);
        EXPECT_FLOAT_EQ(ok.rect().height, 80 * scale);
        EXPECT_FLOAT_EQ(cancel.rect().width, 200) << "only the fitted one grows";
        EXPECT_FLOAT_EQ(cancel.GetWorldRect().xMin() - ok.GetWorldRect().xMax(), 10)
            << "its neighbour moved along in the same pass";
        EXPECT_FLOAT_EQ(stretched.rect().width, 900) << "a stretched axis stays its parent's";
        EXPECT_FLOAT_EQ(stretched.rect().height, 50 * scale);
    }
}

}  // namespace
