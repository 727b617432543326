/*
 * Decides once, on waking, whether the mark's object is active, from the shared race's assist flag
 * and game mode.
 */
#include "game/frontend/UI_AssistMark.h"

#include "engine/core/GameObject.h"
#include "game/core/GameMode.h"
#include "game/race/RaceData.h"

bool UI_AssistMark::Shows(const RaceData& race) {
    const bool assistMode = race.gameMode == GameMode::StoryMode || race.gameMode == GameMode::Training;
    return race.steeringAssisted && assistMode;
}

void UI_AssistMark::Awake() { gameObject().SetActive(Shows(RaceData::Shared())); }
