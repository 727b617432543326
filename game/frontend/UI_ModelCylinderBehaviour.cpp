/*
 * Brings the object of each announced menu into view by turning a ring of slots. OnMenuChanged
 * hangs the object under the next slot, starts the turn and notes the slot left behind in
 * pendingHide_, which is hidden when the turn ends or the next one begins. Awake has to count the
 * slots first, since menus are ignored while the count is zero.
 */
#include "game/frontend/UI_ModelCylinderBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/frontend/UI_CharacterPanelBehaviour.h"

void UI_ModelCylinderBehaviour::Awake() {
    for (const Element& element : elements)
        if (element.ObjectInstance) element.ObjectInstance->gameObject().SetActive(false);
    cylinderElementsCount = transform().childCount();
    // Four slots stand at 0, 90, 180 and 270 degrees.
    for (int i = 0; i < cylinderElementsCount; ++i)
        transform().GetChild(i)->SetLocalEulerAngles({0.0f, 360.0f / static_cast<float>(cylinderElementsCount) * static_cast<float>(i), 0.0f});
    targetAngle_ = transform().localEulerAngles().y;
}

void UI_ModelCylinderBehaviour::OnEnable() {
    UI_CharacterPanelBehaviour::OnCharacterMenuChanged() +=
        engine::Delegate<void(UIMenuType)>::Bind<&UI_ModelCylinderBehaviour::OnMenuChanged>(this);
}

void UI_ModelCylinderBehaviour::OnDisable() {
    UI_CharacterPanelBehaviour::OnCharacterMenuChanged() -=
        engine::Delegate<void(UIMenuType)>::Bind<&UI_ModelCylinderBehaviour::OnMenuChanged>(this);
}

void UI_ModelCylinderBehaviour::HideSlot(int slot) {
    if (slot < 0 || slot >= transform().childCount()) return;
    for (engine::Transform* child : transform().GetChild(slot)->children()) child->gameObject().SetActive(false);
}

void UI_ModelCylinderBehaviour::OnMenuChanged(UIMenuType menu) {
    if (menu == current || cylinderElementsCount <= 0) return;
    const Element* element = nullptr;
    for (const Element& e : elements)
        if (e.Menu == menu) {
            element = &e;
            break;
        }
    // A menu without an object changes nothing, not even current, so the last shown object stays.
    if (!element || !element->ObjectInstance) return;
    // Wraps round: with four slots, slot 3 is followed by slot 0.
    const int next = (currentID + 1) % cylinderElementsCount;
    // A turn cut short by this one still hides what it left behind.
    if (pendingHide_ >= 0 && pendingHide_ != next) HideSlot(pendingHide_);
    pendingHide_ = -1;
    engine::Transform& slot = *transform().GetChild(next);
    engine::Transform& shown = *element->ObjectInstance;
    // Moving the object takes it out of its old slot, so hiding that slot later does not touch it
    // even when it serves both menus.
    shown.SetParent(&slot, false);
    shown.SetLocalPosition(engine::Vector3::zero());
    shown.SetLocalRotation(engine::Quaternion::identity());
    shown.gameObject().SetActive(true);
    previousID = currentID;
    currentID = next;
    current = menu;

    // The slot's own turn is undone by the turntable's, so the shown object ends facing the
    // way the scene set it; turning one slot on at a time keeps the motion in one direction.
    const float step = 360.0f / static_cast<float>(cylinderElementsCount);
    // Starts from the last target, not the angle reached, so an interrupted turn adds no drift.
    // From 0 with four slots the targets run -90, -180, and slot 1, set at 90, ends facing 0.
    const float from = targetAngle_;
    targetAngle_ = from - step;
    engine::Tween::Kill(*this);
    const int hidden = previousID;
    pendingHide_ = hidden;
    engine::Tween::Value(from, targetAngle_, 0.5f,
                         [this](float angle) { transform().SetLocalEulerAngles({0.0f, angle, 0.0f}); })
        .SetEase(engine::Ease::OutQuart)
        .SetTarget(*this)
        .OnComplete([this, hidden] {
            pendingHide_ = -1;
            // With a single slot the next slot is also the one left, and hiding it would hide the
            // object just shown.
            if (hidden != currentID) HideSlot(hidden);
        });
}
