// The problem panel and the rating panel, built from the game's templates and driven by taps
// and the back key: the kinds and their texts, one problem at a time with its callback run
// once, the factory's fallbacks, the test keys, and the rating panel's pacing and buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameplayActions.h"
#include "game/core/LanguageController.h"
#include "game/frontend/BackActionListener.h"
#include "game/frontend/UI_ProblemPanel.h"
#include "game/frontend/UI_RateAppPanel.h"
#include "game/rules/GameEndPermissions.h"
#include "game/services/ErrorsPanelsFactory.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "tests/content/templates/PanelTestSupport.h"

namespace {

using paneltest::PanelWorld;

// Opens the two kinds of modal panel through their static entry points, ErrorsPanelsFactory and
// GameEndPermissions, and then acts as the player would. Problem tests count callbacks to tell a
// panel that closed from one that was dropped or could not be built. Rating tests add wins to the
// player's progress and watch when the offer appears and what is saved. Panels fade, so the tests
// run the world forward before they expect a problem panel to answer or to be gone.
constexpr const char* kOffline = "UI_ProblemPanel_NoInternet";
constexpr const char* kServer = "UI_ProblemPanel_ServerProblem";

class ProblemPanelTest : public PanelWorld {};

TEST_F(ProblemPanelTest, EachKindShowsItsPictureAndTextsInTheDeviceLanguage) {
    struct Case {
        ErrorType type;
        engine::SystemLanguage language;
        const char* panel;
        const char* icon;
        const char* title;
        const char* firstLine;
        const char* ok;
    };
    const Case cases[] = {
        {ErrorType::NoInternet, engine::SystemLanguage::English, kOffline, "icon_no_internet", "NO CONNECTION",
         "This needs an internet connection.", "OK"},
        {ErrorType::ServerProblem, engine::SystemLanguage::English, kServer, "icon_server_problem", "SERVER PROBLEM",
         "We could not reach our server.", "OK"},
        {ErrorType::NoInternet, engine::SystemLanguage::Polish, kOffline, "icon_no_internet", "BRAK POŁĄCZENIA",
         "Ta funkcja wymaga połączenia z internetem.", "OK"},
        {ErrorType::ServerProblem, engine::SystemLanguage::Polish, kServer, "icon_server_problem", "PROBLEM Z SERWEREM",
         "Nie udało się połączyć z naszym serwerem.", "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + engine::SystemLanguageName(c.language));
        // Set before the spawn because the texts are read straight after it, with no frame run in
        // between.
        LanguageController::instance()->ForceLanguage(c.language);
        ErrorsPanelsFactory::SpawnProblemPanel(c.type);
        const std::string root = c.panel;
        ASSERT_TRUE(Exists(root));
        EXPECT_EQ(SpriteAt(root + "/Window/Icon"), c.icon);
        EXPECT_EQ(TextAt(root + "/Window/Title"), c.title);
        const std::string body = TextAt(root + "/Window/Text");
        // For the English offline text the break is at index 34, so the first 34 characters are
        // compared. Without a break find returns npos and the whole text is taken, which is why
        // the next line checks for the break separately.
        EXPECT_EQ(body.substr(0, body.find('\n')), c.firstLine) << "the second sentence on its own line";
        EXPECT_NE(body.find('\n'), std::string::npos);
        EXPECT_EQ(TextAt(root + "/Window/OkButton/Label"), c.ok);
        // Clears the way for the next case, since a second problem is dropped while one is on
        // screen.
        engine::Object::DestroyImmediate(engine::GameObject::Find(root));
    }
}

TEST_F(ProblemPanelTest, OneProblemAtATimeAndItsCallbackRunsOnceWhenClosed) {
    int closedFirst = 0, closedSecond = 0;
    ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::NoInternet, [&] { ++closedFirst; });
    // Dropped means neither queued nor reported: this callback does not run now or when the first
    // panel closes.
    ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::ServerProblem, [&] { ++closedSecond; });
    EXPECT_TRUE(Exists(kOffline));
    EXPECT_FALSE(Exists(kServer)) << "a second problem while one is shown is dropped";

