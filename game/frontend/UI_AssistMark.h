// The "ASSIST" mark of a race's results: shown on the career's and the training's result
// panels and in the prize scene when the steering assist rode the player's bike in that race
// (RaceData::steeringAssisted), hidden otherwise and always in a rivalry race, where the
// assist never rides. It reads the shared race record when it is enabled.
#pragma once
#include "engine/core/Component.h"

struct RaceData;

class UI_AssistMark : public engine::Behaviour {
public:
    // Whether the results of that race carry the mark.
    static bool Shows(const RaceData& race);

    void Awake() override;
};
