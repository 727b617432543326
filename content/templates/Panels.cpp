/*
 * Describes the game's modal panels, the house ad clip and its banner as templates whose objects
 * are built by code. Each Build function fills an empty root: canvas first, then window and
 * contents, then the controller component, which is handed the parts it drives and is called by
 * the buttons. The public functions wrap these builders in named templates. Register files six of
 * them under the paths their users ask for, while the two problem panels go to an
 * ErrorsPanelsFactory through EnsureErrorsPanelsFactory. Controllers are reached from click
 * handlers through a Ref that is tested first.
 */
#include "content/templates/Panels.h"

#include <array>
#include <memory>
#include <string>

#include "content/art/Art.h"
#include "content/art/PanelArt.h"
#include "content/templates/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/TextIdentifiers.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/frontend/OrientationCanvasScaler.h"
#include "game/frontend/RODOCancelConsentSucessfully.h"
#include "game/frontend/RODOInfoPanelController.h"
#include "game/frontend/RODOPrivacyMenu.h"
#include "game/frontend/UI_ProblemPanel.h"
#include "game/frontend/UI_RateAppPanel.h"
#include "game/rules/GameEndPermissions.h"
#include "game/services/ErrorsPanelsFactory.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/HousePromoClip.h"
#include "game/services/RODO.h"

