// Dresses a menu model in the player's worn skins when it starts.
#pragma once
#include "engine/core/Component.h"
#include "game/economy/DriverSkinsController.h"

class SetLocalSkin : public engine::Behaviour {
public:
    engine::Ref<DriverSkinsController> skinController;

protected:
    void Start() override {
        if (skinController) skinController->EquipPlayerSkinSet();
    }
};
