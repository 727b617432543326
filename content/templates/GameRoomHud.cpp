/*
 * Builds the race HUD and the templates of the panels that come up over it: the level banner, last
 * lap ribbon, result panels, training finish and pause menu. Build creates the HUD objects at
 * once, then stores the templates in RaceResultPanelsFactory and UI_GameRoomController, whose code
 * decides when to use them. Each template is a builder that fills the root object it is given and
 * passes pointers to its parts to the behaviour on that root. Race state is not read here; texts
 * such as "1/2" are starting values. Child names matter, because some parts are looked up again by
 * name.
 */
#include "content/templates/GameRoomHud.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/art/Art.h"
#include "content/art/RaceHudArt.h"
#include "content/templates/AssistMark.h"
#include "content/templates/MenuKit.h"
#include "content/templates/PanelKit.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/TextIdentifiers.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/frontend/CanvasScalerMatchToAspectRation.h"
#include "game/frontend/OrientationCanvasScaler.h"
#include "game/frontend/RaceInfo.h"
#include "game/frontend/RaceResultPanelsFactory.h"
#include "game/frontend/UI_BossPanel.h"
#include "game/frontend/UI_GameRoomController.h"
#include "game/frontend/UI_LastLap.h"
#include "game/frontend/UI_PauseBehaviour.h"
#include "game/frontend/UI_RaceInfo.h"
#include "game/frontend/UI_TraningFinishPanel.h"
#include "game/frontend/WarningsPanelsFactory.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// Tints the "panel" sprite; the alpha of 0.74 lets some of the race show through.
constexpr Color kBacking{0.04f, 0.06f, 0.12f, 0.74f};
// The HUD canvas sorts at 10, so the order upwards is HUD, level banner, result panels, pause
// menu. Keep the pause menu highest, or a banner or result would cover its buttons.
constexpr int kBannerSorting = 25;
constexpr int kResultSorting = 30;
constexpr int kPauseSorting = 40;

// This table and the three after it are indexed by place - 1 and must keep the same order and
// length: index 0 is the winner's text, title, ribbon and medal.
constexpr std::array<std::string_view, 4> kPlaceTexts = {Id("Place_1"), Id("Place_2"), Id("Place_3"), Id("Place_4")};
constexpr std::array<std::string_view, 4> kResultTitles = {Id("ResultPanel_Place_1"), Id("ResultPanel_Place_2"),
                                                           Id("ResultPanel_Place_3"), Id("ResultPanel_Place_4")};
constexpr std::array<std::string_view, 4> kPlaceRibbons = {"ribbon_gold", "ribbon_silver", "ribbon_bronze", "ribbon_blue"};
constexpr std::array<std::string_view, 4> kMedals = {"medal_1", "medal_2", "medal_3", "medal_4"};

// A dark rounded backing that reads over any sky.
void Backing(RectTransform& rect) { m::Picture(rect, "panel", kBacking); }

// A root object with a canvas of its own at `sortingOrder`, scaled for the window's
// orientation, and a canvas group.
RectTransform& OwnCanvas(engine::GameObject& root, int sortingOrder) {
    RectTransform& rect = RectTransform::Of(root);
    // Anchors on opposite corners with a zero size delta make the root exactly as large as its
    // parent.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetSizeDelta({0, 0});
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<OrientationCanvasScaler>();
    root.AddComponent<engine::CanvasGroup>();
    return rect;
}

// Reads the content's current position as its visible one, so the content must be placed before
// this call. `hidden` is an offset from there, not a position: a panel at (0, 40) with {0, 1400}
// hides at (0, 1440).
CanvasPanelAnimation& PanelAnimation(engine::GameObject& root, RectTransform& content, Vector2 hidden) {
    auto& animation = root.AddComponent<CanvasPanelAnimation>();
    animation.content = &content;
    animation.visibleAnchoredPosition = content.anchoredPosition();
    animation.hidedAnchoredPosition = content.anchoredPosition() + hidden;
    return animation;
}

