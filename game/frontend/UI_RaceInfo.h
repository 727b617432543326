// The race HUD's laps, race time and place display. It shows what it is given (RaceInfo feeds
// it from the race's UI events) and knows nothing of the race itself.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

class UI_RaceInfo : public engine::Behaviour {
public:
    static constexpr float kPlaceFadeDelay = 0.5f;    // seconds after the start
    static constexpr float kPlaceFadeSeconds = 0.3f;

    engine::Ref<engine::CanvasGroup> placeCanvasGroup;  // the place display, faded in at the start
    engine::Ref<engine::Text> lapsProgressText;         // "lap/limit"
    engine::Ref<engine::Text> raceTimeText;
    std::vector<engine::Ref<engine::GameObject>> placeObjects;  // one per place, index 0 = 1st
    engine::Ref<engine::CanvasGroup> raceInfoCanvasGroup;       // the whole laps-and-time display

    // Seconds of race time, as minutes, seconds and milliseconds.
    void UpdateRaceTime(float timeInSeconds);
    // "{0}/{1}" with the lap never past the limit.
    void UpdateLaps(int currentLap, int maxLaps);
    // Only the object of that place shows; a place outside the list shows none.
    void UpdateCurrentPlace(int place);
    // After kPlaceFadeDelay the place display fades from 0 to 1 over kPlaceFadeSeconds.
    void ShowPlacePanel();
    void DisablePlacePanel();
    void SetRaceInfoState(bool enabled);
    void SetPlacePanelVisibility(float value);

private:
    engine::Tween placeFade_;
};
