/*
 * Passes pointer presses to the registered receivers and fades the arrow to match. OnPressed and
 * OnReleased both call Tell and then Play, so receivers hear of the change before the fade starts.
 * Awake has to come before OnEnable: it reads the arrow's starting alpha for both fades, and
 * OnEnable then overwrites that alpha with inactiveAlpha.
 */
#include "game/race/UI_InputButton.h"

#include <algorithm>

#include "engine/tween/Tween.h"

bool UI_InputButton::HasReceiver(const IInputReceiver& receiver) const {
    return std::any_of(receivers.begin(), receivers.end(),
                       [&](const InterfaceRef<IInputReceiver>& r) { return r.Is(&receiver); });
}

bool UI_InputButton::AddReceiver(IInputReceiver& receiver) {
    if (HasReceiver(receiver)) return false;
    receivers.emplace_back(&receiver);
    return true;
}

void UI_InputButton::RemoveReceiver(IInputReceiver& receiver) {
    // Empty references are dropped too, so entries whose receiver is gone disappear on the next
    // removal.
    std::erase_if(receivers, [&](const InterfaceRef<IInputReceiver>& r) {
        return r.address() == &receiver || !r;
    });
}

void UI_InputButton::Awake() {
    const float alpha = arrowImage ? arrowImage->color.a : 1.0f;
    pressedHash = AlphaTween{.from = alpha, .to = activeAlpha};
    releaseHash = AlphaTween{.from = alpha, .to = inactiveAlpha};
}

void UI_InputButton::OnEnable() {
    if (shownOnce_) return;
    shownOnce_ = true;
    SetVisibility(inactiveAlpha);
}

void UI_InputButton::OnPressed() {
    Tell(true);
    Play(pressedHash);
}

void UI_InputButton::OnReleased() {
    Tell(false);
    Play(releaseHash);
}

void UI_InputButton::SetVisibility(float alpha) {
    if (engine::Image* image = arrowImage.get()) image->color.a = alpha;
}

void UI_InputButton::Tell(bool state) {
    // A copy: a receiver may unregister itself (or another) while it is told.
    const std::vector<InterfaceRef<IInputReceiver>> told = receivers;
    for (auto it = told.rbegin(); it != told.rend(); ++it)
        if (IInputReceiver* receiver = it->get()) receiver->SetInput(direction, state);
}

void UI_InputButton::Play(const AlphaTween& fade) {
    // The running fade ends first, or two tweens would write the alpha at once. Kill finds it
    // through the target set below.
    engine::Tween::Kill(*this);
    engine::Tween::Value(fade.from, fade.to, fade.seconds, [this](float a) { SetVisibility(a); })
        .SetIgnoreTimeScale(fade.ignoreTimeScale)
        .SetTarget(*this);
}