// Builds the lap and time box at the top left and the place box at the top right, and stores in
// `info` the texts, groups and place slots to be updated during the race. The captions are
// translated once here and not handed over.
void RaceInfoDisplay(RectTransform& canvas, UI_RaceInfo& info) {
    RectTransform& lapTime = m::Pin("LapTime", canvas.transform(), {0, 1}, {0, 1}, {30, -30}, {500, 200});
    Backing(lapTime);
    // The group sits on this box rather than on the whole RaceInfo object, and the place box has
    // another, so the two can be shown and faded separately.
    info.raceInfoCanvasGroup = &lapTime.gameObject().AddComponent<engine::CanvasGroup>();
    m::Translated(m::Pin("LapLabel", lapTime.transform(), {0, 1}, {0, 1}, {30, -22}, {220, 70}), Id("Race_Lap"),
                  {.fontSize = 40, .alignment = TextAnchor::MiddleLeft, .color = m::kSoftInk, .minSize = 20});
    info.lapsProgressText = &m::Label(m::Pin("Laps", lapTime.transform(), {1, 1}, {1, 1}, {-30, -12}, {220, 90}),
                                      "1/2", {.fontSize = 80, .alignment = TextAnchor::MiddleRight, .minSize = 40});
    m::Translated(m::Pin("TimeLabel", lapTime.transform(), {0, 1}, {0, 1}, {30, -118}, {170, 60}), Id("Race_Time"),
                  {.fontSize = 34, .alignment = TextAnchor::MiddleLeft, .color = m::kSoftInk, .minSize = 18});
    info.raceTimeText = &m::Label(m::Pin("Time", lapTime.transform(), {1, 1}, {1, 1}, {-30, -112}, {280, 72}),
                                  "00:00:00", {.fontSize = 54, .alignment = TextAnchor::MiddleRight, .minSize = 30});

    // Left of the pause button, hidden until the start.
    RectTransform& place = m::Pin("Place", canvas.transform(), {1, 1}, {1, 1}, {-200, -30}, {340, 200});
    // The pause button is 150 wide and 30 from the right edge, so it reaches 180 inwards; this box
    // starts at 200 and leaves 20 between them.
    Backing(place);
    auto& placeGroup = place.gameObject().AddComponent<engine::CanvasGroup>();
    placeGroup.alpha = 0.0f;
    info.placeCanvasGroup = &placeGroup;
    m::Translated(m::Pin("PlaceLabel", place.transform(), {0.5f, 1}, {0.5f, 1}, {0, -14}, {300, 50}), Id("Race_Place"),
                  {.fontSize = 32, .color = m::kSoftInk, .minSize = 18});
    // The four slots lie on top of each other and differ in medal and text, so exactly one should
    // be active at a time. They are added in place order, which makes placeObjects[0] first place,
    // the one active at the start.
    for (int p = 1; p <= 4; ++p) {
        RectTransform& slot = m::Stretch("Place" + std::to_string(p), place.transform(), 0, 0, 60, 0);
        // In the 340-wide box the medal covers 22 to 142 from the left and the text 146 to 316, so
        // neither can grow much before they touch.
        m::Picture(m::Pin("Medal", slot.transform(), {0, 0.5f}, {0, 0.5f}, {22, 0}, {120, 120}),
                   kMedals[static_cast<size_t>(p - 1)]);
        m::Translated(m::Pin("Text", slot.transform(), {1, 0.5f}, {1, 0.5f}, {-24, 0}, {170, 110}),
                      kPlaceTexts[static_cast<size_t>(p - 1)], {.fontSize = 80, .color = m::kGold, .minSize = 40});
        info.placeObjects.emplace_back(&slot.gameObject());
        slot.gameObject().SetActive(p == 1);
    }
}

// Emblem, ribbon and texts of each level type's banner.
struct BannerLook {
    // The first two are sprite names, the last two text identifiers. They are views, so they must
    // point to text that outlives the banner's building, as literals do.
    std::string_view emblem, ribbon, title, text;
};

