// Feeds the HUD's laps, time and place display from the race's UI events while enabled, and
// fades the place in when the race starts.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UI_RaceInfo;

class RaceInfo : public engine::Behaviour {
public:
    engine::Ref<UI_RaceInfo> raceInfoUI;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLapsChanged(int lap, int maxLaps);
    void OnRaceTimeChanged(float time);
    void OnPlaceChanged(int place);
    void OnRaceStart();
};
