#include "content/templates/RaceHud.h"

#include <string>

#include "content/art/Art.h"
#include "content/art/ArtSprites.h"
#include "content/sound/Sounds.h"
#include "content/templates/MenuKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/race/CountDownTimer.h"
#include "game/race/CountDownTimerElement.h"
#include "game/bike/Shifter.h"
#include "game/bike/Tachometer.h"
#include "game/race/UI_Input.h"
#include "game/race/UI_InputButton.h"
#include "game/race/UI_Tachometer.h"

namespace content {

void ShifterKeys::Awake() {
    if (!shifter) shifter = GetComponent<Shifter>();
}

bool ShifterKeys::Held() const {
    return engine::Input::GetAction(engine::InputAction::Throttle);
}

void ShifterKeys::Update() {
    if (engine::Input::GetActionDown(engine::InputAction::Throttle))
        Shifter::OnShifterPressed().Invoke();
}

void ShifterKeys::FixedUpdate() {
    Shifter* throttle = shifter.get();
    // The on-screen throttle drives the needle itself while it is held.
    if (!throttle || throttle->isPressed || !throttle->tachometer || !Held()) return;
    throttle->tachometer->ApplyRotationSpeed(engine::Time::fixedDeltaTime());
}

namespace {

using engine::Color;
namespace m = menu;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

// Sizes in units of the 1920 x 1080 reference canvas (two thirds of that in pixels on a
// 1280 x 720 screen). Thumb controls stay well over the ~1 cm a finger needs on a phone.
struct Layout {
    static constexpr float kMargin = 56.0f;      // from the screen's edges
    static constexpr float kSteerSize = 300.0f;  // hit area of a steering button
    static constexpr float kArrowSize = 250.0f;  // the arrow drawn inside it
    static constexpr float kSteerGap = 24.0f;    // between the two steering buttons
    static constexpr float kThrottleSize = 300.0f;
    static constexpr float kDialSize = 440.0f;
    static constexpr float kDialGap = 24.0f;    // between the dial and the throttle
    // The needle's state word: below the hub, inside the face where the scale leaves a gap.
    static constexpr float kStateDown = 138.0f, kStateWidth = 220.0f, kStateHeight = 44.0f;
    static constexpr int kStateFont = 34;
    // A band end's tick: its middle this far from the hub, across the scale track.
    static constexpr float kEdgeRadius = 165.0f;
    static constexpr Vector2 kEdgeSize{24.0f, 72.0f};
    static constexpr float kSignSize = 320.0f;  // a countdown number
    static constexpr float kGoSize = 360.0f;
    static constexpr float kSignsRaise = 150.0f;  // above the centre, clear of the dial
};

// The dial art is 256 pixels across and the needle 32 x 160 with its hub 24 up.
constexpr float kDialArtPixels = 256.0f;
constexpr Vector2 kNeedleArtPixels{32.0f, 160.0f};
constexpr float kNeedleHubPixels = 24.0f;
constexpr float kNeedleLength = 0.78f;  // of the needle art's length at the dial's scale

RectTransform& Stretch(GameObject& go) {
    RectTransform& rt = RectTransform::Of(go);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

// A child pinned to one point of its parent (anchor and pivot alike), `offset` from it.
RectTransform& Pinned(const char* name, engine::Transform& parent, Vector2 anchor, Vector2 offset,
                      Vector2 size) {
    return RectTransform::CreatePinned(name, parent, anchor, anchor, offset, size);
}

Image& AddImage(GameObject& go, std::string_view sprite, bool raycast) {
    Image& image = go.AddComponent<Image>();
    image.sprite = Art::Sprite(sprite);
    image.raycastTarget = raycast;
    image.preserveAspect = true;
    return image;
}

void BuildTachometerPiece(GameObject& root) {
    Stretch(root);
    GameObject& holder = GameObject::Create("Tachometer", &root.transform());
    Stretch(holder);
    Tachometer& tachometer = holder.AddComponent<Tachometer>();

    const float m = Layout::kMargin;
    RectTransform& throttle = Pinned("Shifter", root.transform(), {1, 0}, {-m, m},
                                     {Layout::kThrottleSize, Layout::kThrottleSize});
    Image& throttleImage = AddImage(throttle.gameObject(), "button_throttle", true);
    auto& look = throttle.gameObject().AddComponent<engine::Selectable>();
    look.transition = engine::Selectable::Transition::SpriteSwap;
    look.targetGraphic = &throttleImage;
    look.spriteState.pressedSprite = Art::Sprite("button_throttle_pressed");
    throttle.gameObject().AddComponent<Shifter>().tachometer = &tachometer;
    throttle.gameObject().AddComponent<ShifterKeys>();

    const float dialRight = m + Layout::kThrottleSize + Layout::kDialGap;
    RectTransform& dial = Pinned("Dial", root.transform(), {1, 0}, {-dialRight, m * 0.5f},
                                 {Layout::kDialSize, Layout::kDialSize});
    AddImage(dial.gameObject(), "tacho_dial_plain", false);

    GameObject& band = GameObject::Create("Band", &dial.transform());
    Stretch(band);
    Image& bandImage = AddImage(band, "tacho_band", false);
    bandImage.type = Image::Type::Filled;
    bandImage.fillMethod = Image::FillMethod::Radial360;
    bandImage.fillOrigin = 2;  // top: turned onto the band's upper end, filling back down
    bandImage.fillClockwise = false;
    bandImage.fillAmount = 0.0f;

    // Ticks at the band's two ends: each on an arm from the hub, turned there once the band is
    // known.
    auto edge = [&dial](const char* name) -> RectTransform& {
        RectTransform& arm = Pinned(name, dial.transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
        RectTransform& tick = Pinned("Tick", arm.transform(), {0.5f, 0.5f}, {0, Layout::kEdgeRadius},
                                     {Layout::kEdgeSize.x, Layout::kEdgeSize.y});
        AddImage(tick.gameObject(), "tacho_band_edge", false);
        return arm;
    };
    RectTransform& lowEdge = edge("BandLowEdge");
    RectTransform& highEdge = edge("BandHighEdge");

    // The needle's place in words, in the gap under the hub between the scale's two ends.
    RectTransform& words = Pinned("NeedleState", dial.transform(), {0.5f, 0.5f}, {0, -Layout::kStateDown},
                                  {Layout::kStateWidth, Layout::kStateHeight});
    engine::Text& stateText =
        m::Label(words, "", {.fontSize = Layout::kStateFont, .minSize = Layout::kStateFont * 3 / 5});

    // Shortened so the tip ends on the scale track instead of over the rim.
    const float scale = Layout::kDialSize / kDialArtPixels * kNeedleLength;
    RectTransform& needle = Pinned("Needle", dial.transform(), {0.5f, 0.5f}, {0, 0},
                                   {kNeedleArtPixels.x * scale, kNeedleArtPixels.y * scale});
    needle.pivot = {0.5f, kNeedleHubPixels / kNeedleArtPixels.y};  // turns about its hub
    needle.SetAnchoredPosition({0, 0});
    AddImage(needle.gameObject(), "tacho_needle", false).preserveAspect = false;

    UI_Tachometer& view = dial.gameObject().AddComponent<UI_Tachometer>();
    view.targetTachometer = &tachometer;
    view.minAngle = Tacho::NeedleAngle(0.0f);
    view.maxAngle = Tacho::NeedleAngle(1.0f);
    view.perfectAreaMinAngle = Tacho::NeedleAngle(0.0f);
    view.perfectAreaMaxAngle = Tacho::NeedleAngle(1.0f);
    view.pointerRectTransform = &needle;
    view.perfectRotationSpeedArea = &bandImage;
    view.perfectAreaLowEdge = &lowEdge;
    view.perfectAreaHighEdge = &highEdge;
    view.stateText = &stateText;
    view.activeSprite = Art::Sprite("tacho_needle_active");
    view.inactiveSprite = Art::Sprite("tacho_needle");
    tachometer.OnTachometerSpeedValueChanged +=
        [dialView = engine::Ref<UI_Tachometer>(&view)](float v) {
            if (UI_Tachometer* d = dialView.get()) d->OnRotationSpeedChanged(v);
        };
}

CountDownTimerElement& AddSign(const char* name, engine::Transform& parent, std::string_view sprite,
                               float size) {
    RectTransform& rt = Pinned(name, parent, {0.5f, 0.5f}, {0, Layout::kSignsRaise}, {size, size});
    Image& image = AddImage(rt.gameObject(), sprite, false);
    image.SetEnabled(false);  // shown by its animation
    rt.transform().SetLocalScale({0, 0, 0});
    auto& sign = rt.gameObject().AddComponent<CountDownTimerElement>();
    sign.image = &image;
    return sign;
}

void BuildCountdown(GameObject& root) {
    Stretch(root);
    CountDownTimer& timer = root.AddComponent<CountDownTimer>();
    timer.clips = [](std::string_view name) { return Sounds::Get(name); };
    engine::Transform& t = root.transform();
    timer.CountDownImages = {&AddSign("Sign3", t, "countdown_3", Layout::kSignSize),
                             &AddSign("Sign2", t, "countdown_2", Layout::kSignSize),
                             &AddSign("Sign1", t, "countdown_1", Layout::kSignSize)};
    timer.RegularGO = &AddSign("RegularGO", t, "countdown_go", Layout::kGoSize);
    // Its art carries a burst of rays around a sign as large as the regular one.
    timer.AcceleratedGO =
        &AddSign("AcceleratedGO", t, "countdown_go_perfect", Layout::kGoSize * 256.0f / 192.0f);
}

void AddSteeringButton(const char* name, engine::Transform& parent, ControllDirection direction,
                       float left, std::string_view arrow) {
    const float m = Layout::kMargin;
    RectTransform& area =
        Pinned(name, parent, {0, 0}, {left, m}, {Layout::kSteerSize, Layout::kSteerSize});
    Image& hit = area.gameObject().AddComponent<Image>();
    hit.color = Color{1, 1, 1, 0};  // an invisible hit area larger than the arrow, for thumbs
    RectTransform& art = Pinned("Arrow", area.transform(), {0.5f, 0.5f}, {0, 0},
                                {Layout::kArrowSize, Layout::kArrowSize});
    // Made at full alpha: a press lights the arrow at once and a release fades it back.
    Image& arrowImage = AddImage(art.gameObject(), arrow, false);
    auto& button = area.gameObject().AddComponent<UI_InputButton>();
    button.direction = direction;
    button.arrowImage = &arrowImage;
}

void BuildSteeringButtons(GameObject& root) {
    Stretch(root);
    auto& input = root.AddComponent<UI_Input>();
    const float m = Layout::kMargin;
    AddSteeringButton("Left", root.transform(), ControllDirection::Left, m, "arrow_left");
    AddSteeringButton("Right", root.transform(), ControllDirection::Right,
                      m + Layout::kSteerSize + Layout::kSteerGap, "arrow_right");
    input.FillFromChildren();
}

}  // namespace

const std::vector<std::string_view>& RaceHud::SpriteNames() {
    static const std::vector<std::string_view> names = {
        "button_throttle", "button_throttle_pressed", "tacho_dial_plain", "tacho_band",
        "tacho_band_edge", "tacho_needle",    "tacho_needle_active",     "countdown_3",      "countdown_2",
        "countdown_1",     "countdown_go",            "countdown_go_perfect",
        "arrow_left",      "arrow_right"};
    return names;
}

void RaceHud::WarmArt() {
    for (std::string_view name : SpriteNames()) Art::WarmSprite(name);
}

engine::Template RaceHud::TachometerPiece() {
    return engine::Template{"TachometerPiece", BuildTachometerPiece};
}

engine::Template RaceHud::Countdown() {
    return engine::Template{"Countdown", BuildCountdown};
}

engine::Template RaceHud::SteeringButtons() {
    return engine::Template{"SteeringButtons", BuildSteeringButtons};
}

}  // namespace content