// BASIC and DEFAULT share the return after the switch, which also catches a value outside the
// enum. With no default label, a compiler that checks switches can report a level type added
// later.
BannerLook LookOf(LevelType type) {
    switch (type) {
        case LevelType::SEMIBOSS:
            return {"icon_bolt", "ribbon_purple", Id("LevelType_SemiBoss"), Id("BossPanel_SemiBoss_Text")};
        case LevelType::BOSS: return {"icon_crown", "ribbon_red", Id("LevelType_Boss"), Id("BossPanel_Boss_Text")};
        case LevelType::BASIC:
        case LevelType::DEFAULT: break;
    }
    return {"icon_flag", "ribbon_green", Id("LevelType_Basic"), Id("BossPanel_Basic_Text")};
}

// The middle of a result panel: a glow, the picture, and the ribbon with its title.
RectTransform& ResultPanelFrame(engine::GameObject& root, std::string_view picture, std::string_view ribbon,
                                std::string_view titleId) {
    // PlacePanel and DisqualificationPanel both start from this frame, so they share the name,
    // tag, sorting order and entrance. They add their own content to the lower part of the
    // returned panel.
    root.name = "RaceResultPanel";
    root.tag = kRaceResultPanelTag;
    RectTransform& rect = OwnCanvas(root, kResultSorting);
    RectTransform& panel = m::Pin("Panel", rect.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1000, 620});
    m::Picture(m::Pin("Glow", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, 40}, {420, 420}), "glow_rays");
    m::Picture(m::Pin("Medal", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, -20}, {240, 240}), picture);
    RectTransform& band = m::Pin("Ribbon", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {960, 270});
    m::Picture(band, ribbon);
    m::RibbonTitle(band, band.sizeDelta(), titleId, 84);
    AssistMark(panel.transform(), {1, 1}, {-20, -20});
    // The hidden offset is zero, so the panel doesn't travel: it grows in place from 0.4 of its
    // size, and OutBack carries it slightly past full size before it settles.
    auto& animation = PanelAnimation(root, panel, {0, 0});
    animation.minimalAnimationScale = 0.4f;
    animation.fadeInEaseType = engine::Ease::OutBack;
    animation.playOnStart = true;
    animation.delay = 0.0f;
    animation.animationTime = 0.4f;
    return panel;
}

}  // namespace

// Creates the HUD root and returns it. The controller is added first because the pause button's
// handler needs it; the race info, result factory and templates are then built and linked to it.
// The pause menu and last lap templates go straight to the controller, the result panels and level
// banners to the factory.
engine::GameObject& GameRoomHud::Build() {
    RectTransform& root = RectTransform::Create(kGameRoomUIName);
    root.gameObject().AddComponent<engine::Canvas>().sortingOrder = 10;
    auto& scaler = root.gameObject().AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920.0f, 1080.0f};
    // Width on screens narrower than 16:9, height on wider ones: nothing runs off a portrait
    // screen's sides, and the thumb controls keep their size.
    root.gameObject().AddComponent<CanvasScalerMatchToAspectRation>();
    auto& controller = root.gameObject().AddComponent<UI_GameRoomController>();

    RectTransform& info = m::Stretch("RaceInfo", root.transform());
    auto& raceInfo = info.gameObject().AddComponent<UI_RaceInfo>();
    RaceInfoDisplay(info, raceInfo);
    // RaceInfo and UI_RaceInfo sit on the same object: the first is given the second as its
    // display, and the controller gets a pointer to the display too.
    info.gameObject().AddComponent<RaceInfo>().raceInfoUI = &raceInfo;
    controller.raceInfo = &raceInfo;

    // The handler holds a Ref and tests it, so a press after the controller is gone does nothing.
    // DriveTutorialHud::Add finds this button as "PauseButton" directly under the root and skips
    // its changes if it isn't there, so keep the name and the level.
    engine::Ref<UI_GameRoomController> self(&controller);
    // Start pauses on a pad: the menu focus never lands here, where A is the throttle.
    m::RoundIconButton("PauseButton", root.transform(), {1, 1}, {1, 1}, {-30, -30}, 150, "icon_pause", [self] {
        if (self) self->OnPausePressed();
    }).navigable = false;

    RectTransform& warnings =
        m::Pin("Warnings", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1200, 400});
    warnings.gameObject().AddComponent<WarningsPanelsFactory>().UseDefaultTemplates();

    engine::GameObject& panels = engine::GameObject::Create("ResultPanels", &root.transform());
    auto& factory = panels.AddComponent<RaceResultPanelsFactory>();
    // Pushed in place order, so the template for place p sits at index p - 1.
    for (int p = 1; p <= 4; ++p) factory.placesResultPanelsTemplates.push_back(PlacePanel(p));
    factory.offroadPanelTemplate = DisqualificationPanel(DisqualificationType::Offroad);
    factory.wrongDirectionPanelTemplate = DisqualificationPanel(DisqualificationType::WrongDirection);
    factory.trainingFinishedPanelTemplate = TrainingFinishPanel();
    // Each entry carries its level type next to its template, so this list can be searched by type
    // instead of by position. A new level type needs an entry here and a look in LookOf.
    for (LevelType type : {LevelType::BASIC, LevelType::SEMIBOSS, LevelType::BOSS, LevelType::DEFAULT})
        factory.bossPanels.push_back(BossPanel{.bossType = type, .bossPanelTemplate = LevelTypeBanner(type)});
    controller.raceResultPanelsFactory = &factory;
    controller.PauseOptionsTemplate = PauseMenu();
    controller.lastLapPanelTemplate = LastLapBanner();
    return root.gameObject();
}

