// A lock on the main menu's rivalry tab while the mode is still closed to the player (below
// Globals::rivalryUnlockLevel): the tab tells it by a shape, before it is pressed, and not only
// by the page behind it. Follows the player's level as it changes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class UI_RivalryTabLock : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> lockMark;

    // The player's level is under the one that opens the rivalry.
    static bool IsLocked();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};
