/*
 * Builds the loading scene and the nickname scene in code, object by object, and registers their
 * builders by scene name. The nickname scene is laid out canvas first: the builder keeps
 * references to the field, message box, button and input blocker, then creates the controller and
 * hands it the parts it drives. Clicks and finished edits reach that controller through callbacks
 * bound last. The message box's animator takes its trigger names from the controller, so both
 * sides agree on what shows, hides and shakes the box.
 */
#include "content/scenes/StartUpScenes.h"

#include <string>

#include "content/templates/LoadingCanvas.h"
#include "content/templates/StartUpWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/GetTranslatedText.h"
#include "game/core/SceneNames.h"
#include "game/frontend/LoadingSceneController.h"
#include "game/frontend/NicknameMessagePanel.h"
#include "game/frontend/PickAvatarAndNicknameSceneController.h"
#include "game/frontend/PlayButtonSound.h"
#include "game/frontend/ValidateNickname.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using namespace startup;

namespace {

constexpr Color kNight{0.03f, 0.045f, 0.11f, 1};
constexpr Color kGoldText{1.0f, 0.82f, 0.3f, 1};
constexpr Color kInk{0.1f, 0.12f, 0.2f, 1};

// Shared by both scenes; clearing to a solid colour leaves plain night blue wherever no UI covers
// the screen.
void AddCamera() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.clearFlags = engine::CameraClearFlags::SolidColor;
    cam.backgroundColor = kNight;
}

// Sets no string itself: a GetTranslatedText with the section key sits on the same object as the
// label. The Text is returned so that a caller can tune it further, as the title does with best
// fit.
engine::Text& Translated(RectTransform& rect, const char* section, int fontSize, TextAnchor alignment, Color color) {
    engine::Text& text = AddLabel(rect, fontSize, alignment, color);
    auto& translated = rect.gameObject().AddComponent<GetTranslatedText>();
    translated.sectionName = section;
    return text;
}

}  // namespace

// The two layers animate different properties, alpha and scale on the first and rotation on the
// second, so a shake can play over the pop-in without either overwriting the other. Each curve's
// empty path means the object that carries the Animator.
std::shared_ptr<engine::AnimatorController> MessageBoxAnimator() {
    using Target = engine::AnimatedProperty::Target;
    using Controller = engine::AnimatorController;
    const char* show = PickAvatarAndNicknameSceneController::kShowTrigger;
    const char* hide = PickAvatarAndNicknameSceneController::kHideTrigger;
    const char* shake = PickAvatarAndNicknameSceneController::kShakeTrigger;
    const char* shaking = PickAvatarAndNicknameSceneController::kShakeState;

    auto c = std::make_shared<Controller>();
    c->AddParameter(show, Controller::ParameterType::Trigger);
    c->AddParameter(hide, Controller::ParameterType::Trigger);
    c->AddParameter(shake, Controller::ParameterType::Trigger);

    auto& base = c->AddLayer("Base Layer");
    // Holds the values at which Shown begins and Hiding ends (alpha 0, scale 0.85), so the box
    // does not jump between states. Change one of the three and the others must follow.
    base.AddState("Hidden", 1.0f)
        .Animate("", Target::CanvasGroupAlpha, engine::AnimationCurve::Constant(0))
        .Animate("", Target::UniformScale, engine::AnimationCurve::Constant(0.85f));
    // The scale overshoots to 1.04 at 0.18 s and settles at 1 by 0.25 s. The event at time 0
    // starts the shake on layer 1, so a box that appears shakes without the shake trigger being
    // set.
    base.AddState("Shown", 0.25f)
        .Animate("", Target::CanvasGroupAlpha, {{0, 0}, {0.2f, 1}})
        .Animate("", Target::UniformScale, {{0, 0.85f}, {0.18f, 1.04f}, {0.25f, 1}})
        .AddEvent(0.0f, "StartShaking", [shaking](engine::Animator& a) { a.Play(shaking, 1); });
    base.AddState("Hiding", 0.2f)
        .Animate("", Target::CanvasGroupAlpha, {{0, 1}, {0.2f, 0}})
        .Animate("", Target::UniformScale, {{0, 1}, {0.2f, 0.85f}})
        .AddEvent(0.0f, "StopShaking", [](engine::Animator& a) { a.Play("Idle", 1); });
    base.state("Hidden")->AddTransition("Shown").When(show);
    base.state("Shown")->AddTransition("Hiding").When(hide);
    // A new message can interrupt the fade-out; otherwise Hiding plays its 0.2 s to the end and
    // falls back to Hidden.
    base.state("Hiding")->AddTransition("Shown").When(show);
    base.state("Hiding")->AddTransition("Hidden").ExitTime(1.0f);

    // The shake runs once and holds still at its end, so the state lasts while the box is up.
    auto& wobble = c->AddLayer("Shake");
    wobble.AddState("Idle", 1.0f);
    // The swings die away from 3 to 0.8 and the curve starts and ends at 0, so the box comes to
    // rest level.
    wobble.AddState(shaking, 0.45f)
        .Animate("", Target::RotationZ,
                 {{0, 0}, {0.05f, 3}, {0.12f, -3}, {0.19f, 2.2f}, {0.26f, -1.6f}, {0.33f, 0.8f}, {0.45f, 0}});
    auto& again = wobble.AddAnyStateTransition(shaking).When(shake);
    // The shake state stays current after its curve has ended, so without a transition to itself a
    // second trigger would not restart it.
    again.canTransitionToSelf = true;
    return c;
}