// Unlike the level banner and the race result panels, this one adds no canvas of its own, so it
// has to be created under an existing one, such as the HUD's. The root stays fixed at the top
// centre while its "Content" child is animated.
engine::Template GameRoomHud::LastLapBanner() {
    return {"LastLap", [](engine::GameObject& root) {
                root.name = "LastLap";
                RectTransform& rect = RectTransform::Of(root);
                rect.anchorMin = rect.anchorMax = {0.5f, 1};
                rect.pivot = {0.5f, 1};
                // The boxes in the top corners end at 30 + 200 = 230, so the ribbon starts 20
                // units below them.
                rect.SetAnchoredPosition({0, -250});
                rect.SetSizeDelta({960, 270});
                root.AddComponent<engine::CanvasGroup>();
                RectTransform& content = m::Stretch("Content", rect.transform());
                m::Picture(content, "ribbon_red");
                // The size comes from the root because the content is stretched: with anchors on
                // opposite corners its own size delta is zero, not 960 x 270.
                m::RibbonTitle(content, rect.sizeDelta(), Id("Race_LastLap"), 80);
                // Hides 60 units above its resting place and starts at 0.6 scale, so it drops a
                // little as it grows. With destroyOnHide set, it is used once and not shown again.
                auto& animation = PanelAnimation(root, content, {0, 60});
                animation.minimalAnimationScale = 0.6f;
                animation.fadeInEaseType = engine::Ease::OutBack;
                animation.delay = 0.0f;
                animation.animationTime = 0.3f;
                animation.destroyOnHide = true;
                root.AddComponent<UI_LastLap>().panelAnimation = &animation;
            }};
}

// The type is captured by value because the builder can run long after this function has returned.
// It selects only the emblem, ribbon and texts; layout and animation are the same for all types.
engine::Template GameRoomHud::LevelTypeBanner(LevelType type) {
    return {"LevelTypeBanner", [type](engine::GameObject& root) {
                root.name = "LevelTypeBanner";
                RectTransform& rect = OwnCanvas(root, kBannerSorting);
                const BannerLook look = LookOf(type);
                // Compact: it stands over the start for three seconds, and every pixel of a
                // see-through overlay costs a software renderer its fill.
                RectTransform& panel = m::Pin("Panel", rect.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {860, 560});
                m::Picture(m::Pin("Backing", panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {800, 210}), "panel");
                m::Picture(m::Pin("Emblem", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 200}), look.emblem);
                RectTransform& band = m::Pin("Ribbon", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, -150}, {800, 225});
                m::Picture(band, look.ribbon);
                m::RibbonTitle(band, band.sizeDelta(), look.title, 76);
                // Two lines tall, growing with the text size: a long sentence breaks rather than shrinks.
                RectTransform& text = m::Pin("Text", panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 110}, {740, 96});
                // The text is pinned by its bottom edge at 110, 8 units above the top of the laps
                // line (22 + 80 = 102). Added height therefore goes upwards, away from the laps.
                engine::TextSizeFitter::Add(text, false, true);
                m::Translated(text, look.text, {.fontSize = 40, .color = m::kSoftInk, .bold = false, .minSize = 25});
                engine::Text& laps = m::Label(m::Pin("Laps", panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 22}, {640, 80}),
                                              "", {.fontSize = 60, .color = m::kGold, .minSize = 30});
                // Hidden, the panel's centre is 1440 above the middle and its lower edge 1440 -
                // 280 = 1160, beyond the 960 units of half a portrait screen. A scale of 1 keeps
                // it a pure slide.
                auto& animation = PanelAnimation(root, panel, {0, 1400});
                animation.minimalAnimationScale = 1.0f;
                animation.fadeInEaseType = engine::Ease::OutCubic;
                animation.fadeOutEaseType = engine::Ease::InCubic;
                animation.playOnStart = true;
                animation.destroyOnHide = true;
                animation.animationTime = 0.45f;
                auto& banner = root.AddComponent<UI_BossPanel>();
                // The label starts empty and has no text identifier, so the laps line stays blank
                // until UI_BossPanel fills it.
                banner.lapsText = &laps;
            }};
}

