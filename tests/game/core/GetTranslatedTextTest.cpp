/*
 * Checks labels that fill in their own text from a section name and the current language. The text
 * is written when the label becomes active, so the locale has to be set before Label is called.
 * After that it stays as it is until SetPanelText is called. One component can turn the line
 * markers into line breaks, the other leaves them in.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GetRawTranslatedText.h"
#include "game/core/GetTranslatedText.h"
#include "game/core/LanguageController.h"

namespace {

// A label whose component gets its fields before Awake, as a scene would set them.
template <class T, class Configure>
engine::Text& Label(Configure configure) {
    engine::RectTransform& rect = engine::RectTransform::Create("Label");
    engine::GameObject& go = rect.gameObject();
    // Awake waits while the object is inactive. Adding the component to an active object would run
    // it before configure had set the section name.
    go.SetActive(false);
    engine::Text& text = go.AddComponent<engine::Text>();
    configure(go.AddComponent<T>());
    go.SetActive(true);
    return text;
}

// The # marks a line break. It becomes \n when withNewLines is true and stays in the text
// otherwise.
constexpr const char* kShifterEnglish =
    "Hold the throttle to rev the engine.#Release it when the needle is in the green zone!";

TEST(GetTranslatedTextTest, WritesTheDeviceLanguageTextWithTheChosenMarkers) {
    struct Case {
        const char* language;
        const char* section;
        bool withNewLines;
        std::string expected;
    };
    // The German row expects the English text, because there are no German ones to show.
    const Case cases[] = {
        {"en", "Pause_Title", true, "PAUSE"},
        {"pl", "Pause_Title", true, "PAUZA"},
        {"de", "Pause_Title", false, "PAUSE"},
        {"en", "Tutorial_PressShifter", true,
         "Hold the throttle to rev the engine.\nRelease it when the needle is in the green zone!"},
        {"en", "Tutorial_PressShifter", false, kShifterEnglish},
    };
    // Each case gets a new World, so the language chosen for one case does not carry over to the
    // next. No frame is run: the text is there as soon as Label returns.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.section);
        engine::testing::World world;
        engine::Application::SetSystemLocale(c.language, "");
        engine::Text& text = Label<GetTranslatedText>([&](GetTranslatedText& t) {
            t.sectionName = c.section;
            t.withNewLines = c.withNewLines;
        });
        EXPECT_EQ(text.text, c.expected);
    }
}

TEST(GetTranslatedTextTest, RawTextKeepsMarkers) {
    engine::testing::World world;
    engine::Application::SetSystemLocale("en", "");
    engine::Text& text = Label<GetRawTranslatedText>(
        [](GetRawTranslatedText& t) { t.sectionName = "Tutorial_PressShifter"; });
    EXPECT_EQ(text.text, kShifterEnglish);
}

TEST(GetTranslatedTextTest, KeepsItsTextAfterALanguageSwitchUntilAskedAgain) {
    engine::testing::World world;
    engine::Application::SetSystemLocale("en", "");
    // Label returns only the Text, so the configure functions store pointers to the components for
    // the later calls.
    GetTranslatedText* translated = nullptr;
    GetRawTranslatedText* raw = nullptr;
    engine::Text& text = Label<GetTranslatedText>([&](GetTranslatedText& t) {
        t.sectionName = "Pause_Title";
        translated = &t;
    });
    engine::Text& rawText = Label<GetRawTranslatedText>([&](GetRawTranslatedText& t) {
        t.sectionName = "Pause_Title";
        raw = &t;
    });
    LanguageController::instance()->ForceLanguage(engine::SystemLanguage::Polish);
    // Running frames proves that the components do not follow the language by themselves; the old
    // text must survive them.
    world.RunFrames(2);
    EXPECT_EQ(text.text, "PAUSE");
    translated->SetPanelText();
    raw->SetPanelText();
    EXPECT_EQ(text.text, "PAUZA");
    EXPECT_EQ(rawText.text, "PAUZA");
}

}  // namespace
