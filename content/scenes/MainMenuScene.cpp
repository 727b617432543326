/*
 * Builds the main menu in code: a camera, one canvas with a top bar, a tab bar, a space for pages
 * between them and a cover, and a controller that joins these parts. Each bar's function creates
 * its widgets, hands them to the bar's behaviour and returns that behaviour, which the builder
 * passes on to the controller. Pages and panels are given as templates, so they are made only when
 * the controller asks for them. Tab presses go to the bottom bar's behaviour, which holds a link
 * back to the controller. The managers started here serve the lobby scene as well.
 */
#include "content/scenes/MainMenuScene.h"

#include <functional>
#include <string>
#include <string_view>

#include "content/scenes/LobbyScene.h"
#include "content/templates/AudioRig.h"
#include "content/templates/CareerTemplates.h"
#include "content/templates/LootboxTemplates.h"
#include "content/templates/MainMenuTemplates.h"
#include "content/templates/MenuKit.h"
#include "content/templates/MenuTutorials.h"
#include "content/templates/Panels.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/career/GameProgress.h"
#include "game/career/UI_PlayerLevel.h"
#include "game/core/LanguageController.h"
#include "game/core/SceneNames.h"
#include "game/core/TextIdentifiers.h"
#include "game/economy/LootBoxesManager.h"
#include "game/frontend/BackActionListener.h"
#include "game/frontend/UI_BotPanelBehaviour.h"
#include "game/frontend/UI_MainMenuController.h"
#include "game/frontend/UI_MainMenuCover.h"
#include "game/frontend/UI_RivalryTabLock.h"
#include "game/frontend/UI_TabButton.h"
#include "game/frontend/UI_TopPanelBehaviour.h"
#include "game/net/ConnectionTracker.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"

namespace content {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// Both heights also inset the page area in BuildMainMenuScene, so a taller bar makes the pages
// shorter instead of covering them.
constexpr float kTopPanelHeight = 160.0f;
constexpr float kBottomPanelHeight = 190.0f;
constexpr int kCoverSortingOrder = 500;

// The menu is drawn by the canvas, so the camera only has to clear the screen to a dark colour.
void MenuCamera() {
    engine::GameObject& go = engine::GameObject::Create("Main Camera");
    go.tag = "MainCamera";
    auto& camera = go.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.02f, 0.03f, 0.08f, 1.0f};
}

// Builds the bar along the canvas's top edge. Both anchors sit at the top, so it spans any width
// at a fixed height of 160.
UI_TopPanelBehaviour& TopPanel(engine::Transform& canvas) {
    RectTransform& panel = RectTransform::Create("TopPanel", &canvas);
    panel.anchorMin = {0, 1};
    panel.anchorMax = {1, 1};
    panel.pivot = {0.5f, 1};
    panel.SetOffsetMin({0, -kTopPanelHeight});
    panel.SetOffsetMax({0, 0});
    m::Picture(panel, "menu_bar_top");
    auto& top = panel.gameObject().AddComponent<UI_TopPanelBehaviour>();

    // The back button waits under the stars counter, which slides aside to show it.
    engine::Button& back =
        m::RoundIconButton("BackButton", panel.transform(), {0, 0.5f}, {0, 0.5f}, {30, 0}, 110, "icon_back", nullptr);
    // The button was made with no click handler; the behaviour gets the button itself and has to
    // attach one.
    top.BackButton = &back;
    top.backButtonTransform = back.GetComponent<RectTransform>();
    RectTransform& stars = m::Pin("StarsCounter", panel.transform(), {0, 0.5f}, {0, 0.5f}, {30, 0}, {220, 96});
    top.starsText = &m::Counter(stars, "star_filled");
    top.starsCounterTransform = &stars;
    // Distances from the bar's left edge. At 30 the counter and the back button share a place; 170
    // leaves a gap of 30 after the button, which ends at 30 + 110 = 140; -350 puts the 220-wide
    // counter wholly off screen, ending at -130.
    top.startBackButtonPosition = 30.0f;
    top.visibleBackButtonPosition = 170.0f;
    top.finishBackButtonPosition = -350.0f;

    engine::Button& options = m::RoundIconButton("Options", panel.transform(), {1, 0.5f}, {1, 0.5f}, {-30, 0}, 100,
                                                 "icon_settings", nullptr);
    top.OptionsButton = &options;
    // Wide enough for seven-figure money and five-figure diamonds on one line.
    RectTransform& gems = m::Pin("Gems", panel.transform(), {1, 0.5f}, {1, 0.5f}, {-146, 0}, {240, 96});
    top.gemsText = &m::Counter(gems, "icon_gem");
    // The right-hand items are placed by hand, 16 apart. Options ends at -130, gems runs from -146
    // to -386, and money starts at -402, so changing one width means moving everything to its
    // left.
    RectTransform& money = m::Pin("Money", panel.transform(), {1, 0.5f}, {1, 0.5f}, {-402, 0}, {270, 96});
    top.moneyText = &m::Counter(money, "icon_money");
    top.OptionsPanel = MainMenuTemplates::OptionsPanel();
    return top;
}