// The medal, ribbon and title come from the tables at place - 1. The clamp keeps that index in
// range for any argument: place 5 would get the look of fourth.
engine::Template GameRoomHud::PlacePanel(int place) {
    return {"RaceResultPanel", [place](engine::GameObject& root) {
                const size_t i = static_cast<size_t>(std::clamp(place, 1, 4) - 1);
                RectTransform& panel = ResultPanelFrame(root, kMedals[i], kPlaceRibbons[i], kResultTitles[i]);
                // The stars the place earns: three for the winner, none for fourth.
                RectTransform& stars = m::Pin("Stars", panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 20}, {420, 130});
                // First place gives 4 - 1 = 3 stars and third gives 1; fourth, or a place out of
                // range, gives 0. For second place, stars 1 and 2 are filled and star 3 is empty.
                const int earned = place >= 1 && place <= 3 ? 4 - place : 0;
                for (int s = 1; s <= 3; ++s) {
                    // The centres fall at -140, 0 and 140. Stars 124 wide leave gaps of 16, and
                    // the row of 404 fits the 420-wide parent; the middle star stands 16 higher.
                    const float x = static_cast<float>(s - 2) * 140.0f;
                    const float lift = s == 2 ? 16.0f : 0.0f;
                    m::Picture(m::Pin("Star" + std::to_string(s), stars.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, lift},
                                      {124, 124}),
                               s <= earned ? "star_filled" : "star_empty");
                }
            }};
}

// Shares the frame with PlacePanel but puts the reason where that one has its stars. A type other
// than Offroad gets the wrong-way icon and text, so a third type would need its own branch.
engine::Template GameRoomHud::DisqualificationPanel(DisqualificationType type) {
    return {"RaceResultPanel", [type](engine::GameObject& root) {
                const bool offroad = type == DisqualificationType::Offroad;
                RectTransform& panel = ResultPanelFrame(root, offroad ? "icon_offroad" : "icon_wrong_way", "ribbon_red",
                                                        Id("ResultPanel_Disqualified"));
                // The frame names its picture "Medal", which doesn't suit an emblem. The result of
                // Find is used without a check, so this name must match the one in
                // ResultPanelFrame.
                panel.transform().Find("Medal")->gameObject().name = "Emblem";
                RectTransform& reason = m::Pin("Reason", panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 30}, {900, 120});
                m::Picture(reason, "panel", kBacking);
                m::Translated(m::Stretch("Text", reason.transform(), 30, 30, 10, 10),
                              offroad ? Id("ResultPanel_Offroad") : Id("ResultPanel_WrongDirection"),
                              {.fontSize = 44, .bold = false, .minSize = 24});
            }};
}

