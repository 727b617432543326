/*
 * Recognises the tutorial stadium by its scene name and swaps the shared race record for the
 * lesson's own.
 */
#include "content/scenes/DriveTutorialScene.h"

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "game/career/WorldData.h"
#include "game/career/WorldsData.h"
#include "game/core/SceneNames.h"

namespace content {

bool IsDriveTutorialScene(std::string_view sceneName) { return sceneName == SceneNames::StadiumTutorial; }

void FillDriveTutorialRace(PlayerModel playerModel) {
    RaceData race;
    race.gameMode = GameMode::Tutorial;
    race.playerModel = playerModel;
    race.playerSlot = 1;
    const WorldData* world = engine::Assets::Get<WorldData>(WorldsData::TutorialWorldPath);
    const LevelData* level = world ? world->GetWorldLevel(0) : nullptr;
    // A world that has no level 0 is still copied; only the level then falls back to the plain one
    // below.
    if (world) race.world = *world;
    if (level) {
        race.levelData = *level;
    } else {
        engine::Debug::LogError("The drive tutorial has no level in " + std::string(WorldsData::TutorialWorldPath));
        race.levelData.stadium = std::string(SceneNames::StadiumTutorial);
        race.levelData.levelType = LevelType::BASIC;
    }
    // Built locally and moved in whole, so no field of the previous race's record survives.
    RaceData::Shared() = std::move(race);
}

}  // namespace content