    // Not yet fully shown: the button does nothing.
    Tap(std::string(kOffline) + "/Window/OkButton");
    // Tap itself fails when it finds nothing to hit, so a zero here means the panel ignored the
    // tap while still fading in.
    EXPECT_EQ(closedFirst, 0);
    world.RunSeconds(1.0);
    auto* panel = engine::GameObject::Find(kOffline)->GetComponent<UI_ProblemPanel>();
    ASSERT_TRUE(panel->panelAnimation->Interactable());

    // The button and the back key in the same moment close it once.
    ASSERT_TRUE(engine::testing::Tap(std::string(kOffline) + "/Window/OkButton"));
    // The driver's own Tap is used above because the fixture's helper runs two frames, which would
    // put the two inputs in different moments.
    engine::testing::TapKey(engine::KeyCode::Escape);
    world.RunFrames(3);
    EXPECT_EQ(closedFirst, 1);
    EXPECT_EQ(closedSecond, 0);
    // The callback has already run by now, ahead of the removal. The fade is played out and the
    // count read again to catch a second call at its end.
    world.RunSeconds(1.0);
    EXPECT_FALSE(Exists(kOffline)) << "faded out and removed";
    EXPECT_EQ(closedFirst, 1);

    ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::ServerProblem, [&] { ++closedSecond; });
    EXPECT_TRUE(Exists(kServer)) << "the next problem shows once the first is gone";
}

TEST_F(ProblemPanelTest, TheBackKeyReachesThePanelOpenedLast) {
    int menuBacks = 0;
    engine::GameObject& menu = engine::GameObject::Create("Menu");
    menu.AddComponent<BackActionListener>().onBackAction += [&] { ++menuBacks; };
    // The menu's listener is in place for a frame before the panel is spawned, which makes the
    // panel the later of the two.
    world.RunFrames(1);
    int closed = 0;
    ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::ServerProblem, [&] { ++closed; });
    world.RunSeconds(1.0);

    Back();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(menuBacks, 0) << "the panel answered, not the menu under it";
    // Lets the panel fade out and go, so that the next back key has the menu as its receiver.
    world.RunSeconds(1.0);
    Back();
    EXPECT_EQ(menuBacks, 1) << "with the panel gone the menu answers again";
}

TEST_F(ProblemPanelTest, WithoutAFactoryOrATemplateTheCallbackRunsAtOnce) {
    ErrorsPanelsFactory* factory = engine::FindObjectOfType<ErrorsPanelsFactory>();
    ASSERT_NE(factory, nullptr);
    // Relies on the NoInternet entry being the first in the list. The ServerProblem entry stays,
    // so in the second half the missing factory is the sole reason that no panel appears.
    factory->panelTemplates.erase(factory->panelTemplates.begin());  // no NoInternet panel
    int closed = 0;
    ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::NoInternet, [&] { ++closed; });
    // No frame has been run, so the callback must have been called inside SpawnProblemPanel. A
    // caller waiting for the close is thus not left hanging when there is no panel to close.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Exists(kOffline));

    // Destroys the object that holds the component, so factory must not be used after this line.
    // SpawnProblemPanel is static and can still be called.
    engine::Object::DestroyImmediate(&factory->gameObject());
    ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::ServerProblem, [&] { ++closed; });
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(Exists(kServer));
    ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::ServerProblem);  // no callback: nothing to run
}

TEST_F(ProblemPanelTest, TheTestKeysOpenTheKindsButNotWhileTyping) {
    engine::testing::TapKey(engine::KeyCode::C);
    world.RunFrames(2);
    EXPECT_TRUE(Exists(kOffline));
    world.RunSeconds(1.0);
    Back();
    world.RunSeconds(1.0);
    // The offline panel must be gone, or the one-at-a-time rule would stop the server panel and
    // the typing check below would pass for the wrong reason.
    ASSERT_FALSE(Exists(kOffline));

    engine::RectTransform& field = engine::RectTransform::Create("Field");
    auto& input = field.gameObject().AddComponent<engine::InputField>();
    world.RunFrames(1);
    input.ActivateInputField();
    engine::testing::TapKey(engine::KeyCode::V);
    world.RunFrames(2);
    EXPECT_FALSE(Exists(kServer)) << "a V typed into a field is a letter, not a problem";
    // The same key is pressed again with the field released, which shows that the focus was what
    // held the panel back.
    input.DeactivateInputField();
    engine::testing::TapKey(engine::KeyCode::V);
    world.RunFrames(2);
    EXPECT_TRUE(Exists(kServer));
}