// Built on panelkit's modal root and window instead of ResultPanelFrame, so it doesn't get the
// race result tag or the entrance animation. It has buttons to act on, where the race result
// panels have none.
engine::Template GameRoomHud::TrainingFinishPanel() {
    return {"TrainingFinishPanel", [](engine::GameObject& root) {
                root.name = "TrainingFinishPanel";
                RectTransform& rect = panelkit::ModalRoot(root, kResultSorting, 0.55f);
                auto& finish = root.AddComponent<UI_TraningFinishPanel>();
                RectTransform& window = panelkit::Window(rect.transform(), {860, 780});
                m::Picture(m::Pin("Glow", window.transform(), {0.5f, 1}, {0.5f, 1}, {0, 120}, {300, 300}), "glow_rays");
                m::Picture(m::Pin("Emblem", window.transform(), {0.5f, 1}, {0.5f, 1}, {0, 90}, {190, 190}), "icon_flag");
                AssistMark(window.transform(), {1, 1}, {-24, -24});
                // The title, caption and time hang from the window's top as a column: 110 to 210,
                // 220 to 280 and 284 to 394. A change to one height means moving the ones below
                // it.
                m::Translated(m::Pin("Title", window.transform(), {0.5f, 1}, {0.5f, 1}, {0, -110}, {780, 100}),
                              Id("Training_Finished"), {.fontSize = 72, .color = m::kGold, .minSize = 38});
                m::Translated(m::Pin("YourTime", window.transform(), {0.5f, 1}, {0.5f, 1}, {0, -220}, {700, 60}),
                              Id("Training_YourTime"), {.fontSize = 40, .color = m::kSoftInk, .minSize = 24});
                finish.trainingTime = &m::Label(m::Pin("Time", window.transform(), {0.5f, 1}, {0.5f, 1}, {0, -284}, {700, 110}),
                                                "00:00:00", {.fontSize = 96, .minSize = 48});
                // The three handlers share this Ref and test it before the call, so a click that
                // arrives after the panel is destroyed is ignored.
                engine::Ref<UI_TraningFinishPanel> self(&finish);
                panelkit::LabelledButton(window.transform(), "Restart", Id("Pause_Restart"), {-200, -190}, {360, 120}, false)
                    .onClick += [self] {
                    if (self) self->OnRestartTraining();
                };
                panelkit::LabelledButton(window.transform(), "Menu", Id("Pause_Menu"), {200, -190}, {360, 120}, true)
                    .onClick += [self] {
                    if (self) self->OnBackToMenu();
                };
                panelkit::LabelledButton(window.transform(), "Replay", Id("Replay_Watch"), {0, -322}, {600, 100}, false)
                    .onClick += [self] {
                    if (self) self->OnWatchReplay();
                };
            }};
}

