// One tab of the main menu's bottom bar: two looks, one shown at a time.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class UI_TabButton : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> activeButton;    // the highlighted look
    engine::Ref<engine::GameObject> inactiveButton;  // the resting look

    void SetActive(bool state);
    // Which look is shown: true while highlighted.
    bool IsActive() const;
};