class RateAppPanelTest : public PanelWorld {
protected:
    UserPreferences* prefs = nullptr;
    void SetUp() override {
        PanelWorld::SetUp();
        prefs = UserPreferences::instance();
        Globals::instance();
    }
    // Adds to the running total of races won, so Wins(3) followed by Wins(6) stands at nine.
    void Wins(float count) {
        prefs->playerData.EventsProgress().UpdateEventProgress(Trackers::GameplayEventTypes::RacesWon,
                                                               count);
    }
    static bool PanelShown() { return engine::GameObject::Find("UI_RateAppPanel") != nullptr; }
};

TEST_F(RateAppPanelTest, OfferedOnTheThirdNinthAndFifteenthWinOnly) {
    std::string offeredAt;
    // One request after each win, as the returned flag must agree with what is on screen. Offers
    // come six wins apart, and the sixteenth win checks that the one after an offer stays quiet.
    for (int won = 1; won <= 16; ++won) {
        Wins(1);
        if (GameEndPermissions::RequestRateAppPanel()) {
            EXPECT_TRUE(PanelShown());
            offeredAt += std::to_string(won) + " ";
            // Closes the offer so that the check at the end of the round and the next request
            // start with no panel.
            Tap("UI_RateAppPanel/Window/LaterButton");
            world.RunFrames(1);
        }
        EXPECT_FALSE(PanelShown());
    }
    // The trailing space belongs to the expected text, since each offer appends its number and a
    // space.
    EXPECT_EQ(offeredAt, "3 9 15 ");
    EXPECT_FALSE(prefs->playerData.gameRated) << "later is not a rating";
}

TEST_F(RateAppPanelTest, FadesInThenRateOpensTheStorePageAndItIsNeverOfferedAgain) {
    Wins(3);
    ASSERT_TRUE(GameEndPermissions::RequestRateAppPanel());
    auto* group = engine::GameObject::Find("UI_RateAppPanel")->GetComponent<engine::CanvasGroup>();
    world.RunFrames(1);
    // The fade has barely begun after one frame and must be complete 0.45 s later, which brackets
    // its length from both sides.
    EXPECT_LT(group->alpha, 0.2f);
    world.RunSeconds(0.45);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(TextAt("UI_RateAppPanel/Window/Title"), "ENJOYING THE RACES?");
    EXPECT_EQ(SpriteAt("UI_RateAppPanel/Window/Stars"), "rate_stars");

    Tap("UI_RateAppPanel/Window/RateButton");
    world.RunFrames(1);
    EXPECT_FALSE(PanelShown());
    // The world's set-up turns real opening of links off, but the request is still recorded in
    // this list.
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), Globals::instance()->rateAppLink_Android);
    // The rating is in the file, not only in memory.
    prefs->playerData.gameRated = false;
    // Load replaces the false just put in memory, so a true afterwards has to come from the saved
    // data.
    prefs->Load();
    EXPECT_TRUE(prefs->playerData.gameRated);

    // Three and six make nine, a count at which an unrated player would be asked, so the refusal
    // comes from the rating.
    Wins(6);  // the ninth win
    EXPECT_FALSE(GameEndPermissions::RequestRateAppPanel());
    EXPECT_FALSE(PanelShown());
}

TEST_F(RateAppPanelTest, TheBackKeyClosesItWithoutARating) {
    // Here the language follows from the device locale and not from ForceLanguage, so it is set
    // before the panel opens and its label is read.
    Locale("pl", "");
    Wins(3);
    ASSERT_TRUE(GameEndPermissions::RequestRateAppPanel());
    EXPECT_EQ(TextAt("UI_RateAppPanel/Window/RateButton/Label"), "OCEŃ");
    Back();
    world.RunFrames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(prefs->playerData.gameRated);
    // Backing out must not send the player to the store page either.
    EXPECT_TRUE(engine::Application::openedURLs().empty());
}

}  // namespace