// Builds the menu's parts and hands them to UI_PauseBehaviour. No click handlers are attached
// here, so a button added to this menu must also be given to that behaviour or it will do nothing.
engine::Template GameRoomHud::PauseMenu() {
    return {"PauseMenu", [](engine::GameObject& root) {
                root.name = "PauseMenu";
                RectTransform& rect = OwnCanvas(root, kPauseSorting);
                auto& pause = root.AddComponent<UI_PauseBehaviour>();

                RectTransform& shadow = m::Stretch("Shadow", rect.transform());
                m::Block(shadow, {0.0f, 0.0f, 0.03f, 0.72f}).raycastTarget = true;
                // The shade and the panel are siblings with a canvas group each, so the shade can
                // fade while the panel slides.
                shadow.gameObject().AddComponent<engine::CanvasGroup>();
                pause.Shadow = &shadow;

                // Below the screen until Initialize slides it up to the middle.
                RectTransform& panel =
                    m::Pin("OptionsPanel", rect.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -2400}, {820, 940});
                // The panel is 940 tall, so at -2400 its top edge is at -1930, well below the 960
                // units of half a portrait screen.
                m::Picture(panel, "panel");
                panel.gameObject().AddComponent<engine::CanvasGroup>();
                pause.OptionsPanel = &panel;
                m::Translated(m::Pin("Title", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, -30}, {700, 110}),
                              Id("Pause_Title"), {.fontSize = 88, .color = m::kGold, .minSize = 48});

                // A column, so that without the restart button the other two close up.
                RectTransform& buttons = m::Pin("Buttons", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, -160}, {620, 440});
                // The layout group places the buttons, so the {0, 0} positions passed below don't
                // matter. All three take 132 + 124 + 124 plus two gaps of 22, 424 of the 440
                // available; without the restart button it is 278, kept centred.
                auto& column = buttons.gameObject().AddComponent<engine::VerticalLayoutGroup>();
                column.spacing = 22;
                column.childAlignment = TextAnchor::MiddleCenter;
                // With control and expansion off, each button keeps the size it was created with.
                column.childControlWidth = column.childControlHeight = false;
                column.childForceExpandWidth = column.childForceExpandHeight = false;
                // The field named Exit takes the Resume button: it leaves the pause, not the race.
                // Leaving for the menu is the Menu button's part.
                pause.Exit = &panelkit::LabelledButton(buttons.transform(), "Resume", Id("Pause_Resume"), {0, 0}, {600, 132}, true);
                pause.Restart = &panelkit::LabelledButton(buttons.transform(), "Restart", Id("Pause_Restart"), {0, 0}, {600, 124}, false);
                pause.Menu = &panelkit::LabelledButton(buttons.transform(), "Menu", Id("Pause_Menu"), {0, 0}, {600, 124}, false);

                // The two switches, each a round button with its word under it.
                auto toggle = [&](const char* name, float x, std::string_view icon, std::string_view textId) -> engine::Button& {
                    // The lambda returns a reference on purpose: its callers keep the address, and
                    // a deduced return type would give them a copy's.
                    engine::Button& button =
                        m::RoundIconButton(name, panel.transform(), {0.5f, 0}, {0.5f, 0}, {x, 96}, 150, icon, nullptr);
                    // Anchored to the button's bottom edge but pivoted at its own top, so the word
                    // hangs 4 units below. The button's bottom is at 96, which puts the word
                    // between 36 and 92 above the panel's edge.
                    m::Translated(m::Pin("Label", button.transform(), {0.5f, 0}, {0.5f, 1}, {0, -4}, {260, 56}), textId,
                                  {.fontSize = 36, .color = m::kSoftInk, .minSize = 20});
                    return button;
                };
                pause.Music = &toggle("Music", -150, "icon_music_on", Id("Pause_Music"));
                pause.Sound = &toggle("Sound", 150, "icon_sound_on", Id("Pause_Sound"));
                // Relies on RoundIconButton naming its picture "Icon"; the result of Find is used
                // without a check.
                pause.MusicImg = pause.Music->transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
                pause.SoundImg = pause.Sound->transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
                // Both pictures of each switch are fetched now so that the behaviour can swap
                // them. The buttons are built showing the "on" icons whatever the current setting
                // is.
                pause.MusicOnSprite = Art::Sprite("icon_music_on");
                pause.MusicOffSprite = Art::Sprite("icon_music_off");
                pause.SoundOnSprite = Art::Sprite("icon_sound_on");
                pause.SoundOffSprite = Art::Sprite("icon_sound_off");
            }};
}

// Lists the sprites named by the builders above, plus some they don't name themselves, such as
// "button_round" and "menu_pill". The list is built on the first call and shared after that, so
// callers get a reference that stays valid.
const std::vector<std::string_view>& GameRoomHud::SpriteNames() {
    static const std::vector<std::string_view> names = {
        "panel", "button_round", "button_normal", "button_pressed", "button_secondary", "button_secondary_pressed",
        "icon_pause", "icon_music_on", "icon_music_off", "icon_sound_on", "icon_sound_off", "star_filled",
        "star_empty", "medal_1", "medal_2", "medal_3", "medal_4", "ribbon_gold", "ribbon_silver", "ribbon_bronze",
        "ribbon_blue", "ribbon_red", "ribbon_green", "ribbon_purple", "icon_flag", "icon_bolt", "icon_crown",
        "icon_offroad", "icon_wrong_way", "glow_rays", "icon_assist", "menu_pill"};
    return names;
}

// Works from SpriteNames alone, so a sprite newly used by a panel must be added to that list to be
// warmed here.
void GameRoomHud::WarmArt() {
    for (std::string_view name : SpriteNames()) Art::WarmSprite(name);
}

}  // namespace content