// One look of a tab: its face, icon and label.
void TabFace(RectTransform& face, std::string_view sprite, std::string_view icon, std::string_view textId,
             float iconSize) {
    m::Picture(face, sprite);
    RectTransform& glyph = m::Pin("Icon", face.transform(), {0.5f, 1}, {0.5f, 1}, {0, -12}, {iconSize, iconSize});
    m::Picture(glyph, icon);
    // The label starts 104 below the top, just where the larger icon ends: 12 + 92. A bigger icon
    // would run into the text.
    RectTransform& label = m::Stretch("Label", face.transform(), 10, 10, 104, 14);
    m::Translated(label, textId, {.fontSize = 36, .minSize = 20});
}

// Builds a tab with one look or two. With toggles false there is no active face and activeButton
// stays unset, so code that switches tabs has to allow for that.
UI_TabButton& Tab(engine::Transform& tabs, const char* name, std::string_view icon, std::string_view textId,
                  bool toggles, std::function<void()> onClick) {
    RectTransform& tab = RectTransform::Create(name, &tabs);
    auto& button = tab.gameObject().AddComponent<UI_TabButton>();
    RectTransform& inactive = m::Stretch("Inactive", tab.transform());
    TabFace(inactive, toggles ? "button_dark" : "button_secondary", icon, textId, 84);
    button.inactiveButton = inactive.gameObject();
    if (toggles) {
        RectTransform& active = m::Stretch("Active", tab.transform());
        TabFace(active, "button_normal", icon, textId, 92);
        // The shown tab points up at its page: a shape, where the face only changes colour.
        m::Picture(m::Pin("Pointer", active.transform(), {0.5f, 1}, {0.5f, 0}, {0, -6}, {72, 36}), "tab_pointer");
        button.activeButton = active.gameObject();
        // Tabs start in their inactive look, and the bar's behaviour has to show the active one.
        active.gameObject().SetActive(false);
    }
    // The tab itself takes the press, whichever look shows.
    m::Block(tab, {1, 1, 1, 0}).raycastTarget = true;
    // The pressable graphic is fully transparent, so a colour transition on it would show nothing.
    m::MakeButton(tab, std::move(onClick)).transition = engine::Selectable::Transition::None;
    return button;
}