namespace content::Panels {

namespace {

using engine::AnimatedProperty;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using namespace panelkit;

// Sorting orders: the rating panel under the privacy panels, problems above them, the house
// ad over everything.
constexpr int kRateOrder = 800, kPrivacyMenuOrder = 900, kConfirmationOrder = 905, kConsentOrder = 910,
              kProblemOrder = 950, kBannerOrder = 1500, kClipOrder = 2000;

using Target = AnimatedProperty::Target;

// A panel that grows in and fades up in "show", and shrinks and fades out in "hide", whose
// end raises the animation event "OnEndAnimation". `entry` is the state it starts in.
std::shared_ptr<AnimatorController> PanelAnimations(const char* show, const char* hide, bool startHidden,
                                                     const char* showEndEvent = nullptr) {
    // The tracks find their objects by path from the animated root: the empty path is the root
    // itself with the CanvasGroup of ModalRoot, and "Window" is the child made by Window().
    // Renaming that child would cut the scale tracks off from it.
    auto c = std::make_shared<AnimatorController>();
    auto& layer = c->AddLayer("Base Layer");
    if (startHidden) {
        // Holds alpha 0 and scale 0.85, the very values the show state begins with, so going from
        // one to the other makes no jump.
        auto& hidden = layer.AddState("Hidden", 0.1f);
        hidden.Animate("", Target::CanvasGroupAlpha, engine::AnimationCurve::Constant(0));
        hidden.Animate("Window", Target::UniformScale, engine::AnimationCurve::Constant(0.85f));
    }
    // The fade is over at 0.25 s, while the window overshoots to 1.04 at 0.28 s and settles at 1
    // when the state ends at 0.4 s.
    auto& in = layer.AddState(show, 0.4f);
    in.Animate("", Target::CanvasGroupAlpha, {{0, 0}, {0.25f, 1}});
    in.Animate("Window", Target::UniformScale, {{0, 0.85f}, {0.28f, 1.04f}, {0.4f, 1}});
    // Event times are fractions of the state's length, not seconds: 1.0 is the end of this 0.4 s
    // state, and likewise of the 0.3 s one below.
    if (showEndEvent) in.AddEvent(1.0f, showEndEvent);
    auto& out = layer.AddState(hide, 0.3f);
    out.Animate("", Target::CanvasGroupAlpha, {{0, 1}, {0.3f, 0}});
    out.Animate("Window", Target::UniformScale, {{0, 1}, {0.3f, 0.88f}});
    out.AddEvent(1.0f, "OnEndAnimation");
    return c;
}

engine::Animator& AddAnimator(GameObject& root, std::shared_ptr<AnimatorController> controller) {
    engine::Animator& anim = root.AddComponent<engine::Animator>();
    // Unscaled time keeps the panel moving while the game's time scale is zero, so its end events
    // still arrive during a pause.
    anim.updateMode = engine::Animator::UpdateMode::UnscaledTime;
    anim.SetController(std::move(controller));
    return anim;
}

// One layout serves both problems and only the icon, title and text differ. Any type other than
// NoInternet gets the server problem's wording.
void BuildProblemPanel(GameObject& root, ErrorType type) {
    ModalRoot(root, kProblemOrder);
    engine::RectTransform& window = Window(root.transform(), {900, 660});
    const bool offline = type == ErrorType::NoInternet;
    // A y of 330 is half the window's height of 660, so the 200 unit icon is centred on the top
    // edge and stands 100 units out of the frame. The consent panel and the privacy menu place
    // their icons in nearly the same way.
    Picture(window.transform(), "Icon", offline ? "icon_no_internet" : "icon_server_problem", {0, 330}, {200, 200});
    Label(window.transform(), "Title",
          offline ? TextIdentifiers::Id("Problem_NoInternet_Title") : TextIdentifiers::Id("Problem_ServerProblem_Title"),
          {0, 170}, {820, 90}, 62, kTitleColour, true, 40);
    Label(window.transform(), "Text",
          offline ? TextIdentifiers::Id("Problem_NoInternet_Text") : TextIdentifiers::Id("Problem_ServerProblem_Text"),
          {0, 10}, {800, 210}, 40, kBodyColour, false, 28);
    engine::Button& ok =
        LabelledButton(window.transform(), "OkButton", TextIdentifiers::Id("Problem_Ok"), {0, -228}, {380, 130}, true);

    // This panel moves by CanvasPanelAnimation instead of the Animator the privacy panels use, so
    // it needs no states and no end event. The animation is given the window as its content, and
    // the panel component is given the animation.
    CanvasPanelAnimation& animation = root.AddComponent<CanvasPanelAnimation>();
    animation.content = &window;
    animation.playOnStart = true;
    // The panel is not kept for another showing: hiding it destroys it, and the next problem needs
    // a fresh one from the template.
    animation.destroyOnHide = true;
    animation.ignoreTimeScale = true;  // a paused race still shows it
    animation.fadeInEaseType = engine::Ease::OutBack;
    animation.fadeOutEaseType = engine::Ease::InQuad;
    UI_ProblemPanel& panel = root.AddComponent<UI_ProblemPanel>();
    panel.panelAnimation = &animation;
    ok.onClick += [p = Ref<UI_ProblemPanel>(&panel)] {
        if (p) p->OnClosePanel();
    };
}

// No animator is added here. The panel component gets the canvas group and the stars picture and
// has to do any fading or picture change itself.
void BuildRateAppPanel(GameObject& root) {
    ModalRoot(root, kRateOrder);
    engine::RectTransform& window = Window(root.transform(), {920, 720});
    engine::Image& stars = Picture(window.transform(), "Stars", "rate_stars", {0, 235}, {600, 225});
    Label(window.transform(), "Title", TextIdentifiers::Id("RateApp_Title"), {0, 80}, {840, 90}, 58, kTitleColour,
          true, 30);
    Label(window.transform(), "Text", TextIdentifiers::Id("RateApp_Text"), {0, -55}, {800, 150}, 40, kBodyColour,
          false, 28);
    // The two buttons mirror each other at 215 units from the middle. Being 380 wide they leave a
    // 50 unit gap between them and end at 405, inside the window's half width of 460.
    engine::Button& later = LabelledButton(window.transform(), "LaterButton", TextIdentifiers::Id("RateApp_Later"),
                                           {-215, -255}, {380, 130}, false);
    engine::Button& rate = LabelledButton(window.transform(), "RateButton", TextIdentifiers::Id("RateApp_Rate"),
                                          {215, -255}, {380, 130}, true);
    UI_RateAppPanel& panel = root.AddComponent<UI_RateAppPanel>();
    panel.translatedImage = &stars;
    // ModalRoot added this group at the top of the function, so the lookup finds it; a root built
    // without ModalRoot would give null here.
    panel.canvasGroup = root.GetComponent<engine::CanvasGroup>();
    Ref<UI_RateAppPanel> p(&panel);
    later.onClick += [p] {
        if (p) p->OnCancelButtonPressed();
    };
    rate.onClick += [p] {
        if (p) p->OnRateButtonPressed();
    };
}

// The window carries one text field and one pair of buttons for its numbered steps; the controller
// is told of each choice through its two handlers.
void BuildConsentPanel(GameObject& root) {
    ModalRoot(root, kConsentOrder);
    engine::RectTransform& window = Window(root.transform(), {1000, 840});
    Picture(window.transform(), "Icon", "icon_privacy", {0, 410}, {180, 180});
    Label(window.transform(), "Title", TextIdentifiers::Id("RODO_InfoPanel_Title"), {0, 270}, {760, 90}, 62,
          kTitleColour, true, 40);
    engine::Text& counter = Number(window.transform(), "Counter", {410, 370}, {120, 50}, 30, Color{0.65f, 0.75f, 0.95f, 1});
    // The starting value, written directly because digits need no translation. The animation event
    // "ChangeAgreementCounter" is raised each time "Appear" reaches its end.
    counter.text = "1 / 2";
    engine::TextSizeFitter::Add(counter.rectTransform(), true, true);
    // Made with Number and not Label, so no lookup component is attached to overwrite what is put
    // in the field. It starts empty.
    engine::Text& main = Number(window.transform(), "MainTextField", {0, 15}, {880, 400}, 38, kBodyColour);
    main.fontStyle = engine::FontStyle::Normal;
    main.richText = true;
    main.lineSpacing = 1.08f;
    // The body may shrink from 38 down to 24 to stay within its 880 x 400 box, which ends above
    // the buttons: the box reaches down to -185 and the buttons reach up to -253.
    main.resizeTextForBestFit = true;
    main.resizeTextMinSize = 24;
    main.resizeTextMaxSize = 38;
    // The last argument leaves out the PlayButtonSound component on both choices, so a click here
    // makes only the sounds the controller itself may play.
    engine::Button& disagree = LabelledButton(window.transform(), "DisagreeButton", TextIdentifiers::Id("RODO_Disagree"),
                                              {-235, -318}, {430, 130}, false, false);
    engine::Button& agree = LabelledButton(window.transform(), "AgreeButton", TextIdentifiers::Id("RODO_Agree"),
                                           {235, -318}, {430, 130}, true, false);

    // The layer begins with a "Hidden" state, and the state names and the event name are plain
    // strings shared with the code that plays and receives them: a change on one side has to be
    // made on the other.
    AddAnimator(root, PanelAnimations("Appear", "Disappear", true, "ChangeAgreementCounter"));
    RODOInfoPanelController& panel = root.AddComponent<RODOInfoPanelController>();
    Ref<RODOInfoPanelController> p(&panel);
    agree.onClick += [p] {
        if (p) p->OnAgreeButtonPressed();
    };
    disagree.onClick += [p] {
        if (p) p->OnDisagreeButtonPressed();
    };
}

// A message without any button, so nothing built here lets the player close it; that is left to
// the component added last. At order 905 it lies over the privacy menu (900) and under the consent
// panel (910).
void BuildCancelConsentPanel(GameObject& root) {
    ModalRoot(root, kConfirmationOrder);
    engine::RectTransform& window = Window(root.transform(), {820, 420});
    Picture(window.transform(), "Icon", "icon_check", {0, 200}, {170, 170});
    Label(window.transform(), "Text", TextIdentifiers::Id("RODO_CancelConsent_Text"), {0, -10}, {740, 200}, 46,
          kBodyColour, true, 30);
    // Without a hidden state "Show" is the first state of the layer. Its end raises no event; only
    // the end of "Hide" raises "OnEndAnimation".
    AddAnimator(root, PanelAnimations("Show", "Hide", false));
    root.AddComponent<RODOCancelConsentSucessfully>();
}

// The menu is a column: the analytics row, then withdrawal, policy and close. The controller gets
// the parts of the row that change with the setting, and each button calls one of its methods.
void BuildPrivacyMenu(GameObject& root) {
    ModalRoot(root, kPrivacyMenuOrder);
    engine::RectTransform& window = Window(root.transform(), {940, 860});
    Picture(window.transform(), "Icon", "icon_privacy", {0, 420}, {180, 180});
    Label(window.transform(), "Title", TextIdentifiers::Id("RODO_PrivacyMenu_Title"), {0, 280}, {760, 90}, 62,
          kTitleColour, true, 40);

    // The row is set out by hand so that its parts do not overlap: the label runs from -405 to
    // 115, the switch from 130 to 300 and the state text from 305 to 425, within a half width of
    // 470. Widening one means moving its neighbours.
    engine::Text& analytics = Label(window.transform(), "AnalyticsLabel", TextIdentifiers::Id("RODO_PrivacyMenu_Analytics"),
                                    {-145, 150}, {520, 80}, 40, kBodyColour, true, 26);
    analytics.alignment = engine::TextAnchor::MiddleLeft;
    engine::RectTransform& switchRect = engine::RectTransform::CreatePinned(
        "AnalyticsSwitch", window.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {215, 150}, {170, 86});
    // Built by hand because Picture turns raycastTarget off, and the button on this object needs a
    // graphic that can be hit.
    engine::Image& switchImage = switchRect.gameObject().AddComponent<engine::Image>();
    // Only a first picture; the menu holds both sprites and this image, so it can change the
    // switch to match the setting.
    switchImage.sprite = Art::Sprite("switch_on");
    switchImage.preserveAspect = true;
    engine::Button& toggle = switchRect.gameObject().AddComponent<engine::Button>();
    // The picture stands for the setting and not for the press, so the button must not change its
    // look by itself.
    toggle.transition = engine::Selectable::Transition::None;
    // Left empty here and handed to the menu as analyticsStateText, since its wording depends on
    // the setting.
    engine::Text& state = Number(window.transform(), "AnalyticsState", {365, 150}, {120, 60}, 34, kTitleColour);

    engine::Button& withdraw = LabelledButton(window.transform(), "CancelConsentButton",
                                              TextIdentifiers::Id("RODO_PrivacyMenu_CancelConsent"), {0, 10}, {720, 124},
                                              false, false);
    engine::Button& policy = LabelledButton(window.transform(), "PrivacyPolicyButton",
                                            TextIdentifiers::Id("RODO_PrivacyMenu_PrivacyPolicy"), {0, -130}, {720, 124},
                                            false, false);
    engine::Button& close = LabelledButton(window.transform(), "CloseButton", TextIdentifiers::Id("RODO_PrivacyMenu_Close"),
                                           {0, -305}, {380, 124}, true, false);

    AddAnimator(root, PanelAnimations("Show", "Hide", false));
    RODOPrivacyMenu& menu = root.AddComponent<RODOPrivacyMenu>();
    menu.analyticsStateText = &state;
    menu.analyticsSwitchImage = &switchImage;
    menu.switchOnSprite = Art::Sprite("switch_on");
    menu.switchOffSprite = Art::Sprite("switch_off");
    // Each handler below captures its own copy of this Ref, so none of them depends on the local
    // variable after the function returns.
    Ref<RODOPrivacyMenu> m(&menu);
    toggle.onClick += [m] {
        if (m) m->OnClickAnalytics();
    };
    withdraw.onClick += [m] {
        if (m) m->OnClickCancelConsent();
    };
    policy.onClick += [m] {
        if (m) m->OnClickPrivacy();
    };
    close.onClick += [m] {
        if (m) m->OnBackAction();
    };
}

// Speedway helmet colours: red, blue, white and yellow.
constexpr std::array<Color, 4> kRiderColours = {Color{0.92f, 0.16f, 0.14f, 1}, Color{0.18f, 0.42f, 0.95f, 1},
                                                Color{0.97f, 0.97f, 0.97f, 1}, Color{1.0f, 0.84f, 0.1f, 1}};
// Units of the canvas per pixel of the stadium art.
constexpr float kTrackScale = 1.7f;

// The clip has its own full-screen canvas instead of ModalRoot's, so it has no canvas group and no
// dimmed blocker; the backdrop does the blocking. Children are drawn in the order they are made,
// which puts the backdrop lowest, the track and bikes over it, and the titles and controls on top.
void BuildHousePromoClip(GameObject& root) {
    engine::RectTransform& rect = engine::RectTransform::Of(root);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetSizeDelta({0, 0});
    root.AddComponent<engine::Canvas>().sortingOrder = kClipOrder;
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<OrientationCanvasScaler>();
    ::HousePromoClip& clip = root.AddComponent<::HousePromoClip>();

    engine::Image& backdrop = Stretched(root.transform(), "Backdrop").gameObject().AddComponent<engine::Image>();
    backdrop.sprite = Art::Sprite("promo_backdrop");
    backdrop.raycastTarget = true;  // the game under the clip takes no presses

    // The rectangle has the art's pixel size times kTrackScale. The path measures given to the
    // clip are scaled by the same factor, so changing that constant keeps the bikes on the painted
    // track.
    engine::RectTransform& track = engine::RectTransform::CreatePinned(
        "Track", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
        {PromoTrack::kWidth * kTrackScale, PromoTrack::kHeight * kTrackScale});
    engine::Image& trackImage = track.gameObject().AddComponent<engine::Image>();
    trackImage.sprite = Art::Sprite("promo_track");
    trackImage.raycastTarget = false;
    clip.track = &track;
    clip.straightHalfLength = PromoTrack::kStraightHalfLength * kTrackScale;
    clip.bendRadius = PromoTrack::kRacingRadius * kTrackScale;
    // Written straight in canvas units, without kTrackScale, one for each of the four riders. A
    // new rider colour would need a new offset too.
    clip.laneOffsets = {-26.0f, 18.0f, -6.0f, 30.0f};  // inside, wide, middle, widest
    for (size_t i = 0; i < kRiderColours.size(); ++i) {
        const std::string name = "Bike" + std::to_string(i + 1);
        // The bikes are children of the track with anchor and pivot at the centre, so a position
        // of zero is the middle of the track, and they move along with it.
        engine::RectTransform& bike =
            engine::RectTransform::CreatePinned(name, track.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {46, 92});
        engine::Image& image = bike.gameObject().AddComponent<engine::Image>();
        image.sprite = Art::Sprite("promo_bike");
        // One sprite serves all riders; the image colour tints it in each rider's colour.
        image.color = kRiderColours[i];
        image.raycastTarget = false;
        clip.bikes.emplace_back(&bike);
    }

    // The position is read from the clip component, so the title is built where the clip has it;
    // this needs the component to be added before. It is measured from the middle of the screen's
    // top edge.
    engine::RectTransform& title = engine::RectTransform::CreatePinned(
        "Title", root.transform(), {0.5f, 1.0f}, {0.5f, 0.5f}, clip.titlePosition, {900, 150});
    // The words are a child of the title's own rectangle, so the clip can move or scale that
    // rectangle and the text follows.
    Label(title.transform(), "Text", TextIdentifiers::Id("HouseAd_Title"), {0, 0}, {900, 150}, 124, kTitleColour, true,
          80);
    clip.title = &title;

    engine::RectTransform& strip = engine::RectTransform::CreatePinned("Taglines", root.transform(), {0.5f, 0.0f},
                                                                       {0.5f, 0.0f}, {0, 40}, {1000, 130});
    engine::Image& stripImage = strip.gameObject().AddComponent<engine::Image>();
    stripImage.sprite = Art::Sprite("panel");
    stripImage.type = engine::Image::Type::Sliced;
    stripImage.raycastTarget = false;
    // The three lines share one place in the strip and differ only in their groups' alpha, so
    // showing more than one at full strength would print them over each other.
    for (std::string_view id : {TextIdentifiers::Id("HouseAd_Tagline_1"), TextIdentifiers::Id("HouseAd_Tagline_2"),
                                TextIdentifiers::Id("HouseAd_Tagline_3")}) {
        // The number comes from the list before this line is added to it: an empty list gives
        // "Tagline1", and the last one is "Tagline3".
        const std::string name = "Tagline" + std::to_string(clip.taglines.size() + 1);
        engine::Text& line =
            Label(strip.transform(), name.c_str(), id, {0, 0}, {920, 100}, 58, engine::Color::white(), true, 24);
        engine::CanvasGroup& group = line.gameObject().AddComponent<engine::CanvasGroup>();
        // Every line starts invisible, and the clip brings it up through the group added to its
        // list below.
        group.alpha = 0.0f;
        clip.taglines.emplace_back(&group);
    }

    // Anchor and pivot are both the top right corner, so the offset of -40 is a margin that holds
    // on any screen shape.
    engine::RectTransform& countdown = engine::RectTransform::CreatePinned("Countdown", root.transform(), {1, 1},
                                                                           {1, 1}, {-40, -40}, {160, 160});
    Picture(countdown.transform(), "Disc", "countdown_disc", {0, 0}, {160, 160});
    // Made after the disc to be drawn over it. Picture sets it up as a plain image; the filled
    // type is what lets a part of the ring be shown.
    engine::Image& ring = Picture(countdown.transform(), "Ring", "countdown_ring", {0, 0}, {160, 160});
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;  // the time left runs down from the top
    ring.fillClockwise = true;
    ring.color = kTitleColour;
    clip.countdownRing = &ring;
    clip.countdownText = &Number(countdown.transform(), "Seconds", {0, 0}, {140, 140}, 72, engine::Color::white());

    // The pivot is the middle of the right edge. The countdown takes up 40 to 200 units from the
    // screen's right side, so 215 leaves a gap of 15, and -120 is the height of the countdown's
    // centre (40 plus half of 160).
    engine::RectTransform& reward = engine::RectTransform::CreatePinned("RewardIn", root.transform(), {1, 1},
                                                                        {1, 0.5f}, {-215, -120}, {280, 56});
    Label(reward.transform(), "Text", TextIdentifiers::Id("HouseAd_RewardIn"), {0, 0}, {280, 56}, 34, kTitleColour,
          true, 22)
        .alignment = engine::TextAnchor::MiddleRight;
    // The clip gets the whole object and not just the text, so the label can be switched on and
    // off as one.
    clip.rewardLabel = &reward.gameObject();

    // This lies in the corner opposite the countdown and covers 40 to 150 units from the left. The
    // ad label starts at 170, which leaves 20 units between them.
    engine::RectTransform& close =
        engine::RectTransform::CreatePinned("Close", root.transform(), {0, 1}, {0, 1}, {40, -40}, {110, 110});
    engine::Image& closeImage = close.gameObject().AddComponent<engine::Image>();
    closeImage.sprite = Art::Sprite("icon_close");
    closeImage.preserveAspect = true;
    engine::Button& closeButton = close.gameObject().AddComponent<engine::Button>();
    closeButton.transition = engine::Selectable::Transition::ColorTint;
    // No click handler is attached here; the clip receives the button and decides when it can be
    // used and what it does.
    clip.closeButton = &closeButton;

    engine::RectTransform& tag =
        engine::RectTransform::CreatePinned("AdLabel", root.transform(), {0, 1}, {0, 1}, {170, -70}, {180, 56});
    engine::Image& tagImage = tag.gameObject().AddComponent<engine::Image>();
    tagImage.sprite = Art::Sprite("panel");
    tagImage.type = engine::Image::Type::Sliced;
    tagImage.raycastTarget = false;
    Label(tag.transform(), "Text", TextIdentifiers::Id("HouseAd_Label"), {0, 0}, {160, 46}, 30,
          Color{0.8f, 0.85f, 0.95f, 1}, true, 18);
}

// Unlike the clip, this adds neither a backdrop nor a blocker: only the strip at the bottom covers
// anything, and the rest of the screen stays open to the game below.
void BuildHouseBanner(GameObject& root) {
    engine::RectTransform& rect = engine::RectTransform::Of(root);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetSizeDelta({0, 0});
    root.AddComponent<engine::Canvas>().sortingOrder = kBannerOrder;
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<OrientationCanvasScaler>();
    // Anchor and pivot lie at the middle of the bottom edge, so when the fitter makes the strip
    // taller it grows upwards and stays on the screen's edge.
    engine::RectTransform& strip =
        engine::RectTransform::CreatePinned("Strip", root.transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {1000, 120});
    engine::TextSizeFitter::Add(strip, false, true);
    engine::Image& stripImage = strip.gameObject().AddComponent<engine::Image>();
    stripImage.sprite = Art::Sprite("panel");
    stripImage.type = engine::Image::Type::Sliced;
    engine::Image& bike = Picture(strip.transform(), "Bike", "promo_bike", {-430, 0}, {46, 92});
    bike.color = kRiderColours[0];
    engine::RectTransform& tilt = bike.rectTransform();
    // Turned by 70 degrees the upright 46 x 92 bike is about 102 units wide and 75 high. Centred
    // at -430 it ends near -379, just short of the text, which begins at -370.
    tilt.transform().SetLocalEulerAngles({0, 0, -70});
    // Room for two lines, growing with the text size: a long text breaks rather than shrinks.
    engine::Text& text = Label(strip.transform(), "Text", TextIdentifiers::Id("HouseAd_Banner"), {40, 0}, {820, 112},
                               44, kBodyColour, true, 22);
    engine::TextSizeFitter::Add(text.rectTransform(), false, true);
}

// The builder is only stored here; nothing is created until the template calls it with a root
// object.
engine::Template Named(const char* name, std::function<void(GameObject&)> build) {
    return engine::Template{name, std::move(build)};
}

}  // namespace

engine::Template ProblemPanel(ErrorType type) {
    // The type is captured by value because the builder runs after this function has returned.
    return Named(type == ErrorType::NoInternet ? "UI_ProblemPanel_NoInternet" : "UI_ProblemPanel_ServerProblem",
                 [type](GameObject& root) { BuildProblemPanel(root, type); });
}
engine::Template RateAppPanel() { return Named("UI_RateAppPanel", BuildRateAppPanel); }
engine::Template ConsentPanel() { return Named("RODO_Info", BuildConsentPanel); }
engine::Template CancelConsentPanel() { return Named("RODO_CancelConsent_Sucessfully", BuildCancelConsentPanel); }
engine::Template PrivacyMenu() { return Named("RODO_PrivacyMenu", BuildPrivacyMenu); }
engine::Template HousePromoClip() { return Named("HousePromoClip", BuildHousePromoClip); }
engine::Template HouseBanner() { return Named("HouseBanner", BuildHouseBanner); }

// Has to run before anything asks for one of these paths. The paths are constants of the classes
// that use the panels, so both sides share one spelling. The problem panels have no path here and
// are handed out by the factory below.
void Register() {
    engine::Templates::Register(GameEndPermissions::RateAppPanelPath, RateAppPanel());
    engine::Templates::Register(RODO::InfoPanelPath, ConsentPanel());
    engine::Templates::Register(RODO::CancelConsentPanelPath, CancelConsentPanel());
    engine::Templates::Register(RODO::PrivacyMenuPath, PrivacyMenu());
    engine::Templates::Register(HouseAdNetwork::ClipTemplatePath, HousePromoClip());
    engine::Templates::Register(HouseAdNetwork::BannerTemplatePath, HouseBanner());
}

void EnsureErrorsPanelsFactory() {
    // A factory that is already there is kept, so calling this again adds no second one and leaves
    // the existing one's templates alone.
    if (engine::FindObjectOfType<ErrorsPanelsFactory>(true)) return;
    GameObject& holder = GameObject::Create("ErrorsPanelsFactory");
    ErrorsPanelsFactory& factory = holder.AddComponent<ErrorsPanelsFactory>();
    // Maps each problem type to the template built for the same type; a new ErrorType needs its
    // own entry here as well as its wording in BuildProblemPanel.
    factory.panelTemplates = {{ErrorType::NoInternet, ProblemPanel(ErrorType::NoInternet)},
                              {ErrorType::ServerProblem, ProblemPanel(ErrorType::ServerProblem)}};
}

}  // namespace content::Panels
