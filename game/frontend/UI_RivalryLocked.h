// The rivalry tab while the mode is locked: "Rivalry_UnlockLevel" with the player level that
// opens it (Globals::rivalryUnlockLevel).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class UI_RivalryLocked : public engine::Behaviour {
public:
    engine::Ref<engine::Text> unlockLevelText;

protected:
    void Start() override;
};