void BuildLoadingScene(engine::Scene&) {
    AddCamera();
    GameObject& controller = GameObject::Create("LoadingSceneController");
    controller.AddComponent<LoadingSceneController>();
}

// Centred parts are placed by offset from the canvas middle, y upwards. The card, 800 high at -40,
// spans -440 to 360: the badge (203 to 433) straddles its top edge and the button (-430 to -300)
// just fits inside the bottom one. Moving or resizing the card means checking both.
void BuildNicknameScene(engine::Scene&) {
    AddCamera();
    RectTransform& canvas = ScreenCanvas(kNicknameCanvasName, 0);
    AddImage(Stretched("Backdrop", canvas.transform()), "startup_backdrop");
    // On the ground of the screen, as wide as it allows: round the card in a landscape window,
    // below it in a portrait one.
    RectTransform& stadium = RectTransform::CreatePinned("Stadium", canvas.transform(), {0.5f, 0}, {0.5f, 0},
                                                         {0, 20}, {1500, 844});
    // Anchored to both bottom corners, the rect's width becomes relative to the canvas: -20 means
    // 20 less than the canvas, so 1060 on a canvas 1080 wide. The height stays 844.
    stadium.anchorMin = {0, 0};
    stadium.anchorMax = {1, 0};
    stadium.SetSizeDelta({-20, 844});
    // Alpha 0.35 lets the backdrop show through, and preserveAspect keeps the picture's
    // proportions however wide the rect gets.
    AddImage(stadium, "startup_stadium", false, {0.55f, 0.6f, 0.8f, 0.35f}).preserveAspect = true;

    engine::Text& title = Translated(Centred("Title", canvas.transform(), {0, 482}, {1040, 96}), "Nickname_Title",
                                     72, TextAnchor::MiddleCenter, kGoldText);
    // Translations differ in length, so a long title shrinks from 72 towards 40 to stay in its
    // box.
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 40;
    title.resizeTextMaxSize = 72;
    AddImage(Centred("Card", canvas.transform(), {0, -40}, {960, 800}), "panel", true);
    AddImage(Centred("Badge", canvas.transform(), {0, 318}, {230, 230}), "startup_helmet_badge");

    RectTransform& fieldRect = Centred(PickAvatarAndNicknameSceneController::kInputFieldName, canvas.transform(),
                                       {0, 105}, {950, 140});
    engine::Image& fieldFace = AddImage(fieldRect, "startup_field", true);
    // The face takes the pointer hits for the whole field, which both the InputField and the
    // EventTrigger on this object rely on.
    fieldFace.raycastTarget = true;
    // One line at any size best fit picks: too low for two lines even at the smallest.
    RectTransform& fieldText = Stretched("Text", fieldRect.transform());
    fieldText.SetSizeDelta({-50, -74});
    engine::Text& typed = AddLabel(fieldText, 56, TextAnchor::MiddleCenter, kInk);
    typed.resizeTextForBestFit = true;
    typed.resizeTextMinSize = 22;  // the longest name of wide letters, at every text size
    typed.resizeTextMaxSize = 56;
    auto& field = fieldRect.gameObject().AddComponent<engine::InputField>();
    field.textComponent = typed;
    field.targetGraphic = fieldFace;
    auto& fieldClicks = fieldRect.gameObject().AddComponent<engine::EventTrigger>();

    // Room for two lines, growing with the text size: the hint breaks rather than runs off.
    RectTransform& hint = Centred("Hint", canvas.transform(), {0, 2}, {880, 96});
    engine::TextSizeFitter::Add(hint, false, true);
    Translated(hint, "Nickname_Hint", 36, TextAnchor::MiddleCenter, {0.72f, 0.8f, 0.95f, 1});

    RectTransform& box = Centred("MessageBox", canvas.transform(), {0, -150}, {880, 160});
    // The animator's alpha curves drive this group, so it must be on the same object as the
    // Animator. The box stays active while hidden at alpha 0, and must not catch clicks then.
    box.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    AddImage(Stretched("Panel", box.transform()), "startup_warning_panel", true);
    AddImage(RectTransform::CreatePinned("Icon", box.transform(), {0, 0.5f}, {0, 0.5f}, {28, 0}, {96, 96}),
             "startup_warning_icon");
    // Starts at 140, clear of the icon that ends at 28 + 96 = 124, and ends at 850 of the box's
    // 880.
    RectTransform& messageRect =
        RectTransform::CreatePinned("Message", box.transform(), {0, 0.5f}, {0, 0.5f}, {140, 0}, {710, 136});
    engine::Text& message = AddLabel(messageRect, 36, TextAnchor::MiddleLeft, Color::white());
    message.resizeTextForBestFit = true;
    message.resizeTextMinSize = 24;
    message.resizeTextMaxSize = 36;
    auto& messages = box.gameObject().AddComponent<NicknameMessagePanel>();
    messages.messageTexts = {message};
    auto& animator = box.gameObject().AddComponent<engine::Animator>();
    // Unscaled time keeps the message moving even if the game's time scale is 0.
    animator.updateMode = engine::Animator::UpdateMode::UnscaledTime;
    animator.SetController(MessageBoxAnimator());

    RectTransform& readyRect = Centred("Ready", canvas.transform(), {0, -365}, {520, 130});
    engine::Image& readyFace = AddImage(readyRect, "button_normal", true);
    readyFace.raycastTarget = true;
    auto& ready = readyRect.gameObject().AddComponent<engine::Button>();
    ready.targetGraphic = readyFace;
    auto& click = readyRect.gameObject().AddComponent<PlayButtonSound>();
    Translated(Stretched("Label", readyRect.transform()), "Nickname_Ready", 64, TextAnchor::MiddleCenter,
               Color::white());

    // Fully transparent, yet a raycast target: once active it catches pointer input unseen. It is
    // created after the other canvas children to lie over them, and starts inactive because
    // otherwise the field and button could not be reached.
    RectTransform& block = Stretched("BlockInput", canvas.transform());
    AddImage(block, "startup_backdrop", false, {0, 0, 0, 0}).raycastTarget = true;
    block.gameObject().SetActive(false);

    GameObject& root = GameObject::Create(kNicknameControllerName);
    auto& controller = root.AddComponent<PickAvatarAndNicknameSceneController>();
    auto& validation = root.AddComponent<ValidateNickname>();
    // The two components refer to each other, so both are added before either is wired.
    controller.nicknameValidation = validation;
    validation.sceneController = controller;
    controller.pickAvatarAnimator = animator;
    controller.messagePanel = messages;
    controller.blockInputPanel = &block.gameObject();

    // The bindings an editor would set on the field and the button.
    engine::Ref<PickAvatarAndNicknameSceneController> self = controller;
    // The Ref is captured by value because the builder's locals are gone when the event fires; the
    // test skips the call if the controller no longer exists.
    fieldClicks.onPointerClick += [self](const engine::PointerEventData&) {
        if (self) self->OnInputFieldPointerClick();
    };
    field.onEndEdit += [self](const std::string&) {
        if (self) self->OnInputEnd();
    };
    engine::Ref<PlayButtonSound> sound = click;
    // Sound and controller are tested separately, so losing one does not stop the other.
    ready.onClick += [self, sound] {
        if (sound) sound->Play();
        if (self) self->OnReadyButtonClick();
    };
}

// Hands over builder functions rather than built scenes, so it has to run before either scene is
// loaded by name.
void RegisterStartUpScenes() {
    engine::SceneManager::RegisterScene(std::string(SceneNames::LoadingScene), BuildLoadingScene);
    engine::SceneManager::RegisterScene(std::string(SceneNames::SelectAvatarAndNicknameScene), BuildNicknameScene);
    LoadingCanvas::Register();
}

}  // namespace content
