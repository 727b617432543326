#include "content/templates/DriveTutorialHud.h"

#include "content/art/Art.h"
#include "content/templates/MenuKit.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bike/Shifter.h"
#include "game/core/TextIdentifiers.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

constexpr Color kTipBacking{0.04f, 0.06f, 0.12f, 0.82f};

// Sizes in units of the 1920 x 1080 reference canvas, beside the race HUD's thumb controls
// (56 from the edges, steering buttons 300 across, the throttle and its dial bottom right).
struct TipLayout {
    static constexpr float kMargin = 56.0f;
    static constexpr float kSteerSize = 300.0f;
    static constexpr Vector2 kSteeringTipSize{680.0f, 330.0f};
    static constexpr float kSteeringTipBottom = 372.0f;  // just over the buttons' top (356)
    static constexpr Vector2 kThrottleTipSize{780.0f, 210.0f};
    static constexpr float kThrottleTipBottom = 500.0f;  // over the dial's top (468)
};

// The tip's own alpha: shown and hidden by the lesson's tween tags on real time, since the
// world (and game time) stands still while it shows.
void FadeByTags(engine::GameObject& tip) {
    auto& show = tip.AddComponent<engine::TweenAnimation>();
    show.tag = "show_controll_tutorial";
    show.kind = engine::TweenAnimation::Kind::Alpha;
    show.from = Vector3{0, 0, 0};
    show.to = Vector3{1, 0, 0};
    show.duration = DriveTutorialHud::kTipFadeSeconds;
    show.ignoreTimeScale = true;
    show.applyFromOnAwake = true;
    auto& hide = tip.AddComponent<engine::TweenAnimation>();
    hide.tag = "hide_controll_tutorial";
    hide.kind = engine::TweenAnimation::Kind::Alpha;
    hide.fromCurrent = true;
    hide.to = Vector3{0, 0, 0};
    hide.duration = DriveTutorialHud::kTipFadeSeconds;
    hide.ignoreTimeScale = true;
    // Gone once faded: its arrow stops bobbing.
    engine::Ref<engine::GameObject> self(&tip);
    hide.completed += [self] {
        if (self) self->SetActive(false);
    };
}

// A tip's text on a dark backing, passing every touch through to the controls under it.
RectTransform& Tip(const char* name, engine::Transform& hud, Vector2 anchor, Vector2 position, Vector2 size,
                   float textHeight, std::string_view textId) {
    RectTransform& tip = m::Pin(name, hud, anchor, anchor, position, size);
    auto& group = tip.gameObject().AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    RectTransform& backing = m::Pin("Backing", tip.transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {size.x, textHeight});
    m::Picture(backing, "panel", kTipBacking).raycastTarget = false;
    m::Translated(m::Stretch("Text", backing.transform(), 30, 30, 14, 14), textId,
                  {.fontSize = 44, .color = m::kGold, .minSize = 24})
        .raycastTarget = false;
    return tip;
}

// Hides the throttle tip at the first press of the throttle (button or key).
class HideOnShifterPressed : public engine::Behaviour {
public:
    void OnEnable() override {
        handler_ = engine::Delegate<void()>::Bind<&HideOnShifterPressed::Hide>(this);
        Shifter::OnShifterPressed() += handler_;
    }
    void OnDisable() override { Shifter::OnShifterPressed().Remove(handler_); }

private:
    void Hide() { gameObject().SetActive(false); }
    engine::Delegate<void()> handler_;
};

}  // namespace

void DriveTutorialHud::Add(engine::GameObject& hud) {
    if (engine::Transform* pause = hud.transform().Find("PauseButton")) {
        pause->gameObject().name = "UI_PauseGame";
        pause->gameObject().SetActive(false);
    }

    // The left button pulses about its middle, not its corner.
    if (engine::Transform* left = hud.transform().Find("SteeringButtons/Left"))
        if (auto* rect = left->gameObject().GetComponent<RectTransform>()) {
            const Vector2 size = rect->sizeDelta();
            const Vector2 shift{size.x * (0.5f - rect->pivot.x), size.y * (0.5f - rect->pivot.y)};
            rect->pivot = {0.5f, 0.5f};
            rect->SetAnchoredPosition(rect->anchoredPosition() + shift);
        }

    RectTransform& throttle =
        Tip(kThrottleTipName, hud.transform(), {1, 0}, {-TipLayout::kMargin, TipLayout::kThrottleTipBottom},
            TipLayout::kThrottleTipSize, TipLayout::kThrottleTipSize.y, Id("Tutorial_PressShifter"));
    throttle.gameObject().AddComponent<HideOnShifterPressed>();

    const Vector2 size = TipLayout::kSteeringTipSize;
    RectTransform& steering = Tip(kSteeringTipName, hud.transform(), {0, 0},
                                  {TipLayout::kMargin, TipLayout::kSteeringTipBottom}, size, 190.0f,
                                  Id("Tutorial_SteerLeft"));
    FadeByTags(steering.gameObject());
    // Over the middle of the left button, bobbing towards it.
    const float arrowX = TipLayout::kSteerSize * 0.5f - size.x * 0.5f;
    RectTransform& arrow = m::Pin("Arrow", steering.transform(), {0.5f, 0}, {0.5f, 0}, {arrowX, 0}, {130, 130});
    m::Picture(arrow, "icon_tip_arrow").raycastTarget = false;
    auto& bob = arrow.gameObject().AddComponent<engine::TweenAnimation>();
    bob.tag = "show_controll_tutorial";
    bob.kind = engine::TweenAnimation::Kind::AnchoredPosition;
    bob.from = Vector3{arrowX, 10, 0};
    bob.to = Vector3{arrowX, -10, 0};
    bob.duration = 0.45f;
    bob.ease = engine::Ease::InOutSine;
    bob.loops = -1;
    bob.loopType = engine::LoopType::Yoyo;
    bob.ignoreTimeScale = true;
}

}  // namespace content
