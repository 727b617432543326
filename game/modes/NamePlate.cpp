#include "game/modes/NamePlate.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/GetLocalPlayerName.h"

void NamePlate::SetName(const std::string& name) {
    // Non-breaking spaces: a long name shrinks to fit its plate rather than wrapping.
    if (nameText) nameText->text = GetLocalPlayerName::Shown(name, 0);
}

void NamePlate::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!follow || !camera || !rect) return;
    const engine::Vector3 at = camera->WorldToViewportPoint(follow->position() + offset);
    // Behind the camera the projection mirrors; such a plate has nothing to stand over.
    if (at.z <= 0.0f) return;
    rect->anchorMin = rect->anchorMax = {at.x, at.y};
    rect->SetAnchoredPosition({0.0f, 0.0f});
}