// Builds the tab bar along the bottom edge, then adds the marks that sit on single tabs: the
// chests notice, the rivalry lock and the level badge.
UI_BotPanelBehaviour& BottomPanel(engine::Transform& canvas) {
    RectTransform& panel = RectTransform::Create("BottomPanel", &canvas);
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 0};
    panel.pivot = {0.5f, 0};
    panel.SetOffsetMin({0, 0});
    panel.SetOffsetMax({0, kBottomPanelHeight});
    m::Picture(panel, "menu_bar_bottom");
    auto& bottom = panel.gameObject().AddComponent<UI_BotPanelBehaviour>();

    // The row stands 14 above the screen's edge and is 162 tall, which leaves another 14 below the
    // top of the 190-high bar.
    RectTransform& tabs = m::Pin("Tabs", panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 14}, {1240, 162});
    auto& fit = tabs.gameObject().AddComponent<m::FitWidth>();
    fit.maxWidth = 1240;
    fit.margin = 14;
    auto& row = tabs.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 14;

    engine::Ref<UI_BotPanelBehaviour> self(&bottom);
    // Turns a member function into a click handler. The handler holds a Ref to the bar and checks
    // it on each press, so a handler that outlives the bar does nothing.
    auto call = [self](void (UI_BotPanelBehaviour::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    // Character is the one tab built without toggling, so it gets the secondary face and no active
    // look.
    bottom.CharacterButton = &Tab(tabs.transform(), "Character", "icon_rider", Id("Tab_Character"), false,
                                  call(&UI_BotPanelBehaviour::CharacterButtonPressed));
    bottom.CareerButton = &Tab(tabs.transform(), "Career", "icon_career", Id("Tab_Career"), true,
                               call(&UI_BotPanelBehaviour::CareerButtonPressed));
    bottom.RivalryButton = &Tab(tabs.transform(), "Rivalry", "icon_rivalry", Id("Tab_Rivalry"), true,
                                call(&UI_BotPanelBehaviour::RivalryButtonPressed));
    bottom.ChestsButton = &Tab(tabs.transform(), "Chests", "chest_common", Id("Tab_Chests"), true,
                               call(&UI_BotPanelBehaviour::ChestsButtonPressed));
    LootboxTemplates::ChestsNotice(bottom.ChestsButton->transform());
    // A lock in the rivalry tab's corner while the mode is closed.
    RectTransform& lock = m::Pin("Lock", bottom.RivalryButton->transform(), {1, 1}, {0.5f, 0.5f}, {-26, -26}, {62, 62});
    m::Picture(lock, "icon_lock");
    // The lock is created visible; the component on the tab receives it to show or hide as the
    // mode closes or opens.
    bottom.RivalryButton->gameObject().AddComponent<UI_RivalryTabLock>().lockMark = lock.gameObject();

    // The player's level on the rider tab: the number in a badge ringed by the level's share.
    engine::Transform& character = bottom.CharacterButton->transform();
    RectTransform& badge = m::Pin("Level", character, {0, 1}, {0, 1}, {4, -4}, {78, 78});
    m::Picture(badge, "level_badge");
    auto& level = badge.gameObject().AddComponent<UI_PlayerLevel>();
    RectTransform& ring = m::Stretch("Bar", badge.transform());
    engine::Image& bar = m::Picture(ring, "level_ring");
    // A filled image draws only a share of the ring, clockwise. The share is not set here;
    // UI_PlayerLevel gets the image to set it.
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Radial360;
    bar.fillOrigin = 0;
    bar.fillClockwise = true;
    level.levelBar = &bar;
    // The \"1\" stands only until the level component writes the real number.
    level.levelText = &m::Label(m::Stretch("Value", badge.transform(), 14, 14, 14, 14), "1",
                                {.fontSize = 40, .minSize = 22});
    return bottom;
}

// Builds a dark sheet over the whole menu, used through UI_MainMenuCover. Its own sorting order of
// 500 keeps it above panels added to the canvas later, which sibling order alone would not.
UI_MainMenuCover& Cover(engine::Transform& canvas) {
    RectTransform& cover = m::Stretch("Cover", canvas);
    auto& own = cover.gameObject().AddComponent<engine::Canvas>();
    own.overrideSorting = true;
    own.sortingOrder = kCoverSortingOrder;
    m::Block(cover, {0.01f, 0.015f, 0.04f, 1.0f}).raycastTarget = true;
    auto& group = cover.gameObject().AddComponent<engine::CanvasGroup>();
    // Starts clear and lets presses through. The block beneath takes raycasts, so without
    // blocksRaycasts off the unseen sheet would swallow every press on the menu.
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    return cover.gameObject().AddComponent<UI_MainMenuCover>();
}

// Canvas children draw in the order they are made, so the backdrop comes first, then the pages,
// the bars, the tutorials and the cover.
void BuildMainMenuScene(engine::Scene&) {
    StartMenuManagers();
    MenuCamera();
    RectTransform& canvas = m::MenuCanvas(kMainMenuCanvasName);
    m::Backdrop(canvas.transform());
    // Inset by the bars plus 10, so 170 at the top and 200 at the bottom.
    RectTransform& subMenu = m::Stretch("SubMenu", canvas.transform(), 0, 0, kTopPanelHeight + 10, kBottomPanelHeight + 10);
    UI_TopPanelBehaviour& top = TopPanel(canvas.transform());
    UI_BotPanelBehaviour& bottom = BottomPanel(canvas.transform());
    // Over the bars, under every panel opened later.
    RectTransform& tutorials = MenuTutorials::Layer(canvas.transform());
    // Needs the bottom bar to be built already, since the tutorial is given the rider tab's rect.
    MenuTutorials::PlayerDevelopmentTutorial(tutorials.transform(),
                                             RectTransform::Of(bottom.CharacterButton->gameObject()));
    UI_MainMenuCover& cover = Cover(canvas.transform());

    engine::GameObject& root = engine::GameObject::Create("MainMenu");
    auto& controller = root.AddComponent<UI_MainMenuController>();
    controller.topMenu = &top;
    controller.botMenu = &bottom;
    controller.mainMenuCover = &cover;
    // Two parents for two uses: pages go between the bars, while panels go straight on the canvas
    // and may cover the bars.
    controller.subMenuParent = &subMenu.transform();
    controller.panelsParent = &canvas.transform();
    controller.careerMenuTemplate = CareerTemplates::CareerMenu();
    controller.countryMapMenuTemplate = CareerTemplates::CountryMapMenu();
    controller.rivalryMenuTemplate = MainMenuTemplates::RivalryLockedMenu();
    controller.lootBoxMenuTemplate = LootboxTemplates::LootBoxMenu();
    controller.levelUpPanelTemplate = MainMenuTemplates::LevelUpPanel();
    // Closes the loop between bar and controller. It can only be set here, because the bar is
    // built before the controller exists.
    bottom.mainMenuController = &controller;
}

}  // namespace

// Runs whenever the menu or the lobby is built, so each step must bear being repeated. Calling
// instance() without using the result is enough to have the manager there before the scene's own
// objects.
void StartMenuManagers() {
    UserPreferences::instance();
    Globals::instance();
    LanguageController::instance();
    GameProgress::instance();
    LootBoxesManager::instance();
    ConnectionTracker::instance();
    StartAudioController();
    Panels::EnsureErrorsPanelsFactory();
}

// Registers the lobby along with the menu, so one call makes both loadable by name.
void RegisterMenuScenes() {
    engine::SceneManager::RegisterScene(std::string(SceneNames::MainMenu), BuildMainMenuScene);
    RegisterLobbyScene();
}

}  // namespace content
