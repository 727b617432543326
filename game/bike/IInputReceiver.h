// Whoever takes steering inputs: the bike itself, or a game mode that watches them.
#pragma once
#include "game/bike/ControllDirection.h"

class IInputReceiver {
public:
    virtual ~IInputReceiver() = default;
    virtual void SetInput(ControllDirection direction, bool state) = 0;
};
