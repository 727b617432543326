// The character scene's turntable. Its children are slots turned evenly round the vertical
// axis; each menu type of the scene names the object to show for it. A newly announced menu
// moves its object under the next slot, shows it and turns the turntable one slot on over
// 0.5 s, after which the objects left under the previous slot are hidden. An object may serve
// several menus: it then stays in view while the turntable moves it along.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/UIMenuType.h"

class UI_ModelCylinderBehaviour : public engine::Behaviour {
public:
    struct Element {
        UIMenuType Menu = UIMenuType::Non;
        engine::Ref<engine::Transform> ObjectInstance;
    };

    std::vector<Element> elements;
    int cylinderElementsCount = 0;  // the number of slots
    int currentID = 0;
    int previousID = 0;
    UIMenuType current = UIMenuType::Non;
    bool canRotate = true;

    void OnMenuChanged(UIMenuType menu);
    // Degrees about the vertical axis the turntable has turned to (or is turning to).
    float TargetAngle() const { return targetAngle_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideSlot(int slot);
    float targetAngle_ = 0.0f;
    int pendingHide_ = -1;  // the slot a running turn hides when it ends
};
