/*
 * Writes the values it is handed into texts, objects and canvas groups. The place display's
 * methods share placeFade_ and kill it before making their change, so an older fade cannot
 * override a later call.
 */
#include "game/frontend/UI_RaceInfo.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/StringFormater.h"

void UI_RaceInfo::UpdateRaceTime(float timeInSeconds) {
    if (raceTimeText) raceTimeText->text = StringFormater::FormatSecondsWithMilliseconds(timeInSeconds);
}

void UI_RaceInfo::UpdateLaps(int currentLap, int maxLaps) {
    // With a limit of 3, lap 4 after the finish still reads "3/3".
    if (lapsProgressText)
        lapsProgressText->text = StringFormater::Format("{0}/{1}", std::min(currentLap, maxLaps), maxLaps);
}

void UI_RaceInfo::UpdateCurrentPlace(int place) {
    for (const engine::Ref<engine::GameObject>& object : placeObjects)
        if (object) object->SetActive(false);
    const int index = place - 1;
    if (index < 0 || index >= static_cast<int>(placeObjects.size())) return;
    if (engine::GameObject* shown = placeObjects[static_cast<size_t>(index)].get()) shown->SetActive(true);
}

void UI_RaceInfo::ShowPlacePanel() {
    engine::CanvasGroup* group = placeCanvasGroup.get();
    if (!group) return;
    placeFade_.Kill();
    // The tween waits half a second before it starts, so alpha is cleared now to keep the display
    // hidden during the delay.
    group->alpha = 0.0f;
    placeFade_ = engine::Tween::Alpha(*group, 1.0f, kPlaceFadeSeconds).From(0.0f).SetDelay(kPlaceFadeDelay);
}

void UI_RaceInfo::DisablePlacePanel() {
    placeFade_.Kill();
    // Deactivates the object itself; ShowPlacePanel changes only alpha and does not bring it back.
    if (placeCanvasGroup) placeCanvasGroup->gameObject().SetActive(false);
}

void UI_RaceInfo::SetRaceInfoState(bool enabled) {
    if (raceInfoCanvasGroup) raceInfoCanvasGroup->alpha = enabled ? 1.0f : 0.0f;
}

void UI_RaceInfo::SetPlacePanelVisibility(float value) {
    placeFade_.Kill();
    if (placeCanvasGroup) placeCanvasGroup->alpha = value;
}
